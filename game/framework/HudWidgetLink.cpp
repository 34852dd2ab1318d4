/*
 * Passes HUD widget calls on to the object that cWorkLinks::hudWidgets() returns at the time of
 * the call.
 */
#include "game/framework/HudWidgetLink.h"

#include "game/framework/cHudWidgetLinks.h"
#include "game/framework/cHudWork.h"
#include "game/framework/cWorkLinks.h"

namespace HudWidget {

cHudWork* create(Kind kind, int32_t first, int32_t second) {
    return cWorkLinks::hudWidgets().createHudWidget(kind, first, second);
}

void start(cHudWork* widget, Action action) {
    // A null widget is ignored, so the result of create can be passed on unchecked.
    if (widget != nullptr) cWorkLinks::hudWidgets().startHudWidgetAction(*widget, action);
}

bool isBusy(const cHudWork* widget) { return widget != nullptr && cWorkLinks::hudWidgets().isHudWidgetBusy(*widget); }

} // namespace HudWidget

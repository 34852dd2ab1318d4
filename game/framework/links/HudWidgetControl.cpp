/*
 * Forwards widget calls to the installed HUD links. The null tests come before the dereference,
 * because the links take the widget by reference; create passes on whatever the links return, null
 * included.
 */
#include "game/framework/links/HudWidgetControl.h"

#include "game/framework/links/cHudWidgetLinks.h"
#include "game/framework/work/cHudWork.h"
#include "game/framework/links/cWorkLinks.h"

namespace HudWidget {

cHudWork* create(Kind kind, int32_t first, int32_t second) {
    return cWorkLinks::hudWidgets().createHudWidget(kind, first, second);
}

void start(cHudWork* widget, Action action) {
    if (widget != nullptr) cWorkLinks::hudWidgets().startHudWidgetAction(*widget, action);
}

bool isBusy(const cHudWork* widget) { return widget != nullptr && cWorkLinks::hudWidgets().isHudWidgetBusy(*widget); }

} // namespace HudWidget

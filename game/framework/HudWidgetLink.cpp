#include "game/framework/HudWidgetLink.h"

#include "game/framework/cHudWork.h"
#include "game/framework/cWorkLinks.h"

namespace HudWidget {

cHudWork* create(Kind kind, int32_t first, int32_t second) {
    const cWorkLinks::Answers& answers = cWorkLinks::instance().answers;
    return answers.createHudWidget ? answers.createHudWidget(kind, first, second) : nullptr;
}

void start(cHudWork* widget, Action action) {
    const cWorkLinks::Answers& answers = cWorkLinks::instance().answers;
    if (widget != nullptr && answers.startHudWidgetAction) answers.startHudWidgetAction(*widget, action);
}

bool isBusy(const cHudWork* widget) {
    const cWorkLinks::Answers& answers = cWorkLinks::instance().answers;
    return widget != nullptr && answers.isHudWidgetBusy && answers.isHudWidgetBusy(*widget);
}

} // namespace HudWidget

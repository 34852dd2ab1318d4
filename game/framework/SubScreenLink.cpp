/*
 * Hands each sub-screen call to the matching entry of the links' answers, fetched anew each time,
 * so an entry installed later takes effect at the next call.
 */
#include "game/framework/SubScreenLink.h"

#include "game/framework/cSubWork.h"
#include "game/framework/cWorkLinks.h"

namespace SubScreen {

cSubWork* create(Kind kind, int32_t argument) {
    const cWorkLinks::Answers& answers = cWorkLinks::instance().answers;
    // The null given for an unset entry is a valid argument to start, isBusy and word.
    return answers.createSubScreen ? answers.createSubScreen(kind, argument) : nullptr;
}

cSubWork* createRoute(Kind kind, const RouteArgs& args) {
    const cWorkLinks::Answers& answers = cWorkLinks::instance().answers;
    return answers.createRouteSubScreen ? answers.createRouteSubScreen(kind, args) : nullptr;
}

void start(cSubWork* screen, Action action) {
    const cWorkLinks::Answers& answers = cWorkLinks::instance().answers;
    if (screen != nullptr && answers.startSubScreenAction) answers.startSubScreenAction(*screen, action);
}

bool isBusy(const cSubWork* screen) {
    const cWorkLinks::Answers& answers = cWorkLinks::instance().answers;
    return screen != nullptr && answers.isSubScreenBusy && answers.isSubScreenBusy(*screen);
}

int32_t word(const cSubWork* screen, Word index) {
    const cWorkLinks::Answers& answers = cWorkLinks::instance().answers;
    // The entry is tested before it is called, and 0 stands for a missing screen as well as for a
    // word that holds 0.
    return screen != nullptr && answers.subScreenWord ? answers.subScreenWord(*screen, index) : 0;
}

} // namespace SubScreen

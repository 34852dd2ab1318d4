/*
 * Forwards the scenes' sub-screen calls to the installed menu links, which take the screen by
 * reference, so null is filtered out here first. A scene can therefore pass on a failed create's
 * result unchecked.
 */
#include "game/framework/links/SubScreenControl.h"

#include "game/framework/links/cSubScreenLinks.h"
#include "game/framework/work/cSubWork.h"
#include "game/framework/links/cWorkLinks.h"

namespace SubScreen {

cSubWork* create(Kind kind, int32_t argument) { return cWorkLinks::subScreens().createSubScreen(kind, argument); }

cSubWork* createRoute(Kind kind, const RouteArgs& args) {
    return cWorkLinks::subScreens().createRouteSubScreen(kind, args);
}

void start(cSubWork* screen, Action action) {
    if (screen != nullptr) cWorkLinks::subScreens().startSubScreenAction(*screen, action);
}

bool isBusy(const cSubWork* screen) { return screen != nullptr && cWorkLinks::subScreens().isSubScreenBusy(*screen); }

// A null screen reads 0, the same value as a real result word of 0.
int32_t word(const cSubWork* screen, Word index) {
    return screen != nullptr ? cWorkLinks::subScreens().subScreenWord(*screen, index) : 0;
}

} // namespace SubScreen

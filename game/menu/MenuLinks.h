#pragma once
// Makes the menus' sub-screens what the scenes create, start and read through the framework's
// links, for as long as this lives.
#include "game/framework/links/cSubScreenLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cMenuSubScreens final : public cSubScreenLinks {
public:
    cSubWork* createSubScreen(uint32_t kind, int32_t argument) override;
    cSubWork* createRouteSubScreen(uint32_t kind, const SubScreen::RouteArgs& args) override;
    void startSubScreenAction(cSubWork& screen, uint32_t action) override;
    bool isSubScreenBusy(const cSubWork& screen) const override;
    int32_t subScreenWord(const cSubWork& screen, uint32_t word) const override;

private:
    cLinkInstall<cSubScreenLinks> install_{*this};
};

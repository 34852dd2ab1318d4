#pragma once
// The boss-rush menu; until it is built, a scene that returns at once.
#include "game/app/cSceneStandIn.h"

namespace SceneBossRushMenu {

class cSceneBossRushMenu : public cSceneStandIn {
public:
    cSceneBossRushMenu() : cSceneStandIn("cSceneBossRushMenu", 0) {}
};

cScene* createSceneBossRushMenu();

} // namespace SceneBossRushMenu

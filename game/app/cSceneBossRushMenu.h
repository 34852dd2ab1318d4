#pragma once
// The boss-rush menu; until it is built, a scene that returns at once.
#include "game/app/cSceneStandIn.h"

namespace SceneBossRushMenu {

class cSceneBossRushMenu : public cSceneStandIn {
public:
    const char* getSceneName() const override { return "cSceneBossRushMenu"; }
};

cScene* createSceneBossRushMenu();

} // namespace SceneBossRushMenu

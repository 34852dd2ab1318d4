#pragma once
// The opening text of a new episode; until it is built, a scene that returns at once.
#include "game/app/cSceneStandIn.h"

class cSceneOpeningDemo : public cSceneStandIn {
public:
    const char* getSceneName() const override { return "cSceneOpeningDemo"; }
};

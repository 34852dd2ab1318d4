#pragma once
// The opening text of a new episode; until it is built, a scene that goes straight on to the
// main game.
#include "game/app/cSceneMainGame.h"
#include "game/app/cSceneStandIn.h"

class cSceneOpeningDemo : public cSceneStandIn {
public:
    cSceneOpeningDemo() : cSceneStandIn("cSceneOpeningDemo", 0, {}, [] { return SceneMainGame::createSceneMainGame(); }) {}
    const char* getSceneName() const override { return "cSceneOpeningDemo"; }
};

#pragma once
// The scene in which the stages are played; until it is built, a scene that returns at once.
#include "game/app/cSceneStandIn.h"

namespace SceneMainGame {

class cSceneMainGame : public cSceneStandIn {
public:
    const char* getSceneName() const override { return "cSceneMainGame"; }
    int32_t getSceneKind() const override { return 4; }
};

cScene* createSceneMainGame();

} // namespace SceneMainGame

#pragma once
// The option screens, opened from the title (mode 0) or the pause scene (mode 1); until they
// are built, a scene that returns at once.
#include "game/app/cSceneStandIn.h"

#include <cstdint>

namespace SceneOption {

class cSceneOption : public cSceneStandIn {
public:
    cSceneOption(int32_t mode, int32_t player) : cSceneStandIn("cSceneOption", 0), mode(mode), player(player) {}

    int32_t mode;
    int32_t player;
};

} // namespace SceneOption

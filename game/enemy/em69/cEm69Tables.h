#pragma once
// What the heat gunners and their fire compare and hit with, built once before any of them
// exists: action labels as pairs {normal, heated}, the fire's labels, the gunner's defence whose
// second entry freezing attacks never hurt or freeze, the fire's defence, and the gunner's ice,
// whose freeze and blink both play "frozen0".
#include <cstdint>

#include "game/framework/work/cHitWork.h"

namespace Em69 {

struct cEm69Tables {
    using Pair = uint32_t[2];

    cEm69Tables();
    cEm69Tables(const cEm69Tables&) = delete;
    cEm69Tables& operator=(const cEm69Tables&) = delete;

    Pair stay;
    Pair walk;
    Pair backWalk;
    Pair shot;
    uint32_t heatEnd;
    uint32_t shell;
    uint32_t shellEnd;
    uint32_t groundFire;
    uint32_t groundFireEnd;
    uint32_t airFire;
    uint32_t airFireEnd;
    HitParam::DefenceEntry defence[2];
    HitParam::DefenceEntry shellDefence;
    cHitWork::FreezeBox iceBox;
    cHitWork::FreezeSpriteEntry freeze;
};
const cEm69Tables& tables();

}  // namespace Em69

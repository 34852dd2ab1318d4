#pragma once
// What the heat walkers compare and hit with, built once before any of them exists: each action
// label as a pair {normal, heated}, read by whether the walker is heated; its other labels and
// debris; the defence whose second entry (its heat boxes) freezing attacks never hurt or freeze;
// and its ice, whose freeze and blink both play "frozen0".
#include <cstdint>

#include "game/framework/work/cHitWork.h"

namespace Em67 {

struct cEm67Tables {
    using Pair = uint32_t[2];

    cEm67Tables();
    cEm67Tables(const cEm67Tables&) = delete;
    cEm67Tables& operator=(const cEm67Tables&) = delete;

    Pair stay;
    Pair fall;
    Pair landing;
    Pair walk;
    Pair quickWalk;
    Pair dash;
    Pair punch;
    Pair punchSafe;
    Pair backDash;
    Pair backDashEnd;
    uint32_t scrambe;
    uint32_t heat;
    uint32_t heatEnd;
    uint32_t dead;
    uint32_t debris[6];
    HitParam::DefenceEntry defence[2];
    cHitWork::FreezeBox iceBox;
    cHitWork::FreezeSpriteEntry freeze;
};
const cEm67Tables& tables();

}  // namespace Em67

#pragma once
// What the larvae compare and hit with, built once before any larva exists: their labels, the
// defence of the larva and of its shot, its ice (no box, never solid: a larva floats in open air
// where a block could not stand) and the blood puff a boss larva leaves when its time runs out.
#include <cstdint>

#include "game/framework/work/cEshStdParam.h"
#include "game/framework/work/cHitWork.h"

namespace Em60 {

struct cEm60Tables {
    cEm60Tables();
    cEm60Tables(const cEm60Tables&) = delete;
    cEm60Tables& operator=(const cEm60Tables&) = delete;

    uint32_t stay;
    uint32_t shotCharge;
    uint32_t shell;
    uint32_t shellEnd;
    uint32_t shot;
    uint32_t deadEffBlood;
    HitParam::DefenceEntry defence;
    // The shot is never frozen and never stops the clock.
    HitParam::DefenceEntry shellDefence;
    cHitWork::FreezeBox iceBox;
    cHitWork::FreezeSpriteEntry freeze;
    cEshStdParam puff;
};
const cEm60Tables& tables();

}  // namespace Em60

#pragma once
// What the first two test walkers compare and hit with, built once before either exists: their
// labels, the defence whose second entry (their kind-1 boxes) never stops the clock, and their ice.
#include <cstdint>

#include "game/framework/work/cHitWork.h"

namespace EmDebugTamsel {

struct cEmDebugTamselTables {
    cEmDebugTamselTables();
    cEmDebugTamselTables(const cEmDebugTamselTables&) = delete;
    cEmDebugTamselTables& operator=(const cEmDebugTamselTables&) = delete;

    uint32_t stay;
    uint32_t walk0;
    uint32_t walk1;
    HitParam::DefenceEntry defence[2];
    cHitWork::FreezeBox iceBox;
    cHitWork::FreezeSpriteEntry freeze;
};
const cEmDebugTamselTables& tables();

}  // namespace EmDebugTamsel

namespace EmDebugTamsel2 {

// The second test walker adds its three attack labels to the first one's tables.
struct cEmDebugTamsel2Tables {
    cEmDebugTamsel2Tables();
    cEmDebugTamsel2Tables(const cEmDebugTamsel2Tables&) = delete;
    cEmDebugTamsel2Tables& operator=(const cEmDebugTamsel2Tables&) = delete;

    uint32_t stay;
    uint32_t walk0;
    uint32_t walk1;
    uint32_t atackStart;
    uint32_t atack;
    uint32_t atackEnd;
    HitParam::DefenceEntry defence[2];
    cHitWork::FreezeBox iceBox;
    cHitWork::FreezeSpriteEntry freeze;
};
const cEmDebugTamsel2Tables& tables();

}  // namespace EmDebugTamsel2

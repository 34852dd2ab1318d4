#pragma once
// What the third test enemy and its bomb compare and hit with, built once before either exists:
// its labels, its three debris labels, its defence, its ice while whole and while swollen, and
// the bomb's two burst labels.
#include <cstdint>

#include "game/framework/work/cHitWork.h"

namespace EmDebugTamsel3 {

struct cEmDebugTamsel3Tables {
    cEmDebugTamsel3Tables();
    cEmDebugTamsel3Tables(const cEmDebugTamsel3Tables&) = delete;
    cEmDebugTamsel3Tables& operator=(const cEmDebugTamsel3Tables&) = delete;

    uint32_t appearLoop;
    uint32_t appear;
    uint32_t stay0;
    uint32_t stay1;
    uint32_t fat;
    uint32_t hitStaop;
    uint32_t dead0;
    uint32_t dead1;
    uint32_t debris[3];
    HitParam::DefenceEntry defence;
    cHitWork::FreezeBox normalIceBox;
    cHitWork::FreezeBox damagedIceBox;
    cHitWork::FreezeSpriteEntry normalFreeze;
    cHitWork::FreezeSpriteEntry damagedFreeze;
    uint32_t bombM;
    uint32_t bombL;
};
const cEmDebugTamsel3Tables& tables();

}  // namespace EmDebugTamsel3

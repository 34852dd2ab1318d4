#pragma once
// What the large bomb carriers compare and hit with, hashed and built once before any of them
// exists: their animation labels, the defence of the carriers and of their ground blasts, their
// ice, and the seven debris labels walked in order when a carrier breaks apart.
#include <cstdint>

#include "game/framework/work/cHitWork.h"

namespace Em57 {

struct cEm57Tables {
    cEm57Tables();
    cEm57Tables(const cEm57Tables&) = delete;
    cEm57Tables& operator=(const cEm57Tables&) = delete;

    uint32_t stay;
    uint32_t attackStandby;
    uint32_t attack;
    uint32_t attackEnd;
    uint32_t dead;
    uint32_t groundShell;
    HitParam::DefenceEntry defence;
    // The blasts never stop the game's clock when they hit.
    HitParam::DefenceEntry groundShellDefence;
    cHitWork::FreezeBox iceBox;
    cHitWork::FreezeSpriteEntry freeze;
    uint32_t debris[7];
};
const cEm57Tables& tables();

}  // namespace Em57

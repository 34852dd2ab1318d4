#pragma once
// The hammer-head hatches' labels, defence and ice, built once before any of them exists.
#include <cstdint>

#include "game/framework/work/cHitWork.h"

namespace Em63 {

struct cEm63Tables {
    cEm63Tables();
    cEm63Tables(const cEm63Tables&) = delete;
    cEm63Tables& operator=(const cEm63Tables&) = delete;

    uint32_t stay;
    uint32_t standby;
    uint32_t attack;
    uint32_t attackEnd;
    HitParam::DefenceEntry defence;
    cHitWork::FreezeBox iceBox;
    cHitWork::FreezeSpriteEntry freeze;
};
const cEm63Tables& tables();

}  // namespace Em63

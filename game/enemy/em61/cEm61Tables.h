#pragma once
// The swaying-faller generators' labels, defence and ice, built once before any of them exists
// (the faller's labels belong to the faller).
#include <cstdint>

#include "game/framework/work/cHitWork.h"

namespace Em61 {

struct cEm61Tables {
    cEm61Tables();
    cEm61Tables(const cEm61Tables&) = delete;
    cEm61Tables& operator=(const cEm61Tables&) = delete;

    uint32_t stay;
    uint32_t attackStandby;
    uint32_t attack;
    HitParam::DefenceEntry defence;
    cHitWork::FreezeBox iceBox;
    cHitWork::FreezeSpriteEntry freeze;
};
const cEm61Tables& tables();

}  // namespace Em61

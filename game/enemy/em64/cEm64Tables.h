#pragma once
// The patrolling eyes' defence and ice, built once before any of them exists (their labels
// belong to their shell).
#include "game/framework/work/cHitWork.h"

namespace Em64 {

struct cEm64Tables {
    cEm64Tables();
    cEm64Tables(const cEm64Tables&) = delete;
    cEm64Tables& operator=(const cEm64Tables&) = delete;

    HitParam::DefenceEntry defence;
    cHitWork::FreezeBox iceBox;
    cHitWork::FreezeSpriteEntry freeze;
};
const cEm64Tables& tables();

}  // namespace Em64

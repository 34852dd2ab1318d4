#pragma once
// What the small enemy shells that one blow breaks share: a life of 0.1 without defence, freeze
// or hit-stop, the way a blow takes from it, and their flight and end labels.
#include <cstdint>

#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cHitWork.h"

namespace EshFragile {

constexpr HitParam::LifeRecord kLife{0.1f, 0};
constexpr HitParam::DefenceEntry kDefence = makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f);

// The records above on the shell's hit block, at full life.
void setRecords(cHitWork& shell);
// The blow's damage taken from the life, kept within 0 and the maximum.
void takeDamage(cHitWork& shell, const DamageInfo& info);

uint32_t shellLabel();
uint32_t shellEndLabel();

}  // namespace EshFragile

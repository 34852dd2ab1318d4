#pragma once
// The hit records the turret and its shell share.
#include "game/framework/work/cHitWork.h"

namespace Em22 {

constexpr HitParam::AttackEntry kAttack{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
const HitParam::DefenceEntry& defence();

}  // namespace Em22

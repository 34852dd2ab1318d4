#pragma once
// The fixed words and the defence record of the test boss.
#include "game/boss/cLabelWord.h"
#include "game/framework/work/cBsWork.h"

namespace Bs00TestLabel {
inline constexpr cLabelWord kStay{"stay"};
inline constexpr cLabelWord kShout{"shout"};
inline constexpr cLabelWord kShoutEnd{"shout_end"};
inline constexpr cLabelWord kDeadreaction{"deadreaction"};
inline constexpr cLabelWord kFinalattack0{"finalattack0"};
inline constexpr cLabelWord kFinalattack1{"finalattack1"};
inline constexpr cLabelWord kFinalattack2{"finalattack2"};
inline constexpr cLabelWord kFinalattack3{"finalattack3"};
} // namespace Bs00TestLabel

namespace Bs00TestRecord {
// Weak to attack-kind bit 3, unlike the real bosses.
inline constexpr HitParam::DefenceEntry kDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 1.0f)};
} // namespace Bs00TestRecord

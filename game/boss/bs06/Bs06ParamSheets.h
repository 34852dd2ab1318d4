#pragma once
// Boss 06's tuning, read by the body and its missiles.
#include <array>
#include <cstdint>
#include <span>

#include "game/boss/cBossParamRow.h"

// The one sheet.
std::span<const cBossSheet> bs06ParamSheets();

// Entry-name words of the sheet, by entry number.
extern const std::array<uint32_t, 36> kBs06EntryWords;

// The pairs of the sheet, each a normal entry followed by its hard one.
namespace Bs06Param {
enum Pair : uint32_t {
    kWait = 0, kMoveAccel, kSaucerWarning, kSaucerWait, kSaucerSpeed, kSaucerEnd, kLaserInterval,
    kUpShellWarning, kUpShellTime, kUnderShellAccel, kMissileFirstWait, kMissileAttackWait, kMissileJumpTime,
    kMissileRestartWait, kMissileRiseTime, kMissileGap, kMissileShakeAfter, kMissileCollapseAfter,
};
// The entry of the pair for the difficulty, read from the registered sheet.
float read(uint32_t pair, bool hard);
}  // namespace Bs06Param

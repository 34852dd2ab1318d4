#pragma once
// The fixed words of boss 08: its animation labels in table order, its sheets, the places of its
// tuning values in its parameter block, its sounds and the ids of its pad vibrations.
#include <cstdint>
#include <iterator>

#include "game/boss/cLabelWord.h"

namespace Bs08Label {

inline constexpr cLabelWord kTable[] = {
    "appear", "appear_end", "stay", "fliesshot_start", "fliesshot_top", "fliesshot_middle", "fliesshot_lower",
    "fliesshot_end", "fliesmove_start", "fliesmove", "fliesmove_catch_start", "fliesmove_catch",
    "fliesmove_catch_end", "dead", "dead_end", "frosen0", "frosen1", "muzzle_top", "muzzle_top_end",
    "muzzle_middle", "muzzle_middle_end", "muzzle_lower", "muzzle_lower_end", "shell", "shell_end", "stick",
};
static_assert(std::size(kTable) == 26);

enum Index : uint32_t {
    kAppear = 0,
    kAppearEnd = 1,
    kStay = 2,
    kFliesShotStart = 3,
    kFliesShotTop = 4,  // + muzzle index
    kFliesShotEnd = 7,
    kFliesMoveStart = 8,
    kFliesMove = 9,
    kCatchStart = 10,
    kCatch = 11,
    kCatchEnd = 12,
    kDead = 13,
    kDeadEnd = 14,
    kFrosen0 = 15,
    kFrosen1 = 16,
    kMuzzleTop = 17,  // + 2 x muzzle index; the closing label follows each
    kShell = 23,
    kShellEnd = 24,
    kStick = 25,
};

// The poses whose nodes "1" to "7" give the swarm's places.
inline constexpr cLabelWord kFlyPathPoses[] = {"flies_pos_a", "flies_pos_b", "flies_pos_c", "flies_pos_d"};
inline constexpr cLabelWord kFlyEndPose{"flies_end_pos_a"};
inline constexpr cLabelWord kFlyAppearPose{"flies_appear_pos_a"};
inline constexpr cLabelWord kPoseNodes[] = {"1", "2", "3", "4", "5", "6", "7"};
inline constexpr cLabelWord kMuzzleNode{"muzzlepos"};
inline constexpr cLabelWord kMuzzlePart{"muzzle"};

inline constexpr cLabelWord kSheetMain{"[BS]08 ベルゼブブ第一_パラメータ"};
inline constexpr cLabelWord kSheetFlyMove{"[BS]08 ベルゼブブ第一_パラメータ_ハエ化移動"};
inline constexpr cLabelWord kSheetMainHard{"[BS]08 ベルゼブブ第一_パラメータ_高難易度"};
inline constexpr cLabelWord kSheetFlyMoveHard{"[BS]08 ベルゼブブ第一_パラメータ_ハエ化移動_高難易度"};

inline constexpr cLabelWord kVibShell{"cBs08Esh 移動"};

}  // namespace Bs08Label

namespace Bs08Param {

// Places in the boss's block of 41 values.
enum Index : uint32_t {
    kAppearMoveTime = 0,
    kBobAmplitude = 1,
    kBobPeriod = 2,
    kWaitAfterShot = 3,
    kWaitAfterMove = 4,
    kShotWarnTime = 5,
    kShotFireTime = 6,
    kShotInterval = 7,
    kShotBackSpeed = 8,
    kFlyMoveFirst = 9,  // the 26 fly-move entries follow in sheet order
    kCreateInterval = 10,
    kReturnBaseHeight = 12,
    kReturnHeightAdjust = 13,
    kReturnAngleFirst = 14,
    kReturnAngleSecond = 15,
    kReturnInterval = 16,
    kReturnIntervalFactor = 17,
    kReturnDuration = 18,
    kSCount = 20,
    kSAlignTime = 21,
    kSAlignFactor = 22,
    kSAlignWait = 23,
    kSShotDuration = 24,
    kSShotInterval = 25,
    kSReturnWait = 26,
    kCCount = 27,
    kCSpreadSpeed = 28,
    kCShotWait = 29,
    kCShotDuration = 30,
    kCShotInterval = 31,
    kCRandomRange = 32,
    kCRadiusY = 33,
    kCReturnWait = 34,
    kShellLinearSpeed = 35,
    kShellWaveSpeed = 36,
    kShellWavePeriod = 37,
    kShellWaveApex = 38,
    kShellEllipseSpeed = 39,
    kShellReturnSpeed = 40,
    kCount = 41,
};

}  // namespace Bs08Param

// The word of a label index; index 0 for one past the table.
inline uint32_t getBs08Label(uint32_t index) { return labelAt(Bs08Label::kTable, index); }

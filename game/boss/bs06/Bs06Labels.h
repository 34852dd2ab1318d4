#pragma once
// The fixed words and hit records of boss 06, its missiles and its shells. The sheet title and
// the entry-name words stand beside the sheet.
#include <cstdint>
#include <iterator>

#include "game/boss/cLabelWord.h"
#include "game/framework/work/cBsWork.h"

namespace Bs06Label {
// The one title under which the body and the missiles both register and read the sheet.
inline constexpr cLabelWord kSheetTitle{"[BS]06 ゼムノキア"};

// Read by position (a position past the end reads the first word) and by single entries.
inline constexpr cLabelWord kTable[] = {
    "S_head_fragment0",
    "S_head_fragment1",
    "S_head_fragment2",
    "S_body_fragment0",
    "S_body_fragment1",
    "S_body_fragment2",
    "L_head_fragment0",
    "L_head_fragment1",
    "L_head_fragment2",
    "L_body_fragment0",
    "L_body_fragment1",
    "L_body_fragment2",
    "demo_appear",
    "demo_crash",
    "stay",
    "move",
    "saucershot",
    "lasershot_start",
    "lasershot",
    "missilehead_appear",
    "missilehead_stay",
    "missilehead_shot",
    "missilehead_jump",
    "missilehead_end",
    "missilehead_break",
    "missilehead_break_jump",
    "missilehead_break_end",
    "missilebody0",
    "missilebody_end",
    "missile_end_yotyou0",
    "missile_end_yotyou1",
    "missile_end_yotyou2",
    "missile_end1",
    "missilebody_end_front",
    "frozen0",
    "frozen1",
    "missilehead_frozen0",
    "missilehead_frozen1",
    "missilehead_break_frozen0",
    "missilehead_break_frozen1",
    "missilebody_frozen0",
    "missilebody_frozen1",
    "dead_facecrash_start",
    "dead_facecrash0",
    "dead_facecrash1",
    "dead_facecrash_end",
    "undershell",
    "undershell_split",
    "undershell_end",
    "headshell_standby",
    "headshell_a",
    "headshell",
    "headshell_end",
    "laser_start",
    "laser_body_start",
    "laser",
    "laser_body",
    "bomb",
    "bomb_hard",
    "saucer",
    "saucer_end",
    "saucer_body",
    "spider",
    "spider_S_Jump1",
    "spider_S_Jump2",
    "spider_S_Jump3",
    "spider_M_Jump1",
    "spider_M_Jump2",
    "spider_M_Jump3",
    "spider_L_Jump",
    "spider_Jump",
    "smoke",
};
static_assert(std::size(kTable) == 72);

inline constexpr uint32_t kBombPosition = 57;  // plus the hard flag

// Ice labels of the freeze entries: frozen, then end phase.
inline constexpr uint32_t kBodyFrozen = 34;
inline constexpr uint32_t kMissileHeadFrozen = 36;
inline constexpr uint32_t kMissileHeadBrokenFrozen = 38;
inline constexpr uint32_t kMissileBodyFrozen = 40;
} // namespace Bs06Label

namespace Bs06Record {
// The solid-box kinds that the body boxes of the pharaoh, its missiles and its shells pass
// through (the kind that stairs carry).
inline constexpr uint32_t kBodySkipMask = 0x00020000;
inline constexpr HitParam::DefenceEntry kDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.5f, 1.0f)};
// The head guards every hit from both sides.
inline constexpr HitParam::DefenceEntry kMissileHeadDefence[] = {
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 12, 1.0f, 0.0f)};
inline constexpr HitParam::DefenceEntry kMissileBodyDefence[] = {
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 1.0f, 0.0f)};
inline constexpr HitParam::DefenceEntry kSaucerDefence[] = {
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f)};
inline constexpr HitParam::DefenceEntry kUnderShellDefence[] = {
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f)};
} // namespace Bs06Record

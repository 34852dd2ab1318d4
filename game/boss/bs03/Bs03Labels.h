#pragma once
// The fixed words, tables and hit records of boss 03, its shell and its effect. The boss and its
// shell read their tuning through the two getters below, from the normal or the hard sheet.
#include <cstdint>
#include <span>

#include "game/boss/cLabelWord.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cHitWork.h"

namespace Bs03Label {
// Indexed by the hard flag.
inline constexpr cLabelWord kSheetTitles[] = {
    "[BS]03_採掘機",
    "[BS]03_採掘機V2",
};

// The boss's parameters, by the number its getter takes.
inline constexpr cLabelWord kParamNames[] = {
    "砲弾予兆",
    "砲弾間隔",
    "砲弾後待機時間",
    "火炎放射予兆",
    "火炎放射予兆_初回",
    "火炎放射時間",
    "火炎放射間隔",
    "火炎放射疲弊時間",
    "火炎放射後待機時間",
    "人型ダウン回復時間",
    "溶岩落下待機",
    "溶岩落下予兆",
    "溶岩落下遅延",
    "溶岩落下間隔",
    "溶岩落下後待機時間",
    "突進後待機時間",
    "砲弾角度1",
    "砲弾角度2",
    "砲弾角度3",
    "砲弾角度4",
    "砲弾角度5",
    "砲弾角度6",
    "砲弾角度7",
};

// The shell's parameters, by the number its getter takes.
inline constexpr cLabelWord kShellParamNames[] = {
    "砲弾速度",
    "火炎放射速度",
    "火炎放射最大上昇値",
    "火炎放射降下値",
    "溶岩落下速度",
    "残り火時間",
};

// Labels of the boss's parts.
inline constexpr cLabelWord kSubWeakPoint[] = {
    "demo_subweak_showoff",
    "demo_subweak_showoff_end",
    "subweak_stay",
    "subweak_standby",
    "subweak_attack",
    "subweak_attack_end",
    "subweak_damage",
    "subweak_damagedown",
    "subweak_damagedown_human",
    "subweak_damagedown2",
    "subweak_damagedown2_human",
    "subweak_damagereturn",
    "subweak_damagereturn_human",
    "subweak_tackle",
    "subweak_tackle_end",
    "subweak_frozen0",
    "subweak_frozen1",
    "subweak_frozen2",
    "subweak_frozen3",
};
inline constexpr cLabelWord kMainWeakPoint[] = {
    "demo_mainweak_showoff",
    "demo_mainweak_showoff_end",
    "mainweak_stay",
    "mainweak_flame_charge",
    "mainweak_flame_charge2",
    "mainweak_flame",
    "mainweak_flame_interval",
    "mainweak_flame_end",
    "mainweak_shot_charge",
    "mainweak_shot",
    "mainweak_shot_end",
    "mainweak_tackle_standby",
    "mainweak_tackle",
    "mainweak_tackle_end",
    "mainweak_frozen0",
    "mainweak_frozen1",
};
inline constexpr cLabelWord kLead[] = {
    "lead_stay",
    "lead_down",
    "lead_flame",
    "lead_up",
    "lead_shot_charge",
    "lead_shot",
    "lead_tackle",
};
inline constexpr cLabelWord kBody[] = {
    "body_stay",
    "body_tackle",
    "body_dead_a",
    "body_dead_b",
};
inline constexpr cLabelWord kLeadLeg[] = {
    "lead_leg",
    "lead_leg1",
};
inline constexpr cLabelWord kOther[] = {
    "other_stay",
    "other_tackle",
    "other_dead_a",
    "other_dead_b",
};
inline constexpr std::span<const cLabelWord> kPartTables[] = {
    kSubWeakPoint, kMainWeakPoint, kLead, kBody, kLeadLeg, kOther,
};

inline constexpr cLabelWord kShellTable[] = {
    "shell_a",
    "shell_b",
    "shell_c",
    "flame",
    "flame_end",
    "fallfire",
    "fallfire_end",
    "fallfire_Break",
    "groundfire",
    "groundfire_end",
};

inline constexpr cLabelWord kEffectTable[] = {
    "wave",
    "YuusenHahen",
};
} // namespace Bs03Label

namespace Bs03Record {
// Three damage boxes each: the boss holds A, and B, which guards every box, while it charges.
inline constexpr HitParam::DefenceEntry kDefenceA[] = {
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 0.0f}, 0, 0.0f, 0.0f),
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 0.0f}, 1, 0.0f, 0.0f),
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 0.0f}, 0xc, 0.0f, 0.0f),
};
inline constexpr HitParam::DefenceEntry kDefenceB[] = {
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 0.0f}, 0xc, 0.0f, 0.0f),
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 0.0f}, 0xc, 0.0f, 0.0f),
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 0.0f}, 0xc, 0.0f, 0.0f),
};

// The shell's first record serves the cannonball, the flame and the ground fire, the second the
// falling fire.
inline constexpr HitParam::DefenceEntry kShellDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 0.0f)};
inline constexpr HitParam::DefenceEntry kShellFallingFireDefence[] = {
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 0.0f)};
inline constexpr cHitWork::FreezeBox kFallingFireIce[] = {{0.0f, 4.0f, 32.0f, 32.0f}};
inline constexpr cLabelWord kFallingFireFrozen0{"fallfire_frozen0"};
inline constexpr cLabelWord kFallingFireFrozen1{"fallfire_frozen1"};
inline constexpr cHitWork::FreezeSpriteEntry kFallingFireFreeze{
    kFallingFireIce, 1, 0, kFallingFireFrozen0, kFallingFireFrozen1, 0x01010010, 1};
} // namespace Bs03Record

// Parameter number n of the boss from the sheet of its difficulty; 0 for a number past the
// table.
float getBs03Param(bool hard, uint32_t number);
// The same for the shell, which is told the difficulty by the boss that fires it.
float getEshBs03Param(bool hard, uint32_t number);

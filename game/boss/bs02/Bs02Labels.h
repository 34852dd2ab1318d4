/*
 * Holds constant data for boss 02 in two groups: label words, and the defence and freeze records
 * built from them. The freeze records take their labels either by position in kTable or from the
 * named words below it, so the order of the table is part of the data. Everything is inline
 * constexpr, so the files that include this header share one copy of each object.
 */
#pragma once
// The fixed words and hit records of boss 02, its explosion effect, its shells and controllers
// and its event. Its classes hash the entry names of its sheets when they read them.
#include <iterator>

#include "game/boss/cLabelWord.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cHitWork.h"

namespace Bs02Label {
// Sheet titles: the body's two, then the four of the shell controller.
inline constexpr cLabelWord kSheetBody{"[BS]02 お化けキノコ(本体)"};
// The titles contain Japanese text, so their stored bytes depend on the character sets the
// compiler is set to. Brackets, number and suffix are part of the word.
inline constexpr cLabelWord kSheetBody02{"[BS]02 お化けキノコ(本体02)"};
inline constexpr cLabelWord kSheetSpore{"[BS]02 お化けキノコ(軸合わせ胞子)"};
inline constexpr cLabelWord kSheetFooting{"[BS]02 お化けキノコ(足場キノコ)"};
inline constexpr cLabelWord kSheetPress{"[BS]02 お化けキノコ(プレス)"};
inline constexpr cLabelWord kSheetPress02{"[BS]02 お化けキノコ(プレス02)"};
inline constexpr cLabelWord kSheetDeathBlow{"[BS]02 お化けキノコ(死に際の一撃)"};

// Every label of the boss and its shells, each read at its fixed position.
inline constexpr cLabelWord kTable[] = {
    "start",
    "start_shaking",
    "start_float",
    "stay",
    "stay_mushbody",
    "move",
    "spore_charge",
    "spore_shot",
    "spore_shell",
    "spore_stay",
    "spore_shellend",
    "mushroom_start",
    "mushroom",
    "mushroom_spray",
    "mushroom_end",
    "mushsoldier_start",
    "mushsoldier_start2",
    "mushsoldier",
    "mushsoldier_hard",
    "mushsoldier_end",
    "mushfooting_charge",
    "mushfooting_shot",
    "butterfly_action",
    "butterfly_charge",
    "butterfly_shot",
    "mushfooting",
    "mushfooting_land",
    "mushfooting_cling",
    "mushfooting_end",
    "butterfly_shell",
    "butterfly_end",
    "bigpoison_shell",
    "bigpoison_shellend",
    "bigpoison_gas",
    "bigpoison_end",
    "mushfooting_return",
    "press_charge",
    "press_base",
    "press_fall",
    "press_landing",
    "mushbody_change",
    "poison_mushbody",
    "land_poisongas",
    "land_poisongasend",
    "headpoison_shell",
    "headpoison_end",
    "poison_shell",
    "poison_end",
    "beauty_change",
    "dead_reaction",
    "dead_reaction_changeL",
    "dead_reaction_changeR",
    "dead_reaction2",
    "finaljump_charge",
    "finaljump",
    "finalattack_body",
    "inhalepoison_shell",
    "final_inhale1",
    "final_inhale2",
    "final_inhale3",
    "final_inhale4",
    "final_inhale5",
    "finalexplosion_charge",
    "finalexplosion",
    "finalexplosion_damage",
    "explosion_effect",
    "frozen0",
    "frozen1",
    "frozen_a0",
    "frozen_a1",
    "frozen_b0",
    "frozen_b1",
    "frozen_c0",
    "frozen_c1",
    "frozen_c2",
    "dead_OrvickDemo",
};
// Catches an added or dropped row, but not two rows that changed places. Positions count from 0,
// so "start" is 0 and "dead_OrvickDemo" is 75. A row put in before "frozen0" would shift the
// labels that kFreezeA and kFreezeB pick, even if the count here were raised to match.
static_assert(std::size(kTable) == 76);

// The shells' ice labels, which the table does not hold.
inline constexpr cLabelWord kFrozenD0{"frozen_d0"};
inline constexpr cLabelWord kFrozenD1{"frozen_d1"};
// From here on the words are spelled as in rows 70 to 74 of kTable. A renamed ice label has to be
// changed in both places.
inline constexpr cLabelWord kFrozenC0{"frozen_c0"};
inline constexpr cLabelWord kFrozenC1{"frozen_c1"};
inline constexpr cLabelWord kFrozenC2{"frozen_c2"};
inline constexpr cLabelWord kFrozenB0{"frozen_b0"};
inline constexpr cLabelWord kFrozenB1{"frozen_b1"};
} // namespace Bs02Label

namespace Bs02Record {
// Among the records here, this is the one with 0.5 as its fourth argument; the shells use 0 or 1
// there.
inline constexpr HitParam::DefenceEntry kDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 0.0f}, 0, 0.5f, 1.0f)};

// The boss holds A, and B while it is a mushroom in its press attack.
inline constexpr cHitWork::FreezeBox kIce[] = {{0.0f, 0.0f, 80.0f, 80.0f}};
// Positions 66 and 67 are "frozen0" and "frozen1".
inline constexpr cHitWork::FreezeSpriteEntry kFreezeA{
    kIce, 1, 0, Bs02Label::kTable[66], Bs02Label::kTable[67], 0x01010010, 1};
// Same box as kFreezeA, but positions 68 and 69, "frozen_a0" and "frozen_a1". The two entries
// differ in nothing else.
inline constexpr cHitWork::FreezeSpriteEntry kFreezeB{
    kIce, 1, 0, Bs02Label::kTable[68], Bs02Label::kTable[69], 0x01010010, 1};

// The shells: every one weak to attack-kind bit 3.
inline constexpr HitParam::DefenceEntry kHoushiDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f)};
inline constexpr HitParam::DefenceEntry kMushRoomDefence[] = {
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 0.0f)};
// Boxes like this one are separate named objects because the freeze entry below refers to them, so
// they have to live as long as the entry does.
inline constexpr cHitWork::FreezeBox kMushRoomIce[] = {{0.0f, 16.0f, 32.0f, 32.0f}};
inline constexpr cHitWork::FreezeSpriteEntry kMushRoomFreeze{
    kMushRoomIce, 1, 0, Bs02Label::kFrozenD0, Bs02Label::kFrozenD1, 0x01010010, 1};
inline constexpr HitParam::DefenceEntry kMushRoomSoldierDefaultDefence[] = {
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 1.0f)};
inline constexpr cHitWork::FreezeBox kMushRoomSoldierDefaultIce[] = {{0.0f, 16.0f, 16.0f, 32.0f}};
// Shares its first label, "frozen_c0", with kMushRoomSoldierBFreeze; the second label tells the
// two apart, "frozen_c1" here and "frozen_c2" there.
inline constexpr cHitWork::FreezeSpriteEntry kMushRoomSoldierDefaultFreeze{
    kMushRoomSoldierDefaultIce, 1, 0, Bs02Label::kFrozenC0, Bs02Label::kFrozenC1, 0x01010010, 1};
inline constexpr HitParam::DefenceEntry kMushRoomSoldierBDefence[] = {
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 1.0f)};
// Same 16 by 32 as the default soldier's box, but with 0 instead of 16 as the second number, so
// the two boxes are not interchangeable.
inline constexpr cHitWork::FreezeBox kMushRoomSoldierBIce[] = {{0.0f, 0.0f, 16.0f, 32.0f}};
inline constexpr cHitWork::FreezeSpriteEntry kMushRoomSoldierBFreeze{
    kMushRoomSoldierBIce, 1, 0, Bs02Label::kFrozenC0, Bs02Label::kFrozenC2, 0x01010010, 1};
inline constexpr HitParam::DefenceEntry kAimPlShellDefence[] = {
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 0.0f)};
// The one record here with a third argument other than 0; copying another shell's row over it
// would lose the 0x20.
inline constexpr HitParam::DefenceEntry kAshibaShellDefence[] = {
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0x20, 1.0f, 0.0f)};
inline constexpr cHitWork::FreezeBox kAshibaShellIce[] = {{0.0f, 4.0f, 32.0f, 8.0f}};
inline constexpr cHitWork::FreezeSpriteEntry kAshibaShellFreeze{
    kAshibaShellIce, 1, 0, Bs02Label::kFrozenB0, Bs02Label::kFrozenB1, 0x01010010, 1};
// Equal in value to kHoushiDefence and kPoisonGasSmallDefence, yet kept as its own array, so one
// shell can be tuned without touching the others.
inline constexpr HitParam::DefenceEntry kMushRoomBoomDefence[] = {
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f)};
inline constexpr HitParam::DefenceEntry kPoisonGasSmallDefence[] = {
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f)};
// Like the spore, aim, boom and small gas records, this one has no freeze entry beside it.
inline constexpr HitParam::DefenceEntry kDeathAttackGasDefence[] = {
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 0.0f)};
} // namespace Bs02Record

/*
 * Holds the animation names of boss 01 and its parts as compile-time label words, together with
 * the defence and ice records its classes share. A label carries its text and a hashed word: the
 * play calls and comparisons in the boss code use the word, while the sheet titles also supply
 * their text for registration. As inline constexpr objects they have static storage and one
 * address in the whole program, so the boss can keep pointers to the records. A changed letter
 * gives another word, so a label has to match the name it is looked up by.
 */
#pragma once
// The fixed words and hit records of boss 01, its head, neck and tail, its shells and effects
// and the room lance. The entry-name words of its two sheets stand beside the sheets.
#include "game/boss/cLabelWord.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cHitWork.h"

namespace Bs01Label {
// The body
inline constexpr cLabelWord kDemoFly{"demo_fly"};
inline constexpr cLabelWord kDemoDivingBody{"demo_diving_body"};
inline constexpr cLabelWord kDemoLandingBody{"demo_landing_body"};
inline constexpr cLabelWord kDemoHowlBody{"demo_howl_body"};
// Started by the constructor while sequence 0 is hidden, and again by coActStay, which makes it
// the pose between attacks.
inline constexpr cLabelWord kStayBody{"stay_body"};
inline constexpr cLabelWord kBreathupChargeBody{"breathup_charge_body"};
inline constexpr cLabelWord kBreathupBody{"breathup_body"};
inline constexpr cLabelWord kBreathupEndBody{"breathup_end_body"};
inline constexpr cLabelWord kBreathdownChargeBody{"breathdown_charge_body"};
inline constexpr cLabelWord kBreathdownBody{"breathdown_body"};
inline constexpr cLabelWord kBreathdownEndBody{"breathdown_end_body"};
inline constexpr cLabelWord kCallthunderBody{"callthunder_body"};
inline constexpr cLabelWord kCallthunderEndBody{"callthunder_end_body"};
inline constexpr cLabelWord kKillertailBody{"killertail_body"};
// Goes on the body's sequence 1, not 0; the constructor starts it there and then hides that
// sequence.
inline constexpr cLabelWord kKillertailBodyBackwing{"killertail_body_backwing"};
inline constexpr cLabelWord kKillertailEndBody{"killertail_end_body"};
inline constexpr cLabelWord kDeadBody{"dead_body"};
inline constexpr cLabelWord kTackleStandbyBody{"tackle_standby_body"};
inline constexpr cLabelWord kTackleStandbyBackbody{"tackle_standby_backbody"};
inline constexpr cLabelWord kTackleBody{"tackle_body"};
inline constexpr cLabelWord kTackleDeadBody{"tackle_dead_body"};
inline constexpr cLabelWord kSplitBody1{"split_body1"};
inline constexpr cLabelWord kDeadPalvenaDemoSting{"dead_PalvenaDemo_sting"};
inline constexpr cLabelWord kDeadPalvenaDemoShock{"dead_PalvenaDemo_shock"};
inline constexpr cLabelWord kDeadPalvenaDemoEnd0{"dead_PalvenaDemo_end0"};
inline constexpr cLabelWord kDeadPalvenaDemoEnd{"dead_PalvenaDemo_end"};
inline constexpr cLabelWord kBloodeff{"bloodeff"};

// The head (the body plays these on its head too)
inline constexpr cLabelWord kDemoLandingHead{"demo_landing_head"};
inline constexpr cLabelWord kDemoHowlHead{"demo_howl_head"};
inline constexpr cLabelWord kDemoHowlEndHead{"demo_howl_end_head"};
// Played through playHeadAnim, so it lands on sequence 0 of the head part and not on one of the
// body's.
inline constexpr cLabelWord kStayHead{"stay_head"};
inline constexpr cLabelWord kBreathChargeHead1{"breath_charge_head1"};
inline constexpr cLabelWord kBreathChargeHead2{"breath_charge_head2"};
inline constexpr cLabelWord kBreathChargeHead3{"breath_charge_head3"};
inline constexpr cLabelWord kBreathChargeHead4{"breath_charge_head4"};
inline constexpr cLabelWord kBreathHead{"breath_head"};
inline constexpr cLabelWord kBreathEndHead{"breath_end_head"};
inline constexpr cLabelWord kCallthunderHead{"callthunder_head"};
inline constexpr cLabelWord kCallthunderEndHead{"callthunder_end_head"};
inline constexpr cLabelWord kKillertailHead{"killertail_head"};
inline constexpr cLabelWord kKillertailEndHead{"killertail_end_head"};
inline constexpr cLabelWord kDeadHead{"dead_head"};
inline constexpr cLabelWord kTackleStandbyHead{"tackle_standby_head"};
inline constexpr cLabelWord kTackleHead{"tackle_head"};

// The neck
inline constexpr cLabelWord kNeckF{"neck_f"};
// Chosen for neck segment 0 when the neck root lies more than 16 below the head: root y 60 and
// head y 128 differ by -68, so the neck bends up.
inline constexpr cLabelWord kNeckFUp{"neck_f_up"};
// The opposite case, with the root more than 16 above the head; a difference of exactly 16 still
// keeps the level kNeckF.
inline constexpr cLabelWord kNeckFDown{"neck_f_down"};
inline constexpr cLabelWord kNeckB{"neck_b"};
// Segment 1 takes its label from the same test as segment 0, so both change over in the same
// frame.
inline constexpr cLabelWord kNeckBUp{"neck_b_up"};
inline constexpr cLabelWord kNeckBDown{"neck_b_down"};

// The tail
inline constexpr cLabelWord kKillertailStandbyTail{"killertail_standby_tail"};
// isTailAttacking compares the tail's current label with this word, so an attack played under
// another label would not count as one.
inline constexpr cLabelWord kKillertailTail{"killertail_tail"};
inline constexpr cLabelWord kKillertailEndTail{"killertail_end_tail"};

// Shells: breath, ground fire, thunder (also the room lance), laser
inline constexpr cLabelWord kFlame{"flame"};
inline constexpr cLabelWord kFlameEnd{"flame_end"};
inline constexpr cLabelWord kGroundfire{"groundfire"};
inline constexpr cLabelWord kGroundfireEnd{"groundfire_end"};
inline constexpr cLabelWord kThunderStandby{"thunder_standby"};
inline constexpr cLabelWord kThunder{"thunder"};
inline constexpr cLabelWord kThunderEnd{"thunder_end"};
inline constexpr cLabelWord kKillerStandby{"killer_standby"};
inline constexpr cLabelWord kKiller{"killer"};
inline constexpr cLabelWord kKillerEnd{"killer_end"};

// Effects
inline constexpr cLabelWord kFlash{"flash"};
inline constexpr cLabelWord kSplitBody2{"split_body2"};

// The head's ice
inline constexpr cLabelWord kFrozenHead0{"frozen_head0"};
inline constexpr cLabelWord kFrozenHead1{"frozen_head1"};

// Sheet titles
inline constexpr cLabelWord kSheetMain{"[BS]01 ワイバーン"};
// The sheet table takes the text and the parameter table takes the word of this same constant,
// which keeps registration and lookup on one title.
inline constexpr cLabelWord kSheetDeathThroes{"[BS]01 ワイバーン02"};
} // namespace Bs01Label

namespace Bs01Record {
// Shared by the body and the head: damage box 1 guards every hit from both sides.
inline constexpr HitParam::DefenceEntry kDefence[] = {
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 0.0f}, 0, 0.5f, 1.0f),
    makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 0.0f}, 0xc, 0.5f, 1.0f),
};
// Where both kDefence records end in 0.5 and 1.0, this one ends in 0.0 and 0.0.
inline constexpr HitParam::DefenceEntry kFireDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f)};

// Shared by the body and the head; the head's ice is not solid.
inline constexpr cHitWork::FreezeBox kHeadIce[] = {{-8.0f, 0.0f, 32.0f, 28.0f}};
// The constructor hands over this entry's address with a sprite count of 1; a second entry would
// need an array and a larger count. It has to stand below the two frozen-head labels, which its
// constant initialiser reads.
inline constexpr cHitWork::FreezeSpriteEntry kHeadFreeze{
    kHeadIce, 1, 0, Bs01Label::kFrozenHead0, Bs01Label::kFrozenHead1, 0x01010010, 0};
} // namespace Bs01Record

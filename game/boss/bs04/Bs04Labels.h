/*
 * Names the text labels and hit records that boss 04's code hands to the sequence player, the
 * scrolls, the pad vibration and the tuning sheets, so that no spelling is repeated at the place
 * of use. First-form poses are single words, which go to the head and the body alike. Second-form
 * poses are Pose2 triples, one word for each of three parts. Tables run by step and then by side,
 * so their order is part of their meaning. The records at the end tie the freeze labels to the ice
 * boxes.
 */
#pragma once
// The fixed words of boss 04's body: its part keys, poses, debris and vibration ids.
#include <cstdint>

#include "game/boss/cLabelWord.h"
#include "game/framework/work/cBsWork.h"

namespace Bs04Label {

// Part keys: the head is part 0.
inline constexpr cLabelWord kPartBody{"Body"};
// A part of the second form only: the boss's constructor makes no sequence under this key, and the
// damage and freeze code touches it only while secondForm is set.
inline constexpr cLabelWord kPartBack{"Back"};
// Not a part key but the name of a node inside a sequence; the damage flash looks it up in the
// head and in the back head.
inline constexpr cLabelWord kNodeRoot{"Root"};

// A second-form pose plays three labels at once: the front head, the back head and the body.
struct Pose2 {
    // Played on part 0, the slot that holds the single head in the first form.
    cLabelWord front;
    cLabelWord back;
    cLabelWord body;
};

// The appearance.
inline constexpr cLabelWord kDemoUp{"demo_up"};
inline constexpr cLabelWord kDemoDown{"demo_down"};
inline constexpr cLabelWord kDemoStart{"demo_start"};
inline constexpr cLabelWord kDemoEnd{"demo_end"};
// Stay.
inline constexpr cLabelWord kStay1{"stay1_body"};
// The brace order is front, back, body, as in every Pose2 here; swapping two words would still
// compile and put a pose on the wrong part.
inline constexpr Pose2 kStay2{"stay2_body_f", "stay2_body_b", "stay2_body"};
// The move: start, first turn, crossing, second turn, second loop, way home, by side (+1, -1).
inline constexpr cLabelWord kMove1[6][2] = {
    {"move1_body_L_start", "move1_body_R_start"}, {"move1_body_Rreturn", "move1_body_Lreturn"},
    {"move1_body_R_loop", "move1_body_L_loop"},   {"move1_body_Lreturn", "move1_body_Rreturn"},
    {"move1_body_L_loop", "move1_body_R_loop"},   {"move1_body_return_L", "move1_body_return_R"},
};
// Indexed like kMove1, by step and then side, so one pair of indices serves both forms. The letter
// in a label is not the side: side 0 reads L at the start, R for the first turn and the crossing,
// then L to the end. kMove2[2][0], for example, is the R loop.
inline constexpr Pose2 kMove2[6][2] = {
    {{"move2_body_L_start_f", "move2_body_L_start_b", "move2_body_L_start"},
     {"move2_body_R_start_f", "move2_body_R_start_b", "move2_body_R_start"}},
    {{"move2_body_Rreturn_f", "move2_body_Rreturn_b", "move2_body_Rreturn"},
     {"move2_body_Lreturn_f", "move2_body_Lreturn_b", "move2_body_Lreturn"}},
    {{"move2_body_R_loop_f", "move2_body_R_loop_b", "move2_body_R_loop"},
     {"move2_body_L_loop_f", "move2_body_L_loop_b", "move2_body_L_loop"}},
    {{"move2_body_Lreturn_f", "move2_body_Lreturn_b", "move2_body_Lreturn"},
     {"move2_body_Rreturn_f", "move2_body_Rreturn_b", "move2_body_Rreturn"}},
    {{"move2_body_L_loop_f", "move2_body_L_loop_b", "move2_body_L_loop"},
     {"move2_body_R_loop_f", "move2_body_R_loop_b", "move2_body_R_loop"}},
    {{"move2_body_return_L_f", "move2_body_return_L_b", "move2_body_return_L"},
     {"move2_body_return_R_f", "move2_body_return_R_b", "move2_body_return_R"}},
};
// The howling.
inline constexpr cLabelWord kHowlingStart{"howling_body_start"};
inline constexpr cLabelWord kHowlingEnd{"howling_body_end"};
// The wave: start, end, return.
inline constexpr cLabelWord kTsunami1[3] = {"tsunami1_body_start", "tsunami1_body_end", "tsunami1_body_return"};
// The same three steps as kTsunami1 in the same order, so a step number picks the matching pose in
// either form.
inline constexpr Pose2 kTsunami2[3] = {
    {"tsunami2_body_start_f", "tsunami2_body_start_b", "tsunami2_body_start"},
    {"tsunami2_body_end_f", "tsunami2_body_end_b", "tsunami2_body_end"},
    {"tsunami2_body_return_f", "tsunami2_body_return_b", "tsunami2_body_return"},
};
// The water shot.
inline constexpr cLabelWord kBreathCharge{"breath_body_charge"};
inline constexpr cLabelWord kBreathStart{"breath_body_start"};
inline constexpr cLabelWord kBreathEnd{"breath_body_end"};
// The filth shot.
inline constexpr Pose2 kFilthCharge{"filth_body_charge_f", "filth_body_charge_b", "filth_body_charge"};
inline constexpr Pose2 kFilthStart{"filth_body_start_f", "filth_body_start_b", "filth_body_start"};
inline constexpr Pose2 kFilthStay{"filth_body_stay_f", "filth_body_stay_b", "filth_body_stay"};
// The first death.
inline constexpr cLabelWord kDead1Wobble{"dead1_body_wobble"};
inline constexpr cLabelWord kDead1NeckFall{"dead1_body_neck_fall"};
inline constexpr cLabelWord kDead1Shake{"dead1_body_shake"};
inline constexpr cLabelWord kDead1TsunamiStart{"dead1_tsunami_body_start"};
inline constexpr cLabelWord kDead1TsunamiEnd{"dead1_tsunami_body_end"};
inline constexpr cLabelWord kDead1TsunamiUp{"dead1_tsunami_body_up"};
inline constexpr cLabelWord kDead1TsunamiChange{"dead1_tsunami_change"};
// From here the first death uses triples: the howl is posed on the front head, the back head and
// the body, whereas the steps before it have one word each.
inline constexpr Pose2 kDead1HowlStart{"dead1_tsunami_howl_start_f", "dead1_tsunami_howl_start_b",
                                       "dead1_tsunami_howl_start"};
inline constexpr Pose2 kDead1HowlEnd{"dead1_tsunami_howl_end_f", "dead1_tsunami_howl_end_b",
                                     "dead1_tsunami_howl_end"};
// The final death.
inline constexpr Pose2 kDead2{"dead2_body_f", "dead2_body_b", "dead2_body"};
inline constexpr Pose2 kDead2Sink{"dead2_body_sink_f", "dead2_body_sink_b", "dead2_body_sink"};
// The freeze.
inline constexpr cLabelWord kFrozen1_0{"frozen1_0"};
inline constexpr cLabelWord kFrozen1_1{"frozen1_1"};
inline constexpr cLabelWord kFrozen2_0{"frozen2_0"};
inline constexpr cLabelWord kFrozen2_1{"frozen2_1"};
inline constexpr cLabelWord kFrozen2_0b{"frozen2_0_b"};
inline constexpr cLabelWord kFrozen2_1b{"frozen2_1_b"};
inline constexpr cLabelWord kFrozen2_0f{"frozen2_0_f"};
inline constexpr cLabelWord kFrozen2_1f{"frozen2_1_f"};

// The deck's debris pieces, in piece order.
inline constexpr cLabelWord kDebris[] = {"Map04_A_Hahen01", "Map04_A_Hahen02", "Map04_A_Hahen03"};

// Scroll sequences of the stage.
inline constexpr cLabelWord kSeqShip{"Ship"};
inline constexpr cLabelWord kSeqShipOff{"Ship_Off"};
inline constexpr cLabelWord kSeqSea{"Sea"};
inline constexpr cLabelWord kSeqShipShadow{"Boss_Ship_Shadow"};
inline constexpr cLabelWord kSeqTsunamiBreak{"Boss_Tsunami_Breack"};
inline constexpr cLabelWord kSeqLightning{"Boss_Lightning"};

// Pad vibration ids.
inline constexpr cLabelWord kVibAppSmall{"Bs04：登場演出津波小振動"};
// The vibration words are passed on as 32-bit ids and sent again with each frame's request.
inline constexpr cLabelWord kVibAppMedium{"Bs04：登場演出津波中振動"};
inline constexpr cLabelWord kVibApp{"Bs04：登場演出振動"};
inline constexpr cLabelWord kVibAppRoar{"Bs04：登場演出叫び振動"};
inline constexpr cLabelWord kVibTsunami{"Bs04：津波振動"};
inline constexpr cLabelWord kVibFirstDeath{"Bs04：第一形態死亡振動"};
inline constexpr cLabelWord kVibFinalDeath{"Bs04：第二形態死亡振動"};

// Sheets.
inline constexpr cLabelWord kSheetEntrance{"[BS]04 doro登場演出"};
inline constexpr cLabelWord kSheetFight{"[BS]04 doro"};

}  // namespace Bs04Label

namespace Bs04Record {
inline constexpr HitParam::DefenceEntry kDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 0.0f}, 0, 0.5f, 0.0f)};
// The ice of the first form holds the head; that of the second the whole body.
inline constexpr cHitWork::FreezeBox kIce1[] = {{0.0f, 112.0f, 32.0f, 32.0f}};
inline constexpr cHitWork::FreezeBox kIce2[] = {{0.0f, 16.0f, 80.0f, 48.0f}};
// The blink label comes before the start label here, the reverse of their numbering. The boss
// takes this record's address when it is built.
inline constexpr cHitWork::FreezeSpriteEntry kFreeze1{kIce1, 1, 0, Bs04Label::kFrozen1_1, Bs04Label::kFrozen1_0,
                                                      0x01000000, 0};
// Names only the front head's labels; the boss plays the body and back head labels itself when the
// freeze starts and blinks.
inline constexpr cHitWork::FreezeSpriteEntry kFreeze2{kIce2, 1, 0, Bs04Label::kFrozen2_1f, Bs04Label::kFrozen2_0f,
                                                      0x01000000, 0};
}  // namespace Bs04Record

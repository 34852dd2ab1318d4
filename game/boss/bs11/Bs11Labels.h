/*
 * Names the sprite files, sheets, entries and pictures for the boss and its heads. Single
 * constants serve fixed lookups, while the tables let code choose a picture by number: animation
 * kind and look for the head, look and bend for the neck. The enum and the tables depend on each
 * other's order, so a new kind needs its row and its enum value at the same place.
 */
#pragma once
// The fixed words of the final boss and its rabbit heads: sprite files, sheet titles and the
// sheet entries the heads read.
#include "game/boss/cLabelWord.h"

namespace Bs11Label {

// File names stay plain C strings, unlike the label words below.
inline constexpr const char* kBossOsb = "Bs_21_1.osb";
inline constexpr const char* kHeadOsb = "Bs_21_2.osb";

// A sheet title is the display name, a colon and a header name, and the whole text is the key.
inline constexpr cLabelWord kSheetMain{"BS11_堕天使ネフィラス:cBs11_Params.h"};
inline constexpr cLabelWord kSheetBody{"BS11_堕天使ネフィラス_本体:cBs11_Params_Body.h"};
inline constexpr cLabelWord kSheetRabbitHead{"BS11_ウサギヘッド:cBs11_Params_RabbitHead.h"};
inline constexpr cLabelWord kSheetAttack00{"BS11_ウサギヘッド_攻撃00:cBs11_Params_RabbitHead_Attack00.h"};
inline constexpr cLabelWord kSheetAttack01{"BS11_ウサギヘッド_攻撃01:cBs11_Params_RabbitHead_Attack01.h"};
inline constexpr cLabelWord kSheetAttack02{"BS11_ウサギヘッド_攻撃02:cBs11_Params_RabbitHead_Attack02.h"};
// This one carries the BS12 prefix, unlike the other sheets here.
inline constexpr cLabelWord kSheetDeadAssault{"BS12_ウサギヘッド_死亡突撃:cBs12_Params_RabbitHead_DeadAssault.h"};

// The head sheet.
inline constexpr cLabelWord kAppMoveX{"登場：横移動時間"};
inline constexpr cLabelWord kAppMoveY{"登場：高さ移動時間"};
inline constexpr cLabelWord kRoarTime{"咆哮：時間"};
inline constexpr cLabelWord kDeadKnockBack{"死亡：ノックバック移動時間"};
inline constexpr cLabelWord kDeadFall{"死亡：落下移動時間"};
// The wait while dead before revival; kRevivalWait covers the time until the revival is complete.
inline constexpr cLabelWord kDeadRevivalWait{"死亡：復活待機時間"};
inline constexpr cLabelWord kExitMove{"退場：移動時間"};
inline constexpr cLabelWord kRevivalWait{"復活：完全復活するまでの待機時間"};
inline constexpr cLabelWord kRevivalMove{"復活：完全復活後の移動時間"};
// A life value among entries that are otherwise times.
inline constexpr cLabelWord kRevivalLife{"復活：復活時の体力値"};

// The death-assault sheet.
inline constexpr cLabelWord kAssaultWithdraw{"死亡突撃：退場移動時間"};
inline constexpr cLabelWord kAssaultWait{"死亡突撃：突撃待機時間"};
inline constexpr cLabelWord kAssaultLunge{"死亡突撃：衝突移動時間"};
inline constexpr cLabelWord kAssaultResist{"死亡突撃：抵抗時間"};
// A shake width, and the next entry is a speed; the other entries of this sheet are times.
inline constexpr cLabelWord kAssaultShake{"死亡突撃：抵抗時の揺れ幅"};
inline constexpr cLabelWord kAssaultSpeed{"死亡突撃：最後の突進速度"};

// The boss's sprite.
inline constexpr cLabelWord kBodyStay{"body_stay"};
// "head_start0" and "head_start" are separate labels and not interchangeable.
inline constexpr cLabelWord kHeadStart0{"head_start0"};
inline constexpr cLabelWord kHeadStart{"head_start"};
inline constexpr cLabelWord kHeadStay{"head_stay"};
inline constexpr cLabelWord kHeadFrozen0{"head_frozen0"};
inline constexpr cLabelWord kHeadFrozen1{"head_frozen1"};
inline constexpr cLabelWord kBase{"base"};
inline constexpr cLabelWord kChain{"chain"};
inline constexpr cLabelWord kAttackEffectR{"attack_effect_R"};
inline constexpr cLabelWord kNodeHead{"head"};

}  // namespace Bs11Label

namespace Bs11Label {

// The head's animation kinds in the three looks: normal, stone, returning from stone.
inline constexpr cLabelWord kHeadAnims[10][3] = {
    {"head_stay", "head_stone", "head_return"},
    {"head_bite_standby", "head_bite_standby_stone", "head_bite_standby"},
    {"head_bite", "head_bite", "head_bite"},
    {"head_charge_energyshot", "head_charge_energyshot_stone", "head_charge_energyshot"},
    {"head_shot_energyshot", "head_shot_energyshot_stone", "head_shot_energyshot"},
    {"head_shot_end", "head_shot_end_stone", "head_shot_end"},
    {"head_down", "head_down", "head_down"},
    {"head_damage", "head_damage", "head_damage"},
    {"head_dead", "head_dead", "head_dead"},
    {"head_step", "head_step", "head_step"},
};
// Row numbers of kHeadAnims. kHeadAnims[kAnimBite][1] is "head_bite", the same text as in the
// normal look, so kinds without a stone picture need no special case.
enum HeadAnim : int32_t {
    kAnimStay = 0, kAnimBiteStandby = 1, kAnimBite = 2, kAnimChargeEnergy = 3, kAnimShotEnergy = 4,
    kAnimShotEnd = 5, kAnimDown = 6, kAnimDamage = 7, kAnimDead = 8, kAnimStep = 9,
};

inline constexpr cLabelWord kHeadSwing[4] = {"head_swing1", "head_swing2", "head_swing3", "head_swing4"};
inline constexpr cLabelWord kHeadShot{"head_shot"};
// The same texts as rows 7 to 9 of kHeadAnims, for use without a look; a renamed picture has to
// change in both places.
inline constexpr cLabelWord kHeadDamage{"head_damage"};
inline constexpr cLabelWord kHeadDead{"head_dead"};
inline constexpr cLabelWord kHeadStep{"head_step"};
inline constexpr cLabelWord kHeadRevive1{"head_revive1"};
inline constexpr cLabelWord kHeadRevive2{"head_revive2"};
inline constexpr cLabelWord kHeadBiteTackle{"head_bite_tackle"};
inline constexpr cLabelWord kHitDeadTackle{"HitAttack_head_dead_tackle"};

// The neck's pictures by look (normal, stone, returning) and bend bucket, then the four that
// follow the head's death and revival ("head_dead", "head_step", "head_revive1", "head_revive2").
inline constexpr cLabelWord kBodyLooks[3][4] = {
    {"body_1", "body_2", "body_3", "body_4"},
    {"body_stone1", "body_stone2", "body_stone3", "body_stone4"},
    {"body_return1", "body_return2", "body_return3", "body_return4"},
};
// Indexed by death or revival step, not by look or bend. Steps 1 and 2 share "body_step", so the
// neck keeps its picture while the head goes from "head_step" to "head_revive1".
inline constexpr cLabelWord kBodyDeadLooks[4] = {"body_dead", "body_step", "body_step", "body_rivive"};
inline constexpr cLabelWord kJointLooks[3][4] = {
    {"joint_1", "joint_2", "joint_3", "joint_4"},
    {"joint_stone1", "joint_stone2", "joint_stone3", "joint_stone4"},
    {"joint_return1", "joint_return2", "joint_return3", "joint_return4"},
};
// Runs in step with kBodyDeadLooks, so one index picks matching neck and joint pictures.
inline constexpr cLabelWord kJointDeadLooks[4] = {"joint_dead", "joint_step", "joint_step", "joint_revive"};

}  // namespace Bs11Label

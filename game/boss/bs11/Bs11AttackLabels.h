/*
 * Gives the attack code compile-time names for the texts it looks up, so a call site uses an
 * English constant in place of a Japanese sheet entry or a picture label. In the sheet entries,
 * the part before the full-width colon names the attack and the part after it the value. The
 * constants are inline, so the files that include this header share one definition. Nothing here
 * holds a tuning value; the numbers belong to the sheets.
 */
#pragma once
// The fixed words of the rabbit heads' six attacks and their shells: the entries of the attack
// sheets, the head's attack pictures and the shells' pictures in the effect file.
#include "game/boss/cLabelWord.h"

namespace Bs11AttackLabel {

// Attack-00: flame radiation and slam.
inline constexpr cLabelWord kFlameRaise{"火炎放射：頭を上げる移動時間"};
// The warning time before the attack; the other Omen entries are warning times as well.
inline constexpr cLabelWord kFlameOmen{"火炎放射：攻撃予兆時間"};
inline constexpr cLabelWord kFlameInterval{"火炎放射：シェル_発射間隔時間"};
// A number of shells, not a time; it goes with the interval above.
inline constexpr cLabelWord kFlameCount{"火炎放射：シェル_発射数"};
inline constexpr cLabelWord kFlameSpeedX{"火炎放射：シェル_移動速度X"};
// The dip entries are distances the flame shell sinks, and kFlameDipRange is the range for the Y
// distance.
inline constexpr cLabelWord kFlameDipX{"火炎放射：シェル_下降距離X"};
inline constexpr cLabelWord kFlameDipY{"火炎放射：シェル_下降距離Y"};
inline constexpr cLabelWord kFlameDipRange{"火炎放射：シェル_下降距離Y範囲"};
// Upper and lower bounds of the upward acceleration, the maximum listed first. kFlameClimbSpeed is
// a different thing, the top climbing speed.
inline constexpr cLabelWord kFlameClimbMax{"火炎放射：シェル_上昇加速度Y_最大"};
inline constexpr cLabelWord kFlameClimbMin{"火炎放射：シェル_上昇加速度Y_最小"};
inline constexpr cLabelWord kFlameClimbSpeed{"火炎放射：シェル_上昇最大速度Y"};
inline constexpr cLabelWord kFlameAfter{"火炎放射：攻撃終了後の待機時間"};
inline constexpr cLabelWord kFlameReturn{"火炎放射：元の位置に戻る移動時間"};
// The text after the colon matches kFlameRaise; the attack prefix is what keeps the two entries
// apart.
inline constexpr cLabelWord kSlamRaise{"叩きつけ：頭を上げる移動時間"};
inline constexpr cLabelWord kSlamRaiseWait{"叩きつけ：頭を上げた後の待機時間"};
inline constexpr cLabelWord kSlamTurn{"叩きつけ：頭を上に向ける時間"};
inline constexpr cLabelWord kSlamTurnWait{"叩きつけ：頭を上に向けた後の待機時間"};
inline constexpr cLabelWord kSlamSwing{"叩きつけ：頭を振り下ろす時間"};
inline constexpr cLabelWord kSlamSwingWait{"叩きつけ：頭を振り下ろした後の待機時間"};
// The wait before the way back begins, separate from kSlamSwingWait, which follows the swing
// itself.
inline constexpr cLabelWord kSlamReturnWait{"叩きつけ：元の位置に戻る移動開始待機時間"};
inline constexpr cLabelWord kSlamReturn{"叩きつけ：元の位置に戻る移動時間"};

// Attack-01: shock wave and biting.
inline constexpr cLabelWord kShockPoseWait{"衝撃波：発射位置移動時間"};
inline constexpr cLabelWord kShockOmen{"衝撃波：発射予兆時間"};
inline constexpr cLabelWord kShockInterval{"衝撃波：シェル_発生間隔時間"};
// The text calls this the shell's end time.
inline constexpr cLabelWord kShockHold{"衝撃波：シェル_終了時間"};
inline constexpr cLabelWord kShockAfter{"衝撃波：攻撃終了後の待機時間"};
inline constexpr cLabelWord kShockReturn{"衝撃波：元の位置に戻る移動時間"};
inline constexpr cLabelWord kBiteLower{"噛みつき：頭を下げる移動時間"};
inline constexpr cLabelWord kBiteLowerWait{"噛みつき：頭を下げた後の待機時間"};
inline constexpr cLabelWord kBiteOmen{"噛みつき：攻撃予兆時間"};
// Distance and time come in pairs: one pair for the move with the mouth open, one for the move
// with it closed.
inline constexpr cLabelWord kBiteOpenDistance{"噛みつき：口を開けて移動する距離"};
inline constexpr cLabelWord kBiteOpenTime{"噛みつき：口を開けて移動する時間"};
inline constexpr cLabelWord kBiteCloseDistance{"噛みつき：口を閉じて移動する距離"};
inline constexpr cLabelWord kBiteCloseTime{"噛みつき：口を閉じて移動する時間"};
inline constexpr cLabelWord kBiteAfter{"噛みつき：攻撃移動後の待機時間"};
// Goes back to the place held before the attack; kBiteReturn is the later move to the original
// position.
inline constexpr cLabelWord kBiteBack{"噛みつき：攻撃前の位置に戻る時間"};
inline constexpr cLabelWord kBiteBackWait{"噛みつき：攻撃前位置に戻った後の待機時間"};
inline constexpr cLabelWord kBiteReturn{"噛みつき：元の位置に戻る移動時間"};

// Attack-02: energy and javelin, and the energy ball's burst pieces.
inline constexpr cLabelWord kEnergyRaise{"エネルギー：頭を上げる移動時間"};
inline constexpr cLabelWord kEnergyRaiseWait{"エネルギー：頭を上げた後の待機時間"};
// A vertical offset applied to the target, not to the head.
inline constexpr cLabelWord kEnergyAimOffsetY{"エネルギー：シェル_ターゲットオフセットY"};
inline constexpr cLabelWord kEnergyBaseAngle{"エネルギー：シェル_発射基準の角度"};
// How many times the charge warning repeats; kEnergyOmen is the time entry.
inline constexpr cLabelWord kEnergyCharges{"エネルギー：シェル_チャージ予兆回数"};
inline constexpr cLabelWord kEnergyOmen{"エネルギー：シェル_発射予兆時間"};
// The angle range in which a target is detected.
inline constexpr cLabelWord kEnergyCone{"エネルギー：シェル_探知角度範囲"};
inline constexpr cLabelWord kEnergySpeed{"エネルギー：シェル_発射速度"};
inline constexpr cLabelWord kEnergyAfter{"エネルギー：シェル発射後の待機時間"};
inline constexpr cLabelWord kEnergyReturn{"エネルギー：元の位置に戻る移動時間"};
// The pieces' spin has a start speed, an acceleration and a top speed.
inline constexpr cLabelWord kBurstTurnStart{"エネルギー：分裂シェル_回転初速"};
inline constexpr cLabelWord kBurstTurnAccel{"エネルギー：分裂シェル_回転加速度"};
inline constexpr cLabelWord kBurstTurnMax{"エネルギー：分裂シェル_回転最大速度"};
inline constexpr cLabelWord kBurstMoveStart{"エネルギー：分裂シェル_移動初速"};
// The pieces move in two phases: 00 takes speed away from the start speed, 01 then builds it up to
// kBurstMoveMax.
inline constexpr cLabelWord kBurstMoveSlow{"エネルギー：分裂シェル_移動00減速度"};
inline constexpr cLabelWord kBurstMoveAccel{"エネルギー：分裂シェル_移動01加速度"};
inline constexpr cLabelWord kBurstMoveMax{"エネルギー：分裂シェル_移動01最大速度"};
inline constexpr cLabelWord kJavelinOmen{"ジャベリン：シェル_発射予兆時間"};
// The gap in X between the places where the javelins start.
inline constexpr cLabelWord kJavelinSpacing{"ジャベリン：槍シェル_起動位置Xの空間"};
inline constexpr cLabelWord kJavelinStartSpeed{"ジャベリン：槍シェル_移動初速"};
inline constexpr cLabelWord kJavelinAccel{"ジャベリン：槍シェル_移動加速度"};
inline constexpr cLabelWord kJavelinMaxSpeed{"ジャベリン：槍シェル_移動最大速度"};
// Counted from the ring's appearance to the launch, whereas kJavelinInterval is the time between
// one javelin's start and the next.
inline constexpr cLabelWord kJavelinDropWait{"ジャベリン：槍シェル_リング出現後の発射待機時間"};
inline constexpr cLabelWord kJavelinInterval{"ジャベリン：槍シェル_起動間隔時間"};
inline constexpr cLabelWord kJavelinAfter{"ジャベリン：攻撃終了後の待機時間"};
inline constexpr cLabelWord kJavelinReturn{"ジャベリン：元の位置に戻る移動時間"};

// The head's attack pictures that have no animation kind of their own.
inline constexpr cLabelWord kHeadChargeFire{"head_charge_fire"};
inline constexpr cLabelWord kHeadSlam{"head_slam"};
inline constexpr cLabelWord kHeadChargeShock{"head_charge_shock"};
inline constexpr cLabelWord kHeadBiteBack{"head_bite_back"};

// The slam's rings along the floor, one-shot effects of the effect file.
inline constexpr cLabelWord kSlamShockWave{"rabitslam_shocwave"};

// The shells' pictures.
inline constexpr cLabelWord kFlame{"ef_Flame radiation"};
inline constexpr cLabelWord kFlameEnd{"ef_Flame radiation_end"};
// Start and end label of each of the ten waves, in wave order.
inline constexpr cLabelWord kShockWaves[20] = {
    "ef_shock wave32",  "ef_shock wave32_end",  "ef_shock wave40",  "ef_shock wave40_end",
    "ef_shock wave48",  "ef_shock wave48_end",  "ef_shock wave56",  "ef_shock wave56_end",
    "ef_shock wave64",  "ef_shock wave64_end",  "ef_shock wave72",  "ef_shock wave72_end",
    "ef_shock wave80",  "ef_shock wave80_end",  "ef_shock wave88",  "ef_shock wave88_end",
    "ef_shock wave96",  "ef_shock wave96_end",  "ef_shock wave104", "ef_shock wave104_end",
};
// Two standby pictures, then the ball in flight, its end, and the small version.
inline constexpr cLabelWord kEnergyStandby0{"ef_Energy bullets_standby0"};
inline constexpr cLabelWord kEnergyStandby1{"ef_Energy bullets_standby1"};
inline constexpr cLabelWord kEnergyFlight{"ef_Energy bullets_b"};
inline constexpr cLabelWord kEnergyEnd{"ef_Energy bullets_end"};
inline constexpr cLabelWord kEnergySmall{"ef_Energy bullets_s"};
inline constexpr cLabelWord kSpear{"ef_Disaster javelin"};
inline constexpr cLabelWord kSpearEnd{"ef_Disaster javelin_end"};
// Each ring has its own end label, so a ring's start and end must be used with the same number.
inline constexpr cLabelWord kRing0{"ef_Disaster ring0"};
inline constexpr cLabelWord kRing0End{"ef_Disaster ring0_end"};
inline constexpr cLabelWord kRing1{"ef_Disaster ring1"};
inline constexpr cLabelWord kRing1End{"ef_Disaster ring1_end"};
// The other disaster labels begin with this text, but it is a complete label in its own right.
inline constexpr cLabelWord kGroundShock{"ef_Disaster"};

}  // namespace Bs11AttackLabel

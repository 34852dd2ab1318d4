#pragma once
// The fixed words of boss 10: its body labels in table order, its sheet and the names of the
// tuning values the body reads by number, the vibration id, the spawn label, the room's map
// animations and its floor chips.
#include <cstdint>
#include <iterator>

#include "game/boss/cLabelWord.h"

namespace Bs10Label {

// The body's poses, indexed by the body's play operation.
inline constexpr cLabelWord kBodyTable[] = {
    "Demo_standby", "Demo_start", "Demo_glassopen", "Demo_glassclose", "Demo_move", "Demo_chestclose",
    "Demo_pose", "stay_phese1", "spikefall", "spikefall_end", "damage_phese1", "poisonstage",
    "Demo_chestopen", "stay_phese2", "laser", "laser_end", "beam", "beam_end", "dead", "dead_attack",
    "dead_badend", "dead_badend_arm", "dead_badend_shot", "dead_goodend_R", "dead_goodend_L",
    "dead_goodend_fade_R", "dead_goodend_fade_L", "dead_goodend_all", "dead_goodend_fade_all",
};
static_assert(std::size(kBodyTable) == 29);

enum Body : uint8_t {
    kDemoStandby = 0,
    kDemoStart = 1,
    kDemoGlassOpen = 2,
    kDemoGlassClose = 3,
    kDemoMove = 4,
    kDemoChestClose = 5,
    kDemoPose = 6,
    kStayPhase1 = 7,
    kSpikeFall = 8,
    kSpikeFallEnd = 9,
    kDamagePhase1 = 10,
    kPoisonStage = 11,
    kDemoChestOpen = 12,
    kStayPhase2 = 13,
    kLaser = 14,
    kLaserEnd = 15,
    kBeam = 16,
    kBeamEnd = 17,
    kDead = 18,
    kDeadAttack = 19,
    kDeadBadEnd = 20,
    kDeadBadEndShot = 22,
    kDeadGoodEndAll = 27,
    kDeadGoodEndFadeAll = 28,
};

inline constexpr cLabelWord kWing{"wing"};
inline constexpr cLabelWord kWingDamage{"wing_damage_phese1"};
inline constexpr cLabelWord kWingDead{"wing_dead"};
inline constexpr cLabelWord kDeadBack{"dead_back"};

inline constexpr cLabelWord kSheet{"[BS]10_メフィスト"};

// The tuning values the body reads by number.
inline constexpr cLabelWord kParamNames[] = {
    "槍Aセル間隔",
    "槍Bセル間隔",
    "追尾弾開始前遅延",
    "追尾弾発射間隔",
    "追尾弾初回角度上段",
    "追尾弾初回角度中段",
    "追尾弾初回角度下段",
    "毒ブレス床変化時間(1)",
    "毒ブレス床変化時間(2)",
    "レーザー発動前待機時間",
    "レーザースフィア起動前待機時間",
    "レーザー行動後待機時間",
    "光柱発動前待機時間",
    "光柱起動前待機時間",
    "光柱起動間隔",
    "光柱行動後待機時間",
    "光柱起動回数",
};
static_assert(std::size(kParamNames) == 17);

enum Param : uint8_t {
    kJavelinACells = 0,
    kJavelinBCells = 1,
    kHomingStartDelay = 2,
    kHomingInterval = 3,
    kHomingAngleUpper = 4,
    kHomingAngleMiddle = 5,
    kHomingAngleLower = 6,
    kPoisonFloorWait1 = 7,
    kPoisonFloorWait2 = 8,
    kLaserWait = 9,
    kLaserSphereWait = 10,
    kLaserAfterWait = 11,
    kPillarWait = 12,
    kPillarStartWait = 13,
    kPillarInterval = 14,
    kPillarAfterWait = 15,
    kPillarCount = 16,  // an integer entry: read by name, never through the float getter
};

// The shell tuning read by name.
inline constexpr cLabelWord kHomingMoveTime{"追尾弾移動時間"};
inline constexpr cLabelWord kHomingMoveDistance{"追尾弾移動距離"};
inline constexpr cLabelWord kHomingTurns{"追尾弾屈折回数"};
inline constexpr cLabelWord kHomingTurnDelay{"追尾弾屈折遅延"};
inline constexpr cLabelWord kLaserShotInterval{"レーザー連射間隔"};
inline constexpr cLabelWord kIceLaserDelay{"水レーザー開始遅延"};
inline constexpr cLabelWord kLaserSpeed{"レーザー速度"};
inline constexpr cLabelWord kPillarSign{"光柱予兆時間"};
inline constexpr cLabelWord kPillarStay{"光柱残存時間"};
inline constexpr cLabelWord kLaserFireWait{"レーザー発射前待機時間"};

inline constexpr cLabelWord kVibFormChange{"Bs010：フォームチェンジ"};
inline constexpr cLabelWord kAppearLabel{"Bs10Appear0"};
inline constexpr cLabelWord kMapChangePoison{"BossChangePoison"};
inline constexpr cLabelWord kMapPoisonAnime{"BossPoisonAnime"};
inline constexpr cLabelWord kMapChangeClean{"BossChangeClean"};

inline constexpr uint16_t kChipCleanFloor = 782;
inline constexpr uint16_t kChipPoisonFloor = 783;

}  // namespace Bs10Label

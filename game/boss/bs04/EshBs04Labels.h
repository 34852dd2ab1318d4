#pragma once
// The fixed words and the defence record of boss 04's shell, which serves every effect, splash,
// wave and icicle of the fight.
#include "game/boss/cLabelWord.h"
#include "game/framework/work/cBsWork.h"

namespace EshBs04Label {
// cEshBs04::coActEffect
inline constexpr cLabelWord kDemoWave1{"demo_wave1"};
inline constexpr cLabelWord kDemoWave2{"demo_wave2"};
inline constexpr cLabelWord kDemoWave3{"demo_wave3"};
inline constexpr cLabelWord kDemoWave4{"demo_wave4"};
inline constexpr cLabelWord kDemoStartWave{"demo_start_wave"};
inline constexpr cLabelWord kBreathChargeEff{"breath_charge_eff"};
inline constexpr cLabelWord kHowlingBeat{"howling_beat"};
// cEshBs04::coActBlood
inline constexpr cLabelWord kDeadeffBlood{"deadeff_blood"};
// cEshBs04::coActNeckBlood
inline constexpr cLabelWord kDead1Splash{"dead1_splash"};
// cEshBs04::coActSowd
inline constexpr cLabelWord kSword02Fall{"sword02_fall"};
// cEshBs04::coActNeck
inline constexpr cLabelWord kDead1BodyNeckFall{"dead1_body_neck_fall"};
// cEshBs04::coActTsunami
inline constexpr cLabelWord kNormalTsunamiB{"normal_tsunami_b"};
inline constexpr cLabelWord kNormalTsunamiF{"normal_tsunami_f"};
inline constexpr cLabelWord kHardTsunamiB{"hard_tsunami_b"};
inline constexpr cLabelWord kHardTsunamiF{"hard_tsunami_f"};
// cEshBs04::coActWater
inline constexpr cLabelWord kBreathNormalWave{"breath_normal_wave"};
inline constexpr cLabelWord kBreathHardWave{"breath_hard_wave"};
// cEshBs04::coActWaterShot
inline constexpr cLabelWord kBreathShell1{"breath_shell1"};
inline constexpr cLabelWord kBreathShell2{"breath_shell2"};
inline constexpr cLabelWord kBreathShell3{"breath_shell3"};
// the icicle coroutine of cEshBs04 (kind 4)
inline constexpr cLabelWord kHowlingFallIcicle{"howling_fall_icicle"};
inline constexpr cLabelWord kHowlingLandingIcicle{"howling_landing_icicle"};
inline constexpr cLabelWord kTsunamiIcicleAppear{"tsunami_icicle_appear"};
inline constexpr cLabelWord kTsunamiIcicleStay{"tsunami_icicle_stay"};
// cEshBs04::coActPoisun
inline constexpr cLabelWord kFilthShellShot{"filth_shell_shot"};
// cEshBs04::coActPoisunFall
inline constexpr cLabelWord kFilthShellFall{"filth_shell_fall"};
inline constexpr cLabelWord kFilthShellEnd{"filth_shell_end"};
// cEshBs04::coActTetacles
inline constexpr cLabelWord kTentaclesStart{"tentacles_start"};
inline constexpr cLabelWord kTentaclesStay{"tentacles_stay"};
inline constexpr cLabelWord kTentaclesDead{"tentacles_dead"};
inline constexpr cLabelWord kTentaclesDeadReturn{"tentacles_dead_return"};
inline constexpr cLabelWord kTentaclesEnd{"tentacles_end"};
// cEshBs04::coActDisappear
inline constexpr cLabelWord kFilthShellPLend{"filth_shell_PLend"};

// The debris pieces of a broken icicle, in piece order.
inline constexpr cLabelWord kIcicleFragments[] = {
    "howling_icicle_fragment1",
    "howling_icicle_fragment2",
    "howling_icicle_fragment3",
};

// Pad vibration ids.
inline constexpr cLabelWord kVibrationWaterBreath{"Bs04：水ブレス"};
inline constexpr cLabelWord kVibrationFilthFall{"Bs04：汚物落下"};
} // namespace EshBs04Label

namespace EshBs04Record {
// Every variant: neither frozen nor stopped by hit-stop.
inline constexpr HitParam::DefenceEntry kDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f)};
} // namespace EshBs04Record

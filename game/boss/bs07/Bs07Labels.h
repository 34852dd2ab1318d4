#pragma once
// The fixed words of boss 07: its animation labels in table order, its sheets and the ids of its
// pad vibrations.
#include <cstdint>
#include <iterator>

#include "game/boss/cLabelWord.h"

namespace Bs07Label {

inline constexpr cLabelWord kTable[] = {
    "_appear0", "_appear1", "_appear2", "_appear3", "appear_stay", "appear_fly_start", "appear_fly", "showoff",
    "stay", "jump_standby", "jump", "landing", "region_right_blue", "region_right_red", "region_right_yellow",
    "region_left_blue", "region_left_red", "region_left_yellow", "region_up_blue", "region_up_red",
    "region_up_yellow", "region_down_blue", "region_down_red", "region_down_yellow", "region", "region2",
    "_region2_par", "camel_charge", "camel_shot", "camel_shell", "camel_shell_g", "camel_shell_y",
    "camel_shellshot", "camel_shellshot_g", "camel_shellshot_y", "_cameleff_r", "_cameleff_g", "_cameleff_y",
    "camel_shellend_g", "camel_shellend_y", "dead_reaction", "_deadeff", "anger", "dead_in", "dead_trans",
    "dead_wingopen", "dead_charge_body", "dead_charge_start", "dead_charge1_lost", "dead_charge1",
    "dead_charge2_lost", "dead_charge2", "dead_charge3_lost", "dead_charge3", "dead_charge4_lost", "dead_charge4",
    "dead_charge5_lost", "dead_charge5", "moon_attack", "moon0", "moon1", "moon2", "moon3", "moon4", "moon5",
    "moon_chargeeff1", "moon_chargeeff2", "moon_burst", "moon_burst_end", "_moon_stone", "_moon_bomb", "frozen0",
    "frozen1", "stone1", "stone2", "_somoke",
};
static_assert(std::size(kTable) == 76);

enum Index : uint32_t {
    kAppearStay = 4,
    kAppearFlyStart = 5,
    kAppearFly = 6,
    kShowoff = 7,
    kStay = 8,
    kJumpStandby = 9,
    kJump = 10,
    kLanding = 11,
    kCamelCharge = 27,
    kCamelShot = 28,
    kFrozen0 = 71,
    kFrozen1 = 72,
};

// The majesty pose of a legion direction (0 down, 1 right, 2 up, 3 left) and a colour (0 red,
// 1 blue, 2 yellow), at direction * 3 + colour.
inline constexpr uint32_t kRegionPose[12] = {22, 21, 23, 13, 12, 14, 19, 18, 20, 16, 15, 17};
// The legion directions, walked round from a random start.
inline constexpr int32_t kDirections[16] = {3, 2, 1, 0, 1, 3, 2, 1, 0, 2, 3, 2, 3, 1, 2, 0};

inline constexpr cLabelWord kSheetParams{"BS07_razaz：cBs07_Params"};
inline constexpr cLabelWord kSheetCamel{"BS07_razaz：キャメルヴォーミット_cBs07_Params_CamelVaemit"};
inline constexpr cLabelWord kSheetCamelHard{"BS07_razaz：キャメルヴォーミット（ハード）_cBs07_Params_CamelVaemit_Hard"};
inline constexpr cLabelWord kSheetCamelC{"BS07_razaz：キャメルヴォーミットＣ_cBs07_Params_CamelVaemitC"};
inline constexpr cLabelWord kSheetCamelCHard{"BS07_razaz：キャメルヴォーミットＣ（ハード）_cBs07_Params_CamelVaemitC_Hard"};
inline constexpr cLabelWord kSheetApp{"BS07_razaz：登場演出_cBs07_Params_App"};
inline constexpr cLabelWord kSheetDead{"BS07_razaz：死亡_cBs07_Params_Dead"};

inline constexpr cLabelWord kVibMajesty{"cBs07 マジェスティオブバアル"};
inline constexpr cLabelWord kVibLegion{"cBs07 レギオン動作"};
inline constexpr cLabelWord kVibCamel[3] = {"cBs07 キャメルヴォーミットA", "cBs07 キャメルヴォーミットB",
                                            "cBs07 キャメルヴォーミットC"};

}  // namespace Bs07Label

// The word of a label index; index 0 for one past the table.
inline uint32_t getBs07Label(uint32_t index) { return labelAt(Bs07Label::kTable, index); }

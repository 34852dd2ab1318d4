/*
 * Turns boss 09's pose table from text into hashed labels at compile time and keeps its other
 * names beside it. A pose number picks a row of kPoses and a Column picks the cell; the boss plays
 * the head cell itself and hands the others to its parts under the matching entry of kPartKeys. A
 * frozen head needs a second lookup, in which kHeadFrozen maps the plain label to the one shown
 * while frozen.
 */
#pragma once
// The fixed words of boss 09: its poses (one label per part, in the column order head, crown,
// horn, body, arm, waist, hip, wing, hand), the head's frozen variants, the labels of its sky and
// its one-shot effects, its part keys, its sheets and its vibration ids.
#include <array>
#include <cstdint>

#include "game/boss/cLabelWord.h"

namespace Bs09Label {

// The cell value that leaves a part as it is.
inline constexpr uint32_t kKeep = 1;

// The order is shared by kPartKeys and the cells of every kPoseTexts row, so a column can only be
// moved or added in all three together. kColumnCount has to stay last, as it is the width of both
// tables.
enum Column : uint32_t { kHead, kCrown, kHorn, kBody, kArm, kWaist, kHip, kWing, kHand, kColumnCount };

// Indexed by Column; the head's entry also becomes the boss's headKey. The keys are independent of
// the label spelling: the part horn plays labels that begin with hom_ or hon_.
inline constexpr cLabelWord kPartKeys[kColumnCount] = {"head", "crown", "horn", "body", "arm",
                                                       "waist", "hip", "wing", "hand"};

// Raising this without adding a row still compiles: the new row is filled with null, which hides
// all nine parts. playPose and playHeadPose ignore a pose of 20 or more.
inline constexpr int kPoseCount = 20;
using PoseRow = std::array<uint32_t, kColumnCount>;

// The pose table as text, one row of nine cells per pose; null is no label (the part hidden).
inline constexpr const char* kPoseTexts[kPoseCount][kColumnCount] = {
    {"head_basic", "crown_basic", "hom_basic", "body_basic", "arm_basic", "Waist_basic", "hip_basic",
     "Insectwings_basic", "hand_basic"},
    {"head_stay_soft0", "crown_stay", "hom_stay", "body_stay", "arm_stay", "Waist_stay", "hip_basic",
     "Insectwings_stay", "hand_basic"},
    {"head_fry", "crown_fry", "hom_fry", "body_basic", "arm_basic", "Waist_basic", "hip_basic", "Insectwings_basic",
     "hand_basic"},
    {"head_fry_end", "crown_fry_end", "hom_fry_end", "body_basic", "arm_basic", "Waist_basic", "hip_basic",
     "Insectwings_basic", "hand_basic"},
    {"head_wide_standby", "crown_wide_standby", "hon_wide_standby", "body_basic", "arm_basic", "Waist_basic",
     "hip_basic", "Insectwings_basic", "hand_basic"},
    {"head_wide", "crown_wide", "hon_wide", "body_basic", "arm_basic", "Waist_basic", "hip_basic", "Insectwings_basic",
     "hand_basic"},
    {"head_wide_end", "crown_wide_end", "hon_wide_end", "body_basic", "arm_basic", "Waist_basic", "hip_basic",
     "Insectwings_basic", "hand_basic"},
    {"head_break_l", "crown_break_l", "hon_break_l", "body_break_l", "arm_break_l", "Waist_break_l", "hip_basic",
     "Insectwings_basic", "hand_break_l"},
    {"head_break_r", "crown_break_r", "hon_break_r", "body_break_r", "arm_break_r", "Waist_break_r", "hip_basic",
     "Insectwings_basic", "hand_break_r"},
    {"head_basic", "crown_basic", "hom_basic", "body_basic", "arm_Magic_standby", "Waist_basic", "hip_basic",
     "Insectwings_basic", "hand_basic"},
    {"head_basic", "crown_basic", "hom_basic", "body_basic", "arm_Magic", "Waist_basic", "hip_basic",
     "Insectwings_basic", "hand_basic"},
    {"head_basic", "crown_basic", "hom_basic", "body_basic", "arm_Magic_end", "Waist_basic", "hip_basic",
     "Insectwings_basic", "hand_basic"},
    {"head_basic", "crown_basic", "hon_wide_standby", "body_basic", "arm_Magic_standby", "Waist_basic", "hip_basic",
     "Insectwings_basic", "hand_basic"},
    {"head_basic", "crown_basic", "hon_wide", "body_basic", "arm_Magic", "Waist_basic", "hip_basic",
     "Insectwings_basic", "hand_basic"},
    {"head_basic", "crown_basic", "hon_wide_end", "body_basic", "arm_Magic_end", "Waist_basic", "hip_basic",
     "Insectwings_basic", "hand_basic"},
    {"op_demo_s0", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"op_demo_b0", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"head_death", "crown_basic", nullptr, "body_basic", "arm_basic", "Waist_basic", "hip_basic", "Insectwings_basic",
     "hand_basic"},
    {"head_break_l2", "crown_break_l2", "hon_break_l2", "body_break_l2", "arm_break_l2", "Waist_break_l2", "hip_basic",
     "Insectwings_basic", "hand_break_l"},
    {"head_break_r2", "crown_break_r2", "hon_break_r2", "body_break_r2", "arm_break_r2", "Waist_break_r2", "hip_basic",
     "Insectwings_basic", "hand_break_r"},
};

// Hashes each cell and gives null the value 0. In pose 17, for example, the horn cell is null and
// becomes 0, while head_death becomes its hash.
constexpr std::array<PoseRow, kPoseCount> makePoses() {
    std::array<PoseRow, kPoseCount> out{};
    for (int p = 0; p < kPoseCount; ++p)
        for (uint32_t c = 0; c < kColumnCount; ++c)
            out[p][c] = kPoseTexts[p][c] != nullptr ? hashNameConst(kPoseTexts[p][c]) : 0u;
    return out;
}
inline constexpr std::array<PoseRow, kPoseCount> kPoses = makePoses();

// The values are row numbers of kPoseTexts, so inserting a row before one of them means
// renumbering it. Rows 15 and 16 fill only the head cell, which leaves a single sprite with the
// other parts hidden.
enum Pose : uint32_t {
    kPoseBasic = 0,
    kPoseStay = 1,
    kPoseFly = 2,
    kPoseFlyEnd = 3,
    kPoseOpeningSmall = 15,
    kPoseOpeningBig = 16,
    kPoseDeath = 17,
};

// The label is compared with a head cell of kPoses, so a match relies on cLabelWord giving the
// same hash as hashNameConst for the same text.
struct FrozenPair {
    cLabelWord label;
    cLabelWord frozen;
};
// Doubles as a marker: hasFrozenHeadVariant answers false for a pair that freezes to this label,
// so the freeze plays it afresh and not from the time the plain label had reached.
inline constexpr cLabelWord kFlies0{"head_flies0"};
// Searched from the top by label. A head label without a row, such as head_death or head_break_l2,
// keeps its own look while frozen.
inline constexpr FrozenPair kHeadFrozen[] = {
    {"head_basic", "head_basic_f"},
    {"head_stay", "head_stay_f"},
    {"head_fry", "head_flies0"},
    {"head_fry_end", "head_flies0"},
    {"head_wide_standby", "head_wide_standby_f"},
    {"head_wide", "head_wide_f"},
    {"head_wide_end", "head_wide_end_f"},
    {"head_break_l", "head_break_l_f"},
    {"head_break_r", "head_break_r_f"},
    {"head_stay_soft0", "head_stay_soft0_f"},
};

// Played on the head directly in the death scene and not through a pose, so headLabel still holds
// head_death meanwhile.
inline constexpr cLabelWord kHeadDeath2{"head_death2"};
inline constexpr cLabelWord kDeathScytheHead[] = {"Deathscythe_stay", "Deathscythe_standby", "Deathscythe_atc0",
                                                  "Deathscythe_atc1", "Deathscythe_atc2", "Deathscythe_atc3"};
inline constexpr cLabelWord kNeckStay{"head_stay_soft1"};
inline constexpr cLabelWord kNeckStayFrozen{"head_stay_soft1_f"};

// The sky.
inline constexpr cLabelWord kClouds[] = {"cloud_00", "cloud_01", "cloud_02", "cloud_03", "cloud_04"};
inline constexpr cLabelWord kThunders[] = {"thunder_A",   "thunder_B",   "thunder_C",   "thunder_D",
                                           "thunder_E00", "thunder_E01", "thunder_F00", "thunder_F01"};
inline constexpr cLabelWord kCloudFront{"cloud_yuusen"};
// The procession, by variant x 9 + index.
inline constexpr cLabelWord kProcession[] = {
    "op_demo_s1", "op_demo_s2", "op_demo_s3", "op_demo_s3", "op_demo_s3", "op_demo_s3",
    "op_demo_s3", "op_demo_s3", "op_demo_s4", "op_demo_b1", "op_demo_b2", "op_demo_b3",
    "op_demo_b3", "op_demo_b3", "op_demo_b3", "op_demo_b3", "op_demo_b3", "op_demo_b4",
};
inline constexpr cLabelWord kBlood{"ef_death_blood"};
inline constexpr cLabelWord kSmoke[] = {"ef_smoke1", "ef_smoke0"};    // by arg != 0
inline constexpr cLabelWord kRubble[] = {"ef_rubble3", "ef_rubble2"};  // by arg != 0
inline constexpr cLabelWord kSpear{"ef_spear"};

inline constexpr cLabelWord kSheetP1{"[BS]09_ベルゼブブ第２形態P1"};
inline constexpr cLabelWord kSheetP2{"[BS]09_ベルゼブブ第２形態P2"};
inline constexpr cLabelWord kSheetP3{"[BS]09_ベルゼブブ第２形態P3"};
// Read from kSheetP2 at the start of each stay, as the length of the sway.
inline constexpr cLabelWord kStayTime{"待機時間"};
inline constexpr cLabelWord kCloudOffset{"雲オフセット"};
inline constexpr cLabelWord kCameraPeriod{"カメラ移動周期"};
inline constexpr cLabelWord kCameraWidth{"カメラ移動幅"};

inline constexpr cLabelWord kVibDeath{"Bs09 ボス死亡時"};
inline constexpr cLabelWord kVibComing{"Bs09 入ってくる"};

inline constexpr const char* kOsb = "Bs_19.osb";
inline constexpr const char* kSkyOsb = "Set57_01.osb";

}  // namespace Bs09Label

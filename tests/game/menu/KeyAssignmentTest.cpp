// The assignment rules of the key and button pages: swaps, the groups of the pad page, the
// second keys and buttons an assignment clears, the column defaults and the names shown.
#include "game/menu/KeyAssignment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace KeyAssignment;

// Key codes as the option stores them. Letters count from A = 1, so P is 16 and W is 23, and 0
// means no key.
constexpr uint8_t kW = 23, kSpace = 69, kShiftR = 76, kP = 16, kAltL = 79;
// Pad buttons count from 0, so 0 is a real button here. An empty second button is therefore
// kPadUnassigned, while an empty second key is 0.
constexpr uint8_t kA = 0, kB = 1, kX = 2, kY = 3;
// Indexes into the action arrays, not page rows: jump is action 1 but row 5 of the key page, and
// decide is action 8 but row 6 of the pad page.
constexpr int kJump = 1, kAttack = 2, kDash = 6, kDecide = 8, kCancel = 9;

TEST(KeyAssignment, AKeyHeldByAnotherRowSwapsAndEveryAssignmentClearsTheSecondKeys) {
    SystemData::cOption option;
    // The dash default has a second key, so the loop below sees a real key being cleared and not
    // just zeros that were there already.
    ASSERT_EQ(option.keyB[0][kDash], kShiftR);
    ASSERT_TRUE(assignKey(option, 5, kW));  // jump takes up's W
    EXPECT_EQ(option.keyA[0][kJump], kW);
    EXPECT_EQ(option.moveKeys[0], kSpace) << "up gets jump's old key";
    for (int action : kRowActions) EXPECT_EQ(option.keyB[0][action], 0) << action;
    uint8_t rows[kKeyRows];
    readKeyRows(option, rows);
    EXPECT_EQ(rows[0], kSpace);
    EXPECT_EQ(rows[5], kW);
    EXPECT_FALSE(assignKey(option, 5, kW)) << "the same key again changes nothing";
}

TEST(KeyAssignment, PadSwapsStayWithinThePlayActionsOrWithinDecideAndCancel) {
    SystemData::cOption option;
    ASSERT_EQ(option.padA[1][kJump], kA);
    ASSERT_EQ(option.padA[1][kAttack], kX);
    EXPECT_TRUE(assignButton(option, 1, 1, kX));  // jump := X
    EXPECT_EQ(option.padA[1][kJump], kX);
    EXPECT_EQ(option.padA[1][kAttack], kA) << "attack moves to jump's old button";
    // Jump and decide both start on A. The swap looks for the old holder only inside the group of
    // the assigned row, so decide keeps its A.
    EXPECT_EQ(option.padA[1][kDecide], kA) << "decide may share a play action's button";
    EXPECT_TRUE(assignButton(option, 1, 1, kA));  // jump := A again
    EXPECT_EQ(option.padA[1][kDecide], kA);
    EXPECT_EQ(option.padA[1][kAttack], kX);
    EXPECT_TRUE(assignButton(option, 1, 6, kB));  // decide := cancel's B
    EXPECT_EQ(option.padA[1][kCancel], kA);
    EXPECT_EQ(option.padA[1][kDash], kB) << "dash is in the other group";
    EXPECT_EQ(option.padA[0][kDecide], kA) << "the other player is untouched";
    // A second button is planted on jump and then row 0 is assigned, which shows that the clearing
    // reaches actions other than the assigned one.
    option.padB[1][kJump] = kY;
    assignButton(option, 1, 0, kY);
    for (int action : kRowActions) EXPECT_EQ(option.padB[1][action], SystemData::kPadUnassigned) << action;
}

TEST(KeyAssignment, ColumnDefaultsKeepActionsZeroAndSeven) {
    SystemData::cOption option;
    const SystemData::cOption defaults;
    for (int action = 0; action < SystemData::kActionCount; ++action) {
        // Marker values go into every action, so whatever the reset skips still shows them
        // afterwards.
        option.keyA[0][action] = 50;
        option.padA[0][action] = 12;
    }
    option.moveKeys[2] = 40;
    EXPECT_TRUE(resetKeys(option));
    EXPECT_TRUE(resetButtons(option, 0));
    for (int action = 0; action < SystemData::kActionCount; ++action) {
        const bool kept = action == 0 || action == 7;
        EXPECT_EQ(option.keyA[0][action], kept ? 50 : defaults.keyA[0][action]) << action;
        EXPECT_EQ(option.padA[0][action], kept ? 12 : defaults.padA[0][action]) << action;
    }
    EXPECT_EQ(option.moveKeys[2], defaults.moveKeys[2]);
    EXPECT_EQ(option.keyB[0][kDash], kShiftR);
    // Actions 0 and 7 still hold 50, yet the second reset reports no change: the kept actions
    // don't count as a difference.
    EXPECT_FALSE(resetKeys(option));
}

TEST(KeyAssignment, NamesGlyphsAndReservedKeys) {
    EXPECT_STREQ(keyName(0), "");
    EXPECT_STREQ(keyName(1), "A");
    EXPECT_STREQ(keyName(34), "DELETE FW");
    EXPECT_STREQ(keyName(82), "HOME");
    // Codes come from the save file unchecked: one beyond the table shows nothing.
    EXPECT_STREQ(keyName(83), "");
    EXPECT_STREQ(keyName(255), "");
    EXPECT_STREQ(buttonGlyph(0), "<emoji/BtnB>");
    EXPECT_STREQ(buttonGlyph(13), "<emoji/BtnZR>");
    EXPECT_STREQ(buttonGlyph(4), "");
    for (uint32_t code : {0u, uint32_t(kP), 28u, 31u, uint32_t(kAltL), 80u}) EXPECT_TRUE(isReservedKey(code)) << code;
    // The free codes 27, 32, 78 and 81 sit right beside the reserved 28, 31, 79 and 80, so a bound
    // that is off by one fails here.
    for (uint32_t code : {1u, 27u, 32u, 78u, 81u}) EXPECT_FALSE(isReservedKey(code)) << code;
}

} // namespace

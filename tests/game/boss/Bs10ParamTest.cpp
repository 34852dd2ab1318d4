/*
 * Checks one parameter sheet from two sides: the registered entries by place, name hash and type,
 * and then the values that the numbered reads return. Both tests rely on the shared sheet
 * registry, which the fixture fills before each test and empties after it.
 */
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs10/Bs10Labels.h"
#include "game/boss/bs10/Bs10ParamSheets.h"

#include "engine/core/QorHashName.h"
#include "game/framework/sheets/cParamSheet.h"

#include <gtest/gtest.h>

namespace {

class Bs10ParamTest : public testing::Test {
protected:
    void SetUp() override {
        // Clears first, so sheets left by an earlier test cannot mix with these.
        clearParamSheets();
        registerBossParamSheets();
    }
    void TearDown() override { clearParamSheets(); }
};

} // namespace

// The sheet keeps its 27 entries in order, the two counts as integers.
TEST_F(Bs10ParamTest, SheetEntriesInOrder) {
    const cParamSheet& sheet = paramSheetByHash(hashName("[BS]10_メフィスト"));
    // An assert, not an expect: the lines below index up to 26 and would read past a shorter
    // table.
    ASSERT_EQ(sheet.entries.size(), 27u);
    EXPECT_EQ(sheet.entries[0].getNameHash(), hashName("槍Aセル間隔"));
    EXPECT_EQ(sheet.entries[6].getNameHash(), hashName("追尾弾屈折回数"));
    EXPECT_EQ(sheet.entries[6].type, cParamEntry::kTypeInteger);
    EXPECT_EQ(sheet.entries[19].getNameHash(), hashName("光柱起動回数"));
    EXPECT_EQ(sheet.entries[19].type, cParamEntry::kTypeInteger);
    EXPECT_EQ(sheet.entries[26].getNameHash(), hashName("光柱行動後待機時間"));
    for (size_t k = 0; k < sheet.entries.size(); ++k) {
        if (k == 6 || k == 19) continue;
        EXPECT_EQ(sheet.entries[k].type, cParamEntry::kTypeFloat) << k;
    }
}

// The body's numbered reads land on the named entries; a place past the table reads 0.
TEST_F(Bs10ParamTest, NumberedReads) {
    const struct {
        uint8_t index;
        float value;
    } cases[] = {
        {0, 5.0f},   {1, 13.0f},  {2, 90.0f},  {3, 120.0f}, {4, 120.0f}, {5, 100.0f},
        {6, 80.0f},  {7, 60.0f},  {8, 4.0f},   {9, 60.0f},  {10, 60.0f}, {11, 0.0f},
        {12, 90.0f}, {13, 90.0f}, {14, 60.0f}, {15, 170.0f}, {17, 0.0f}, {255, 0.0f},
    };
    // The cast makes a failure print the index as a number, not as a character.
    for (const auto& c : cases) EXPECT_EQ(getBs10Param(c.index), c.value) << int(c.index);
    // Checked after the whole loop, so the reads at 17 and 255 must leave no miss behind either.
    EXPECT_TRUE(getParamMisses().empty());
    EXPECT_EQ(getParamValueInt(Bs10Label::kSheet, Bs10Label::kParamNames[Bs10Label::kPillarCount]), 3u);
}

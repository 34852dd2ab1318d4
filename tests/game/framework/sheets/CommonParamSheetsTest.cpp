/*
 * Compares the common parameter sheets with a full table of expected entries, then checks the
 * getters that read them. The fixture registers the sheets afresh for each of its tests, because
 * the registry is shared by the whole program. Values are looked up by the hashes of sheet title
 * and entry name, so a name that differs by one byte is not found. Such a miss is recorded, and
 * the fixture fails the test for it at the end.
 */
#include "game/framework/sheets/CommonParamSheets.h"

#include "engine/core/QorHashName.h"
#include "game/framework/sheets/cParamSheet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

struct ExpectedEntry {
    std::string title;
    std::string name;
    int32_t type;
    // A double holds every 32-bit flag word exactly, so one field serves both kinds; the
    // comparison narrows it to the type of the entry.
    double value;  // the float, or the flag word
};

constexpr int32_t F = cParamEntry::kTypeFloat;
constexpr int32_t W = cParamEntry::kTypeFlags;

// Every entry of the sixteen sheets, in registration order within each sheet.
std::vector<ExpectedEntry> expectedEntries() {
    std::vector<ExpectedEntry> rows = {
        {"Physics", "重力 [通常]", F, -0.2},
        {"Physics", "重力 [ハイジャンプ]", F, -0.217687},
        {"Physics", "重力 [PL落下]", F, -0.331852},
        {"Physics", "重力 [低重力]", F, -0.1},
        {"Physics", "重力 [低重力:ハイジャンプ]", F, -0.11},
        {"Physics", "重力 [低重力:PL落下]", F, -0.15},
        {"Physics", "摩擦 [通常]", F, 1.0},
        {"Physics", "摩擦 [氷上]", F, 0.05},
        {"Physics", "摩擦 [氷上:匍匐]", F, 0.05},
        {"Physics", "沈み込み速さ", F, 0.05},
        {"Physics", "沈み込み速さ最大", F, 0.15},
        {"Physics", "沈み込み速さ加速度", F, 0.0016},
        {"Physics", "沈み込み歩き減速", F, 0.6},
        {"LifeUpTable", "1UPスコア[カジュアル]", F, 0.0},
        {"LifeUpTable", "1UPスコア[ベテラン]", F, 20000.0},
        {"LifeUpTable", "1UPスコア[レジェンドハンター]", F, 50000.0},
        {"LifeUpTable", "残機[0]", F, 2.0},
        {"LifeUpTable", "残機[1]", F, 1.5},
        {"LifeUpTable", "残機[2]", F, 1.25},
        {"LifeUpTable", "残機[3]", F, 1.0},
        {"LifeUpTable", "残機[4]", F, 0.5},
        {"LifeUpTable", "残機[5]", F, 0.2},
    };
    // The rows all maps share. The title is filled in for each map below, and the row numbers in
    // the next table are indices into this one, so a reordering here must be followed there.
    const ExpectedEntry mapRows[] = {
        {"", "コンベア移動量[0]", F, 1.0},   {"", "コンベア移動量[1]", F, -1.0},  {"", "コンベア移動量[2]", F, 1.5},
        {"", "コンベア移動量[3]", F, -1.5},  {"", "とげダメージ値[0]", F, 1000.0}, {"", "とげダメージ値[1]", F, 5.0},
        {"", "とげダメージ値[2]", F, 5.0},   {"", "とげダメージ値[3]", F, 5.0},    {"", "とげフラグ[0]", W, 8},
        {"", "とげフラグ[1]", W, 3},         {"", "とげフラグ[2]", W, 4},          {"", "とげフラグ[3]", W, 3},
    };
    // Single values that depart from the shared rows. {4, 5, 4.0} changes row 5, the second damage
    // value, from 5 to 4 for Map04; the getter test reads the same value as getSpikeDamage(4, 1).
    const struct {
        int map;
        int row;
        double value;
    } differing[] = {
        {3, 0, -0.4}, {3, 1, 0.4}, {2, 2, 0.65}, {2, 3, -0.65}, {4, 5, 4.0},
        {0, 8, 1},    {0, 9, 0},   {0, 10, 0},   {0, 11, 0},
    };
    for (int map = 0; map < 14; ++map) {
        char title[32];
        std::snprintf(title, sizeof title, "Map%02d", map);
        for (int row = 0; row < 12; ++row) {
            // Works on a copy, so a value changed for one map does not carry over to the next.
            ExpectedEntry entry = mapRows[row];
            entry.title = title;
            for (const auto& d : differing) {
                if (d.map == map && d.row == row) entry.value = d.value;
            }
            rows.push_back(entry);
        }
    }
    return rows;
}

class CommonParamSheetsTest : public testing::Test {
protected:
    void SetUp() override {
        clearParamSheets();
        registerCommonParamSheets();
    }
    void TearDown() override {
        // Must run before the registry is cleared. A test that causes a miss on purpose has to
        // clear the misses itself before it ends.
        EXPECT_TRUE(getParamMisses().empty());
        clearParamSheets();
    }
};

} // namespace

TEST_F(CommonParamSheetsTest, EveryEntryOfTheSixteenSheets) {
    const std::vector<ExpectedEntry> rows = expectedEntries();
    // 13 + 9 + 168 = 190 rows; a row lost from the table would otherwise go unnoticed.
    ASSERT_EQ(rows.size(), 13u + 9u + 14u * 12u);
    std::string title;
    size_t position = 0;
    std::map<std::string, size_t> counts;
    for (const ExpectedEntry& row : rows) {
        // Counts up within a sheet and restarts at 0 when the title changes, so the rows of one
        // sheet must stand together in the table.
        position = row.title == title ? position + 1 : 0;
        title = row.title;
        const cParamSheet& sheet = paramSheetByHash(hashName(row.title.c_str()));
        SCOPED_TRACE(row.title + " " + row.name);
        // Stops the test before the index below could run past the end of a sheet that is too
        // short.
        ASSERT_LT(position, sheet.entries.size());
        const cParamEntry& entry = sheet.entries[position];
        EXPECT_STREQ(entry.name.getCStr(), row.name.c_str());
        EXPECT_EQ(entry.type, row.type);
        if (row.type == F) {
            // The exact comparison works because the expected double is rounded to float first.
            EXPECT_EQ(getParamValue(hashName(row.title.c_str()), hashName(row.name.c_str())), static_cast<float>(row.value));
        } else {
            EXPECT_EQ(getParamValueInt(hashName(row.title.c_str()), hashName(row.name.c_str())), static_cast<uint32_t>(row.value));
        }
        // Overwritten by each row, so it ends as the number of rows listed for the sheet.
        counts[row.title] = position + 1;
    }
    // Nothing beyond the listed entries.
    EXPECT_EQ(counts.size(), 16u);
    for (const auto& [sheetTitle, count] : counts) {
        EXPECT_EQ(paramSheetByHash(hashName(sheetTitle.c_str())).entries.size(), count) << sheetTitle;
    }
    // Reads the normal gravity through literal hashes, without going through hashName.
    EXPECT_EQ(getParamValue(0xac617238u, 0xd918f560u), -0.2f);
}

// Arguments out of range must answer 0 without asking the registry: a lookup under a title such as
// Map14 would be noted as a miss and fail the test at tear-down.
TEST_F(CommonParamSheetsTest, Getters) {
    const struct {
        uint32_t map, kind, flags;
    } spikes[] = {{0, 0, 1}, {5, 2, 4}, {14, 0, 0}, {13, 3, 3}, {0, 4, 0}};
    for (const auto& c : spikes) EXPECT_EQ(getSpikeFlags(c.map, c.kind), c.flags) << c.map << " " << c.kind;

    EXPECT_EQ(getConveyorSpeed(3, 0), -0.4f);
    EXPECT_EQ(getConveyorSpeed(2, 3), -0.65f);
    EXPECT_EQ(getConveyorSpeed(13, 0), 1.0f);
    EXPECT_EQ(getConveyorSpeed(14, 0), 0.0f);
    EXPECT_EQ(getSpikeDamage(4, 1), 4.0f);
    EXPECT_EQ(getSpikeDamage(0, 0), 1000.0f);
    EXPECT_EQ(getSpikeDamage(1, 4), 0.0f);

    EXPECT_EQ(getLivesScoreFactor(0), 2.0f);
    EXPECT_EQ(getLivesScoreFactor(5), 0.2f);
    // An index past the last factor uses the last one, where the other getters here give 0.
    EXPECT_EQ(getLivesScoreFactor(9), 0.2f);
    // The argument runs against the order of the sheet: 0 reads the third score, 50000, and 2
    // reads the first, 0. 3 is out of range and also gives 0.
    EXPECT_EQ(getOneUpScore(0), 50000u);
    EXPECT_EQ(getOneUpScore(1), 20000u);
    EXPECT_EQ(getOneUpScore(2), 0u);
    EXPECT_EQ(getOneUpScore(3), 0u);

    EXPECT_EQ(getGravityValue(0), -0.2f);
    EXPECT_EQ(getGravityValue(5), -0.15f);
    EXPECT_EQ(getGravityValue(6), 0.0f);
    EXPECT_EQ(getFrictionValue(1), 0.05f);
    EXPECT_EQ(getFrictionValue(3), 0.0f);
    EXPECT_EQ(getSinkSpeed(), 0.05f);
    EXPECT_EQ(getSinkWalkDeceleration(), 0.6f);
}

// Getters read the registry on every call: a sheet registered again is what they answer next.
TEST_F(CommonParamSheetsTest, GettersFollowTheRegistry) {
    cParamEntry entry;
    cParamEntry::initFloat(entry, "重力 [通常]", -0.5f);
    // Registration replaces the whole sheet, so this single entry drops the twelve others.
    registerParamSheet({entry}, "Physics");
    EXPECT_EQ(getGravityValue(0), -0.5f);
    EXPECT_EQ(getSinkSpeed(), 0.0f);  // gone with the old sheet
    // The gravity was found; the one miss is the sink speed.
    EXPECT_EQ(getParamMisses().size(), 1u);
    clearParamMisses();
}

TEST(ShootingLivesEntry, FourBytesUnderItsFixedName) {
    cParamEntry entry;
    makeShootingLivesEntry(entry, {9, 2, 1, 1});
    EXPECT_EQ(entry.type, cParamEntry::kTypeByteArray);
    // The name is not passed in, so its hash is what pins it.
    EXPECT_EQ(entry.getNameHash(), 0x58f3093bu);
    const uint8_t expected[] = {9, 2, 1, 1};
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(entry.getByte(k), expected[k]) << k;
    // An index past the four bytes reads 0.
    EXPECT_EQ(entry.getByte(4), 0);
}

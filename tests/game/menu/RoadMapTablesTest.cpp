// The route tables: the items of every road on every route, the icons of the 21 items, the item
// flags, the rewind grid's node pairs and the ends of the tables.
#include "engine/core/QorHashName.h"
#include "game/menu/RoadMapTables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace RoadMapTables;

// Each record is turned into a short text and compared with the table, so a failure shows the
// items of the road in readable form. The first and last roads and the last route carry nothing,
// but they still have records.
TEST(RoadMapTables, RoadItemsByRoadAndRoute) {
    // "-" no record, "a" one item, "a+b" two.
    const char* const expected[kRoadCount][kVariantCount] = {
        {"-", "-", "-", "-", "-"},
        {"-", "4+18", "4", "4+5", "-"},
        {"4", "5+19", "5", "6+0", "-"},
        {"0", "0+20", "0", "7+1", "-"},
        {"5+16", "6+17", "6", "8+2", "-"},
        {"1", "1", "1", "9+3", "-"},
        {"14", "14", "14", "10+14", "-"},
        {"15", "15", "15", "11+15", "-"},
        {"-", "-", "-", "-", "-"},
    };
    for (uint32_t road = 0; road < kRoadCount; ++road) {
        for (uint32_t variant = 0; variant < kVariantCount; ++variant) {
            const RoadItems* r = roadItems(road, variant);
            ASSERT_NE(r, nullptr);
            std::string shown = "-";
            if (r->present) {
                shown = std::to_string(r->itemA);
                // The flag follows from the item number: item 18 has flag 98. The icon test below
                // expects the same rule from itemFlag.
                EXPECT_EQ(r->flagA, 80 + r->itemA);
                if (r->hasSecond()) {
                    shown += "+" + std::to_string(r->itemB);
                    EXPECT_EQ(r->flagB, 80 + r->itemB);
                } else {
                    // An empty second place must hold both "none" values, so neither field can be
                    // mistaken for item 0 or a real flag.
                    EXPECT_EQ(r->itemB, kNoItem);
                    EXPECT_EQ(r->flagB, kNoFlag);
                }
            } else {
                EXPECT_EQ(r->itemA, kNoItem);
                EXPECT_EQ(r->flagA, kNoFlag);
            }
            EXPECT_EQ(shown, expected[road][variant]) << road << " " << variant;
        }
    }
    // Past the end the answer is null, unlike an empty road inside the table, which gives a record
    // with present unset. Callers have to tell the two apart.
    EXPECT_EQ(roadItems(9, 0), nullptr);
    EXPECT_EQ(roadItems(1, 5), nullptr);
}

// Checks the tables that are read by a plain index, with emphasis on their first and last valid
// entries.
TEST(RoadMapTables, ItemIconsFlagsAndNodePairs) {
    const char* const icons[kItemCount] = {
        "PowerUpItem01", "PowerUpItem01", "PowerUpItem01", "PowerUpItem01", "PowerUpItem03", "PowerUpItem03",
        "PowerUpItem03", "PowerUpItem03", "PowerUpItem03", "PowerUpItem03", "PowerUpItem03", "PowerUpItem03",
        "PowerUpItem03", "PowerUpItem03", "PowerUpItem05", "PowerUpItem06", "KeyItem11",     "KeyItem12",
        "KeyItem01",     "KeyItem02",     "KeyItem03"};
    for (int32_t i = 0; i < int32_t(kItemCount); ++i) {
        const std::string base = icons[i];
        // All three labels come from one base name, so item 14 must give "PowerUpItem05",
        // "PowerUpItem05_In" and "PowerUpItem05_Out".
        EXPECT_EQ(itemLabels(i).idle, hashName(base.c_str())) << i;
        EXPECT_EQ(itemLabels(i).in, hashName((base + "_In").c_str())) << i;
        EXPECT_EQ(itemLabels(i).out, hashName((base + "_Out").c_str())) << i;
        EXPECT_EQ(itemFlag(uint32_t(i)).item, i);
        EXPECT_EQ(itemFlag(uint32_t(i)).flag, 80 + i);
    }
    // Rows 6 to 8 repeat the item nodes of rows 3 to 5. The suffixes don't always match within a
    // pair: "ItemIcon01_00" goes with "ItemIcon02_01". The rewind layout in RouteFixture.cpp uses
    // the same names.
    const char* const pairs[9][2] = {{"StageIcon01", "StageIcon02"},     {"FaceFrame01", "FaceFrame02"},
                                     {"FaceFrame01", "FaceFrame02"},     {"ItemIcon01_00", "ItemIcon02_01"},
                                     {"ItemIcon01_02", "ItemIcon02_02"}, {"ItemIcon01_03", "ItemIcon02_03"},
                                     {"ItemIcon01_00", "ItemIcon02_01"}, {"ItemIcon01_02", "ItemIcon02_02"},
                                     {"ItemIcon01_03", "ItemIcon02_03"}};
    for (uint32_t row = 0; row < 9; ++row) {
        EXPECT_EQ(iconNodePair(row).first, hashName(pairs[row][0])) << row;
        EXPECT_EQ(iconNodePair(row).second, hashName(pairs[row][1])) << row;
    }
    // The last anchor index is 9 and names "Up08", one lower than the index. Outside the table, at
    // 0 and 10, the result is 0 and not the hash of some name.
    EXPECT_EQ(anchorLabel(9), hashName("Up08"));
    EXPECT_EQ(anchorLabel(0), 0u);
    EXPECT_EQ(anchorLabel(10), 0u);
    // Road n joins places n and n + 1, so road 7 is "Road07_08".
    EXPECT_EQ(roadFlashLabel(7), hashName("Road07_08_Flash"));
    // The faces have no entry at 0 or 7, and the camp characters end at 7. Both lookups answer
    // null there, so the result needs a check before use.
    EXPECT_EQ(responsibleFace(0), nullptr);
    EXPECT_EQ(responsibleFace(7), nullptr);
    EXPECT_EQ(responsibleFace(4)->idle, hashName("Face_Palvena"));
    EXPECT_EQ(campCharacter(7)->idle, hashName("Kessrane"));
    EXPECT_EQ(campCharacter(8), nullptr);
}

} // namespace

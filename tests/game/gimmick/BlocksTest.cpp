#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/render/QorScroll.h"
#include "game/framework/work/cEmWork.h"
#include "game/gimmick/stage/Gmk02.h"
#include "game/gimmick/stage/Gmk05.h"
#include "game/gimmick/stage/Gmk27.h"
#include "game/gimmick/stage/Gmk42.h"
#include "tests/game/gimmick/LiftsHarness.h"

namespace {

using gimmicktest::cLiftsHarness;

class BlocksTest : public testing::Test, public cLiftsHarness {};

TEST_F(BlocksTest, TheSmallBlockBreaksAtTheFirstDamagingHitAndIsNotMarked) {
    Gmk02::cBody* block = place(new Gmk02::cBody(QorVec3(100, 32, 0), 0, 0, 0, 0, 0));
    h.step();
    EXPECT_TRUE(block->solids().boxes.empty());
    hit(*block, 0, 0, QorVec3(80, 40, 0));
    EXPECT_EQ(bursts(), 1u);
    EXPECT_EQ(block->hits().flags & cHitWork::kHitDamage, 0);
    EXPECT_EQ(block->workFlags & 1u, 0u);  // the set layer places a fresh one next time
    h.step();
    EXPECT_NE(block->endRequested, 0);
    EXPECT_EQ(block->workFlags & 1u, 0u);
}

// Frames are counted from the first frame a player stands on the block.
TEST_F(BlocksTest, TheCrumblingFloorCracksOnTheSecondFrameAndEveryStageLaterAndShattersAfterwards) {
    struct Case {
        uint32_t a;
        int32_t b;
        std::vector<uint32_t> changes;  // the frames at which the stage moves on
    };
    const Case cases[] = {
        {0, 0, {2, 42, 82, 122}},
        {0, 40, {2, 42, 82, 122}},
        {2, 10, {2, 12}},
        {3, 0, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        player(0, QorVec3(100, 32, 0));
        player(1, QorVec3(104, 32, 0));  // a second player wears it no faster
        Gmk05::cBody::SPtr block(place(new Gmk05::cBody(QorVec3(100, 32, 0), c.a, c.b, 0, 0, 0)));
        std::vector<uint32_t> changes;
        uint32_t stage = block->stage;
        for (uint32_t frame = 1; frame <= 130; ++frame) {
            h.step();
            if (block->stage != stage) changes.push_back(frame);
            stage = block->stage;
        }
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(block->stage, Gmk05::kShattered);
        EXPECT_FALSE(block->isObjSeqVisible(0));
        EXPECT_EQ(block->solids().boxes.count(0), 0u);
        block->requestEnd();
        h.step();
    }
}

TEST_F(BlocksTest, ACrackedFloorKeepsItsLookUntilItHasShatteredAndLeftTheScreen) {
    player(0, QorVec3(100, 32, 0));
    Gmk05::cBody* block = place(new Gmk05::cBody(QorVec3(100, 32, 0), 0, 0, 0, 0, 0));
    h.step(2);
    ASSERT_EQ(block->stage, 1u);
    body[0]->setPosition(QorVec3(200, 32, 0));  // off the block: nothing counts, nothing mends
    h.step(100);
    EXPECT_EQ(block->stage, 1u);
    EXPECT_EQ(block->getObjSeqLabel(0), hashName("Break01"));
    body[0]->setPosition(QorVec3(100, 32, 0));
    h.step(120);
    ASSERT_EQ(block->stage, Gmk05::kShattered);
    h.step(30);  // on screen it stays shattered
    EXPECT_EQ(block->stage, Gmk05::kShattered);
    h.setCamera(QorVec3(316 + 216, 120, 0));
    h.step();
    EXPECT_EQ(block->stage, 0u);
    EXPECT_TRUE(block->isObjSeqVisible(0));
    EXPECT_EQ(block->solids().boxes.count(0), 1u);
    EXPECT_EQ(block->getObjSeqLabel(0), hashName("Break00"));
    // Stage 4 or more is no block at all.
    Gmk05::cBody* none = place(new Gmk05::cBody(QorVec3(100, 32, 0), 4, 0, 0, 0, 0));
    EXPECT_NE(none->endRequested, 0);
}

TEST_F(BlocksTest, TheSolidBlockGuardsIgnoresPureFreezingAndBreaksForGoodUnderGuardIgnoringHits) {
    cTextMap map;
    map.rows.assign(8, std::string(8, ' '));
    map.rows[4][2] = map.rows[3][2] = '#';  // rows 3 and 4: two cells stacked 48 above the foot
    map.legend['#'] = cMapChip{0x10, 0x8000};
    h.loadMap(map);
    Gmk27::cBody* block = place(new Gmk27::cBody(QorVec3(40, 0, 0), 6, 0, 0, 0, 0));
    EXPECT_EQ(block->solidBox()[3], 80.0f);
    EXPECT_EQ(block->solidBox()[1], 40.0f);
    EXPECT_EQ(block->getObjSeqLabel(0), hashName("Block07"));
    h.step();
    hit(*block, 0, 0, QorVec3(10, 16, 0));
    EXPECT_NE(block->findCommonEffect(cEmWork::damageEffectLabel()), nullptr);  // the guard spark
    hit(*block, kFreezeKind, kGuardIgnoring, QorVec3(10, 16, 0));
    EXPECT_EQ(bursts(), 0u);
    EXPECT_EQ(block->endRequested, 0);
    hit(*block, 0, kGuardIgnoring, QorVec3(10, 16, 0));
    EXPECT_EQ(bursts(), 3u);
    h.step();
    EXPECT_NE(block->endRequested, 0);
    EXPECT_NE(block->workFlags & 1u, 0u);
    // The record is marked: placed again, it refuses to appear.
    cSetLayerCtrlData::SPtr record(new cSetLayerCtrlData());
    record->defeated = 1;
    Gmk27::cBody::SPtr again(new Gmk27::cBody(QorVec3(40, 0, 0), 0, 0, 0, 0, 0));
    again->setSetLayerCtrl(record);
    EXPECT_FALSE(again->onSpawnFromSet(false, 0));
    EXPECT_NE(again->endRequested, 0);
    // A look past the table never appears.
    Gmk27::cBody::SPtr unknown(new Gmk27::cBody(QorVec3(40, 0, 0), 7, 0, 0, 0, 0));
    EXPECT_NE(unknown->endRequested, 0);
}

TEST(WallChips, ByVariant) {
    struct Case {
        uint32_t variant;
        uint16_t chip;
        bool wall;
    };
    const Case cases[] = {{0, 48, true}, {0, 49, false}, {1, 55, true}, {1, 56, false}, {2, 50, true},
                          {2, 51, false}, {3, 63, true}, {4, 47, false}, {5, 48, false}};
    for (const Case& c : cases) EXPECT_EQ(Gmk42::isWallChip(c.variant, c.chip), c.wall) << c.variant << " " << c.chip;
}

// A wall row on row 1 of layer 0 over a decoration row on row 0 of layer 2; 'W' is the wall
// chip, the decoration's letters name their chips.
class WallRowMap : public BlocksTest {
protected:
    void loadRow(const std::string& wall, uint16_t wallChip, const std::string& decoration,
                 const std::map<char, uint16_t>& chips) {
        cTextMap map;
        map.rows = {wall, "        "};
        map.moreLayers = {{"        ", "        "}, {"        ", decoration}};
        map.legend['W'] = cMapChip{0, 0, wallChip};
        for (const auto& [letter, chip] : chips) map.legend[letter] = cMapChip{0, 0, chip};
        scroll = h.loadMap(map);
    }
    QorScroll* scroll = nullptr;
};

// Columns 2-4 of variant 0 (chip 48), the middle one already cleared; below them 49, 50, 51 and
// a chip outside the rule.
class WallRowTest : public WallRowMap {
protected:
    WallRowTest() { loadRow("  W W   ", 48, "  abcd  ", {{'a', 49}, {'b', 50}, {'c', 51}, {'d', 52}}); }
};

TEST_F(WallRowTest, AGuardIgnoringHitClearsTheWallCellsAndMovesTheDecorationBelow) {
    ASSERT_NE(scroll, nullptr);
    Gmk42::cGmk42* wall = place(new Gmk42::cGmk42(QorVec3(32, 16, 0), 0, 2, 0, 0, 0));
    h.step();
    EXPECT_EQ(wall->endRequested, 0);
    hit(*wall, 0, 0, QorVec3(0, 24, 0));  // guarded: nothing
    EXPECT_EQ(scroll->getChip(0, 2, 1), 48u);
    hit(*wall, 0, kGuardIgnoring, QorVec3(0, 24, 0));
    EXPECT_EQ(bursts(), 2u);  // none for the cleared middle cell
    EXPECT_EQ(scroll->getChip(0, 2, 1), 0u);
    EXPECT_EQ(scroll->getChip(0, 4, 1), 0u);
    EXPECT_EQ(scroll->getChip(2, 2, 0), 52u);  // 49 + 3
    EXPECT_EQ(scroll->getChip(2, 3, 0), 50u);  // no wall above it
    EXPECT_EQ(scroll->getChip(2, 4, 0), 54u);  // 51 + 3
    EXPECT_NE(wall->endRequested, 0);
    EXPECT_NE(wall->workFlags & 1u, 0u);
}

TEST_F(WallRowTest, ARowLongerThanTheMapStopsAtItsLastColumnAndAVanishedCellEndsTheObject) {
    Gmk42::cGmk42* wall = place(new Gmk42::cGmk42(QorVec3(32, 16, 0), 0, -1, 0, 0, 0));
    hit(*wall, 0, kGuardIgnoring, QorVec3(0, 24, 0));
    EXPECT_EQ(bursts(), 2u);
    Gmk42::cGmk42* gone = place(new Gmk42::cGmk42(QorVec3(64, 16, 0), 0, 0, 0, 0, 0));
    Gmk42::cGmk42* other = place(new Gmk42::cGmk42(QorVec3(64, 16, 0), 5, 0, 0, 0, 0));
    h.step();
    EXPECT_NE(gone->endRequested, 0);  // its cell was cleared by the first row
    EXPECT_EQ(gone->workFlags & 1u, 0u);
    EXPECT_NE(other->endRequested, 0);  // a variant without wall chips
}

// Variant 2 (wall chip 50) over a decoration row of 50, 51, 54 and 55: only 51-54 move, by 4.
class WallRowPlusFourTest : public WallRowMap {
protected:
    WallRowPlusFourTest() { loadRow("  WWWW  ", 50, "  abcd  ", {{'a', 50}, {'b', 51}, {'c', 54}, {'d', 55}}); }
};

TEST_F(WallRowPlusFourTest, TheThirdVariantMovesItsDecorationByFour) {
    ASSERT_NE(scroll, nullptr);
    Gmk42::cGmk42* wall = place(new Gmk42::cGmk42(QorVec3(32, 16, 0), 2, 3, 0, 0, 0));
    h.step();
    hit(*wall, 0, kGuardIgnoring, QorVec3(0, 24, 0));
    EXPECT_EQ(bursts(), 4u);
    const uint16_t expected[] = {50, 55, 58, 55};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(scroll->getChip(0, 2 + i, 1), 0u) << i;
        EXPECT_EQ(scroll->getChip(2, 2 + i, 0), expected[i]) << i;
    }
}

}  // namespace

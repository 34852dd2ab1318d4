#include <gtest/gtest.h>

#include <string>

#include "engine/render/QorScroll.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/gimmick/stage/GmkFreezeCell.h"
#include "game/gimmick/stage/GmkFreezeCellManager.h"
#include "game/gimmick/stage/Gmk15.h"
#include "game/gimmick/stage/GmkSt05Freezing.h"
#include "tests/support/game/cGameHarness.h"

namespace {

constexpr uint32_t kFreezeCue = 0xb8ea3adc;

// An empty 16 by 16 map whose layer-0 chips the test writes.
class FreezingCellsTest : public testing::Test {
protected:
    FreezingCellsTest() {
        cTextMap map;
        map.rows.assign(16, std::string(16, ' '));
        scroll = h.loadMap(map);
        h.links.slot.stage = 3;
    }
    ~FreezingCellsTest() override { h.clearLayers(); }
    void chips(int32_t row, int32_t first, int32_t last, uint16_t chip) {
        for (int32_t c = first; c <= last; ++c) scroll->setChip(0, c, row, chip);
    }
    Gmk15::cGmk15* rewrite(int32_t column, int32_t row, uint32_t mode) {
        auto* g = new Gmk15::cGmk15(QorVec3(column * 16.0f + 4.0f, row * 16.0f + 4.0f, 0), mode, 0, 0, 0, 0);
        h.addToLayer(g, 4);
        return g;
    }
    size_t soundsOf(uint32_t cue) const {
        size_t n = 0;
        for (const auto& s : h.links.sounds) n += s.cue == cue ? 1 : 0;
        return n;
    }
    cGameHarness h;
    QorScroll* scroll = nullptr;
};

TEST_F(FreezingCellsTest, FreezingSpreadsOneCellEveryTwoFramesAndBranchesAtEveryCell) {
    chips(2, 1, 6, 160);  // a line of water
    scroll->setChip(0, 4, 3, 161);
    scroll->setChip(0, 4, 4, 162);  // and a branch up from its fifth cell
    QorTSharedPointer<Gmk15::cGmk15> g(rewrite(1, 2, 0));
    EXPECT_EQ(soundsOf(kFreezeCue), 1u);
    // The frame each cell of the line turns to ice: two apart.
    int frameOf[7] = {};
    for (int frame = 1; frame <= 40; ++frame) {
        h.step();
        for (int32_t c = 1; c <= 6; ++c) {
            if (frameOf[c] == 0 && scroll->getChip(0, c, 2) == 224u) frameOf[c] = frame;
        }
    }
    EXPECT_GT(frameOf[1], 0);
    for (int32_t c = 2; c <= 6; ++c) EXPECT_EQ(frameOf[c] - frameOf[c - 1], 2) << c;

    EXPECT_EQ(scroll->getChip(0, 4, 3), 225u);
    EXPECT_EQ(scroll->getChip(0, 4, 4), 226u);
    EXPECT_EQ(g->rewrittenCount(), 8u);
    EXPECT_NE(g->endRequested, 0);
}

// 175 and 194-207 qualify but have no ice chip: each cell is still rewritten once, and the spread
// ends instead of multiplying for ever.
TEST_F(FreezingCellsTest, WaterWithoutAnIceChipIsVisitedOnceAndTheSpreadEnds) {
    for (int32_t row = 1; row <= 4; ++row) chips(row, 1, 8, row % 2 == 0 ? 175 : 200);
    QorTSharedPointer<Gmk15::cGmk15> g(rewrite(3, 2, 0));
    h.step(120);
    EXPECT_NE(g->endRequested, 0);
    EXPECT_EQ(g->searches(), 0);
    EXPECT_EQ(g->rewrittenCount(), 32u);
    EXPECT_EQ(scroll->getChip(0, 1, 1), 200u);
}

TEST_F(FreezingCellsTest, BreakingGivesOneSoundAndOneBurstPerCell) {
    chips(5, 2, 6, 224);
    QorTSharedPointer<Gmk15::cGmk15> g(rewrite(2, 5, 1));
    h.step(40);
    for (int32_t c = 2; c <= 6; ++c) EXPECT_EQ(scroll->getChip(0, c, 5), 0u);
    EXPECT_EQ(soundsOf(GmkCellRewrite::kBreakCue), 5u);
    size_t bursts = 0;
    for (QorTaskNode* task : h.tasksOf(16)) bursts += dynamic_cast<EffBrokenPiece::cManager*>(task) != nullptr ? 1 : 0;
    EXPECT_EQ(bursts, 5u);
    EXPECT_EQ(soundsOf(kFreezeCue), 0u);
}

TEST_F(FreezingCellsTest, AFreezeOnADryCellPlaysItsSoundAndEndsOnItsNextFrame) {
    QorTSharedPointer<Gmk15::cGmk15> g(rewrite(8, 8, 0));
    EXPECT_EQ(soundsOf(kFreezeCue), 1u);
    EXPECT_EQ(g->endRequested, 0);
    h.step();
    EXPECT_NE(g->endRequested, 0);
    EXPECT_EQ(g->rewrittenCount(), 0u);
}

TEST(FreezingCellRules, WaterToIceChips) {
    const std::pair<uint16_t, uint16_t> stage3[] = {{160, 224}, {162, 226}, {163, 224}, {175, 175}, {176, 227},
                                                    {193, 228}, {200, 200}, {208, 229}, {217, 230}, {224, 224}};
    for (const auto& [water, ice] : stage3) EXPECT_EQ(Gmk15::waterToIce(water), ice) << water;
    const std::pair<uint16_t, uint16_t> stage5[] = {{320, 608}, {333, 609}, {336, 610}, {363, 613}, {368, 614},
                                                    {409, 619}, {416, 620}, {448, 624}, {496, 630}, {551, 637},
                                                    {559, 638}, {561, 593}, {567, 599}, {568, 592}, {590, 598},
                                                    {591, 599}, {552, 592}};
    for (const auto& [water, ice] : stage5) EXPECT_EQ(GmkSt05Freezing::waterToIce(water), ice) << water;
}

TEST(FreezingCellRules, CellClassesByStageAndTheFirstMatchingProbe) {
    cGameHarness h;
    cTextMap map;
    map.rows.assign(16, std::string(16, ' '));
    map.rows[15 - 2][3] = 'w';  // water at cell (3, 2)
    map.rows[15 - 2][5] = 'i';  // ice at cells (5, 2) and (5, 1)
    map.rows[15 - 1][5] = 'i';
    map.legend['w'] = cMapChip{0, 0x20000};  // attribute bit 25
    map.legend['i'] = cMapChip{0, 0x10000};  // attribute bit 24
    ASSERT_NE(h.loadMap(map), nullptr);
    const QorVec3 water(3 * 16 + 8, 2 * 16 + 8, 0), ice(5 * 16 + 8, 2 * 16 + 8, 0);
    for (uint32_t stage : {1u, 3u, 4u}) {
        h.links.slot.stage = stage;
        EXPECT_EQ(GmkFreezeCell::isFreezeTargetCellAt(water), stage == 3) << stage;
        EXPECT_EQ(GmkFreezeCell::isFreezableCellAt(ice), stage == 3) << stage;
    }
    h.links.slot.stage = 3;
    EXPECT_FALSE(GmkFreezeCell::isFreezableCellAt(water));
    // From (4, 2): the left probe finds nothing, the right one the ice; the lower right one is
    // never reached.
    QorVec3 found;
    ASSERT_TRUE(GmkFreezeCell::findProbe(QorVec3(4 * 16 + 8, 2 * 16 + 8, 0), &GmkFreezeCell::isFreezableCellAt, found));
    EXPECT_EQ(found.x, ice.x);
    EXPECT_EQ(found.y, ice.y);
    EXPECT_TRUE(GmkFreezeCell::isFreezableCellNear(QorVec3(6 * 16 + 8, 0 * 16 + 8, 0)));
    EXPECT_FALSE(GmkFreezeCell::isFreezableCellNear(QorVec3(12 * 16, 12 * 16, 0)));
}

// Stage 3 with the chip numbers of the rules: water 160 and ice 224 carry the attribute bits the
// cell tests read, so a hit on the manager and the rewrite it makes agree on the cells.
class FreezeCellManagerTest : public testing::Test {
protected:
    FreezeCellManagerTest() {
        cTextMap map;
        map.rows.assign(16, std::string(16, ' '));
        map.rows[15 - 4][3] = 'w';  // lone water cells left and right of (4, 4)
        map.rows[15 - 4][5] = 'w';
        map.rows[15 - 8][6] = 'i';  // an ice line from (6, 8) to (8, 8)
        map.rows[15 - 8][7] = 'i';
        map.rows[15 - 8][8] = 'i';
        map.legend['w'] = cMapChip{0, 0x20000, 160};
        map.legend['i'] = cMapChip{0, 0x10000, 224};
        scroll = h.loadMap(map);
        h.links.slot.stage = 3;
        manager = new GmkFreezeCell::cManager(0, 0);
        h.addToLayer(manager.get(), 4);
    }
    ~FreezeCellManagerTest() override {
        manager = nullptr;
        h.clearLayers();
    }
    void hit(int32_t column, int32_t row, uint32_t kind) {
        DamageInfo info;
        info.contactX = column * 16.0f + 8.0f;
        info.contactY = row * 16.0f + 8.0f;
        info.attackKind = kind;
        manager->onDamage(info);
    }
    size_t rewriteObjects() const {
        size_t n = 0;
        for (QorTaskNode* task : h.tasksOf(4)) n += dynamic_cast<Gmk15::cGmk15*>(task) != nullptr ? 1 : 0;
        return n;
    }
    cGameHarness h;
    QorScroll* scroll = nullptr;
    GmkFreezeCell::cManager::SPtr manager;
};

TEST_F(FreezeCellManagerTest, TheBoxesOfTheVariantJoinTheBlockEveryFrame) {
    h.step(2);
    const auto& entries = manager->getHitParams()->damageEntries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].boxCount, 27u);
    EXPECT_EQ(entries[0].boxes[0].centerX, 19360);
    EXPECT_EQ(entries[0].boxes[26].height, 176);
    EXPECT_EQ(manager->subKind, GmkFreezeCell::cManager::kSubKind);
    const std::pair<uint32_t, size_t> sizes[] = {{0, 27}, {1, 46}, {2, 2}, {3, 0}};
    for (const auto& [variant, count] : sizes) {
        GmkFreezeCell::cManager::SPtr other(new GmkFreezeCell::cManager(variant, 0));
        EXPECT_EQ(other->boxes().size(), count) << variant;
    }
}

TEST_F(FreezeCellManagerTest, AHitFreezesOnlyAtTheFirstProbeAndBreaksIce) {
    // Nothing to freeze within the nine probes: no object.
    hit(12, 12, 4);
    EXPECT_EQ(rewriteObjects(), 0u);
    // Water to the left and to the right of the hit: only the left one, tried first, freezes.
    hit(4, 4, 4);
    EXPECT_EQ(rewriteObjects(), 1u);
    h.step(4);
    EXPECT_EQ(scroll->getChip(0, 3, 4), 224u);
    EXPECT_EQ(scroll->getChip(0, 5, 4), 160u);
    EXPECT_EQ(manager->getHitParams()->life, 65535.0f);
    // Any other attack breaks the ice line through the cell below the hit.
    hit(7, 9, 1);
    h.step(10);
    for (int32_t c = 6; c <= 8; ++c) EXPECT_EQ(scroll->getChip(0, c, 8), 0u) << c;
    // Above the right water cell: the probe below the hit finds it.
    hit(5, 5, 4);
    h.step(4);
    EXPECT_EQ(scroll->getChip(0, 5, 4), 224u);
}

}  // namespace

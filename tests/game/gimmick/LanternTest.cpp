/*
 * Two plain tests check the tables that turn a lantern's look, placement words, attacker and
 * episode into an item, and the fixture tests then break placed lanterns to see those items
 * appear. A lantern is placed and stepped once, struck through cAttacker, and stepped again before
 * the outcome is read. Drops are read from the items recorded in the harness links, debris from
 * the managers below layer root 14. The last test covers looks that are refused and lanterns whose
 * record says they were broken before.
 */
#include <gtest/gtest.h>

#include "game/framework/effects/EffBrokenPiece.h"
#include "game/gimmick/stage/Gmk12.h"
#include "tests/game/gimmick/GimmickFixture.h"
#include "tests/game/gimmick/HazardHits.h"

namespace {

using namespace gimmicktest;
using Gmk12::chooseItem;
using Gmk12::kNoCharacter;
using Gmk12::kNoItem;

// For look 1 the words hold fields of four bits picked by the character. In 0xf0 character 1 finds
// 15, which gives 4; in 0x50000 character 4 finds 5, which gives 30, while a hit without a
// character gives nothing.
TEST(LanternItems, TheLookTheWordsTheAttackerAndTheEpisodeChooseTheItem) {
    struct Case {
        uint32_t look;
        int32_t b, c;
        uint32_t k, level, episode;
        int32_t kind;
    } cases[] = {
        {0, 0, 0, 0, 1, 0, 3},
        {0, 13, 0, 0, 1, 0, kNoItem},
        {0, 12, 0, kNoCharacter, 0, 0, 38},
        {1, 0, 0, 4, 2, 0, 29},
        {1, 0, 0, 4, 3, 0, 27},
        {1, 0, 0, 0, 1, 0, 14},
        {1, 0, 0, 3, 0, 0, 24},
        {1, 0, 0, kNoCharacter, 0, 0, kNoItem},
        // Field 0 of b equals the level, so field 0 of c is used.
        {1, 0x2, 0x3, 0, 2, 0, 15},
        {1, 0x2, 0x3, 0, 1, 0, 14},
        // Character 7 reads field 0; a field of 15 gives 4.
        {1, 0x1, 0x0, 7, 3, 0, 40},
        {1, 0xf0, 0x0, 1, 3, 0, 4},
        {1, 0x50000, 0x0, 4, 1, 0, 30},
        {1, 0x50000, 0x0, kNoCharacter, 1, 0, kNoItem},
        {2, 0, 0, 0, 1, 0, 10},
        {2, 0, 0, 0, 1, 1, 10},
        {2, 0, 0, 0, 1, 2, 22},
        {3, 0, 0, 0, 1, 0, 0},
        {3, 4, 0, kNoCharacter, 0, 0, 38},
        {3, 5, 0, 0, 1, 0, kNoItem},
        {4, 0, 0, 0, 1, 2, 10},
        {4, 0, 0, 0, 1, 0, 26},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseItem(c.look, c.b, c.c, c.k, c.level, c.episode), c.kind)
            << c.look << " " << c.b << " " << c.c << " " << c.k << " " << c.level << " " << c.episode;
    }
}

TEST(LanternItems, ThePlacementTurnsThreeIntoOneAtBitsEightToElevenOfLookOneOnly) {
    EXPECT_EQ(Gmk12::placedSelectionWord(1, 0x300), 0x100);
    // Bits 16 to 19 are rewritten as well: a 1 there becomes a 2.
    EXPECT_EQ(Gmk12::placedSelectionWord(1, 0x10000), 0x20000);
    // The same 3 in the lowest four bits stays, so the rewrite depends on the position and not on
    // the value alone.
    EXPECT_EQ(Gmk12::placedSelectionWord(1, 0x3), 0x3);
    EXPECT_EQ(Gmk12::placedSelectionWord(0, 0x300), 0x300);
}

class LanternTest : public testing::Test, public cGimmickFixture {
protected:
    LanternTest() { addFreePlayer(0, QorVec3(0, 0, 0)); }
    // Places a lantern at the origin and steps once, so that it has run a frame before a test
    // strikes it.
    Gmk12::cGmk12* lantern(uint32_t a, int32_t b = 0) {
        auto* g = place(new Gmk12::cGmk12(QorVec3(0, 0, 0), a, b, 0, 0, 0));
        step();
        return g;
    }
    size_t bursts() const { return tasksBelow<EffBrokenPiece::cManager>(scene->root(14)).size(); }
};

TEST_F(LanternTest, AHitOfATenthBreaksItAndDropsItsItemAWeakerOneOnlyLowersItsLife) {
    // The attacker is given the entry by address; being static, it stays valid however long a work
    // refers to it.
    static const HitParam::AttackEntry kWeak = {{0.05f, 0.05f, 0.05f}, 0, 0, 0.0f};
    static const HitParam::AttackEntry kEnough = {{0.1f, 0.1f, 0.1f}, 0, 0, 0.0f};
    Gmk12::cGmk12* g = lantern(0, 4);
    cAttacker(kWeak, QorVec3(-20, 8, 0)).hit(*g);
    step();
    EXPECT_FALSE(gone(*g));
    // The life starts at 0.1, of which the weak hit takes half.
    EXPECT_NEAR(g->getHitParams()->life, 0.05f, 1e-6f);
    cAttacker(kEnough, QorVec3(-20, 8, 0)).hit(*g);
    step(2);
    EXPECT_TRUE(gone(*g));
    EXPECT_EQ(bursts(), 1u);
    ASSERT_EQ(h.links.items.size(), 1u);
    EXPECT_EQ(h.links.items[0].kind, 4u);
    EXPECT_NE(g->workFlags & 1u, 0u);
}

TEST_F(LanternTest, BrokenFrozenItDropsItsItemWithoutPieces) {
    Gmk12::cGmk12* g = lantern(0, 0);
    // The damage must stay below the life of 0.1: kFreezingAttack has the same kind and flags, but
    // its damage of 1 exceeds that life.
    static const HitParam::AttackEntry kColdTouch = {{0.01f, 0.01f, 0.01f}, 4, 0x08, 0.0f};
    cAttacker(kColdTouch, QorVec3(-20, 8, 0)).hit(*g);
    step();
    ASSERT_TRUE(g->isFrozen());
    EXPECT_EQ(iceFlagsOf(*g), 0x01010010u);  // slippery ice that a player can jump through
    cAttacker(kPlainAttack, QorVec3(-20, 8, 0)).hit(*g);
    step(2);
    EXPECT_TRUE(gone(*g));
    // The frozen lantern leaves no debris manager at all, yet the item below still drops.
    EXPECT_EQ(bursts(), 0u);
    ASSERT_EQ(h.links.items.size(), 1u);
    // Word b is 0 here and gives kind 3, as in the first row of the item table; the earlier test
    // passed 4 and got kind 4.
    EXPECT_EQ(h.links.items[0].kind, 3u);
}

TEST_F(LanternTest, ABreakWithoutAnAttackerOrFromItsCentreFliesStraight) {
    Gmk12::cGmk12* g = lantern(0, 0);
    // The attacker stands on the lantern's centre: no direction to normalise.
    cAttacker(kPlainAttack, QorVec3(0, 8, 0)).hit(*g);
    step();
    auto made = tasksBelow<EffBrokenPiece::cManager>(scene->root(14));
    ASSERT_EQ(made.size(), 1u);
    for (auto& piece : made[0]->pieces) {
        // An entry may be empty, so only pieces that still exist are looked at. Dividing by a zero
        // distance would show up as a NaN position.
        if (auto* p = piece.get()) {
            EXPECT_FALSE(std::isnan(p->getPosition().x));
        }
    }
}

TEST_F(LanternTest, LooksBeyondFourEndAtOnceAndABrokenOneReturnsOnlyWithAResetOnDifficultyTwo) {
    auto* beyond = place(new Gmk12::cGmk12(QorVec3(0, 0, 0), 5, 0, 0, 0, 0));
    // Look 5 is refused without this test stepping a frame; 4 is the highest look in the item
    // table.
    EXPECT_TRUE(gone(*beyond));
    struct Case {
        bool reset;
        uint32_t difficulty;
        bool kept;
    } cases[] = {{true, 2, true}, {false, 2, false}, {true, 1, false}};
    for (const Case& c : cases) {
        h.links.slot.difficulty = c.difficulty;
        cSetLayerCtrlData::SPtr record(new cSetLayerCtrlData());
        // Marks the lantern as broken earlier, before it is asked to spawn.
        record->defeated = 1;
        auto* g = place(new Gmk12::cGmk12(QorVec3(0, 0, 0), 1, 0, 0, 0, 0));
        g->setSetLayerCtrl(record);
        EXPECT_EQ(g->onSpawnFromSet(c.reset, 0), c.kept) << c.reset << c.difficulty;
        // A refused lantern must have ended within the spawn call itself, as no step lies between.
        EXPECT_EQ(gone(*g), !c.kept);
    }
}

}  // namespace

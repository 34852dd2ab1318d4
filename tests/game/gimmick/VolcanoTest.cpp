/*
 * Checks how Gmk48 decodes its zone, then fires volcanoes in the harness and follows the
 * cGmk48Shell blobs they throw. The volcano is added to layer 4 while its blobs are looked up in
 * group 14, and shots are counted through the recorded cue. Shared pointers keep a volcano or blob
 * readable after it has ended. The expected heights and frame counts come from motion under
 * constant acceleration, so they hold only while the blobs keep that acceleration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/gimmick/stage/Gmk48.h"
#include "tests/game/gimmick/HazardHits.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using namespace gimmicktest;
using Gmk48::Shell::cGmk48Shell;

TEST(VolcanoZone, EachHalfHasItsOwnSignBits) {
    // The high half holds the left edge and the low half the right, in cells of 16 units: 5 cells
    // give 80, 3 give 48. A leading digit of 1 or 8 in the half turns the value negative.
    EXPECT_FLOAT_EQ(Gmk48::zoneLeft(0x00050000), 80.0f);
    EXPECT_FLOAT_EQ(Gmk48::zoneLeft(0x10050000), -80.0f);
    EXPECT_FLOAT_EQ(Gmk48::zoneLeft(0x80050000), -80.0f);
    EXPECT_FLOAT_EQ(Gmk48::zoneRight(0x00000003), 48.0f);
    EXPECT_FLOAT_EQ(Gmk48::zoneRight(0x00001003), -48.0f);
}

// A volcano at (200, 200) whose zone reaches 10 cells to either side, a player under it.
class VolcanoTest : public testing::Test {
protected:
    VolcanoTest() {
        Gmk48::registerGmk48ParamSheet();
        h.setCamera(QorVec3(200, 120, 0));
        h.links.player[0].registered = true;
        h.links.player[0].center = QorVec3(200, 60, 0);
    }
    ~VolcanoTest() override { h.clearLayers(); }
    Gmk48::cGmk48* volcano(uint32_t a, int32_t c = 0, int32_t d = 0) {
        // 0x100a000a decodes to -160 and 160, so the zone runs from x 40 to 360 and the player at
        // 200 is inside.
        auto* g = new Gmk48::cGmk48(QorVec3(200, 200, 0), a, 0x100a000a, c, d, 0);
        h.addToLayer(g, 4);
        return g;
    }
    std::vector<cGmk48Shell*> blobs() const {
        std::vector<cGmk48Shell*> out;
        for (QorTaskNode* t : h.tasksOf(14)) {
            // Blobs that have ended can still be listed, so they are left out here.
            if (auto* b = dynamic_cast<cGmk48Shell*>(t); b != nullptr && !gone(*b)) out.push_back(b);
        }
        return out;
    }
    cGameHarness h;
};

TEST_F(VolcanoTest, WithTheDefaultsEveryRandomBlobTurns128BelowTheMouthAndComesBackToItsHeight) {
    QorTSharedPointer<Gmk48::cGmk48> g(volcano(1));
    h.step(31);
    std::vector<cGmk48Shell*> made = blobs();
    ASSERT_GE(made.size(), 3u);
    for (cGmk48Shell* b : made) {
        EXPECT_FLOAT_EQ(b->depth, 128.0f);
        EXPECT_GE(b->reach, 16.0f);
        EXPECT_LE(b->reach, 32.0f);
    }
    g->requestEnd();
    // Clears the first volcano's blobs, so that the count below sees just the new volcano's first
    // one.
    h.clearLayers();
    QorTSharedPointer<Gmk48::cGmk48> single(volcano(1));
    h.step(2);
    ASSERT_EQ(blobs().size(), 1u);
    QorTSharedPointer<cGmk48Shell> b(blobs()[0]);
    // Ending the volcano keeps further blobs out while this one is followed.
    single->requestEnd();
    // The speed needed to travel 128 against an acceleration of 0.15 a frame: the square root of 2
    // * 0.15 * 128 = 38.4, about 6.2.
    const float u = std::sqrt(38.4f);
    EXPECT_NEAR(b->getSpeed(1), -u + 0.15f, 0.2f);
    const float mouth = 200.0f - Gmk48::kMouthDrop;
    // Slowing to zero and regaining u takes 2 * 6.2 / 0.15, about 83 frames. The loop starts at 1
    // because the blob has already moved for one.
    const int back = static_cast<int>(std::lround(2.0f * u / 0.15f));
    float lowest = mouth;
    for (int i = 1; i < back; ++i) {
        h.step();
        lowest = std::min(lowest, b->getPosition().y);
    }
    EXPECT_NEAR(lowest, mouth - 128.0f, 4.0f);
    // Whole frames of motion land within two frames' rise of the exact turn-back.
    EXPECT_NEAR(b->getPosition().y, mouth, 2.0f * u);
}

TEST_F(VolcanoTest, AConstantVolcanoWithoutWordsFiresSinglePairsOfReachAndDepthOne) {
    QorTSharedPointer<Gmk48::cGmk48> g(volcano(0));
    h.step(2);
    std::vector<cGmk48Shell*> pair = blobs();
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0]->movement().directionFlags, 0u);
    EXPECT_EQ(pair[1]->movement().directionFlags, 1u);
    for (cGmk48Shell* b : pair) {
        EXPECT_FLOAT_EQ(b->reach, -1.0f);
        EXPECT_FLOAT_EQ(b->depth, 1.0f);
    }
    EXPECT_LT(pair[0]->getSpeed(0), 0.0f);  // the first of a pair flies left
    EXPECT_GT(pair[1]->getSpeed(0), 0.0f);
    size_t fired = 0;
    for (const auto& s : h.links.sounds) fired += s.cue == 0xb170771eu ? 1 : 0;
    // A pair makes one sound, not one for each blob.
    EXPECT_EQ(fired, 1u);
    h.step(20);
    fired = 0;
    for (const auto& s : h.links.sounds) fired += s.cue == 0xb170771eu ? 1 : 0;
    EXPECT_EQ(fired, 1u);  // the pause after a burst is 5 + 30 frames
    // After 42 steps in all, one pause of 35 has passed but not two, hence exactly two shots.
    h.step(20);
    fired = 0;
    for (const auto& s : h.links.sounds) fired += s.cue == 0xb170771eu ? 1 : 0;
    EXPECT_EQ(fired, 2u);
}

TEST_F(VolcanoTest, ABlobDiesAtItsFirstHitWithTheSparkAndAFrozenVolcanoIsSilentUntilItThaws) {
    QorTSharedPointer<Gmk48::cGmk48> g(volcano(1));
    h.step(2);
    ASSERT_FALSE(blobs().empty());
    QorTSharedPointer<cGmk48Shell> b(blobs()[0]);
    cAttacker(kPlainAttack, b->getPosition() + QorVec3(-10, 0, 0)).hit(*b);
    EXPECT_TRUE(gone(*b));
    EXPECT_NE(b->findCommonEffect(hashName("deadeff_spark")), nullptr);

    cAttacker(kPlainAttack, QorVec3(180, 200, 0)).hit(*g);
    h.step();
    EXPECT_FALSE(g->isFrozen());
    cAttacker(kFreezingAttack, QorVec3(180, 200, 0)).hit(*g);
    h.step();
    ASSERT_TRUE(g->isFrozen());
    EXPECT_EQ(iceFlagsOf(*g), 0x01010010u);
    // Counts from an index on, because the list still holds the shots fired before the freeze.
    auto firedSince = [&](size_t from) {
        size_t fired = 0;
        for (size_t i = from; i < h.links.sounds.size(); ++i) fired += h.links.sounds[i].cue == 0xb170771eu ? 1 : 0;
        return fired;
    };
    const size_t before = h.links.sounds.size();
    h.step(590);
    EXPECT_TRUE(g->isFrozen());
    EXPECT_EQ(firedSince(before), 0u);
    // The volcano is still frozen 591 steps after the hit and thawed by 611.
    h.step(20);
    ASSERT_FALSE(g->isFrozen());
    const size_t thawed = h.links.sounds.size();
    h.step(40);
    EXPECT_GE(firedSince(thawed), 3u);
}

}  // namespace

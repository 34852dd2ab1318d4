// The charging walker: its two rise animations, the speed-up to top speed, the turn during the
// speed-up and at top speed, and that it never leaves its floor.
#include <gtest/gtest.h>

#include "game/enemy/em02/cEm02.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

TEST(cEm02, RisesThroughBothAnimationsThenSpeedsUpForAccelTimeToTopSpeed) {
    EnemyWorld w;
    w.loadRows({std::string(64, ' '), std::string(64, ' '), std::string(64, '#')});
    w.h.setCamera(QorVec3(300, 120, 0));
    cEmWork::SPtr em = w.spawnRising(createEm02, QorVec3(100, 16, 0));
    EXPECT_EQ(em->subKind, 3u);
    const int appear = w.stepUntilLabel(*em, "appear", 10);
    ASSERT_GT(appear, 0);
    EXPECT_EQ(w.h.links.sounds.at(0).cue, 0x2e0f68a2u);
    EXPECT_EQ(w.stepUntilLabel(*em, "walk1", 30), kAppearFrames + 1);
    EXPECT_EQ(w.stepUntilLabel(*em, "walk0", 30), kRiseFrames + 1);
    EXPECT_FLOAT_EQ(em->getAccel(0), 1.0f / 60.0f);
    w.h.step(60);
    EXPECT_NEAR(em->getSpeed(0), 1.0f, 0.02f);
    w.h.step(62);
    EXPECT_FLOAT_EQ(em->getSpeed(0), 1.5f);
    EXPECT_FLOAT_EQ(em->getAccel(0), 0.0f);
    w.h.clearLayers();
}

TEST(cEm02, AWallInTheSpeedUpReversesItForTheRestAndAtTopSpeedItJustTurns) {
    EnemyWorld w;
    // A wall from x 160.
    w.loadRows({std::string(10, ' ') + "#", std::string(10, ' ') + "#", std::string(10, ' ') + "#",
                std::string(64, '#')});
    w.h.setCamera(QorVec3(300, 120, 0));
    cEmWork::SPtr em = w.spawnRising(createEm02, QorVec3(100, 16, 0));
    ASSERT_GT(w.stepUntilLabel(*em, "walk0", 60), 0);
    int turnedAt = -1;
    for (int i = 1; i <= 120 && turnedAt < 0; ++i) {
        w.h.step();
        if (em->movement().directionFlags == 1) turnedAt = i;
    }
    ASSERT_GT(turnedAt, 0);
    w.h.step();
    EXPECT_FLOAT_EQ(em->getAccel(0), -1.0f / 60.0f);
    EXPECT_LT(em->getSpeed(0), 0.0f);
    w.h.step(125 - turnedAt);
    EXPECT_FLOAT_EQ(em->getSpeed(0), -1.5f);
    w.h.clearLayers();
}

TEST(cEm02, ItNeverLeavesItsFloor) {
    EnemyWorld w;
    // A platform from x 64 to 256 over a pit.
    w.loadRows({std::string(20, ' '), std::string(20, ' '), "    ############    ", std::string(20, ' ')});
    w.h.setCamera(QorVec3(160, 120, 0));
    cEmWork::SPtr em = w.spawnRising(createEm02, QorVec3(160, 32, 0));
    int turns = 0;
    uint32_t facing = 0;
    for (int i = 0; i < 900; ++i) {
        w.h.step();
        turns += em->movement().directionFlags != facing;
        facing = em->movement().directionFlags;
        ASSERT_FLOAT_EQ(em->getPosition().y, 32.0f) << i;
    }
    EXPECT_GE(turns, 4);
    EXPECT_GT(em->getPosition().x, 64.0f);
    EXPECT_LT(em->getPosition().x, 256.0f);
    w.h.clearLayers();
}

}  // namespace

namespace {

// Running left, a turn keeps the speed it had reached but towards the new facing.
TEST(cEm02, ALedgeInTheSpeedUpOnTheLeftSendsItRightAtTheSpeedItHad) {
    EnemyWorld w;
    // The floor ends at x 64 on the left.
    w.loadRows({std::string(64, ' '), std::string(64, ' '), "    " + std::string(60, '#')});
    w.h.setCamera(QorVec3(150, 120, 0));
    w.placePlayer(0, QorVec3(0, 16, 0));
    cEmWork::SPtr em = w.spawn(createEm02, QorVec3(130, 16, 0), 3);
    ASSERT_GT(w.stepUntilLabel(*em, "walk0", 60), 0);
    EXPECT_EQ(em->movement().directionFlags, 1u);
    float before = 0.0f;
    for (int i = 0; i < 120 && em->movement().directionFlags == 1; ++i) {
        before = em->getSpeed(0);
        w.h.step();
    }
    ASSERT_EQ(em->movement().directionFlags, 0u);
    EXPECT_LT(before, 0.0f);
    EXPECT_NEAR(em->getSpeed(0), -before, 0.05f);
    w.h.step(5);
    EXPECT_FLOAT_EQ(em->getPosition().y, 16.0f);
    w.h.clearLayers();
}

}  // namespace

// The robots' shared base through the dash robot: facing and hatch by placement, the triggers
// that bring it out of the wall, the wander, the approach, dash, punch and back dash, the chase
// on a hit, the freeze break-out into the heat state, and the deaths.
#include "game/enemy/em67/cEm67.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "tests/game/enemy/RobotRoom.h"

namespace {

using Em67::cEm67;
using namespace RobotRoomConsts;

constexpr uint32_t kFootstepCue = 0x1d803ca0u;

// Steps past the wait for the camera into the robot's first action.
void settle(RobotRoom& r) { r.w.h.step(2); }

TEST(cEm67, PlacementWordAFacesTheRobotAndChoosesWhetherItStandsInView) {
    struct Case {
        uint32_t a;
        bool player0Qualifies;
        bool left;
    };
    // Player 0 stands to the right, player 1 to the left.
    const Case cases[] = {{0, true, false}, {0, false, true}, {1, true, true}, {3, true, true},
                          {2, true, false}, {4, true, false}, {7, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.a << " player 0 " << c.player0Qualifies);
        RobotRoom r;
        r.w.placePlayer(0, QorVec3(700, 16, 0));
        r.w.placePlayer(1, QorVec3(-400, 16, 0));
        r.w.h.links.player[0].alive = c.player0Qualifies;
        cEm67* robot = r.spawn<cEm67>(createEm67, c.a);
        EXPECT_EQ((robot->movement().directionFlags & 1u) != 0, c.left);
        // Only a robot in view shows itself before it comes out.
        EXPECT_EQ(robot->getObjSeqLabel(0), c.a == 0 ? hashName("stay") : 0u);
    }
}

TEST(cEm67, TheHatchOpensOnlyOnTheNineCellsAndClosesWhenTheRobotBurstsOut) {
    // The robot's cell is (16, 1): the nine cells are columns 15-17 of rows 1-3. (18, 1) is
    // outside them; (16, 2) keeps the closed hatch out of the nine.
    std::vector<RobotRoom::Cell> hatch;
    for (int row = 1; row <= 3; ++row)
        for (int column = 15; column <= 17; ++column)
            if (!(column == 16 && row == 2)) hatch.push_back({column, row});
    hatch.push_back({18, 1});
    for (uint32_t a : {0u, 1u}) {
        SCOPED_TRACE(a);
        RobotRoom r({}, {}, hatch);
        r.w.placePlayer(0, QorVec3(900, 16, 0));
        cEm67* robot = r.spawn<cEm67>(createEm67, a);
        settle(r);
        const uint16_t closed[9] = {641, 642, 643, 644, 0, 646, 647, 648, 649};
        int i = 0;
        for (int row = 3; row >= 1; --row) {
            for (int column = 15; column <= 17; ++column, ++i) {
                const uint16_t expected = a == 0 ? (column == 16 && row == 2 ? 0 : 640) : closed[i];
                EXPECT_EQ(r.chip(column, row), expected) << column << " " << row;
            }
        }
        EXPECT_EQ(r.chip(18, 1), 640);
        if (a == 0) {
            EXPECT_EQ(robot->getObjSeqLabel(0), hashName("walk"));
            continue;
        }
        // Player 100 ahead (the robot faces left) and level: out it comes, and the wall is back.
        r.w.placePlayer(0, QorVec3(156, 16, 0));
        r.w.h.step(1);
        EXPECT_EQ(robot->getObjSeqLabel(0), hashName("scrambe"));
        EXPECT_EQ(r.soundsOf(0x2711d452u), 1);
        for (const RobotRoom::Cell& c : hatch) EXPECT_EQ(r.chip(c.column, c.row), 640);
        // "scrambe", then 10 frames, then its action: the player is in its search range.
        EXPECT_NEAR(r.stepUntil(*robot, "quickwalk", 100), kScrambeFrames + 10, 1);
    }
}

TEST(cEm67, TheHiddenRobotComesOutForPlayersAheadOrPassedFarEnoughBehind) {
    struct Case {
        uint32_t a;
        float ahead;  // of the player's centre, along the robot's facing
        float up;     // of the centre over the robot's feet
        bool out;
    };
    const Case cases[] = {{1, -10, 24, false}, {1, 100, 24, true},  {1, 128, 80, true},  {1, 129, 24, false},
                          {1, 100, 81, false}, {1, 100, -20, false}, {2, 100, 24, true},
                          {3, -50, 24, false}, {3, -88, 24, false}, {3, -100, 24, true}, {3, 60, 24, false},
                          {3, -100, -20, false}, {4, -100, 24, true}, {5, 100, 24, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.a << " ahead " << c.ahead << " up " << c.up);
        RobotRoom r;
        r.w.placePlayer(0, QorVec3(900, 16, 0));
        r.w.h.links.player[0].alive = false;
        cEm67* robot = r.spawn<cEm67>(createEm67, c.a);
        settle(r);
        r.w.h.links.player[0].alive = true;
        const float s = (robot->movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f;
        r.w.h.links.player[0].center = QorVec3(256 + s * c.ahead, 16 + c.up, 0);
        r.w.h.links.player[0].position = QorVec3(256 + s * c.ahead, c.up, 0);
        r.w.h.step(2);
        EXPECT_EQ(robot->getObjSeqLabel(0) == hashName("scrambe"), c.out);
    }
}

TEST(cEm67, ItWandersHalfTheDistanceFirstThenRestsTurnsAndWalksTheWholeDistance) {
    RobotRoom r;
    r.w.placePlayer(0, QorVec3(900, 16, 0));
    cEm67* robot = r.spawn<cEm67>(createEm67, 2);
    r.w.h.links.player[0].alive = false;
    robot->getOffsetPoint(0);
    // Out of the wall with nobody to see: a = 0 stands in view and wanders at once.
    cEm67* shown = r.spawn<cEm67>(createEm67, 0, QorVec3(512, 16, 0));
    (void)robot;
    settle(r);
    ASSERT_EQ(shown->getObjSeqLabel(0), hashName("walk"));
    const bool left = (shown->movement().directionFlags & 1u) != 0;
    const float x0 = 512.0f;
    const int firstWalk = r.stepUntil(*shown, "stay", 400);
    EXPECT_NEAR(firstWalk, 160, 1);
    EXPECT_NEAR(std::fabs(shown->getPosition().x - x0), 48.0f, 0.5f);
    EXPECT_NEAR(r.stepUntil(*shown, "walk", 400), 180, 1);
    EXPECT_NE((shown->movement().directionFlags & 1u) != 0, left);
    const float x1 = shown->getPosition().x;
    EXPECT_NEAR(r.stepUntil(*shown, "stay", 600), 320, 1);
    EXPECT_NEAR(std::fabs(shown->getPosition().x - x1), 96.0f, 0.5f);
}

TEST(cEm67, ItClosesInWindsUpDashesToWhereThePlayerStoodPunchesAndBacksOff) {
    RobotRoom r;
    r.w.placePlayer(0, QorVec3(900, 16, 0));
    cEm67* robot = r.spawn<cEm67>(createEm67, 0);
    settle(r);
    const float x0 = robot->getPosition().x;
    // Within the search range, behind the robot too: it turns and closes in.
    const bool left = (robot->movement().directionFlags & 1u) != 0;
    const float side = left ? 1.0f : -1.0f;
    r.w.placePlayer(0, QorVec3(x0 + side * 170.0f, 16, 0));
    r.w.h.step(2);
    ASSERT_EQ(robot->getObjSeqLabel(0), hashName("quickwalk"));
    EXPECT_EQ((robot->movement().directionFlags & 1u) != 0, !left);
    const int approach = r.stepUntil(*robot, "dash", 200);
    ASSERT_GT(approach, 0);
    const float windUpAt = robot->getPosition().x;
    EXPECT_NEAR(std::fabs(x0 + side * 170.0f - windUpAt), 88.0f, 2.3f);
    // The player steps back during the wind-up: the dash still aims at the old place.
    const float target = x0 + side * 170.0f;
    r.w.placePlayer(0, QorVec3(target + side * 60.0f, 16, 0));
    r.w.h.step(29);
    EXPECT_FLOAT_EQ(robot->getPosition().x, windUpAt);
    const int dash = r.stepUntil(*robot, "punch", 100);
    ASSERT_GT(dash, 0);
    // The punch starts within 24 of the target; this frame already slows it on from there.
    EXPECT_LE(std::fabs(target - robot->getPosition().x), 24.0f);
    EXPECT_GT(std::fabs(target - robot->getPosition().x), 16.0f);
    // 50 frames of punch; the arm is safe in the last 5.
    EXPECT_EQ(r.stepUntil(*robot, "punch_safe", 100), 45);
    const float stopped = robot->getPosition().x;
    EXPECT_EQ(r.stepUntil(*robot, "backdash", 100), 5);
    r.stepUntil(*robot, "backdashend", 200);
    EXPECT_NEAR(std::fabs(robot->getPosition().x - stopped), 128.0f, 1.5f);
}

TEST(cEm67, AWallOrAnEdgeEndsTheApproachAndTheDashEarly) {
    struct Case {
        std::vector<int> gap;
        std::vector<int> walls;
    };
    // The player stands 150 to the right, past a wall at column 20 (x 320) or a gap there.
    for (const Case& c : {Case{{}, {20}}, Case{{20, 21, 22}, {}}}) {
        SCOPED_TRACE(c.walls.empty() ? "edge" : "wall");
        RobotRoom r(c.gap, c.walls);
        r.w.placePlayer(0, QorVec3(406, 16, 0));
        cEm67* robot = r.spawn<cEm67>(createEm67, 0);
        ASSERT_GT(r.stepUntil(*robot, "quickwalk", 5), 0);
        EXPECT_GT(r.stepUntil(*robot, "dash", 60), 0);
        EXPECT_GT(r.stepUntil(*robot, "punch", 60), 0);
        EXPECT_LT(robot->getPosition().x, 320.0f);
        EXPECT_FLOAT_EQ(robot->getPosition().y, 16.0f);
    }
}

TEST(cEm67, AHitWhileWanderingChasesTheNearestPlayerAtOnce) {
    RobotRoom r;
    r.w.placePlayer(0, QorVec3(900, 16, 0));
    cEm67* robot = r.spawn<cEm67>(createEm67, 0);
    settle(r);
    ASSERT_EQ(robot->wandering, 1);
    DamageInfo blow;
    blow.damage = 1.0f;
    robot->onDamage(blow);
    r.w.h.step(1);
    EXPECT_EQ(robot->getObjSeqLabel(0), hashName("quickwalk"));
    EXPECT_EQ(robot->wandering, 0);
    EXPECT_FALSE(robot->movement().directionFlags & 1u);
    EXPECT_FLOAT_EQ(robot->getHitParams()->life, 20.0f);
}

TEST(cEm67, AFrozenRobotBreaksOutIntoTheHeatAndTheSecondPunchEndsIt) {
    RobotRoom r;
    r.w.placePlayer(0, QorVec3(900, 16, 0));
    cEm67* robot = r.spawn<cEm67>(createEm67, 0);
    settle(r);
    robot->startFreeze(0, 0);
    r.w.h.step(1);
    ASSERT_TRUE(robot->isFrozen());
    EXPECT_EQ(r.stepUntil(*robot, "heat", 100), 30);
    EXPECT_FALSE(robot->isFrozen());
    EXPECT_EQ(robot->heat, 1u);
    EXPECT_EQ(r.stepUntil(*robot, "walk_heat", 100), 30);
    // The guarding entry never freezes.
    robot->startFreeze(1, 0);
    r.w.h.step(1);
    EXPECT_FALSE(robot->isFrozen());
    // Two punches at a player who stays just ahead.
    const float s = (robot->movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f;
    r.w.placePlayer(0, QorVec3(robot->getPosition().x + s * 60.0f, 16, 0));
    ASSERT_GT(r.stepUntil(*robot, "punch_heat", 200), 0);
    ASSERT_GT(r.stepUntil(*robot, "punch_heat_safe", 100), 0);
    r.w.h.step(6);
    EXPECT_EQ(robot->heatAttackCount, 1u);
    EXPECT_EQ(robot->heat, 1u);
    ASSERT_GT(r.stepUntil(*robot, "punch_heat", 400), 0);
    EXPECT_GT(r.stepUntil(*robot, "heat_end", 100), 0);
    EXPECT_EQ(robot->heat, 0u);
    EXPECT_EQ(r.soundsOf(0xba54c621u), 1);
    r.w.h.step(32);
    // The player it punched through is behind it now and close: it turns and winds up again,
    // in its normal form.
    EXPECT_EQ(robot->getObjSeqLabel(0), hashName("dash"));
}

TEST(cEm67, DeathBurstsIntoSixPiecesAndAFrozenDeathOnlyScoresAndDrops) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        RobotRoom r;
        r.w.placePlayer(0, QorVec3(900, 16, 0));
        cEm67::SPtr robot(r.spawn<cEm67>(createEm67, 0));
        static const HitParam::DropEntry alwaysHeart[] = {{5, 100}, {0xffffffffu, 0}};
        robot->getHitParams()->dropTable = alwaysHeart;
        settle(r);
        robot->getHitParams()->life = 0.0f;
        if (frozen) robot->onDeadFrozen();
        else robot->onDead();
        r.w.h.step(1);
        EXPECT_EQ(r.worksOf<EffBrokenPiece::cManager>(16).size(), frozen ? 0u : 6u);
        EXPECT_EQ(robot->getObjSeqLabel(0) == hashName("dead"), !frozen);
        r.w.h.step(kRobotDeadFrames + 2);
        EXPECT_TRUE(robot->endRequested != 0);
        EXPECT_EQ(r.w.h.links.slot.scores, std::vector<uint32_t>{500});
        EXPECT_EQ(r.w.h.links.items.size(), 1u);
    }
}

TEST(cEm67, ARobotWhoseFloorGoesFallsLandsAndWandersOn) {
    RobotRoom r;
    r.w.placePlayer(0, QorVec3(900, 16, 0));
    cEm67* robot = r.spawn<cEm67>(createEm67, 0, QorVec3(256, 160, 0));
    ASSERT_GT(r.stepUntil(*robot, "fall", 10), 0);
    ASSERT_GT(r.stepUntil(*robot, "landing", 100), 0);
    EXPECT_FLOAT_EQ(robot->getPosition().y, 16.0f);
    EXPECT_EQ(r.soundsOf(0x1d803ca0u), 1);
    EXPECT_NEAR(r.stepUntil(*robot, "walk", 20), kLandingFrames, 1);
}

TEST(cEm67, ARobotThatFallsDuringItsDeathStillDies) {
    RobotRoom r;
    r.w.placePlayer(0, QorVec3(900, 16, 0));
    cEm67::SPtr robot(r.spawn<cEm67>(createEm67, 0));
    settle(r);
    robot->getHitParams()->life = 0.0f;
    robot->onDead();
    r.w.h.step(1);
    // Its floor is gone while "dead" plays: it drops, and the death runs on.
    robot->setPosition(QorVec3(256, 120, 0));
    r.w.h.step(kRobotDeadFrames + 2);
    EXPECT_EQ(robot->getObjSeqLabel(0), hashName("dead"));
    EXPECT_TRUE(robot->endRequested != 0);
    EXPECT_EQ(r.w.h.links.slot.scores, std::vector<uint32_t>{500});
}

TEST(cEm67, FootstepsFallOnTheWalksFramesAndNeverOnAnAnimationWithoutLength) {
    for (int walkLength : {60, 0}) {
        SCOPED_TRACE(walkLength);
        RobotRoom r({}, {}, {}, walkLength);
        r.w.placePlayer(0, QorVec3(900, 16, 0));
        cEm67* robot = r.spawn<cEm67>(createEm67, 0);
        settle(r);
        ASSERT_EQ(robot->getObjSeqLabel(0), hashName("walk"));
        r.w.h.step(100);
        EXPECT_EQ(r.soundsOf(kFootstepCue) > 0, walkLength > 0);
    }
}

}  // namespace

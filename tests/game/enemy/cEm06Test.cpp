// The chasing spirits: the trigger zones of p0, hidden until then, the appearing wait, the
// chase's speeds, turns and vertical pauses, and the two ways of vanishing.
#include <gtest/gtest.h>

#include "game/enemy/em06/cBody.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em06::cBody;

struct Spirit {
    explicit Spirit(uint32_t p0, QorVec3 player = QorVec3(512, 80, 0), EnemyFactory factory = createEm06a) {
        w.loadRows({std::string(64, ' '), std::string(64, '#')});
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, player);
        w.h.links.lifeOrder = {{0, 1}, 1};
        em = w.spawn(factory, QorVec3(512, 80, 0), p0);
    }
    ~Spirit() { w.h.clearLayers(); }
    cBody& spirit() { return static_cast<cBody&>(*em); }
    // Steps until it chases (at most frames); false when it never does.
    bool stepUntilChasing(int frames = 200) { return w.stepUntilLabel(*em, "stay", frames) > 0; }
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm06, TheZoneOfP0WakesItAndUntilThenItIsHiddenAndCannotBeHit) {
    const struct {
        uint32_t p0;
        float dx;
        bool appears;
        uint32_t facing;
    } cases[] = {{0, -88, true, 1}, {0, 0, true, 1},   {0, 1, false, 1},  {1, 88, true, 0},   {1, 89, false, 0},
                 {2, 72, true, 1},  {2, 176, true, 1}, {2, 50, false, 1}, {3, -176, true, 0}, {3, -71, false, 0},
                 {4, 900, true, 0}, {5, 0, true, 0},   {5, 1, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p0 << " at " << c.dx);
        // The player's centre is 16 above its feet.
        Spirit s(c.p0, QorVec3(512 + c.dx, 300, 0));
        EXPECT_EQ(s.em->movement().directionFlags, c.facing);
        s.w.h.step(3);
        EXPECT_EQ(s.em->isObjSeqVisible(0), c.appears);
        EXPECT_EQ((s.em->hits().flags & cHitWork::kHitActive) != 0, c.appears);
    }
}

TEST(cEm06, ItWaitsThirtyFramesShowingItsAppearLoopThenAppearsAndChases) {
    Spirit s(4);
    ASSERT_GT(s.w.stepUntilLabel(*s.em, "appear_loop", 3), 0);
    EXPECT_EQ(s.w.stepUntilLabel(*s.em, "appear", 40), 30);
    EXPECT_NEAR(s.w.stepUntilLabel(*s.em, "stay", 40), kAppearFrames, 1);
    QorVec3 aim;
    s.em->getTargetPoint(aim, 0);
    EXPECT_LT(aim.y, 1000.0f) << "a target once it chases";
}

// Units moved in one frame.
QorVec3 stepMove(Spirit& s) {
    const QorVec3 before = s.em->getPosition();
    s.w.h.step();
    return s.em->getPosition() - before;
}

TEST(cEm06, TheChaseRunsAtTwiceTheTrackSpeedsStartingIn60FramesAndTurningIn30) {
    // Far to the right and far above.
    Spirit s(4, QorVec3(900, 400, 0));
    ASSERT_TRUE(s.stepUntilChasing());
    // Half way through the first start it has half its speed.
    s.w.h.step(29);
    EXPECT_NEAR(stepMove(s).x, 1.3f, 0.1f);
    s.w.h.step(31);
    const QorVec3 full = stepMove(s);
    EXPECT_NEAR(full.x, 2.6f, 0.01f);
    EXPECT_NEAR(full.y, 1.0f, 0.01f);
    EXPECT_EQ(s.em->movement().directionFlags, 0u);
    // Now far to the left: seen at the next decision at the latest, the reversal then takes one
    // turning time of steady change.
    s.w.placePlayer(0, QorVec3(100, 400, 0));
    float last = stepMove(s).x;
    int changing = 0;
    for (int i = 0; i < 60; ++i) {
        const float dx = stepMove(s).x;
        if (dx < last - 0.001f) ++changing;
        last = dx;
    }
    EXPECT_NEAR(changing, 30, 1);
    EXPECT_NEAR(last, -2.6f, 0.01f);
    EXPECT_EQ(s.em->movement().directionFlags, 1u);
}

TEST(cEm06, AVerticalReversalPausesThirtyFramesAndLevelItStaysLevel) {
    Spirit s(4, QorVec3(512, 400, 0));
    ASSERT_TRUE(s.stepUntilChasing());
    s.w.h.step(10);
    EXPECT_NEAR(stepMove(s).y, 1.0f, 0.01f);
    s.w.placePlayer(0, QorVec3(512, -400, 0));
    s.w.h.step();
    int paused = 0;
    while (stepMove(s).y == 0.0f && paused < 60) ++paused;
    EXPECT_NEAR(paused, 30, 1);
    EXPECT_NEAR(stepMove(s).y, -1.0f, 0.01f);
    // Level with its aim, 4 below the player's centre, it does not move up or down.
    const float y = s.em->getPosition().y;
    s.w.placePlayer(0, QorVec3(512, y - 12.0f, 0));
    s.w.h.step(40);
    EXPECT_NEAR(stepMove(s).y, 0.0f, 0.001f);
}

TEST(cEm06, TouchingAPlayerItVanishesWithoutScoreAKillGivesScore) {
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed);
        Spirit s(4);
        ASSERT_TRUE(s.stepUntilChasing());
        if (killed) {
            DamageInfo hit;
            hit.damage = 1.0f;
            s.em->onDamage(hit);
        } else {
            AttackInfo touch;
            s.em->onHitTarget(touch);
        }
        s.w.h.step();
        EXPECT_EQ(s.em->getObjSeqLabel(0), hashName("dead"));
        s.w.h.step(kDeadFrames + 1);
        EXPECT_NE(s.em->endRequested, 0);
        EXPECT_EQ(s.w.h.links.slot.scores, killed ? std::vector<uint32_t>{100} : std::vector<uint32_t>{});
    }
}

}  // namespace

// The giant bat: what wakes it, the swoop times, the hover rhythm by phase, the attacks a
// player's place draws, and the flight away after its last full swoop.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/QorObjMotion.h"
#include "game/enemy/em14/cEm14.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em14::cEm14;

// Each test hangs a bat at (512, 200) in a world of solid cells, wakes it by moving player 0 below
// it, and follows its flight through the vertical motion track. A decelerating track marks a dive
// and an accelerating one the rise after it, so tests step until one curve and then the other, and
// a missing track after the rise means the bat is hovering. placeCentre works from the spawn
// point, not from the bat, so tests that need the player to keep pace set the centre themselves.
struct Bat {
    Bat(uint32_t p0, uint32_t p1 = 0) {
        loadEnemySprite(w.h, "Em_14.osb", {{"stay1", 32}, {"stay2", 32}, {"frozen0", 32}, {"frozen1", 32}});
        // It flies through all of it.
        w.loadRows(std::vector<std::string>(15, std::string(64, '#')));
        w.h.setCamera(QorVec3(512, 120, 0));
        w.h.links.lifeOrder = {{0, 1}, 1};
        w.h.links.player[0].registered = true;
        w.h.links.player[0].center = QorVec3(-2000, -2000, 0);
        QorVec3 at(512, 200, 0);
        em = cEmWork::SPtr(createEm14(&at, 0, p0, p1, 0, 0, 0));
        w.h.addToLayer(em.get(), 10);
        w.h.step(2);
    }
    ~Bat() { w.h.clearLayers(); }
    cEm14& bat() { return static_cast<cEm14&>(*em); }
    void placeCentre(float dx, float dy) { w.h.links.player[0].center = QorVec3(512 + dx, 200 + dy, 0); }
    // The pointer leads into the bat's own track table, so it is fetched again after each step;
    // null means no vertical motion is running.
    const QorObjMotion::Track* trackY() {
        const auto& tracks = em->motion.tracks();
        auto it = tracks.find(QorObjMotion::kPositionY);
        return it != tracks.end() ? &it->second : nullptr;
    }
    int32_t curveY() {
        const QorObjMotion::Track* t = trackY();
        return t != nullptr ? t->curve : -1;
    }
    // Steps until the y track has the curve; the frames stepped, or -1.
    int stepUntilCurve(int32_t curve, int frames = 200) {
        for (int i = 1; i <= frames; ++i) {
            w.h.step();
            if (curveY() == curve) return i;
        }
        return -1;
    }
    bool ended() const { return em->hasEnded() || em->endRequested != 0; }
    EnemyWorld w;
    cEmWork::SPtr em;
};

// p0 picks the rectangle. With 0, a player 10 to the right wakes it from 48 to 240 below, both
// ends included; with 3, one 60 below wakes it from 64 to 96 to the right.
TEST(cEm14, OnlyAPlayerInsideThePlacementsRectangleBelowWakesIt) {
    const struct {
        uint32_t p0;
        float dx, dy;
        bool wakes;
    } cases[] = {{0, 10, -47, false}, {0, 10, -48, true},  {0, 10, -240, true}, {0, 10, -241, false},
                 {0, -1, -60, false}, {3, 63, -60, false}, {3, 64, -60, true},  {3, 96, -60, true},
                 {3, 97, -60, false}, {5, -128, -60, true}, {2, -64, -60, true},
                 // Beyond the table's rows it watches as the first row does.
                 {9, 10, -48, true},  {9, -10, -48, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "p0 " << c.p0 << " (" << c.dx << ", " << c.dy << ")");
        Bat b(c.p0);
        EXPECT_TRUE(b.bat().hanging);
        EXPECT_EQ(b.em->visible, 1);
        b.placeCentre(c.dx, c.dy);
        b.w.h.step(2);
        EXPECT_EQ(b.bat().hanging, !c.wakes);
    }
}

TEST(cEm14, ASwoopTakesTheTimeOfItsDepthFromRestAndALevelOneStillAFrame) {
    // The values fit the square root of 20 times the depth, sign ignored: 16 gives the root of
    // 320, about 17.89. By that rule a level swoop would take no time at all, so it gets 1
    // instead.
    EXPECT_NEAR(cEm14::swoopTime(16.0f), 17.8885f, 1e-3f);
    EXPECT_NEAR(cEm14::swoopTime(-24.0f), std::sqrt(480.0f), 1e-3f);
    EXPECT_EQ(cEm14::swoopTime(0.0f), 1.0f);
    // p1 1 makes the first dive level: it still ends, and the bat goes on flying.
    Bat b(0, 1);
    b.placeCentre(10, -100);
    ASSERT_GT(b.stepUntilCurve(QorObjMotion::kDecelerate), 0);
    for (int i = 0; i < 200; ++i) {
        b.w.h.step();
        ASSERT_TRUE(std::isfinite(b.em->getPosition().x));
        ASSERT_TRUE(std::isfinite(b.em->getPosition().y));
    }
}

TEST(cEm14, TheFirstDiveGoesSixteenPerDepthStepAndItHoversAThirdOfThatBelowItsSpawn) {
    const struct {
        uint32_t p1;
        float dive;
        float hover;
    } cases[] = {{0, 16, 0}, {3, 32, -16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p1);
        Bat b(0, c.p1);
        b.placeCentre(10, -100);
        ASSERT_GT(b.stepUntilCurve(QorObjMotion::kDecelerate), 0);
        // For p1 3 the dive of 32 takes the root of 640, about 25.3 frames, and its track distance
        // is -32 because y grows upward.
        EXPECT_NEAR(b.trackY()->curveDuration, cEm14::swoopTime(c.dive), 1e-3f);
        EXPECT_NEAR(b.trackY()->distance, -c.dive, 1e-3);
        ASSERT_GT(b.stepUntilCurve(QorObjMotion::kAccelerate), 0);
        // The rise aims at its hover height from where the lagging bat had got to a frame ago.
        const float y = b.em->getPosition().y;
        EXPECT_NEAR(y + static_cast<float>(b.trackY()->distance), 200 + c.hover, 1.0f);
    }
}

TEST(cEm14, EachPhaseHoversItsTimeAndDrawsItsAttack) {
    constexpr int kHover[16] = {0, 0, 30, 30, 15, 45, 15, 45, 30, 30, 60, 30, 45, 15, 15, 45};
    constexpr bool kStrong[16] = {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
    for (uint32_t phase = 0; phase < 16; ++phase) {
        SCOPED_TRACE(phase);
        Bat b(0);
        b.placeCentre(40, -100);
        ASSERT_GT(b.stepUntilCurve(QorObjMotion::kDecelerate), 0);
        ASSERT_GT(b.stepUntilCurve(QorObjMotion::kAccelerate), 0);
        // The bat moves on one phase before it decides, so the one before is set: 15 for phase 0.
        // It has to be done during the rise, ahead of that decision.
        b.bat().phase = (phase + 15) % 16;
        const QorObjMotion::Track* rise = b.trackY();
        // The duration is copied because the loop below fetches the track anew: it ends when the
        // rise is gone or when another accelerating track with a different duration has replaced
        // it.
        const float riseDuration = rise->curveDuration;
        while (b.curveY() == QorObjMotion::kAccelerate && b.trackY()->curveDuration == riseDuration) b.w.h.step();
        // Frames without a vertical track are the hover. Phases that hover 0 frames may go
        // straight into the attack and leave the count at 0.
        int hover = 0;
        while (b.trackY() == nullptr && hover < 100) {
            b.w.h.step();
            ++hover;
        }
        EXPECT_NEAR(hover, kHover[phase], 1);
        EXPECT_EQ(b.bat().strongAttackCount, kStrong[phase] ? 1u : 0u);
    }
}

TEST(cEm14, APlayerFarToTheSideDrawsAFullSwoopAndOneAboveTheUpperAttack) {
    const struct {
        float dx, dy;
        uint32_t strong;
        float upperDuration;  // 0: not the upper attack
    } cases[] = {{170, -100, 1, 0}, {-170, 50, 1, 0}, {40, 50, 0, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Bat b(0);
        b.placeCentre(40, -100);
        ASSERT_GT(b.stepUntilCurve(QorObjMotion::kDecelerate), 0);
        ASSERT_GT(b.stepUntilCurve(QorObjMotion::kAccelerate), 0);
        // Phase 0: a little attack at once, unless the player's place says otherwise.
        b.bat().phase = 15;
        int frames = 0;
        while (b.curveY() != QorObjMotion::kDecelerate && frames++ < 200) {
            // The player is carried along with the bat, so its place is the same in whichever
            // frame the bat decides. At (-170, 50) it is both aside and above, and the side wins.
            b.w.h.links.player[0].center = QorVec3(b.em->getPosition().x + c.dx, b.em->getPosition().y + c.dy, 0);
            b.w.h.step();
        }
        EXPECT_EQ(b.bat().strongAttackCount, c.strong);
        if (c.upperDuration > 0) {
            EXPECT_NEAR(b.trackY()->curveDuration, c.upperDuration, 1e-4f);
        }
    }
}

TEST(cEm14, AfterItsLastFullSwoopItClimbsAwayAndEndsAboveTheScreenNeverFasterThanEight) {
    for (uint32_t p0 : {0u, 4u}) {
        SCOPED_TRACE(p0);
        Bat b(p0);
        b.placeCentre(40, -100);
        ASSERT_GT(b.stepUntilCurve(QorObjMotion::kDecelerate), 0);
        // From now on every decision is a full swoop.
        float fastest = 0.0f;
        int frames = 0;
        while (!b.ended() && frames < 3000) {
            const QorVec3 p = b.em->getPosition();
            b.w.h.links.player[0].center = QorVec3(p.x + 200, p.y - 100, 0);
            b.w.h.step();
            const QorVec3 q = b.em->getPosition();
            // Speed is the larger of the two axes' movement in one frame, so a diagonal move may
            // cover more than 8 in all.
            fastest = std::max({fastest, std::fabs(q.x - p.x), std::fabs(q.y - p.y)});
            ++frames;
        }
        ASSERT_TRUE(b.ended());
        EXPECT_EQ(b.bat().strongAttackCount, p0 == 4 ? 0u : 3u);
        EXPECT_GT(b.em->getPosition().y, 120 + 120 + 32);
        EXPECT_LE(fastest, 8.0f + 1e-4f);
    }
}

}  // namespace

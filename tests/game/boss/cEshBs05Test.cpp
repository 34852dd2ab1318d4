// Boss 05's shells: a splash's balls by side and difficulty, a ball's start and flight, a flame's
// reach and its break, a tail shot leaving its bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/boss/bs05/Bs05ShellLabels.h"
#include "game/boss/bs05/cEshBs05_Breath.h"
#include "game/boss/bs05/cEshBs05_Magma.h"
#include "game/boss/bs05/cEshBs05_Splash.h"
#include "game/boss/bs05/cEshBs05_Tail.h"
#include "tests/game/boss/Bs05World.h"

namespace {

using namespace Bs05;

// The shared pointer is taken before the layer gets the shell and is returned to the test, so the
// shell's state can still be read after it has ended.
template <class T>
QorTSharedPointer<T> add(Bs05World& w, T* work) {
    QorTSharedPointer<T> held(work);
    w.h.addToLayer(work, kShellLayer);
    return held;
}

TEST(cEshBs05, SplashThrowsBallsBySideAndDifficulty) {
    struct Case {
        uint32_t hard;
        int32_t side;
        int interval;
    };
    for (const Case c : {Case{0, 0, 15}, Case{0, 1, 30}, Case{1, 1, 15}}) {
        Bs05World w(c.hard);
        auto splash = add(w, new cEshBs05_Splash(QorVec3(9288, 272, 0), c.hard != 0, c.side, 272.0f, false, 0));
        // Two of the three switches are set first, and a step must throw nothing. Only with
        // isActive as well do the balls start.
        splash->spawnBalls = 1;
        splash->isSplashing = 1;
        w.h.step();
        EXPECT_EQ(splash->ballsThrown, 0);
        splash->isActive = 1;
        std::vector<int> throws;
        // 75 frames are enough for three throws even at the longest interval: with a wait of 30
        // they fall on frames 0, 29 and 59.
        for (int i = 0; i < 75; ++i) {
            const int before = splash->ballsThrown;
            w.h.step();
            if (splash->ballsThrown > before) throws.push_back(i);
        }
        ASSERT_GE(throws.size(), 3u) << c.side;
        EXPECT_EQ(throws[0], 0) << "the first ball leaves on the first splashing frame";
        // The first wait is a frame short: the timer starts below zero after the first throw.
        EXPECT_EQ(throws[2] - throws[1], c.interval) << c.hard << " " << c.side;
        EXPECT_EQ(splash->currentAnim, kAnimSplash);
        // Still: it boils; gone: its end animation, then the splash ends.
        splash->isSplashing = 0;
        // The splash is still active here, so it goes back to boiling. Clearing isActive
        // afterwards is what ends it.
        w.h.step();
        EXPECT_EQ(splash->currentAnim, kAnimBoiling);
        splash->isActive = 0;
        w.h.step(Bs05World::kShortFrames + 3);
        EXPECT_TRUE(splash->hasEnded() || splash->endRequested != 0);
    }
}

TEST(cEshBs05, UpperLineBallStartsBelowAtThreeQuarterSpeed) {
    Bs05World w;
    auto ball = add(w, new cEshBs05_Magma(QorVec3(100, 300, 0), 0, 0, 1, 1, 200.0f, 1.0f));
    // The start is moved 8 down from the given 300, while the second ball below is moved 8 up to
    // 308.
    EXPECT_EQ(ball->getPosition(), QorVec3(100, 292, 0));
    w.h.step(2);
    EXPECT_NEAR(ball->getSpeed(QorObjMotion::kPositionX), 0.75f * 2.0f, 1e-5f);
    EXPECT_LT(ball->getPosition().y, 292.0f);  // it falls from rest
    auto low = add(w, new cEshBs05_Magma(QorVec3(100, 300, 0), 1, 0, 0, 0, 200.0f, 0.5f));
    EXPECT_EQ(low->getPosition().y, 308.0f);
    w.h.step(2);
    // The last constructor argument scales the speed: 0.5 gives 1 a frame here, while the first
    // ball had 1.0 and reached 0.75 * 2 = 1.5.
    EXPECT_NEAR(low->getSpeed(QorObjMotion::kPositionX), 0.5f * 2.0f, 1e-5f);  // mirrored -2
    // A ball that hits a player breaks where it is.
    AttackInfo info;
    ball->onHitTarget(info);
    // One step lets the ball act on the hit. The position is taken after it, so the three further
    // steps prove that the ball has stopped.
    w.h.step();
    const QorVec3 at = ball->getPosition();
    w.h.step(3);
    EXPECT_EQ(ball->getPosition(), at);
    EXPECT_EQ(ball->getObjSeqLabel(0), hashName("magmaball_end"));
}

TEST(cEshBs05, FlameRunsOutAfter480UnitsOrBreaksOnDamage) {
    Bs05World w;
    const float rect[4] = {0, 0, 1000, 1000};
    auto flame = add(w, new cEshBs05_Breath(QorVec3(100, 100, 0), rect, 0.0f));
    w.h.step();
    EXPECT_EQ(flame->getPosition(), QorVec3(108, 100, 0));
    // At 8 a frame, 59 steps make 472 units and the flame must still live. The two steps after
    // that pass 480, which is reached at step 60.
    w.h.step(58);
    EXPECT_FALSE(flame->hasEnded() || flame->endRequested != 0);
    w.h.step(2);
    EXPECT_TRUE(flame->hasEnded() || flame->endRequested != 0);
    auto hit = add(w, new cEshBs05_Breath(QorVec3(100, 100, 0), rect, 0.0f));
    w.h.step();
    DamageInfo damage;
    // The tiny amount shows that the flame has no life to wear down: the slightest damage is
    // enough to break it.
    damage.damage = 0.01f;
    hit->onDamage(damage);
    w.h.step();
    EXPECT_EQ(hit->getObjSeqLabel(0), hashName("magmabreath_shell_end"));
    w.h.step(Bs05World::kShortFrames + 2);
    EXPECT_TRUE(hit->hasEnded() || hit->endRequested != 0);
}

TEST(cEshBs05, TailShotLeavesItsBounds) {
    Bs05World w;
    const float rect[4] = {0, 0, 100, 100};
    auto shot = add(w, new cEshBs05_Tail(QorVec3(90, 50, 0), 1, rect, 0.0f));
    w.h.step();
    EXPECT_EQ(shot->getObjSeqLabel(0), hashName("tailshot_shell_M"));
    int frames = 0;
    // The end counts whether it is only requested or already carried out, and the cap of 100 keeps
    // a shot that never leaves from hanging the test.
    while (frames < 100 && !(shot->hasEnded() || shot->endRequested != 0)) {
        w.h.step();
        ++frames;
    }
    // 26 units to go at 3 a frame.
    EXPECT_GE(frames, 8);
    // The 26 units lead from x 90 to 116, which is 16 past the bound at 100. 26 / 3 is about 8.7,
    // so nine frames, with one either way allowed.
    EXPECT_LE(frames, 10);
}

}  // namespace

// Boss 08's body: construction by difficulty, the swarm's places refilled at every build, the
// entrance against the event's states, the bob, the buzz while flies live, the freeze of an open
// muzzle, and the death with its scattering flies.
#include "game/boss/bs08/cBs08.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/boss/bs08/Bs08Labels.h"
#include "game/boss/bs08/Bs08SwarmCount.h"
#include "tests/game/boss/Bs08World.h"

namespace {

using Bs08::cBs08;

// Counts over the whole run, as the list of sounds grows from step to step, so the tests compare
// running totals or a total before and after.
int soundsOf(Bs08World& w, uint32_t cue) {
    int n = 0;
    for (const auto& s : w.h.links.sounds)
        if (s.cue == cue) ++n;
    return n;
}

// The swarm's point tables are static members of the boss class, shared by all builds in a run. A
// build that appended without clearing would pass the size checks the first time and fail them the
// second.
TEST(cBs08, ConstructionByDifficulty) {
    for (uint32_t hard : {0u, 1u}) {
        Bs08World w(hard);
        // A second boss in the same run sees the same seven points, not fourteen.
        for (int build = 0; build < 2; ++build) {
            cBs08::SPtr boss = w.spawn();
            EXPECT_EQ(boss->getPosition().x, Bs08World::kSpawnX);
            EXPECT_EQ(boss->subKind, 8u);
            EXPECT_EQ(boss->bossId, 0u);
            EXPECT_EQ(boss->getHitParams()->life, hard != 0 ? 224.0f : 192.0f);
            EXPECT_EQ(boss->getHitParams()->lifeRecord->score, 5000u);
            EXPECT_EQ(boss->isHard, static_cast<int32_t>(hard));
            EXPECT_EQ(boss->movement().directionFlags & 1u, 1u);
            // Units a frame: over a half period of 22.5 frames the boss moves 22.5 / 11.25 = 2
            // units.
            EXPECT_FLOAT_EQ(boss->bobSpeed, 1.0f / 11.25f);
            EXPECT_EQ(boss->movement().centerOffset.y, 36.0f);
            EXPECT_EQ(boss->params.f(Bs08Param::kWaitAfterShot), hard != 0 ? 60.0f : 90.0f);
            EXPECT_EQ(boss->params.f(Bs08Param::kCShotDuration), hard != 0 ? 90.0f : 40.0f);
            EXPECT_EQ(boss->params.n(Bs08Param::kCCount), 21);
            EXPECT_EQ(boss->params.f(Bs08Param::kShellReturnSpeed), 4.0f);
            ASSERT_EQ(cBs08::flyPaths.size(), 4u);
            for (const auto& path : cBs08::flyPaths) ASSERT_EQ(path.size(), 7u);
            ASSERT_EQ(cBs08::flyEndPoints.size(), 7u);
            ASSERT_EQ(cBs08::flyAppearPoints.size(), 7u);
            EXPECT_EQ(cBs08::flyPaths[2][3].x, 0.0f);
            EXPECT_EQ(cBs08::flyPaths[2][3].y, 36.0f);
            // Mirrored, less the centre, 12 lower.
            EXPECT_EQ(cBs08::flyAppearPoints[0].x, 24.0f);
            // The 48 is the centre's 36 plus the 12 of lowering, so a height of 12 ends at -36.
            EXPECT_EQ(cBs08::flyAppearPoints[0].y, 12.0f - 48.0f);
            EXPECT_FALSE(w.h.tasksOf(12).empty());
            // The first boss leaves the world before the next is built.
            w.h.clearLayers();
        }
    }
}

// The test plays the event's part by writing the state, and the boss answers by moving it on: 2
// becomes 3 once it has appeared, 4 becomes 5 as it starts to settle, and a second 2 becomes
// kStateAppeared.
TEST(cBs08, EntranceAnswersTheStatesAndSettles) {
    Bs08World w;
    cBs08::SPtr boss = w.spawn();
    w.state() = cBsWork::kStateAppear;
    w.h.step(5);
    // Nothing plays before the event lets the boss appear.
    EXPECT_NE(boss->getObjSeqLabel(0), hashName("appear"));
    w.state() = 2;
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "appear", 3), 0);
    ASSERT_GT(w.stepUntilState(3, 40), 0);
    EXPECT_EQ(soundsOf(w, 0x0d2fc4b6u), 1);
    // State 3 must hold for as long as the event gives no answer; the boss may not move on by
    // itself.
    w.h.step(30);
    EXPECT_EQ(w.state(), 3u);
    w.state() = 4;
    ASSERT_GT(w.stepUntilState(5, 3), 0);
    EXPECT_EQ(boss->getObjSeqLabel(0), hashName("stay"));
    int settle = 0;
    // The bound of 100 ends the loop if the boss never arrives, and the frame check below then
    // fails.
    while (std::fabs(boss->getPosition().y - Bs08World::kStartY) > 0.01f && settle < 100) {
        w.h.step();
        ++settle;
    }
    EXPECT_NEAR(settle, 45, 1);
    EXPECT_NEAR(boss->getPosition().x, Bs08World::kStartX, 0.01f);
    // The same 2 that began the appearance now ends the entrance, so its meaning depends on how
    // far the boss has come.
    w.state() = 2;
    ASSERT_GT(w.stepUntilState(cBsWork::kStateAppeared, 3), 0);
    EXPECT_EQ(w.h.links.bossEvents[0].firstFlag, 1u);
    w.h.step(10);
    // The loop waits for the battle.
    EXPECT_FALSE(boss->isActing);
    w.state() = cBsWork::kStateBattle;
    w.h.step(62);
    EXPECT_TRUE(boss->isActing);
}

// The event answers here with no pause, so the battle begins while the 45 frames of settling are
// still running.
TEST(cBs08, BattleThatStartsAtOnceLetsTheBossSettleFirst) {
    Bs08World w;
    cBs08::SPtr boss = w.spawn();
    w.state() = cBsWork::kStateAppear;
    w.h.step();
    w.state() = 2;
    ASSERT_GT(w.stepUntilState(3, 200), 0);
    w.state() = 4;
    ASSERT_GT(w.stepUntilState(5, 200), 0);
    w.state() = 2;
    ASSERT_GT(w.stepUntilState(cBsWork::kStateAppeared, 5), 0);
    w.state() = cBsWork::kStateBattle;
    w.h.step(50);
    EXPECT_NEAR(boss->getPosition().x, Bs08World::kStartX, 0.01f);
    // Height gets a wider margin than x because the bob moves the boss vertically, by under a
    // tenth of a unit a frame.
    EXPECT_NEAR(boss->getPosition().y, Bs08World::kStartY, 1.5f);
}

// The bob has constant speed and only its sign turns, so reversals are found by watching the sign
// of the velocity.
TEST(cBs08, BobReversesEveryHalfPeriodAndHoldsWhileFrozen) {
    Bs08World w;
    cBs08::SPtr boss = w.spawn();
    ASSERT_TRUE(w.toBattle());
    w.h.step(2);
    const float speed = 1.0f / 11.25f;
    int flips = 0;
    int lastFlip = -1;
    std::vector<int> gaps;
    float sign = boss->bobVelocity.y > 0.0f ? 1.0f : -1.0f;
    for (int f = 0; f < 100; ++f) {
        w.h.step();
        EXPECT_FLOAT_EQ(std::fabs(boss->bobVelocity.y), speed);
        const float now = boss->bobVelocity.y > 0.0f ? 1.0f : -1.0f;
        if (now != sign) {
            // The first reversal only sets the mark: its half period began before the count, so
            // its gap would come out short.
            if (lastFlip >= 0) gaps.push_back(f - lastFlip);
            lastFlip = f;
            ++flips;
            sign = now;
        }
    }
    // With at most 24 frames between turns they fall no later than frames 23, 47, 71 and 95, so
    // 100 frames hold at least four.
    EXPECT_GE(flips, 4);
    // 22.5 frames of time and one frame to turn: 23 or 24 frames between reversals.
    for (int gap : gaps) EXPECT_TRUE(gap == 23 || gap == 24) << gap;
    // Frozen: the timer stands.
    cBossTestAttack::SPtr ice(new cBossTestAttack);
    w.h.addToLayer(ice.get(), 20);
    boss->freezing().ice = ice.get();
    const float timer = boss->bobTimer;
    w.h.step(30);
    EXPECT_EQ(boss->bobTimer, timer);
    // Cleared while the attack still exists, since locals are destroyed in reverse order and it
    // goes before the boss.
    boss->freezing().ice = nullptr;
}

// Raising the global count stands for a living fly without building one. It is raised before the
// boss's first step so that the first buzz falls on frame 1 and the second on frame 21.
TEST(cBs08, BuzzPlaysAtOnceThenEveryTwentyFramesWhileFliesLive) {
    Bs08World w;
    const int32_t before = Bs08::liveSwarmShellCount;
    Bs08::liveSwarmShellCount += 1;
    cBs08::SPtr boss = w.spawn();
    w.h.step();
    EXPECT_EQ(soundsOf(w, 0xd0218944u), 1);
    EXPECT_EQ(soundsOf(w, 0xe41e476bu), 1);
    w.h.step(19);
    EXPECT_EQ(soundsOf(w, 0xd0218944u), 1);
    w.h.step();
    EXPECT_EQ(soundsOf(w, 0xd0218944u), 2);
    w.h.step(5);
    // The silence checked next needs the count on entry to be 0.
    Bs08::liveSwarmShellCount = before;
    w.h.step(100);
    EXPECT_EQ(soundsOf(w, 0xd0218944u), 2);
    // A new swarm after the timer ran out waits for it to climb from 0 again.
    Bs08::liveSwarmShellCount += 1;
    w.h.step(19);
    EXPECT_EQ(soundsOf(w, 0xd0218944u), 2);
    w.h.step();
    EXPECT_EQ(soundsOf(w, 0xd0218944u), 3);
    // The count outlives the test. The checks above are EXPECT, which do not return early, so this
    // line is reached even when one fails.
    Bs08::liveSwarmShellCount = before;
}

TEST(cBs08, DeathScattersTheDemoFliesAndEnds) {
    for (uint32_t hard : {0u, 1u}) {
        Bs08World w(hard);
        cBs08::SPtr boss = w.spawn();
        ASSERT_TRUE(w.toBattle());
        w.h.step(2);
        const int32_t before = Bs08::liveSwarmShellCount;
        w.h.links.hasGameManager = true;
        // Emptied first, so that the boss-down bit found later can only come from this death.
        w.h.links.playFlagWord = 0;
        boss->getHitParams()->life = 0.0f;
        boss->onDead();
        w.h.step();
        EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0u);
        EXPECT_EQ(boss->getObjSeqLabel(0), hashName("dead"));
        EXPECT_NE(w.h.links.playFlagWord & cBsWork::kPlayFlagBossDown, 0u);
        Bs08Esh::cBs08EshController* demo = w.controller();
        ASSERT_NE(demo, nullptr);
        EXPECT_EQ(demo->swarmState, 7);
        // The creation gate is stepped from the demo's first frame: a fly on its third.
        std::vector<size_t> flies;
        for (int i = 0; i < 4; ++i) {
            // The size is taken before each step, and one step has already run since the death, so
            // entry 2 is the count after the third frame.
            flies.push_back(w.shells().size());
            w.h.step();
        }
        EXPECT_EQ(flies, (std::vector<size_t>{0, 0, 1, 1})) << hard;
        ASSERT_GT(w.stepUntilLabel(*boss, 0, "dead_end", 20), 0);
        EXPECT_FALSE(demo->deadDemoGo);
        int f = 0;
        while (!demo->deadDemoGo && f < 20) {
            w.h.step();
            ++f;
        }
        ASSERT_TRUE(demo->deadDemoGo);
        EXPECT_EQ(w.shells().size(), 7u);
        for (auto* s : w.shells()) EXPECT_EQ(s->hits().flags & cHitWork::kHitActive, 0u);
        // Once the demo goes, the seven fly off one every third frame (the gate of 2).
        std::vector<int> launches;
        for (int i = 0; i < 40; ++i) {
            const size_t listed = demo->shellList.size();
            w.h.step();
            // A fly leaves the controller's list when it launches, so a shrinking list marks the
            // frame.
            if (demo->shellList.size() < listed) launches.push_back(i);
        }
        ASSERT_EQ(launches.size(), 7u);
        for (size_t i = 1; i < launches.size(); ++i) EXPECT_EQ(launches[i] - launches[i - 1], 3);
        ASSERT_GT(w.stepUntilState(cBsWork::kStateDead, 100), 0);
        // The boss may have asked to end or already left its layer; the test's own pointer keeps
        // it readable in both cases.
        EXPECT_TRUE(boss->endRequested != 0 || w.h.tasksOf(12).empty());
        // Time for the flies still in the air to end, after which the shared count must be back
        // where it began.
        w.h.step(120);
        EXPECT_EQ(Bs08::liveSwarmShellCount, before);
    }
}

// The boss normally waits for the demo's flies. Ending the demo after one frame checks that this
// wait also ends when the controller is gone, instead of holding the fight short of kStateDead.
TEST(cBs08, DeathGoesOnWhenItsDemoIsGone) {
    Bs08World w;
    cBs08::SPtr boss = w.spawn();
    ASSERT_TRUE(w.toBattle());
    boss->getHitParams()->life = 0.0f;
    boss->onDead();
    w.h.step();
    Bs08Esh::cBs08EshController* demo = w.controller();
    ASSERT_NE(demo, nullptr);
    demo->requestEnd();
    ASSERT_GT(w.stepUntilState(cBsWork::kStateDead, 60), 0);
}

}  // namespace

// Boss 08's attacks: the fly shot's muzzle order, units and backing away; the freeze of an open
// muzzle; the fly-move choice; and whole S and C moves with their swarm, from the dissolving
// body to the re-formed one beside the target player.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/boss/bs08/Bs08Labels.h"
#include "game/boss/bs08/cBs08.h"
#include "tests/game/boss/Bs08World.h"

namespace {

using Bs08::cBs08;
using Bs08Esh::cBs08Esh;
using Bs08Esh::cBs08EshController;

// Counts over the whole recorded list, so a caller compares the result with zero or with a count
// it took earlier.
int soundsOfBs08(Bs08World& w, uint32_t cue) {
    int n = 0;
    for (const auto& s : w.h.links.sounds)
        if (s.cue == cue) ++n;
    return n;
}

constexpr uint32_t kMuzzleCue = 0x498eca3cu;

TEST(cBs08Attacks, MuzzleOrderOfBothPatterns) {
    Bs08World w;
    struct Row {
        int32_t n;
        int32_t a;  // -1: top or lower at random
        int32_t b;
    };
    // A row with n = 2 must give muzzle 1 from pickMuzzleA and either 0 or 2 from pickMuzzleB. A
    // value of -1 sends the result into a set instead of an exact check.
    const Row rows[] = {{0, 1, 2}, {1, 2, 1}, {2, 1, -1}, {3, -1, 1}, {4, 1, -1}, {5, -1, 1}};
    std::set<int32_t> randomA, randomB;
    // Each round draws two random results for A (n = 3 and 5) and two for B (n = 2 and 4), so 20
    // rounds give 40 draws each. With an even choice, missing one of the two muzzles is
    // practically impossible.
    for (int round = 0; round < 20; ++round) {
        for (const Row& r : rows) {
            const int32_t a = cBs08::pickMuzzleA(r.n);
            const int32_t b = cBs08::pickMuzzleB(r.n);
            if (r.a >= 0) EXPECT_EQ(a, r.a) << r.n;
            else randomA.insert(a);
            if (r.b >= 0) EXPECT_EQ(b, r.b) << r.n;
            else randomB.insert(b);
        }
    }
    // The exact set shows two things at once: both outer muzzles turn up, and the middle one, 1,
    // does not.
    EXPECT_EQ(randomA, (std::set<int32_t>{0, 2}));
    EXPECT_EQ(randomB, (std::set<int32_t>{0, 2}));
}

TEST(cBs08Attacks, FirstFlyShotBacksAwayAndFiresUnitsOfTenShells) {
    Bs08World w;
    cBs08::SPtr boss = w.spawn();
    ASSERT_TRUE(w.toBattle());
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "fliesshot_start", 80), 0);
    EXPECT_TRUE(boss->isShotMoveActive);
    EXPECT_FALSE(boss->isFirstFlyShot);
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "fliesshot_middle", 20), 0);
    const int32_t m = boss->muzzleIndex;
    (void)m;
    // The warning: no muzzle for 60 frames.
    int warn = 0;
    // The cue marks the frame the muzzle opens. The bound of 100 ends the wait if it never sounds,
    // and the range check below then fails.
    while (soundsOfBs08(w, kMuzzleCue) == 0 && warn < 100) {
        w.h.step();
        ++warn;
    }
    EXPECT_NEAR(warn, 60, 1);
    EXPECT_TRUE(boss->isObjSeqVisible(boss->muzzlePartKey));
    EXPECT_EQ(boss->getObjSeqLabel(boss->muzzlePartKey), hashName("muzzle_middle"));
    // The first shell leaves at once, then one every sixth frame for 60 frames.
    std::vector<int> shotFrames;
    // Shells are looked at before the step, so frame 0 is the frame of the cue itself. Ten shells
    // leave at 0, 6, ... 54; looking on to frame 79 would also catch an eleventh at 60.
    for (int f = 0; f < 80; ++f) {
        for (cBs08Esh* s : w.shells())
            if (Bs08World::firstSight(*s)) {
                shotFrames.push_back(f);
                EXPECT_EQ(s->attackType, cBs08Esh::kFlyShot);
                EXPECT_EQ(s->shellDirection, -1.0f);
                EXPECT_NE(s->hits().flags & cHitWork::kHitActive, 0u);
            }
        w.h.step();
    }
    ASSERT_EQ(shotFrames.size(), 10u);
    EXPECT_EQ(shotFrames.front(), 0);
    for (size_t i = 1; i < shotFrames.size(); ++i) EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], 6);
    // The muzzle was measured on its first use.
    EXPECT_EQ(boss->muzzleOffsets[1].z, 0.0f);
    // Index 1 is the middle muzzle, the one pickMuzzleA gives for n = 0.
    EXPECT_EQ(boss->muzzleOffsets[1].x, 20.0f);
    // The next unit takes the lower muzzle.
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "fliesshot_lower", 40), 0);
    // Backing away (mirrored: to the right) ends with the body's edge 216 from the camera.
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "fliesshot_end", 600), 0);
    EXPECT_FALSE(boss->isShotMoveActive);
    EXPECT_EQ(boss->shotMoveVelocity.x, 0.0f);
    // The 24 is the distance from the body's centre to its edge, so the boss comes to rest about
    // 192 right of the camera.
    EXPECT_NEAR(boss->getPosition().x + 24.0f - Bs08World::kCameraX, 216.0f, 0.31f);
}

TEST(cBs08Attacks, FlyShotAtTheEdgeFiresNoUnit) {
    Bs08World w;
    // At 200 right of the camera the body's edge is at 224, already past the 216 where backing
    // away ends. The move therefore goes from its start label to its end label with no muzzle cue
    // and no shell.
    cBs08::SPtr boss = w.spawn(QorVec3(Bs08World::kCameraX + 200.0f, 420.0f, 0.0f),
                               QorVec3(Bs08World::kCameraX + 200.0f, 330.0f, 0.0f));
    ASSERT_TRUE(w.toBattle());
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "fliesshot_start", 80), 0);
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "fliesshot_end", 20), 0);
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "stay", 20), 0);
    EXPECT_EQ(soundsOfBs08(w, kMuzzleCue), 0);
    EXPECT_TRUE(w.shells().empty());
}

TEST(cBs08Attacks, FreezeClosesAnOpenMuzzleAndTheThawReopensIt) {
    Bs08World w;
    cBs08::SPtr boss = w.spawn();
    ASSERT_TRUE(w.toBattle());
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "fliesshot_middle", 100), 0);
    while (soundsOfBs08(w, kMuzzleCue) == 0) w.h.step();
    w.h.step(3);
    // The freeze must meet an open muzzle here, or the stored flag and the reopening checked below
    // would prove nothing.
    ASSERT_TRUE(boss->isMuzzleOpen);
    boss->onFreezeStart();
    // Both fields are read before the next step: onFreezeStart stores the body's label and the
    // muzzle's state at once, while the closing pose shows only after a step.
    EXPECT_EQ(boss->frozenLabel, hashName("fliesshot_middle"));
    EXPECT_TRUE(boss->muzzleShownAtFreeze);
    w.h.step();
    EXPECT_EQ(boss->getObjSeqLabel(boss->muzzlePartKey), hashName("muzzle_middle_end"));
    w.h.step(Bs08World::kPoseFrames + 2);
    EXPECT_FALSE(boss->isObjSeqVisible(boss->muzzlePartKey));
    // Taken once the muzzle has closed, so the thaw must add exactly one cue of its own.
    const int opened = soundsOfBs08(w, kMuzzleCue);
    boss->onFreezeEnd();
    w.h.step();
    EXPECT_TRUE(boss->isObjSeqVisible(boss->muzzlePartKey));
    EXPECT_EQ(boss->getObjSeqLabel(boss->muzzlePartKey), hashName("muzzle_middle"));
    EXPECT_EQ(soundsOfBs08(w, kMuzzleCue), opened + 1);
    EXPECT_EQ(boss->getObjSeqLabel(0), hashName("fliesshot_middle"));
}

TEST(cBs08Attacks, TwoCMovesForceAnSTwoSMovesForceNothing) {
    Bs08World w;
    cBs08::SPtr boss = w.spawn();
    std::vector<int32_t> moves;
    // The choices are made back to back without stepping the world, so each depends only on the
    // boss's own record of its last two moves and on chance.
    for (int i = 0; i < 400; ++i) moves.push_back(boss->chooseFlyMove());
    bool sawSSS = false;
    for (size_t i = 2; i < moves.size(); ++i) {
        // 0 is the S move and 1 the C move. After 1, 1 the next must be 0, while 0, 0 may be
        // followed by another 0, which the SSS check needs to see at least once.
        if (moves[i - 2] == 1 && moves[i - 1] == 1) {
            EXPECT_EQ(moves[i], 0) << i;
        }
        if (moves[i - 2] == 0 && moves[i - 1] == 0 && moves[i] == 0) sawSSS = true;
    }
    EXPECT_TRUE(sawSSS);
    EXPECT_EQ(boss->prevFlyMove, moves[moves.size() - 2]);
    EXPECT_EQ(boss->lastFlyMove, moves.back());
}

// Runs one fly move by itself, without the action loop; the frames it took, or -1.
struct MoveRun {
    std::vector<float> yDuringAlign;
    bool hitOpenDuringMove = false;
    int streamShells = 0;
    int maxReturnsPerFrame = 0;
    size_t listedAtReturn = 0;
    bool catchInOneFrame = false;
    // Stays -1 when the move is still running after 1999 frames, which callers treat as a failure.
    int frames = -1;
};

MoveRun runMove(Bs08World& w, cBs08& boss, bool moveS) {
    MoveRun run;
    // The stop has to come before the floating coroutine starts, because both use 96 and a later
    // stop would end the floating too.
    boss.stopCoroutines(96);
    boss.startCo<&cBs08::coChk_Floating>(&boss, 96);
    if (moveS) boss.switchAction<&cBs08::coAct_FlyMove_S>(&boss);
    else boss.switchAction<&cBs08::coAct_FlyMove_C>(&boss);
    int lastState = -1;
    for (int f = 1; f < 2000; ++f) {
        w.h.step();
        // The body must not be hittable while its swarm is out or a controller still exists, so
        // both conditions are sampled every frame.
        if ((boss.hits().flags & cHitWork::kHitActive) != 0 && (boss.isSwarmOut || boss.controller() != nullptr))
            run.hitOpenDuringMove = true;
        cBs08EshController* c = w.controller();
        // Frame f lands at index f - 1, so index 94 read by the caller is the height after 95
        // frames.
        if (moveS && f < 100) run.yDuringAlign.push_back(boss.getPosition().y);
        int created = 0;
        for (cBs08Esh* s : w.shells())
            if (Bs08World::firstSight(*s)) {
                if (c != nullptr && c->swarmState == 2 && s->moveMode() == cBs08Esh::kLinear) ++run.streamShells;
                if (c != nullptr && c->swarmState == 3) ++created;
            }
        if (created > run.maxReturnsPerFrame) run.maxReturnsPerFrame = created;
        // Starting from -1, this runs once on entering each state, so the list is measured on the
        // first frame of states 4 and 5 and not later, when it may have changed.
        if (c != nullptr && c->swarmState != lastState) {
            if (c->swarmState == 4) run.listedAtReturn = c->shellList.size();
            if (c->swarmState == 5) run.catchInOneFrame = c->shellList.empty();
            lastState = c->swarmState;
        }
        if (!boss.isActing) {
            run.frames = f;
            break;
        }
    }
    return run;
}

TEST(cBs08Attacks, FlyMovesReformBesideTheTargetFacingTheOtherWay) {
    for (bool moveS : {true, false}) {
        Bs08World w;
        cBs08::SPtr boss = w.spawn();
        ASSERT_TRUE(w.toBattle());
        w.h.step();
        // The live count is shared by all worlds in the process, so the end of the move is
        // compared with this value and not with zero.
        const int32_t before = Bs08::liveSwarmShellCount;
        const uint32_t facing = boss->movement().directionFlags & 1u;
        const float startY = boss->getPosition().y;
        const MoveRun run = runMove(w, *boss, moveS);
        ASSERT_GT(run.frames, 0) << moveS;
        EXPECT_FALSE(run.hitOpenDuringMove);
        EXPECT_NE(boss->hits().flags & cHitWork::kHitActive, 0u);
        EXPECT_FALSE(boss->isSwarmOut);
        EXPECT_TRUE(boss->isObjSeqVisible(0));
        EXPECT_EQ(boss->movement().directionFlags & 1u, facing ^ 1u);
        EXPECT_EQ(boss->controller(), nullptr);
        // Re-formed at the player's x, 8 above the floor under its old place (and its bob).
        EXPECT_NEAR(boss->getPosition().x, Bs08World::kCameraX - 100.0f, 0.01f);
        EXPECT_NEAR(boss->getPosition().y, Bs08World::kFloorY + 8.0f, 3.0f);
        if (moveS) {
            // The alignment draws the body to the player's height.
            ASSERT_GE(run.yDuringAlign.size(), 95u);
            EXPECT_NEAR(run.yDuringAlign[94], Bs08World::kFloorY, 4.0f);
            EXPECT_EQ(run.streamShells, 40);
        } else {
            EXPECT_NEAR(run.yDuringAlign.empty() ? startY : run.yDuringAlign.back(), startY, 3.0f);
        }
        EXPECT_EQ(run.maxReturnsPerFrame, 1);
        EXPECT_EQ(run.listedAtReturn, 7u);
        EXPECT_TRUE(run.catchInOneFrame);
        // Gives the shells still flying after the move time to end before the count is compared.
        w.h.step(200);
        EXPECT_EQ(Bs08::liveSwarmShellCount, before);
    }
}

TEST(cBs08Attacks, ReturnWithoutItsSwarmEndsTheMove) {
    Bs08World w;
    cBs08::SPtr boss = w.spawn();
    ASSERT_TRUE(w.toBattle());
    w.h.step();
    boss->stopCoroutines(96);
    boss->switchAction<&cBs08::coAct_FlyMove_C>(boss.get());
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "fliesmove", 20), 0);
    cBs08EshController* c = w.controller();
    ASSERT_NE(c, nullptr);
    // Takes the controller away in the middle of the move. The move must still finish by itself
    // and give the body back: visible, hittable and no longer marked as out.
    c->release();
    int f = 0;
    while (boss->isActing && f < 400) {
        w.h.step();
        ++f;
    }
    EXPECT_FALSE(boss->isActing);
    EXPECT_FALSE(boss->isSwarmOut);
    EXPECT_NE(boss->hits().flags & cHitWork::kHitActive, 0u);
    EXPECT_TRUE(boss->isObjSeqVisible(0));
}

TEST(cBs08Attacks, WithoutAFloorTheBossReformsAtItsOwnHeight) {
    // With no floor there is nothing to stand 8 above, so the body comes back at the height it had
    // before. The tolerances of 1.5 and 3 leave room for its bob.
    Bs08World w(0, 8, false);
    cBs08::SPtr boss = w.spawn();
    ASSERT_TRUE(w.toBattle());
    w.h.step();
    const float before = boss->getPosition().y;
    const MoveRun run = runMove(w, *boss, false);
    ASSERT_GT(run.frames, 0);
    EXPECT_NEAR(before, Bs08World::kStartY, 1.5f);
    EXPECT_NEAR(boss->getPosition().y, before, 3.0f);
}

}  // namespace

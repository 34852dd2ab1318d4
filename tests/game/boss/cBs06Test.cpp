// The pharaoh's body: construction and tuning by difficulty, the appearance into the battle, the
// choice of actions, the lane moves, the laser's sweep, the freeze and the death.
#include "game/boss/bs06/cBs06.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/QorWorkBase.h"
#include "game/boss/bs06/cBs06EffOneShot.h"
#include "game/boss/bs06/cEmBs06MissileAllCtrl.h"
#include "game/boss/bs06/cEmBs06MissileCtrl.h"
#include "game/boss/bs06/cEmBs06ReliefCtrl.h"
#include "game/boss/bs06/cEshBs06Bomb.h"
#include "game/boss/bs06/cEshBs06Saucer.h"
#include "game/boss/bs06/cEshBs06Spider.h"
#include "tests/game/boss/Bs06World.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

using Bs06::cBs06;

// Steps the boss through its life by writing the event state the world shares with it, then reads
// its pose, position, flags and controllers. Tests of the battle enter it through toBattle, and
// those that look at the next choice first wait for the stay pose, so that an action already under
// way is not mistaken for it. Missile flags, freezes and death are set off by hand rather than by
// play. Lane targets and the laser's sweep are static functions and are checked without a world.
constexpr uint32_t kRiseCue = 0xd98f42b4u;

// The actions the boss starts, by the pose each opens with, over the frames.
std::vector<std::string> actionTrace(Bs06World& w, cBs06& boss, size_t length, int frames) {
    const std::pair<const char*, const char*> poses[] = {
        {"move", "move"}, {"saucershot", "saucer"}, {"laser_body_start", "laser"}};
    std::vector<std::string> trace;
    // Starting from 0 makes the pose already showing at the call count as the first one; the
    // loop's first pass reads it without a step.
    uint32_t last = 0;
    for (int i = 0; i <= frames && trace.size() < length; ++i) {
        if (i > 0) w.h.step();
        const uint32_t now = boss.getObjSeqLabel(0);
        // Poses outside the table still update last, so two lasers with a stay between them are
        // traced as two. If the frames run out, the trace comes back short and the caller's
        // comparison fails.
        if (now == last) continue;
        last = now;
        for (const auto& [label, name] : poses)
            if (now == hashName(label)) trace.emplace_back(name);
    }
    return trace;
}

TEST(cBs06, ConstructionAndTuningByDifficulty) {
    for (uint32_t hard : {0u, 1u}) {
        Bs06World w(hard);
        cBs06::SPtr boss = w.spawn();
        EXPECT_EQ(boss->getPosition().x, 8426.0f);
        // The floor at 2208 less the body's height of 193: the boss starts with its top level with
        // the floor.
        EXPECT_EQ(boss->getPosition().y, 2015.0f);
        EXPECT_EQ(boss->lane, 3);
        // From -1 the first choice steps the counter to 0, which is the move that opens the
        // battle.
        EXPECT_EQ(boss->actionCounter, -1);
        EXPECT_EQ(boss->subKind, 6u);
        EXPECT_EQ(boss->getHitParams()->life, hard != 0 ? 208.0f : 196.0f);
        EXPECT_EQ(boss->getHitParams()->lifeRecord->score, 4500u);
        EXPECT_EQ(boss->getFrozenRenderPass(), 10);
        EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0u);
        EXPECT_EQ(boss->getObjSeqLabel(0), hashName("demo_appear"));
        ASSERT_EQ(boss->stateFlags.size(), 1u);
        // The body box: a column the height of its rise, passing the stairs' solid boxes.
        EXPECT_EQ(boss->movement().body.height, 193.0f);
        EXPECT_EQ(boss->movement().body.probeRows, 32u);
        EXPECT_EQ(boss->movement().body.skipMask, 0x00020000u);

        struct Case {
            int32_t id;
            float normal, hardValue;
        };
        // Out-of-range ids read the stay.
        const Case cases[] = {{0, 60, 60},     {1, 0.1f, 0.1f}, {4, 5, 6},   {5, 180, 210}, {9, 0.15f, 0.25f},
                              {11, 120, 210},  {16, 240, 300},  {17, 90, 90}, {18, 60, 60},  {-1, 60, 60}};
        for (const Case& c : cases) EXPECT_FLOAT_EQ(boss->getParam(c.id), hard != 0 ? c.hardValue : c.normal) << c.id;
    }
}

TEST(cBs06, AppearanceRisesCracksAndStartsTheBattle) {
    Bs06World w;
    cBs06::SPtr boss = w.spawn();
    w.h.step(20);
    EXPECT_EQ(boss->getPosition().y, 2015.0f) << "waits for the event";

    w.state() = cBsWork::kStateAppear;
    // The rise ends when this state is reached, so the position and the cue count below cover the
    // rise alone.
    EXPECT_GT(w.stepUntilState(2, 1000), 0);
    EXPECT_FLOAT_EQ(boss->getPosition().y, 2208.0f);
    EXPECT_FLOAT_EQ(boss->getPosition().x, 8426.0f) << "the shake ends where it began";
    EXPECT_EQ(w.soundCount(kRiseCue), 9u) << "180 frames, a set every 20";
    // Risen is not yet open to blows: the hit flag stays off until the battle state is set further
    // down.
    EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0u);
    EXPECT_GT(w.stepUntilState(cBsWork::kStateAppeared, 500), 0);
    // The missile set must not exist yet; it is made on the first frame of battle.
    EXPECT_EQ(boss->missileCtrl.get(), nullptr);

    w.state() = cBsWork::kStateBattle;
    w.h.step();
    EXPECT_NE(boss->hits().flags & cHitWork::kHitActive, 0u);
    ASSERT_NE(boss->missileCtrl.get(), nullptr);
    ASSERT_NE(boss->reliefCtrl.get(), nullptr);
    EXPECT_NE(boss->reliefCtrl->stateFlags & 0x01u, 0u) << "a relief wave asked for";
    EXPECT_FLOAT_EQ(boss->reliefCtrl->getPosition().y, 2208.0f + 120.0f);
}

TEST(cBs06, SelectionAlternatesAndTheLaserTakesACompleteSet) {
    Bs06World w;
    cBs06::SPtr boss = w.spawn();
    ASSERT_GT(w.toBattle(), 0);
    EXPECT_EQ(actionTrace(w, *boss, 4, 3000), (std::vector<std::string>{"move", "saucer", "move", "saucer"}));

    // A complete set: the laser, which leaves the alternation where it was.
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "stay", 2000), 0);
    // Read while the boss stays, between two choices. After move, saucer, move, saucer it stands
    // at 1, so the move that follows the laser brings it to (1 + 1) % 2 = 0. A laser that also
    // counted would turn that move into a saucer.
    const int32_t counter = boss->actionCounter;
    boss->missileCtrl->stateFlags |= Bs06::cEmBs06MissileAllCtrl::kAllUp;
    EXPECT_EQ(actionTrace(w, *boss, 2, 3000), (std::vector<std::string>{"laser", "move"}));
    EXPECT_EQ(boss->actionCounter, (counter + 1) % 2);
    EXPECT_EQ(boss->missileCtrl->stateFlags & Bs06::cEmBs06MissileAllCtrl::kAllUp, 0u) << "the laser clears the ready bit";

    // Without the missile set every choice is the laser.
    boss->missileCtrl->stateFlags |= Bs06::cEmBs06MissileAllCtrl::kKill;
    for (int i = 0; i < 200 && boss->missileCtrl.get() != nullptr; ++i) w.h.step();
    ASSERT_EQ(boss->missileCtrl.get(), nullptr) << "the set ends once its missiles have gone";
    // Lets the action in progress finish, since the trace would otherwise open with it.
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "stay", 2000), 0);
    EXPECT_EQ(actionTrace(w, *boss, 3, 5000), (std::vector<std::string>{"laser", "laser", "laser"}));
}

TEST(cBs06, MoveTargetsByLane) {
    // The end lanes have one fixed answer each, four lanes inward. The lanes between them draw at
    // random and go at most three lanes.
    EXPECT_EQ(cBs06::pickMoveTarget(0).lane, 4);
    EXPECT_EQ(cBs06::pickMoveTarget(0).direction, 1);
    EXPECT_EQ(cBs06::pickMoveTarget(6).lane, 2);
    EXPECT_EQ(cBs06::pickMoveTarget(6).direction, -1);
    for (int32_t lane = 1; lane <= 5; ++lane) {
        std::set<int32_t> seen;
        for (int i = 0; i < 200; ++i) {
            const cBs06::MoveTarget t = cBs06::pickMoveTarget(lane);
            ASSERT_NE(t.lane, lane);
            ASSERT_GE(t.lane, 0);
            ASSERT_LE(t.lane, 6);
            ASSERT_LE(std::abs(t.lane - lane), 3);
            // The product is negative only when the direction points away from the target: lane 3
            // to lane 1 with direction -1 gives -2 * -1 = 2.
            ASSERT_EQ((t.lane - lane) * t.direction >= 0, true);
            seen.insert(t.lane);
        }
        // The bounds alone would pass a function that gave the same lane each time, so 200 draws
        // must also show some variety.
        EXPECT_GE(seen.size(), 3u) << lane;
    }
}

TEST(cBs06, MovesArriveOnTheLaneGridWhateverTheFrameStep) {
    for (float scale : {1.0f, 0.7f, 1.9f}) {
        const float* saved = QorWorkBase::frameStepScale;
        // The engine reads the step through this shared pointer. The inner block below destroys
        // the world while scale is still in place, and the old pointer is put back afterwards, so
        // that later tests do not read a loop variable that is gone.
        QorWorkBase::frameStepScale = &scale;
        {
            Bs06World w;
            cBs06::SPtr boss = w.spawn();
            ASSERT_GT(w.toBattle(), 0);
            int moves = 0;
            bool moving = false;
            size_t smokeAtStart = 0;
            for (int i = 0; i < 8000 && moves < 4; ++i) {
                w.h.step();
                const bool now = boss->motion.hasTrack(QorObjMotion::kPositionX);
                // Counted only on the frame the first move begins, before smoke from later moves
                // can add to it.
                if (now && !moving && moves == 0) smokeAtStart = w.inLayer<Bs06::cBs06EffOneShot>(16).size();
                if (moving && !now) {
                    ++moves;
                    // An exact comparison on the frame the track disappears: a move must end on
                    // the lane itself, not a fraction of a step off it. Lane 4, for example, is
                    // 8426 + 48 = 8474.
                    EXPECT_EQ(boss->getPosition().x, 8426.0f + 48.0f * static_cast<float>(boss->lane - 3)) << scale;
                }
                moving = now;
            }
            EXPECT_EQ(moves, 4) << scale;
            EXPECT_EQ(smokeAtStart, 5u) << "five puffs of sand smoke";
        }
        QorWorkBase::frameStepScale = saved;
    }
}

TEST(cBs06, LaserSweepByRoomWidth) {
    struct Case {
        // Wall positions as the probes report them, with -1 for no wall found. Side 0 sweeps from
        // the left and side 1 from the right.
        float left, right;
        uint32_t side;
        float start, direction;
        int32_t count;
    };
    // Blasts stand 32 apart, so a room 416 wide takes 13. Half of what is left over moves the
    // start outward, which centres the row: with the left wall missed, 8213 to 8632 is 419 wide, 3
    // remain, and the start is 8213 - 1.5 = 8211.5.
    const Case cases[] = {
        {8216, 8632, 0, 8216, 1, 13},
        {8216, 8632, 1, 8632, -1, 13},
        {8216, 8646, 0, 8209, 1, 13},  // 430 wide: the remainder of 14 moves the start by 7
        {8216, 8646, 1, 8653, -1, 13},
        // A wall the probes miss is the screen edge on its side.
        {-1, 8632, 0, 8211.5f, 1, 13},
        {8216, -1, 1, 8642.5f, -1, 13},
        {-1, -1, 0, 8208, 1, 13},
        {8400, 8420, 0, 8390, 1, 0},  // narrower than one blast
    };
    for (const Case& c : cases) {
        const cBs06::Sweep s = cBs06::laserSweep(c.left, c.right, c.side, 8213.0f, 8639.0f);
        EXPECT_FLOAT_EQ(s.startX, c.start) << c.left << " " << c.right;
        EXPECT_EQ(s.direction, c.direction);
        EXPECT_EQ(s.count, c.count) << c.left << " " << c.right;
    }
}

TEST(cBs06, LaserBombsAcrossTheRoomAndKnocksTheMissiles) {
    Bs06World w;
    cBs06::SPtr boss = w.spawn();
    ASSERT_GT(w.toBattle(), 0);
    boss->missileCtrl->stateFlags |= Bs06::cEmBs06MissileAllCtrl::kAllUp;
    w.h.step();
    ASSERT_NE(boss->reliefCtrl->reliefs[1].get(), nullptr);
    // Removed so that finding one here again at the end proves the laser asked for a new relief.
    boss->reliefCtrl->reliefs[1]->requestEnd();
    setNextGameDraw(0);
    std::set<Bs06::cEshBs06Bomb*> bombs;
    for (int i = 0; i < 600 && boss->laserBlastXs.size() < 13; ++i) {
        w.h.step();
        for (auto* b : w.inLayer<Bs06::cEshBs06Bomb>(14)) bombs.insert(b);
    }
    // Gives the sweep time to finish and the missiles time to react. The count must still be 13
    // afterwards, so a sweep that ran on would be caught.
    w.h.step(80);
    // No walls in this room: the sweep runs between the screen edges.
    ASSERT_EQ(boss->laserBlastXs.size(), 13u);
    const std::vector<float>& xs = boss->laserBlastXs;
    // The absolute difference accepts a sweep from either side.
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_FLOAT_EQ(std::fabs(xs[i] - xs[i - 1]), 32.0f);
    // The blasts run along the boss's own floor and knock every missile of the set.
    for (int32_t n = 0; n < Bs06::cEmBs06MissileAllCtrl::kMissiles; ++n) {
        if (const Bs06::cEmBs06MissileCtrl* m = boss->missileCtrl->missile(n)) {
            EXPECT_EQ(m->missileState, Bs06::cEmBs06MissileCtrl::kJump) << n;
        }
    }
    EXPECT_EQ(boss->missileCtrl->stateFlags & Bs06::cEmBs06MissileAllCtrl::kAllUp, 0u);
    EXPECT_NE(boss->reliefCtrl->reliefs[1].get(), nullptr) << "reliefs asked for after the sweep";
}

TEST(cBs06, FreezeResumesThePoseAtItsTime) {
    Bs06World w;
    cBs06::SPtr boss = w.spawn();
    boss->playObjSeq(hashName("stay"), 0);
    w.h.step(4);
    const float time = boss->getObjSeqPlayer(0)->time;
    // Has to come before the frozen pose is played, because the pose and time to return to are
    // those showing at this call.
    boss->onFreezeStart();
    boss->playObjSeq(hashName("frozen0"), 0);
    w.h.step(3);
    boss->onFreezeEnd();
    EXPECT_EQ(boss->getObjSeqLabel(0), hashName("stay"));
    EXPECT_FLOAT_EQ(boss->getObjSeqPlayer(0)->time, time);
}

TEST(cBs06, AFreezingHitHoldsTheBossFor300FramesAndResumesItsStay) {
    Bs06World w;
    cBs06::SPtr boss = w.spawn();
    ASSERT_GT(w.toBattle(), 0);
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "stay", 2000), 0);
    w.h.step(5);
    boss->startFreeze(0, 0);
    w.h.step();
    EXPECT_EQ(boss->getObjSeqLabel(0), hashName("frozen0"));
    const int resumed = w.stepUntilLabel(*boss, 0, "stay", 400);
    // The band of ten either way allows for the frame already stepped before the count and for the
    // frames at the change of pose.
    EXPECT_GE(resumed, 290);
    EXPECT_LE(resumed, 310);
}

TEST(cBs06, DeathRunsOnceThroughTenSpiderWaves) {
    Bs06World w;
    cBs06::SPtr boss = w.spawn();
    ASSERT_GT(w.toBattle(), 0);
    // The boss must be moving when it dies, or the check that its position track is gone would
    // prove nothing.
    w.h.step(40);  // into the first move
    boss->getHitParams()->life = 0.0f;
    boss->onDead();
    // The second call must change nothing; a death that started again would upset the counts of
    // spiders and sounds below.
    boss->onDead();
    w.h.step();
    EXPECT_EQ(w.state(), cBsWork::kStateBattleOver);
    EXPECT_EQ(boss->stateFlags[0] & (cBs06::kFlagDead | cBs06::kFlagDeathHandled),
              cBs06::kFlagDead | cBs06::kFlagDeathHandled);
    EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0u);
    EXPECT_FALSE(boss->motion.hasTrack(QorObjMotion::kPositionX)) << "a move stops where it is";
    // The missiles that have not risen go at once.
    w.h.step(6);
    EXPECT_EQ(boss->missileCtrl.get(), nullptr);
    EXPECT_EQ(boss->reliefCtrl.get(), nullptr);

    // Weak links, so that a spider made where a gone one stood counts as new.
    std::vector<QorTWeakPointer<Bs06::cEshBs06Spider>> spiders;
    // A link whose spider has gone yields null and matches nothing, which is what lets a reused
    // address count as new.
    const auto seen = [&spiders](Bs06::cEshBs06Spider* s) {
        for (const auto& k : spiders)
            if (k.get() == s) return true;
        return false;
    };
    const uint32_t loopCue = 0x75ec2215u;
    int shattered = -1;
    size_t loopsAtShatter = 0;
    std::vector<float> spreadsSeen;
    for (int i = 0; i < 3000 && w.state() != cBsWork::kStateDead; ++i) {
        w.h.step();
        for (auto* s : w.inLayer<Bs06::cEshBs06Spider>(14))
            if (!seen(s)) {
                spiders.emplace_back(s);
                spreadsSeen.push_back(s->spread);
            }
        if (w.state() == 15 && shattered < 0) {
            shattered = i;
            // Taken on the first frame of state 15, the last one before the boss is dead; the
            // total at the end is held against it.
            loopsAtShatter = w.soundCount(loopCue);
        }
    }
    // Ten waves of seven spiders.
    EXPECT_EQ(spiders.size(), 70u);
    ASSERT_GE(spreadsSeen.size(), 7u);
    // One wave runs from 88 down to -88 in six steps of 176 / 6, about 29.33. The last digits
    // carry the rounding of repeated float subtraction, hence the tolerance.
    const float spreads[] = {88.0f, 58.666664f, 29.33333f, 0.0f, -29.333338f, -58.66667f, -88.00001f};
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(spreadsSeen[k], spreads[k], 1e-4f) << k;
    EXPECT_EQ(w.soundCount(loopCue), loopsAtShatter) << "the spider sound ends with the last wave";
    EXPECT_GT(shattered, 0);
    EXPECT_EQ(w.state(), cBsWork::kStateDead);
    // Waves 10 frames apart: 90 frames of spiders, a sound every 22.
    EXPECT_GE(w.soundCount(loopCue), 4u);
    EXPECT_LE(w.soundCount(loopCue), 6u);
    w.h.step(5);
    EXPECT_TRUE(boss->endRequested != 0 || boss->hasEnded());
}

}  // namespace

// Boss 01's fighting attacks: the breath with its charge, sweep and restart after a freeze, the
// flame and its ground fires, call thunder on the living players, and the killer tail arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01.h"
#include "game/boss/bs01/cBs01EshBreath.h"
#include "game/boss/bs01/cBs01EshFire.h"
#include "game/boss/bs01/cBs01EshLaserCtrl.h"
#include "game/boss/bs01/cBs01EshThunder.h"
#include "game/boss/bs01/cBs01Parts.h"
#include "game/boss/common/BossShared.h"
#include "tests/game/boss/Bs01World.h"

namespace {

using Bs01::cBs01;
using namespace Bs01Esh;

// The pointers are raw and keep no shell alive, so a list is good for the frame it was taken in;
// the tests collect a new one after stepping when they need the current shells.
template <class T>
std::vector<T*> shellsOf(cGameHarness& h) {
    std::vector<T*> out;
    for (QorTaskNode* task : h.tasksOf(kShellLayer))
        if (T* shell = dynamic_cast<T*>(task)) out.push_back(shell);
    return out;
}

int soundsOfBs01(cGameHarness& h, uint32_t cue) {
    int n = 0;
    for (const auto& s : h.links.sounds) n += s.cue == cue;
    return n;
}

// Calls that were not additions are skipped, so the list holds the length of each vibration
// started under this name, in order. Its size is the number of starts.
std::vector<float> vibrationFrames(cGameHarness& h, const char* name) {
    std::vector<float> out;
    const int32_t id = static_cast<int32_t>(hashName(name));
    for (const auto& call : h.links.vibrationCalls)
        if (call.added && call.id == id) out.push_back(call.request.frames);
    return out;
}

// Puts the boss straight into a fight without playing the appearance. Difficulty and floor are in
// place before the spawn, and the head is then set to -106, 120, the rest that the appearance ends
// with.
class AttackWorld : public Bs01World {
public:
    explicit AttackWorld(uint32_t hard = 0) {
        h.links.slot.bossDifficulty = hard;
        loadFloor();
        boss = spawn();
        boss->movement().directionFlags = 1;
        h.step();
        boss->setHeadOffset(QorVec3(-106.0f, 120.0f, 0.0f));
    }
    // The body of the destructor runs before the members are destroyed, so the layers are emptied
    // while boss still holds its object.
    ~AttackWorld() { h.clearLayers(); }
    template <auto Method>
    void start(int32_t action) {
        // Set before the switch, so that the coroutine finds its action number from its first
        // frame on.
        boss->currentAction = action;
        boss->switchAction<Method>(boss.get());
    }
    float headY() { return boss->head->offset.y; }
    cBs01::SPtr boss;
};

TEST(cBs01Breath, TheLowerBreathSinksTheHeadOnlyFromRestAndChargesInFourStages) {
    struct Case {
        float headY;
        float sunkY;
        float startTime;
    };
    // From rest the head has 92 to sink and the charge animation starts at 0. A head already at
    // 28, as the tail arrow leaves it, stays there and the animation starts at 12.
    for (const Case& c : {Case{120.0f, 28.0f, 0.0f}, Case{28.0f, 28.0f, 12.0f}}) {
        AttackWorld w;
        w.boss->setHeadOffset(QorVec3(-106.0f, c.headY, 0.0f));
        w.start<&cBs01::coActDragonBreath>(cBs01::kActionLowerBreath);
        w.h.step();
        EXPECT_EQ(w.boss->getObjSeqLabel(0), Bs01Label::kBreathdownChargeBody.word);
        EXPECT_NEAR(BossShared::partTime(*w.boss, 0), c.startTime, 1.01f) << c.headY;
        // With the first step this makes 44 frames, after which a head coming from rest is still
        // on its way down. The single step below is the 45th, in which it arrives.
        w.h.step(43);
        if (c.headY != c.sunkY) {
            EXPECT_GT(w.headY(), c.sunkY);
        }
        w.h.step();
        EXPECT_FLOAT_EQ(w.headY(), c.sunkY) << c.headY;
        // Charge 160: the four head stages follow every 40 frames, then the fire.
        std::vector<int> at;
        const char* stages[] = {"breath_charge_head1", "breath_charge_head2", "breath_charge_head3",
                                "breath_charge_head4"};
        // Counts on across the stages, so at holds times on one scale. Four head stages and the
        // fire make five marks, and the four gaps of 40 between them are the charge of 160.
        int frame = 0;
        for (const char* stage : stages) {
            const int n = w.stepUntilLabel(*w.boss->head.get(), 0, stage, 200);
            ASSERT_GT(n, 0) << stage;
            frame += n;
            at.push_back(frame);
        }
        frame += w.stepUntilLabel(*w.boss, 0, "breathdown_body", 200);
        at.push_back(frame);
        for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 40) << i;
        EXPECT_EQ(w.boss->flameFlag, 1u);
        EXPECT_EQ(w.boss->groundFireFlag, 1u);
    }
}

TEST(cBs01Breath, AFreezeInTheSweepRechargesAndSweepsOnlyTheRest) {
    AttackWorld w;
    // The watch on the head runs in a group of its own beside the breath. The test depends on
    // frozenPause going up and down with the freeze, so the watch is started before the attack.
    w.boss->startCo<&cBs01::coChkHeadState>(w.boss.get(), cBs01::kGroupWatch);
    w.start<&cBs01::coActDragonBreath>(cBs01::kActionLowerBreath);
    ASSERT_GT(w.stepUntilLabel(*w.boss, 0, "breathdown_body", 400), 0);
    const QorVec3 fireStart = w.boss->breathStartHeadPos;
    w.h.step(30);
    EXPECT_NEAR(w.boss->headMoveElapsed, 30.0f, 1.01f);
    w.boss->head->startFreeze(0, 0);
    w.h.step(2);
    ASSERT_EQ(w.boss->frozenPause, 1u);
    EXPECT_EQ(w.boss->flameFlag, 0u);
    // Read once the pause is in force, as the mark from which the sweep has to go on later.
    const float elapsed = w.boss->headMoveElapsed;
    int thawed = 0;
    // The limit ends the wait if the head never thaws, and the assertion after it tells the two
    // endings apart.
    for (; thawed < 600 && w.boss->frozenPause != 0; ++thawed) w.h.step();
    ASSERT_EQ(w.boss->frozenPause, 0u);
    // 12 frames, then four quarters of the 30-frame recharge: each wait of 7.5 ends in its 8th
    // frame at a frame step of 1, so 12 + 4 x 8.
    const int charge = w.stepUntilLabel(*w.boss, 0, "breathdown_charge_body", 100);
    EXPECT_NEAR(charge, 12, 1);
    EXPECT_EQ(charge + w.stepUntilLabel(*w.boss, 0, "breathdown_body", 100), 44);
    EXPECT_EQ(w.boss->flameFlag, 1u);
    // The sweep goes on from where the freeze stopped it (its first frame may already have run).
    EXPECT_NEAR(w.boss->headMoveElapsed, elapsed, 1.01f);
    // The rest of the sweep ends 35 right of where the fire started.
    int sweep = 0;
    // A whole sweep takes 100 frames. With about 30 of them done before the freeze, about 70 are
    // left, and breathRestart falls to 0 when they are over.
    for (; sweep < 200 && w.boss->breathRestart != 0; ++sweep) w.h.step();
    EXPECT_NEAR(sweep, 100.0f - elapsed, 1.5f);
    EXPECT_FLOAT_EQ(w.boss->head->offset.x, fireStart.x + 35.0f);
    // The vibration lasts the whole breath both times.
    EXPECT_EQ(vibrationFrames(w.h, "Bs01ブレス"), (std::vector<float>{100.0f, 100.0f}));
}

// Both difficulties run through the same steps with groundFireFlag raised, so the difficulty alone
// decides whether fires are left.
TEST(cBs01Flame, FollowsTheShotPointSoundsEveryElevenFramesAndLeavesFiresOnlyOnHard) {
    for (uint32_t hard : {0u, 1u}) {
        AttackWorld w(hard);
        w.boss->setHeadOffset(QorVec3(-106.0f, -60.0f, 0.0f));
        w.boss->flameFlag = 1;
        w.boss->groundFireFlag = 1;
        w.boss->spawnBreath();
        // Emptied after the spawn, so that the count starts with the first stepped frame.
        w.h.links.sounds.clear();
        // 23 is 2 x 11 + 1, the shortest run that can hold three sounds eleven frames apart: in
        // frames 1, 12 and 23.
        w.h.step(23);
        auto breaths = shellsOf<cBs01EshBreath>(w.h);
        ASSERT_EQ(breaths.size(), 1u);
        QorVec3 shot;
        w.boss->getShotPos(&shot);
        EXPECT_EQ(breaths[0]->getPosition().x, shot.x);
        EXPECT_EQ(soundsOfBs01(w.h, 0x677a6cc1u), 3);
        // The fires are counted after the flame has been told to end. groundFireFlag stays up
        // meanwhile, as lowering it would put them out.
        w.boss->flameFlag = 0;
        w.h.step(2);
        const size_t fires = shellsOf<cBs01EshFire>(w.h).size();
        if (hard == 0) {
            EXPECT_EQ(fires, 0u);
        } else {
            EXPECT_GT(fires, 0u);
        }
    }
}

TEST(cBs01Flame, FiresLieOnNearFloorsLeftToTheScreenEdgeOncePerCellAndGoOut) {
    struct Case {
        float breathY;
        size_t fires;
    };
    // The camera stands at x 11445: the walk covers 11445 down to 11229, 14 columns.
    for (const Case& c : {Case{2470.0f, 14}, Case{2500.0f, 0}}) {
        // Difficulty 1 is needed here, since on 0 the flame leaves no fires. The two cases differ
        // just in the height of the breath: from 2500 the floor is too far below.
        AttackWorld w(1);
        w.boss->groundFireFlag = 1;
        cBs01EshBreath::SPtr breath(new cBs01EshBreath(w.boss.get(), QorVec3(11445.0f, c.breathY, 0.0f), true, true));
        w.h.addToLayer(breath.get(), kShellLayer);
        // Called twice on purpose: the second call finds the cells taken and adds nothing, so both
        // the layer and groundFires stay at 14. Steps of 16 from 11445 reach 11237 with the 14th
        // point, and the next, 11221, lies beyond the edge at 11229.
        breath->spawnFires();
        breath->spawnFires();
        auto fires = shellsOf<cBs01EshFire>(w.h);
        ASSERT_EQ(fires.size(), c.fires) << c.breathY;
        EXPECT_EQ(w.boss->groundFires.size(), c.fires);
        std::set<float> xs;
        for (cBs01EshFire* f : fires) {
            xs.insert(f->getPosition().x);
            EXPECT_EQ(f->getPosition().y, Bs01World::kFloorTop);
            // 11445 lies in the column from 11440 to 11456, whose middle is 11448, so a fire may
            // stand 3 to the right of the breath.
            EXPECT_LE(f->getPosition().x, 11448.0f);
            EXPECT_GE(f->getPosition().x, 11445.0f - 216.0f);
        }
        EXPECT_EQ(xs.size(), c.fires);
        // Without fires there is no fires[0] to hit. The world's destructor clears up for this
        // case too.
        if (c.fires == 0) continue;
        w.h.step(2);
        // A hit puts one out; the body's next charge puts out the rest.
        AttackInfo hit;
        // The hit is reported to the fire directly, with no target in the scene. The 45 frames
        // that follow give it time to go out and leave the layer, while the other 13 burn on.
        fires[0]->onHitTarget(hit);
        w.h.step(45);
        EXPECT_EQ(shellsOf<cBs01EshFire>(w.h).size(), c.fires - 1);
        w.boss->groundFireFlag = 0;
        w.h.step(45);
        EXPECT_EQ(shellsOf<cBs01EshFire>(w.h).size(), 0u);
    }
}

TEST(cBs01Thunder, BoltsFallOnTheLivingPlayersInOrderOfLife) {
    struct Case {
        bool alive[2];
        bool registered[2];
        size_t bolts;
    };
    // A player must be both registered and alive to draw his three bolts. In the last case player
    // 0 is registered but dead and player 1 alive but not registered, so none falls.
    const Case cases[] = {{{true, true}, {true, true}, 6}, {{true, true}, {true, false}, 3}, {{false, true}, {true, false}, 0}};
    for (const Case& c : cases) {
        AttackWorld w(1);
        for (uint32_t p = 0; p < 2; ++p) {
            w.h.links.player[p].registered = c.registered[p];
            w.h.links.player[p].alive = c.alive[p];
            w.h.links.player[p].center = QorVec3(p == 0 ? 11300.0f : 11500.0f, 2470.0f, 0.0f);
        }
        w.h.links.players = 2;
        w.h.links.lifeOrder.count = 2;
        // Player 1 comes first in the order of life, so in each round the bolt at 11500 precedes
        // the one at 11300.
        w.h.links.lifeOrder.player[0] = 1;
        w.h.links.lifeOrder.player[1] = 0;
        w.start<&cBs01::coActCallThunder>(cBs01::kActionCallThunder);
        std::vector<const cBs01EshThunder*> seen;
        std::vector<float> xs;
        // The action is over when its number turns up in previousAction. In the case without bolts
        // this is also what shows that the attack still comes to its end.
        for (int frame = 0; frame < 600 && w.boss->previousAction != cBs01::kActionCallThunder; ++frame) {
            w.h.step();
            for (cBs01EshThunder* bolt : shellsOf<cBs01EshThunder>(w.h)) {
                // A bolt may stay in the layer for several frames. Its address marks it as already
                // counted, and its place is taken in the frame it is first seen.
                if (std::find(seen.begin(), seen.end(), bolt) != seen.end()) continue;
                seen.push_back(bolt);
                xs.push_back(bolt->getPosition().x);
                EXPECT_EQ(bolt->getPosition().y, Bs01World::kFloorTop);
            }
        }
        EXPECT_EQ(w.boss->previousAction, cBs01::kActionCallThunder);
        EXPECT_EQ(seen.size(), c.bolts);
        if (c.bolts == 6) {
            EXPECT_EQ(xs, (std::vector<float>{11500, 11300, 11500, 11300, 11500, 11300}));
        }
        for (float frames : vibrationFrames(w.h, "Bs01Eshコールサンダー")) EXPECT_EQ(frames, 20.0f);
        // The loop above would pass on an empty list, so the number of vibrations is checked as
        // well: one for each bolt.
        EXPECT_EQ(vibrationFrames(w.h, "Bs01Eshコールサンダー").size(), c.bolts);
    }
}

TEST(cBs01Thunder, ABoltWithoutFloorStandsAtTheUpperScreenEdge) {
    AttackWorld w;
    // Above the floor it lands on its top; beyond the map's right end there is none.
    EXPECT_EQ(w.boss->findStrikeY(QorVec3(11400.0f, 2660.0f, 0.0f)).y, Bs01World::kFloorTop);
    // With no floor found, the height handed in comes back unchanged.
    EXPECT_EQ(w.boss->findStrikeY(QorVec3(13000.0f, 2660.0f, 0.0f)).y, 2660.0f);
}

TEST(cBs01TailArrow, OneArrowOnNormalThreeOnHardWithTheirRecoilAndTheHeadLeftLow) {
    struct Case {
        uint32_t hard;
        int arrows;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 3}}) {
        AttackWorld w(c.hard);
        w.h.links.player[0].registered = true;
        w.h.links.player[0].center = QorVec3(11300.0f, 2470.0f, 0.0f);
        w.h.links.lifeOrder.count = 1;
        w.h.links.sounds.clear();
        w.start<&cBs01::coActKillerTailArrow>(cBs01::kActionKillerTail);
        // The head's place as each arrow's control appears (its first sound).
        std::vector<float> atArrow;
        // Far below the offsets the head takes here, so the first frame replaces it.
        float furthest = -1000.0f;
        for (int frame = 0; frame < 2000 && w.boss->previousAction != cBs01::kActionKillerTail; ++frame) {
            // Comparing the count before and after the step finds the frame in which an arrow's
            // control appears, and the head's offset is read in that same frame, before more
            // recoil is added.
            const int before = soundsOfBs01(w.h, 0x44f5998au);
            w.h.step();
            if (soundsOfBs01(w.h, 0x44f5998au) != before) atArrow.push_back(w.boss->head->offset.x);
            furthest = std::max(furthest, w.boss->head->offset.x);
        }
        ASSERT_EQ(static_cast<int>(atArrow.size()), c.arrows);
        // The recoil of 20 is shared among the arrows, so on hard the head has moved 20 / 3
        // further at each new one. With a single arrow there is no pair to compare and the loop
        // does nothing.
        for (size_t i = 1; i < atArrow.size(); ++i) EXPECT_NEAR(atArrow[i] - atArrow[i - 1], 20.0f / 3.0f, 1e-3f);
        // The recoil comes to 20 in all, and the head goes back by 20 afterwards, staying 92 low.
        EXPECT_NEAR(furthest, -86.0f, 1e-3f) << c.hard;
        EXPECT_NEAR(w.boss->head->offset.x, -106.0f, 1e-3f);
        EXPECT_FLOAT_EQ(w.headY(), 28.0f);
        // The lower breath comes next, and it finds the head already at 28: the case in which it
        // skips the sinking.
        EXPECT_EQ(w.boss->currentAction, cBs01::kActionLowerBreath);
    }
}

TEST(cBs01TailArrow, ARestartFiresTheRestWithItsShareOfTheRecoil) {
    AttackWorld w;
    w.boss->currentAction = cBs01::kActionKillerTail;
    // These fields stand for an arrow frozen 30 frames into its 125, with no arrow completed yet.
    // The restart has to work out from them that 95 frames remain.
    w.boss->attackTime = 125.0f;
    w.boss->headMoveElapsed = 30.0f;
    w.boss->arrowsFired = 0;
    const float startX = w.boss->head->offset.x;
    w.boss->switchAction<&cBs01::coArrowReStart>(w.boss.get());
    cBs01EshLaserCtrl* ctrl = nullptr;
    // The search stops in the frame the control appears, because its standbyTime runs down with
    // each further frame and would no longer match the value expected below.
    for (int i = 0; i < 200 && ctrl == nullptr; ++i) {
        w.h.step();
        auto ctrls = shellsOf<cBs01EshLaserCtrl>(w.h);
        if (!ctrls.empty()) ctrl = ctrls[0];
    }
    ASSERT_NE(ctrl, nullptr);
    EXPECT_FLOAT_EQ(ctrl->fireTime, 95.0f);
    // The warning after a freeze, less the control's first frame.
    EXPECT_FLOAT_EQ(ctrl->standbyTime, 34.0f);
    float furthest = startX;
    // The recoil ends where the closing animation begins, so watching further is not needed. The
    // head gets 95 / 125 of 20, which is 15.2, and so comes from -106 to -90.8.
    for (int i = 0; i < 300 && w.boss->getObjSeqLabel(0) != Bs01Label::kKillertailEndBody.word; ++i) {
        w.h.step();
        furthest = std::max(furthest, w.boss->head->offset.x);
    }
    EXPECT_NEAR(furthest - startX, 95.0f / 125.0f * 20.0f, 1e-3f);
}

TEST(cBs01TailArrow, TheBeamLinesUpTowardsThePlayerWithinTheCameraBoxAndSoundsEveryTwelve) {
    AttackWorld w;
    w.h.links.player[0].registered = true;
    // At the height of the tail, so the line is level and the segments differ in x alone. At 300
    // the player stands outside the camera box, so the box ends the row before it reaches him.
    w.h.links.player[0].center = QorVec3(11445.0f + 300.0f, 2540.0f, 0.0f);
    w.h.links.lifeOrder.count = 1;
    // Raised before the control is made, since the control lasts only as long as the body holds
    // this flag up.
    w.boss->arrowFlag = 1;
    cBs01EshLaserCtrl::SPtr ctrl(new cBs01EshLaserCtrl(w.boss.get(), QorVec3(11445.0f, 2540.0f, 0.0f), 5.0f, 25.0f, false));
    w.h.addToLayer(ctrl.get(), kShellLayer);
    w.h.links.sounds.clear();
    w.h.step();
    auto segments = shellsOf<cBs01EshLaser>(w.h);
    // Every 16 to the right while within 248 of the camera: 15 segments.
    ASSERT_EQ(segments.size(), 15u);
    for (size_t i = 0; i < segments.size(); ++i) {
        // The first segment lies one step of 16 away from the tail, hence i + 1. The 15th is at
        // 240, and a 16th at 256 would pass the limit of 248.
        EXPECT_FLOAT_EQ(segments[i]->getPosition().x, 11445.0f + 16.0f * static_cast<float>(i + 1));
        EXPECT_FLOAT_EQ(segments[i]->getPosition().y, 2540.0f);
    }
    // With the step above, 31 frames have passed since the list was emptied. Three sounds twelve
    // apart span 24 frames, while a fourth would need a span of 36.
    w.h.step(30);
    EXPECT_EQ(soundsOfBs01(w.h, 0x5f2eb61fu), 3);
    // The body lowers its arrow: the control and its segments end.
    w.boss->arrowFlag = 0;
    w.h.step(50);
    EXPECT_TRUE(shellsOf<cBs01EshLaser>(w.h).empty());
    EXPECT_TRUE(shellsOf<cBs01EshLaserCtrl>(w.h).empty());
}

TEST(cBs01TailArrow, TheBeamEndsAtTheGroundItMeets) {
    AttackWorld w;
    // The player stands on the floor below and to the right of the tail: the line to his centre runs
    // on into the floor.
    w.h.links.player[0].registered = true;
    w.h.links.player[0].center = QorVec3(11445.0f + 96.0f, Bs01World::kFloorTop + 24.0f, 0.0f);
    w.h.links.lifeOrder.count = 1;
    w.boss->arrowFlag = 1;
    // The tail is 120 above the floor and the player's centre 96 lower and 96 to the right, so the
    // line falls at 45 degrees. It meets the floor 120 to the right, past the player and well
    // inside the camera box, so the ground is what ends the row.
    const QorVec3 tail(11445.0f, Bs01World::kFloorTop + 120.0f, 0.0f);
    cBs01EshLaserCtrl::SPtr ctrl(new cBs01EshLaserCtrl(w.boss.get(), tail, 5.0f, 25.0f, false));
    w.h.addToLayer(ctrl.get(), kShellLayer);
    w.h.step();
    auto segments = shellsOf<cBs01EshLaser>(w.h);
    // Checked first because the loop would pass without segments and back() must not be called on
    // an empty vector.
    ASSERT_FALSE(segments.empty());
    for (const cBs01EshLaser* segment : segments)
        EXPECT_GE(segment->getPosition().y, Bs01World::kFloorTop) << "no segment lies in the floor";
    // The row reaches down to the floor: its last segment lies within one step above it.
    EXPECT_LT(segments.back()->getPosition().y, Bs01World::kFloorTop + 16.0f);
    w.boss->arrowFlag = 0;
    w.h.step(50);
}

}  // namespace

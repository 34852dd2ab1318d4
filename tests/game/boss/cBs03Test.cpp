// Boss 03's body: its construction, the drive into the room, the action cycle with its rushes,
// and how hits on the soldier and the mouth count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/render/QorSSetEng.h"
#include "game/boss/bs03/Bs03Labels.h"
#include "game/boss/common/BossShared.h"
#include "tests/game/boss/Bs03World.h"

namespace {

using Bs03::cBs03;

constexpr uint32_t kArriveCue = 0xa04b6fb5u;

// Hard mode has one and a half times the life, 112 * 1.5 = 168, for the same score. The boxes are
// read straight after the spawn, before any frame has run.
TEST(cBs03Body, LifeScoreAndSwitchedOffBoxesFollowTheDifficulty) {
    for (uint32_t hard : {0u, 1u}) {
        Bs03World w(hard);
        cBs03::SPtr boss = w.spawn();
        const HitParam::cHitParams& params = *boss->getHitParams();
        EXPECT_EQ(boss->hardMode, int32_t(hard));
        EXPECT_FLOAT_EQ(params.life, hard != 0 ? 168.0f : 112.0f);
        EXPECT_EQ(params.lifeRecord->score, 3500u);
        EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0);
        EXPECT_EQ(boss->hits().flags & cHitWork::kHitFlash, 0);
        EXPECT_EQ(boss->subKind, 3u);
        EXPECT_FLOAT_EQ(boss->getParam(4), hard != 0 ? 120.0f : 180.0f);
    }
}

TEST(cBs03Body, TheDriveEndsShortOfTheArrivalLabelAndIsHeardOnlyOnScreen) {
    struct Case {
        float cameraX;
        int arriveSounds;
    };
    for (const Case& c : {Case{900.0f, 1}, Case{5000.0f, 0}}) {
        Bs03World w;
        w.loadRoom();
        cBs03::SPtr boss = w.spawn();
        w.h.setCamera(QorVec3(c.cameraX, 220.0f, 0.0f));
        w.state() = cBsWork::kStateAppear;
        // These frames bring the boss into the steady part of the drive, so that the ten measured
        // next cover 10 * 14 = 140 without any of the start.
        w.h.step(62);
        // 14 a frame from the start.
        const float x0 = boss->getPosition().x;
        w.h.step(10);
        EXPECT_NEAR(boss->getPosition().x - x0, 140.0f, 0.5f) << c.cameraX;
        ASSERT_GT(w.stepUntilState(2, 200), 0);
        EXPECT_FLOAT_EQ(boss->getPosition().x, Bs03World::kArriveX - 12.0f);
        // Both cases stop at the same x, so only the camera's place decides whether the cue is
        // heard.
        EXPECT_EQ(w.sounds(kArriveCue), c.arriveSounds) << c.cameraX;
        EXPECT_EQ(boss->loopSeBits & 1u, 0u) << "the rumble stops with the drive";
        // Arriving is not yet the end of the appearance: the boxes are still off in state 2.
        EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0);
    }
}

TEST(cBs03Body, WithoutTheArrivalLabelItArrivesWhereItStandsAndRushesFromThere) {
    Bs03World w;
    w.loadRoom(false);
    cBs03::SPtr boss = w.spawn();
    w.state() = cBsWork::kStateAppear;
    ASSERT_GT(w.stepUntilState(2, 200), 0);
    EXPECT_FLOAT_EQ(boss->getPosition().x, Bs03World::kStartX);
    boss->switchAction<&cBs03::coActRush>(boss.get());
    ASSERT_GT(w.stepUntilState(3, 2000), 0);
    // Without the label the drive covers no distance, so the rush is measured from the spawn point
    // and ends 240 to the right of it.
    EXPECT_FLOAT_EQ(boss->getPosition().x, Bs03World::kStartX + 240.0f);
}

TEST(cBs03Body, TheDamageBoxesComeOnWhenTheAppearanceEndsEvenWhenItIsStopped) {
    Bs03World w;
    w.loadRoom();
    cBs03::SPtr boss = w.spawn();
    w.state() = cBsWork::kStateAppear;
    w.h.step(5);
    EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0);
    boss->stopCoroutines(cWork::kGroupAction);
    // No frame runs between the stop and this check, so the boxes must come on as the coroutine is
    // taken down. If that hung on its last step, an appearance cut short would leave a boss that
    // cannot be hit.
    EXPECT_NE(boss->hits().flags & cHitWork::kHitActive, 0);
}

// The charge label of part 2 names the action that has begun.
char actionOf(uint32_t label) {
    if (label == hashName("mainweak_flame_charge")) return 'F';
    if (label == hashName("mainweak_shot_charge")) return 'C';
    if (label == hashName("mainweak_tackle_standby")) return 'R';
    // Labels that begin no action, such as mainweak_flame, give 0, which the caller's test skips.
    return 0;
}

// From no rushes, the second and fourth F are each followed by an R. From nine, the R after the
// second F is the tenth, so the fourth F goes straight on to C.
TEST(cBs03Body, TheCycleRushesAfterEverySecondFlamethrowerUntilTenRushes) {
    struct Case {
        uint8_t rushesDone;
        uint32_t hard;
        const char* order;
        float firstWarnLonger;
    };
    for (const Case& c : {Case{0, 0, "FCFRCFCFR", 30.0f}, Case{9, 1, "FCFRCFCFC", 90.0f}}) {
        Bs03World w(c.hard);
        w.loadRoom();
        cBs03::SPtr boss = w.spawn();
        boss->rushCount = c.rushesDone;
        ASSERT_TRUE(w.toBattle());
        std::string order;
        std::vector<int> flameStarts, flameWarnEnds;
        uint32_t last = 0;
        for (int frame = 0; frame < 20000 && order.size() < 9; ++frame) {
            w.h.step();
            // The test plays the event's part here: when the boss reports state 3, it is put back
            // into battle so that the cycle can go on.
            if (w.state() == 3) w.state() = cBsWork::kStateBattle;
            const uint32_t label = boss->getObjSeqLabel(2);
            // Only a change of label counts, so a charge held for many frames adds one letter.
            if (label != last) {
                if (char a = actionOf(label)) order += a;
                if (label == hashName("mainweak_flame_charge")) flameStarts.push_back(frame);
                if (label == hashName("mainweak_flame")) flameWarnEnds.push_back(frame);
                last = label;
            }
        }
        EXPECT_EQ(order, c.order) << int(c.rushesDone);
        ASSERT_GE(flameWarnEnds.size(), 2u);
        // A warning lasts from the charge label to the flame label. The two are compared with each
        // other, so the test fixes only how much longer the first is: 30 frames in one case, 90 in
        // the other.
        const int first = flameWarnEnds[0] - flameStarts[0];
        const int second = flameWarnEnds[1] - flameStarts[1];
        EXPECT_NEAR(float(first - second), c.firstWarnLonger, 1.0f);
    }
}

// Hits, by the soldier's state.
DamageInfo hit(uint32_t box, uint32_t attackKind = 0, uint8_t special = 0) {
    DamageInfo info;
    // One point a hit, so the life lost shows directly whether the hit counted.
    info.damage = 1.0f;
    info.boxSubId = box;
    info.attackKind = attackKind;
    info.attackFlag80 = special;
    return info;
}

TEST(cBs03Hits, WhatAHitDoesDependsOnTheSoldierAndTheMouth) {
    enum Setup { kIdle, kStandingAttack, kFalling, kLying, kMouthClosed, kMouthOpen, kParryAttribute };
    struct Case {
        Setup setup;
        uint32_t box;
        uint32_t attackKind;
        float lifeLost;
        uint32_t soldierFlagAfter;
    };
    // Box 0 is the soldier and box 2 the mouth. A soldier hit while idle goes down, while
    // attacking is only stunned, loses nothing while falling, and can be hurt again once lying.
    // Attack kind 4 costs life but leaves him standing.
    const Case cases[] = {
        {kIdle, 0, 0, 1.0f, cBs03::kSoldierDownFlag},
        {kStandingAttack, 0, 0, 1.0f, cBs03::kSoldierStunned},
        {kFalling, 0, 0, 0.0f, cBs03::kSoldierDownFlag},
        {kLying, 0, 0, 1.0f, cBs03::kSoldierDownFlag},
        {kMouthClosed, 2, 0, 0.0f, 0},
        {kMouthOpen, 2, 0, 1.0f, 0},
        {kParryAttribute, 0, 4, 1.0f, 0},
    };
    for (const Case& c : cases) {
        Bs03World w;
        w.loadRoom();
        cBs03::SPtr boss = w.spawn();
        w.h.step();
        boss->startCo<&cBs03::coActStaySoldier>(boss.get(), cBs03::kGroupSoldier);
        if (c.setup == kStandingAttack) boss->setFlag(cBs03::kSoldierStunnable);
        if (c.setup == kMouthOpen) boss->setFlag(cBs03::kMouthOpen);
        if (c.setup == kFalling || c.setup == kLying) {
            DamageInfo first = hit(0);
            boss->onDamage(first);
            // The first hit knocks the soldier down. Two frames later he is still falling; after
            // the whole animation and three frames more he lies.
            w.h.step(c.setup == kFalling ? 2 : Bs03World::kAnimFrames + 3);
        }
        // Read after the knockdown hit, so that only the second hit's loss is measured.
        const float before = boss->getHitParams()->life;
        DamageInfo info = hit(c.box, c.attackKind);
        boss->onDamage(info);
        w.h.step(2);
        EXPECT_FLOAT_EQ(before - boss->getHitParams()->life, c.lifeLost) << int(c.setup);
        // The mask leaves out the stunnable and mouth flags that the setup itself raised.
        EXPECT_EQ(boss->stateFlags & (cBs03::kSoldierDownFlag | cBs03::kSoldierStunned), c.soldierFlagAfter)
            << int(c.setup);
    }
}

TEST(cBs03Hits, DuringARushEveryBoxGuards) {
    Bs03World w;
    w.loadRoom();
    cBs03::SPtr boss = w.spawn();
    w.h.step();
    EXPECT_EQ(boss->getHitParams()->defenceTable, Bs03Record::kDefenceA);
    boss->switchAction<&cBs03::coActRush>(boss.get());
    w.h.step(2);
    // The tables are compared by address: the rush points the boss at another table and does not
    // edit the entries of the first.
    EXPECT_EQ(boss->getHitParams()->defenceTable, Bs03Record::kDefenceB);
    for (uint32_t d = 0; d < 3; ++d) EXPECT_EQ(boss->getHitParams()->defenceTable[d].flags, 0xcu);
    boss->stopCoroutines(cWork::kGroupAction);
    // The first table is back at once, with no frame run, so a rush that is stopped midway does
    // not leave the boss guarding.
    EXPECT_EQ(boss->getHitParams()->defenceTable, Bs03Record::kDefenceA);
}

}  // namespace

namespace {

QorWorkBase::SPtr makeMarker(const QorVec3& position, uint32_t, uint8_t, int32_t, int32_t, int32_t, uint32_t) {
    cWork::SPtr marker(new cWork(0, 0, 0, 0));
    marker->setPosition(position);
    return marker;
}

TEST(cBs03Body, TheRoomGimmickComesFromItsTableRowFollowsTheDriveAndGoesWithTheBoss) {
    Bs03World w;
    w.loadRoom();
    const ObjectTypeRecord row{cBs03::kGimmickTypeId, 4, "", &makeMarker, 64.0f};
    // The table must be in place before the spawn, since the boss already has its gimmick when
    // spawn returns.
    QorSSetEng::instance()->initTypeTable(&row, 1);
    cBs03::SPtr boss = w.spawn();
    // A weak pointer, so that the test does not itself keep the gimmick alive and spoil the check
    // at the end.
    QorTWeakPointer<cWork> gimmick = boss->gimmick;
    ASSERT_NE(gimmick.get(), nullptr);
    EXPECT_EQ(gimmick->getPosition(), boss->getPosition());
    boss->startCo<&cBs03::coSubFollowWall>(boss.get(), cBs03::kGroupLoops);
    boss->motion.startMove(0, QorObjMotion::kLinear, 0, 100.0f, 10.0f);
    w.h.step(12);
    EXPECT_FLOAT_EQ(gimmick->getPosition().x, boss->getPosition().x) << "it never stays behind";
    boss->requestEnd();
    // The test gives up its own hold on the boss before the frames in which the end request is
    // carried out.
    boss = nullptr;
    w.h.step(2);
    EXPECT_TRUE(gimmick.get() == nullptr || gimmick->endRequested != 0);
    // The engine object is shared and outlives this test, while the row is a local, so the table
    // is emptied again.
    QorSSetEng::instance()->initTypeTable(nullptr, 0);
}

}  // namespace

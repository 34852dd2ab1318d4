// Boss 01's body: construction, tuning by number, the support coroutines, the eased head move,
// the attack cycle, and the fault of the repeated death answer.
#include "game/boss/bs01/cBs01.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01Parts.h"
#include "game/framework/effects/EffBossDead.h"
#include "game/framework/sheets/cParamSheet.h"
#include "tests/game/boss/Bs01World.h"

namespace {

using Bs01::cBs01;

// Difficulty is written before the spawn because the values that depend on it are read off the new
// boss without a step: life 196 against 128, first attack power 3 against 2. Position, score and
// the placing of the parts are the same for both.
TEST(cBs01, ConstructionByDifficulty) {
    for (uint32_t hard : {0u, 1u}) {
        Bs01World w;
        w.h.links.slot.bossDifficulty = hard;
        cBs01::SPtr boss = w.spawn();
        EXPECT_EQ(boss->getPosition().x, 11445.0f);
        EXPECT_EQ(boss->getPosition().y, 2517.0f);
        EXPECT_EQ(boss->subKind, 1u);
        EXPECT_EQ(boss->getHitParams()->life, hard != 0 ? 196.0f : 128.0f);
        EXPECT_EQ(boss->getHitParams()->lifeRecord->score, 3000u);
        EXPECT_EQ(boss->getHitParams()->attackTable[0].power[0], hard != 0 ? 3.0f : 2.0f);
        ASSERT_NE(boss->necks[0].get(), nullptr);
        ASSERT_NE(boss->necks[1].get(), nullptr);
        ASSERT_NE(boss->head.get(), nullptr);
        // Necks report world positions, so the body's is taken off before comparing; the head
        // holds its place as an offset and is compared directly.
        const QorVec3 body = boss->getPosition();
        const QorVec3 n0 = boss->necks[0]->getPosition() - body, n1 = boss->necks[1]->getPosition() - body;
        EXPECT_EQ(n0.x, -96.0f);
        EXPECT_EQ(n0.y, 64.0f);
        EXPECT_EQ(n1.x, -80.0f);
        EXPECT_EQ(n1.y, 48.0f);
        EXPECT_EQ(boss->head->offset.y, 128.0f);
        EXPECT_EQ(boss->head->getHitParams()->life, boss->getHitParams()->life);
        EXPECT_EQ(boss->necks[0]->getObjSeqLabel(0), Bs01Label::kNeckF.word);
        EXPECT_EQ(boss->necks[1]->getObjSeqLabel(0), Bs01Label::kNeckB.word);
        // Before the fight, sequence 2 is shown in place of 0 and 1, the hits of body and head are
        // inactive, the head is hidden and there is no tail.
        EXPECT_FALSE(boss->isObjSeqVisible(0));
        EXPECT_FALSE(boss->isObjSeqVisible(1));
        EXPECT_TRUE(boss->isObjSeqVisible(2));
        EXPECT_EQ(boss->getObjSeqLabel(2), Bs01Label::kDemoFly.word);
        EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0u);
        EXPECT_EQ(boss->head->hits().flags & cHitWork::kHitActive, 0u);
        EXPECT_EQ(boss->head->visible, 0u);
        EXPECT_EQ(boss->tail.get(), nullptr);
        w.h.clearLayers();
    }
}

TEST(cBs01, GetParamByNumberAndDifficulty) {
    Bs01World w;
    cBs01::SPtr boss = w.spawn();
    struct Case {
        int32_t id;
        float normal;
        float hard;
    };
    // Numbers 0, 21 and -3 share the value 10 at both difficulties, so a number outside the tuned
    // ones still gets an answer. Hard lowers some entries and raises others, as 20 does from 0.1
    // to 0.3.
    const Case cases[] = {{0, 10.0f, 10.0f},  {21, 10.0f, 10.0f}, {-3, 10.0f, 10.0f}, {3, 160.0f, 135.0f},
                          {11, 70.0f, 35.0f}, {13, 125.0f, 75.0f}, {20, 0.1f, 0.3f},   {15, 120.0f, 20.0f}};
    for (const Case& c : cases) {
        // The boss is spawned once and the difficulty changes under it, so getParam has to look at
        // the slot on each call and not keep what it saw at construction.
        w.h.links.slot.bossDifficulty = 0;
        EXPECT_FLOAT_EQ(boss->getParam(c.id), c.normal) << c.id;
        w.h.links.slot.bossDifficulty = 1;
        EXPECT_FLOAT_EQ(boss->getParam(c.id), c.hard) << c.id;
    }
    // The tail-arrow interval has no normal entry: nothing is read for it.
    w.h.links.slot.bossDifficulty = 0;
    // With the sheets emptied, a read that looks for an entry is recorded as a miss, so the miss
    // list tells whether number 14 went to the sheets at all.
    clearParamSheets();
    clearParamMisses();
    EXPECT_EQ(boss->getParam(14), 0.0f);
    EXPECT_TRUE(getParamMisses().empty());
    // Number 0 is the counter-check: it does look and leaves one miss, so the empty list before it
    // means that no read took place.
    boss->getParam(0);
    EXPECT_EQ(getParamMisses().size(), 1u);
    clearParamMisses();
    w.h.clearLayers();
}

TEST(cBs01, NeckSegmentsFollowTheHeadAndBendAtSixteen) {
    Bs01World w;
    cBs01::SPtr boss = w.spawn();
    // Both coroutines run before the head is moved; one step later the neck positions and labels
    // must already follow it.
    boss->startCo<&cBs01::coSetNeckRootPos>(boss.get(), cWork::kGroupPost);
    boss->startCo<&cBs01::coUpdateNeckSeq>(boss.get(), cWork::kGroupPost);
    boss->setHeadOffset(QorVec3(-106.0f, 120.0f, 0.0f));
    w.h.step();
    QorVec3 p0, p1;
    boss->getNeckPosition(0, &p0);
    boss->getNeckPosition(1, &p1);
    EXPECT_EQ(p0.x, -81.0f);
    EXPECT_EQ(p0.y, 97.0f);
    EXPECT_EQ(p1.x, -57.0f);
    EXPECT_EQ(p1.y, 75.0f);
    EXPECT_EQ(boss->getNeckAnim(0), Bs01Label::kNeckFUp.word);

    // The node stands at y 60: d = 60 - head y.
    struct Case {
        float headY;
        uint32_t first;
        uint32_t second;
    };
    // At 76 d is -16 and at 44 it is 16, and the neck is still straight. One unit further, 77
    // gives -17 and bends up, 43 gives 17 and bends down. The limit itself belongs to the straight
    // pose, and both segments switch together.
    const Case cases[] = {{76.0f, Bs01Label::kNeckF, Bs01Label::kNeckB},
                          {77.0f, Bs01Label::kNeckFUp, Bs01Label::kNeckBUp},
                          {44.0f, Bs01Label::kNeckF, Bs01Label::kNeckB},
                          {43.0f, Bs01Label::kNeckFDown, Bs01Label::kNeckBDown}};
    for (const Case& c : cases) {
        boss->setHeadOffset(QorVec3(-106.0f, c.headY, 0.0f));
        w.h.step();
        EXPECT_EQ(boss->getNeckAnim(0), c.first) << c.headY;
        EXPECT_EQ(boss->getNeckAnim(1), c.second) << c.headY;
    }
    w.h.clearLayers();
}

TEST(cBs01, ThunderRequestsOfOneFrameGiveOneSetOfSounds) {
    Bs01World w;
    cBs01::SPtr boss = w.spawn();
    boss->startCo<&cBs01::coPlayThunderSE>(boss.get(), cWork::kGroupPost);
    w.h.step();
    // Sounds of the first frame are dropped, so the list holds just what the requests cause.
    w.h.links.sounds.clear();
    for (int shell = 0; shell < 3; ++shell) {
        // The requests are flags and not counts: three shells writing 1 still leave 1.
        boss->thunderWarningRequest = 1;
        boss->thunderStrikeRequest = 1;
    }
    // The second frame brings no new request; if the flags stayed up, the cues would be played
    // again and the list would be too long.
    w.h.step(2);
    std::vector<uint32_t> cues;
    for (const auto& s : w.h.links.sounds) cues.push_back(s.cue);
    EXPECT_EQ(cues, (std::vector<uint32_t>{0x4e3496e0u, 0x6230c06du, 0x62303748u, 0x623208b1u}));
    w.h.clearLayers();
}

TEST(cBs01, TheHeadMoveEasesAndKeepsItsElapsedTimeWhenStopped) {
    struct Case {
        int32_t curve;
        float half;
    };
    // From x 0 by 100 over 2 frames: t 0.5 after one frame, then 1.
    for (const Case& c : {Case{1, 75.0f}, Case{2, 50.0f}, Case{0, 50.0f}}) {
        Bs01World w;
        cBs01::SPtr boss = w.spawn();
        boss->setHeadOffset(QorVec3());
        auto move = boss->startCo<&cBs01::coActMoveHead>(boss.get(), cWork::kGroupAction, 2.0f,
                                                         QorVec3(100.0f, -40.0f, 0.0f), c.curve);
        w.h.step();
        // Curve 1 follows -100 * t * (t - 2), which is 75 at t 0.5; curves 0 and 2 both stand at
        // 50 there.
        EXPECT_FLOAT_EQ(boss->head->offset.x, c.half) << c.curve;
        w.h.step();
        EXPECT_FLOAT_EQ(boss->head->offset.x, 100.0f);
        EXPECT_FLOAT_EQ(boss->head->offset.y, -40.0f);
        // The target is reached in the second frame. After the third the move has ended and its
        // elapsed time is back at 0, so the next move starts from the beginning.
        w.h.step();
        EXPECT_NE(move->isEnd, 0u);
        EXPECT_EQ(boss->headMoveElapsed, 0.0f);
        w.h.clearLayers();
    }

    Bs01World w;
    cBs01::SPtr boss = w.spawn();
    boss->setHeadOffset(QorVec3());
    // A move of 0 frames lands on its target and ends within its first step.
    auto instant = boss->startCo<&cBs01::coActMoveHead>(boss.get(), cWork::kGroupAction, 0.0f,
                                                        QorVec3(8.0f, 9.0f, 0.0f), 1);
    w.h.step();
    EXPECT_NE(instant->isEnd, 0u);
    EXPECT_EQ(boss->head->offset.x, 8.0f);

    // Stopped after 30 of 100 frames, a new move goes on from t 0.3.
    boss->setHeadOffset(QorVec3());
    boss->startCo<&cBs01::coActMoveHead>(boss.get(), cWork::kGroupAction, 100.0f, QorVec3(100.0f, 0.0f, 0.0f), 1);
    w.h.step(30);
    // Stopping the group ends the move before it can clear headMoveElapsed; the extra step shows
    // that nothing counts on afterwards.
    boss->stopCoroutines(cWork::kGroupAction);
    w.h.step();
    EXPECT_FLOAT_EQ(boss->headMoveElapsed, 30.0f);
    // Only the offset goes back to 0; the elapsed time lives on the boss and outlasts the
    // coroutine. The next frame is number 31 of 100, so x is -100 * 0.31 * (0.31 - 2) = 52.39,
    // where a fresh start would give 1.99.
    boss->setHeadOffset(QorVec3());
    boss->startCo<&cBs01::coActMoveHead>(boss.get(), cWork::kGroupAction, 100.0f, QorVec3(100.0f, 0.0f, 0.0f), 1);
    w.h.step();
    const float t = 0.31f;
    EXPECT_NEAR(boss->head->offset.x, -100.0f * t * (t - 2.0f), 1e-3f);
    w.h.clearLayers();
}

TEST(cBs01, TheAttackCycleByDifficulty) {
    struct Case {
        uint32_t hard;
        std::vector<int32_t> cycle;
    };
    // Normal repeats 1, 2, 4 and hard repeats 1, 3, 2, 4. Seven entries run past the first round,
    // so the return to 1 is checked too.
    const Case cases[] = {{0, {1, 2, 4, 1, 2, 4, 1}}, {1, {1, 3, 2, 4, 1, 3, 2}}};
    for (const Case& c : cases) {
        Bs01World w;
        w.h.links.slot.bossDifficulty = c.hard;
        cBs01::SPtr boss = w.spawn();
        w.h.step();
        boss->startCo<&cBs01::coActStay>(boss.get(), cWork::kGroupAction);
        w.h.step();
        // The first attack starts in the first stay frame.
        EXPECT_EQ(boss->currentAction, 1);
        std::vector<int32_t> seen = {boss->currentAction};
        // Only changes of currentAction are noted, so a passing value between two attacks would
        // also show up and fail the comparison. The frame limit turns a stuck cycle into a short
        // list instead of an endless loop.
        for (int frame = 0; frame < 8000 && seen.size() < c.cycle.size(); ++frame) {
            w.h.step();
            if (boss->currentAction != seen.back()) seen.push_back(boss->currentAction);
        }
        EXPECT_EQ(seen, c.cycle) << "hard " << c.hard;
        w.h.clearLayers();
    }
}

// Every hit that lands at life 0 reports the empty life again; the body and the head each
// answer it once, with one defeat flash.
TEST(cBs01, TheBodyAndTheHeadAnswerTheirEmptyLifeOnce) {
    for (bool onHead : {false, true}) {
        SCOPED_TRACE(onHead ? "head" : "body");
        Bs01World w;
        cBs01::SPtr boss = w.spawn();
        w.h.step();
        DamageInfo hit;
        // 500 is more than the life at either difficulty, 128 or 196, so the first hit empties it
        // and the other two land at life 0.
        hit.damage = 500.0f;
        w.h.links.sounds.clear();
        for (int i = 0; i < 3; ++i) {
            if (onHead) boss->head->onDamage(hit);
            else boss->onDamage(hit);
        }
        int flashes = 0;
        for (QorTaskNode* task : w.h.tasksOf(16)) flashes += dynamic_cast<EffBossDead::cBossDead*>(task) != nullptr;
        EXPECT_EQ(flashes, 1);
        w.h.clearLayers();
    }
}

}  // namespace

// Boss 01's parts: the head's hit forwarding and split window, its following, sway and freeze,
// the body's answer to a frozen or empty head, and the tail's moves and leaving.
#include "game/boss/bs01/cBs01Parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/QorMatrix.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "tests/game/boss/Bs01World.h"

namespace {

using Bs01::cBs01;

// Builds a plain hit. attackFlag80 is the finishing mark that decides whether a hit counts while
// the split window is open.
DamageInfo hitOf(float damage, bool finishing) {
    DamageInfo info;
    info.damage = damage;
    info.attackFlag80 = finishing ? 1 : 0;
    return info;
}

// Runs the four pairings of window and finishing flag, each in a world of its own, since a hit
// that gets through changes the life for good.
TEST(cBs01Head, HitsGoToTheBodyButNotInTheSplitWindowWithoutTheFinishingFlag) {
    struct Case {
        uint8_t window;
        bool finishing;
        float bodyLife;
        uint8_t windowAfter;
    };
    // The body starts with a life of 128, so a hit of 10 that is passed on leaves 118. In the
    // third row the window is open and the hit is ordinary: the life stays 128 and the window
    // stays 1. The finishing hit of the fourth row gets through and closes the window.
    const Case cases[] = {{0, false, 118.0f, 0}, {0, true, 118.0f, 0}, {1, false, 128.0f, 1}, {1, true, 118.0f, 0}};
    for (const Case& c : cases) {
        Bs01World w;
        cBs01::SPtr boss = w.spawn();
        w.h.step();
        boss->splitWindow = c.window;
        cBs01::cBs01Head* head = boss->head.get();
        // The flash flag is raised by hand so that the check below can tell whether onDamage took
        // it away. It goes for the swallowed hit, which must not flash, and stays for the three
        // that reach the body.
        head->hits().flags |= cHitWork::kHitFlash;
        DamageInfo hit = hitOf(10.0f, c.finishing);
        head->onDamage(hit);
        EXPECT_EQ(boss->getHitParams()->life, c.bodyLife) << int(c.window) << c.finishing;
        EXPECT_EQ(boss->splitWindow, c.windowAfter);
        const bool flashKept = (head->hits().flags & cHitWork::kHitFlash) != 0;
        EXPECT_EQ(flashKept, !(c.window != 0 && !c.finishing));
        if (c.window != 0 && c.finishing) {
            // The split runs on the next step: the fight is over at once.
            EXPECT_EQ(w.stepUntilState(15, 3), 1);
        }
        w.h.clearLayers();
    }
}

// The head's position is its offset in the body's frame, so the values compared here are small
// numbers and not world coordinates. With the camera on the body, -70 lies inside the screen
// bounds and comes through unchanged.
TEST(cBs01Head, FollowsItsOffsetCopiesTheBodysLifeAndStaysOnScreen) {
    Bs01World w;
    cBs01::SPtr boss = w.spawn();
    cBs01::cBs01Head* head = boss->head.get();
    w.h.setCamera(boss->getPosition());
    boss->setHeadOffset(QorVec3(-70.0f, 112.0f, 0.0f));
    boss->getHitParams()->life = 77.0f;
    w.h.step();
    EXPECT_EQ(head->getPosition().x, -70.0f);
    EXPECT_EQ(head->getHitParams()->life, 77.0f);
    boss->movement().directionFlags = 1;
    // The camera's left bound is 200 right of the head's place: the offset itself moves.
    w.h.setCamera(boss->getPosition() + QorVec3(330.0f, 0.0f, 0.0f));
    w.h.step();
    // The camera stands 330 right of the body and the head is held at most 200 left of the camera,
    // so it lands at 330 - 200 = 130. That is written back into the offset, so getHeadOffset
    // returns 130 as well and the -70 set earlier is lost.
    EXPECT_EQ(head->offset.x, 130.0f);
    EXPECT_EQ(head->getPosition().x, 130.0f);
    EXPECT_EQ(head->movement().directionFlags, 1u);
    QorVec3 offset;
    EXPECT_EQ(boss->getHeadOffset(&offset)->x, 130.0f);
    w.h.clearLayers();
}

// The sway is read from the y translation of the sprite's matrix, so the head's own position plays
// no part. The phase turns back at -1 and 1, which makes the peak 2.5 * sin(1), about 2.10, and
// not the full 2.5.
TEST(cBs01Head, SwaysBySinOfOneWhateverTheFrameStep) {
    Bs01World w;
    cBs01::SPtr boss = w.spawn();
    boss->setHeadSway(true);
    float low = 0.0f, high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        w.h.step();
        const float y = boss->head->getObjSeqParams(0)->m[3][1];
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_NEAR(high, 2.5f * std::sin(1.0f), 1e-4f);
    EXPECT_NEAR(low, -2.5f * std::sin(1.0f), 1e-4f);
    // With a tolerance of zero this holds just when the phase equals its clamped value, that is,
    // when it lies within -1 to 1.
    EXPECT_NEAR(boss->head->swayPhase, std::clamp(boss->head->swayPhase, -1.0f, 1.0f), 0.0f);
    // Switching the sway off puts the sprite back to 0 in a single step, without easing out.
    boss->setHeadSway(false);
    w.h.step();
    EXPECT_EQ(boss->head->getObjSeqParams(0)->m[3][1], 0.0f);
    w.h.clearLayers();
}

TEST(cBs01Head, AFrozenHeadPausesTheBodyAndTheTailAndResumesItsAnimation) {
    Bs01World w;
    cBs01::SPtr boss = w.spawn();
    // The watch has a group of its own, apart from the action group whose pause is checked below.
    boss->startCo<&cBs01::coChkHeadState>(boss.get(), cBs01::kGroupWatch);
    cBs01::cBs01Tail::SPtr tail(new cBs01::cBs01Tail(boss.get(), QorVec3(100, 100, 0)));
    w.h.addToLayer(tail.get(), 12);
    boss->tail = tail;
    cBs01::cBs01Head* head = boss->head.get();
    w.h.step(10);
    boss->commandTail(cBs01::cBs01Tail::kComeOut);
    w.h.step(5);
    // Taken before the freeze swaps the label. After the thaw the head must be back in its stay
    // label at about this time, not at its start.
    const float labelTime = head->getObjSeqPlayer(0)->time;
    head->startFreeze(0, 0);
    w.h.step(2);
    EXPECT_EQ(head->getObjSeqLabel(0), Bs01Label::kFrozenHead0.word);
    EXPECT_EQ(head->getObjSeq(0)->renderPass, 20u);
    EXPECT_TRUE(boss->isCoroutineGroupPaused(cWork::kGroupAction));
    EXPECT_EQ(boss->frozenPause, 1u);
    EXPECT_EQ(tail->timeScale, 0.0f);
    EXPECT_TRUE(tail->isCoroutineGroupPaused(cWork::kGroupAction));
    EXPECT_GT(w.stepUntilLabel(*head, 0, "frozen_head1", 200), 0);
    // No call here thaws the head: it runs through frozen_head1 and comes free by itself. The
    // limit of 400 turns a head that stays frozen into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 400 && head->isFrozen(); ++i) w.h.step();
    ASSERT_FALSE(head->isFrozen());
    EXPECT_EQ(head->getObjSeqLabel(0), Bs01Label::kStayHead.word);
    EXPECT_NEAR(head->getObjSeqPlayer(0)->time, labelTime, 2.0f);
    // The body notices the thaw one step later and then lifts its own pause and the tail's.
    w.h.step();
    EXPECT_EQ(boss->frozenPause, 0u);
    EXPECT_FALSE(boss->isCoroutineGroupPaused(cWork::kGroupAction));
    EXPECT_EQ(tail->timeScale, 1.0f);
    w.h.clearLayers();
}

TEST(cBs01Head, AnEmptyHeadStartsTheLastAttackNextFrameAlsoWhileFrozen) {
    for (bool frozen : {false, true}) {
        Bs01World w;
        w.h.links.hasGameManager = true;
        // Starting from a cleared word, the boss-down bit found later must come from this death.
        w.h.links.playFlagWord = 0;
        cBs01::SPtr boss = w.spawn();
        boss->startCo<&cBs01::coChkHeadState>(boss.get(), cBs01::kGroupWatch);
        w.h.step(2);
        if (frozen) {
            boss->head->startFreeze(0, 0);
            w.h.step(3);
            ASSERT_EQ(boss->frozenPause, 1u);
        }
        // 500 is far more than the life of 128, and the life must stop at 0 instead of going
        // negative.
        DamageInfo hit = hitOf(500.0f, false);
        if (frozen) boss->head->onDamageFrozen(hit);
        else boss->head->onDamage(hit);
        EXPECT_EQ(boss->getHitParams()->life, 0.0f);
        EXPECT_EQ(w.stepUntilLabel(*boss, 0, "dead_body", 2), 1) << frozen;
        EXPECT_EQ(w.h.links.playFlagWord & cBsWork::kPlayFlagBossDown, cBsWork::kPlayFlagBossDown);
        // The death also lifts the freeze's pause, so a body killed while its head is frozen is
        // not left standing still.
        EXPECT_EQ(boss->frozenPause, 0u);
        w.h.clearLayers();
    }
}

// Puts a tail made by hand into a layer and hands it to the body, so that the body's commands
// reach it. Positions are measured from home, where the tail starts. Each test has to clear the
// layers itself.
class TailWorld : public Bs01World {
public:
    TailWorld() {
        boss = spawn();
        tail = cBs01::cBs01Tail::SPtr(new cBs01::cBs01Tail(boss.get(), home));
        h.addToLayer(tail.get(), 12);
        boss->tail = tail;
        h.step();
    }
    QorVec3 moved() const { return tail->getPosition() - home; }
    const QorVec3 home{12000.0f, 2600.0f, 0.0f};
    cBs01::SPtr boss;
    cBs01::cBs01Tail::SPtr tail;
};

TEST(cBs01Tail, ComesOutAttacksAndGoesBack) {
    TailWorld w;
    EXPECT_EQ(w.tail->visible, 1u);
    EXPECT_EQ(w.tail->movement().directionFlags, 1u);
    EXPECT_NE(w.tail->hits().flags & cHitWork::kHitActive, 0u);
    w.boss->commandTail(cBs01::cBs01Tail::kComeOut);
    // One step takes the command and 20 frames carry the rise to +32. The 45 steps after it cover
    // the other 40 frames of the move, which end 104 left and 32 below home.
    w.h.step(21);
    EXPECT_NEAR(w.moved().y, 32.0f, 0.01f);
    w.h.step(45);
    EXPECT_NEAR(w.moved().x, -104.0f, 0.01f);
    EXPECT_NEAR(w.moved().y, -32.0f, 0.01f);
    EXPECT_EQ(w.tail->command, 0);
    EXPECT_EQ(w.tail->isOut, 1u);
    // A second come-out only resets the command.
    w.boss->commandTail(cBs01::cBs01Tail::kComeOut);
    w.h.step(3);
    EXPECT_EQ(w.tail->command, 0);
    EXPECT_NEAR(w.moved().x, -104.0f, 0.01f);

    w.boss->commandTail(cBs01::cBs01Tail::kAttack);
    w.h.step(10);
    EXPECT_TRUE(w.boss->isTailAttacking());
    // Idle breaks off the running attack, and within two steps the tail plays its closing label.
    // The go-back is sent after that.
    w.boss->commandTail(cBs01::cBs01Tail::kIdle);
    w.h.step(2);
    EXPECT_EQ(w.tail->getObjSeqLabel(0), Bs01Label::kKillertailEndTail.word);

    w.boss->commandTail(cBs01::cBs01Tail::kGoBack);
    w.h.step(50);
    EXPECT_NEAR(w.moved().x, 0.0f, 0.01f);
    EXPECT_NEAR(w.moved().y, 0.0f, 0.01f);
    EXPECT_EQ(w.tail->isOut, 0u);
    // Going back while in only resets the command.
    w.boss->commandTail(cBs01::cBs01Tail::kGoBack);
    w.h.step(3);
    EXPECT_EQ(w.tail->command, 0);
    w.h.clearLayers();
}

TEST(cBs01Tail, LeavesFromTheComeOutWithTheRemainingMoves) {
    TailWorld w;
    w.boss->commandTail(cBs01::cBs01Tail::kComeOut);
    w.h.step(21);  // the first step starts the come-out: 20 frames of it have run
    ASSERT_NEAR(w.tail->timer, 40.0f, 0.01f);
    // The tail is at the top of its rise here, with y at 32, so a further fall of 32 brings it
    // level with home.
    const QorVec3 at = w.moved();
    w.boss->requestTailEnd();
    int frames = 0;
    float lowest = at.y;
    while (!w.tail->hasEnded() && frames < 60) {
        w.h.step();
        ++frames;
        lowest = std::min(lowest, w.moved().y);
    }
    ASSERT_TRUE(w.tail->hasEnded());
    // The rise has no length, five frames of waiting, then -32 over 10; x goes home over 15.
    EXPECT_NEAR(frames, 17, 2);
    EXPECT_NEAR(lowest, at.y - 32.0f, 0.5f);
    w.h.clearLayers();
}

// A tail that is in leaves at once; one that is out and idle (between two arrows) withdraws home
// by its go-back move and only then is gone.
TEST(cBs01Tail, LeavesAtOnceWhenInWithdrawsWhenOutAndIdleAndEndsAfterTheBody) {
    for (bool out : {false, true}) {
        SCOPED_TRACE(out ? "out" : "in");
        TailWorld w;
        if (out) {
            w.boss->commandTail(cBs01::cBs01Tail::kComeOut);
            // The come-out needs about 61 steps, so after 70 the tail is out and its command is
            // idle again.
            w.h.step(70);
            ASSERT_EQ(w.tail->isOut, 1u);
            ASSERT_EQ(w.tail->command, cBs01::cBs01Tail::kIdle);
        }
        w.boss->requestTailEnd();
        int frames = 0;
        while (!w.tail->hasEnded() && frames < 80) {
            w.h.step();
            ++frames;
        }
        ASSERT_TRUE(w.tail->hasEnded());
        if (out) {
            // 45 frames home, with the go-back's rise and fall, before it goes.
            EXPECT_NEAR(frames, 48, 2);
            EXPECT_NEAR(w.moved().x, 0.0f, 0.01f);
            EXPECT_NEAR(w.moved().y, 0.0f, 0.01f);
        } else {
            EXPECT_LE(frames, 3);
        }
        w.h.clearLayers();
    }
    // Here nobody asks the tail to leave. The body ends and the test lets go of it, and the tail
    // must notice that by itself within two steps. The world's own pointer keeps the tail readable
    // for the last check.
    TailWorld w;
    cBs01::cBs01Neck* neck = w.boss->necks[0].get();
    ASSERT_NE(neck, nullptr);
    w.boss->requestEnd();
    w.boss = nullptr;
    w.h.step(2);
    EXPECT_TRUE(w.tail->hasEnded());
    w.h.clearLayers();
}

}  // namespace

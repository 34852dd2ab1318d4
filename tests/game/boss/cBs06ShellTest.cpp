// The pharaoh's shells: the saucer's bounce off the screen edges and its ends, the laser blast,
// the under shell's split and run, the up shell on its head, and the spiders' leap and hop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/boss/bs06/cBs06.h"
#include "game/boss/bs06/cEmBs06MissileAllCtrl.h"
#include "game/boss/bs06/cEmBs06MissileCtrl.h"
#include "game/boss/bs06/cEmBs06MissileHead.h"
#include "game/boss/bs06/cEshBs06Bomb.h"
#include "game/boss/bs06/cEshBs06Saucer.h"
#include "game/boss/bs06/cEshBs06Spider.h"
#include "game/boss/bs06/cEshBs06UnderShell.h"
#include "game/boss/bs06/cEshBs06UpShell.h"
#include "tests/game/boss/Bs06World.h"

namespace {

using namespace Bs06;

// Shells are created directly in a fresh world and stepped until they have gone, with position,
// pose and cue counts read on the way. They are watched through weak links, so a null link is the
// sign that a shell has ended. The waiting loops have a frame limit, so a shell that never ends
// fails its test instead of hanging it. The edge test and the spread test need no world and call
// static functions with plain numbers.
constexpr float kShellX = cBs06::kRoomX;
constexpr float kShellY = cBs06::kRoomY;
constexpr uint32_t kBounceCue = 0xa5146c91u;
constexpr uint32_t kBreakCue = 0xcc707df6u;

TEST(cBs06Shell, TheSaucerMeetsAnEdgeSixteenInsideTheScreen) {
    struct Case {
        // The rows fit a check of where the next step leads: 187 at speed 1 reaches 188, which is
        // 12 short of the edge, and touches; 186 at speed 1 reaches 187 and does not. Because the
        // sign of v picks the edge, -300 at rest is no touch, though it lies far past the left
        // one.
        float x, v;
        bool touches;
    };
    // Camera x 0: the edges stand at -200 and 200; a speed of 0 tests the right edge.
    const Case cases[] = {{188, 0, true},    {187, 0, false},  {187, 1, true},  {186, 1, false},
                          {-187, -1, true}, {-186, -1, false}, {-300, 0, false}, {-188, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(cEshBs06Saucer::touchesSideEdge(c.x, c.v, 0.0f), c.touches) << c.x << " " << c.v;
}

TEST(cBs06Shell, TheSaucerBouncesBetweenTheEdgesAndBreaksOnAHit) {
    Bs06World w;
    cBs06::SPtr boss = w.spawn();
    QorTWeakPointer<cEshBs06Saucer> saucer(cEshBs06Saucer::create({boss.get(), QorVec3(kShellX, kShellY + 150, 0), 5.0f, 0.0f, 10.0f}));
    ASSERT_NE(saucer.get(), nullptr);
    w.h.step(10);
    EXPECT_FLOAT_EQ(saucer->getPosition().x, kShellX) << "it waits first";
    // Cue counts add up over the whole test, so the second call asks for 2, not 1. The result is
    // false when the frame limit runs out, and also when the count has jumped past the one asked
    // for.
    const auto untilBounce = [&](size_t count) {
        for (int i = 0; i < 200 && w.soundCount(kBounceCue) < count; ++i) w.h.step();
        return w.soundCount(kBounceCue) == count;
    };
    ASSERT_TRUE(untilBounce(1));
    // Turned in the frame it met the edge.
    EXPECT_NEAR(saucer->getPosition().x + 12.0f, kShellX + 200.0f, 10.0f);
    EXPECT_LT(saucer->speedX, 0.0f);
    ASSERT_TRUE(untilBounce(2)) << "back to the left edge";
    EXPECT_NEAR(saucer->getPosition().x - 12.0f, kShellX - 200.0f, 10.0f);
    EXPECT_GT(saucer->speedX, 0.0f);
    // Set by hand in place of a blow; the saucer acts on it in its own step, so the pose is read
    // only afterwards.
    saucer->wasHit = 1;
    w.h.step(2);
    EXPECT_EQ(saucer->getObjSeqLabel(0), hashName("saucer_end"));
    EXPECT_EQ(w.soundCount(kBreakCue), 1u);
    for (int i = 0; i < 20 && saucer.get() != nullptr; ++i) w.h.step();
    EXPECT_EQ(saucer.get(), nullptr);
}

TEST(cBs06Shell, TheSaucerBreaksOnTheGroundAndWithoutItsOwner) {
    for (bool ground : {true, false}) {
        Bs06World w;
        w.loadFloor();
        cBs06::SPtr boss = w.spawn();
        // A shallow slope down to the left. At speed 5 it sinks about 0.4 a frame, so the floor 40
        // below is reached within about 100 frames, well inside the limit of 300. Angle 0 flies
        // level and leaves the loss of the owner as the cause under test.
        const float angle = ground ? std::atan2(-32.0f, -400.0f) : 0.0f;
        QorTWeakPointer<cEshBs06Saucer> saucer(
            cEshBs06Saucer::create({boss.get(), QorVec3(kShellX, kShellY + 40, 0), 5.0f, angle, 0.0f}));
        if (!ground) {
            boss->requestEnd();
            // The test's own pointer has to go too, or the boss object would outlive the end just
            // requested.
            boss = nullptr;
        }
        for (int i = 0; i < 300 && saucer.get() != nullptr; ++i) w.h.step();
        EXPECT_EQ(saucer.get(), nullptr) << ground;
        EXPECT_EQ(w.soundCount(kBreakCue), 1u) << ground;
    }
}

TEST(cBs06Shell, TheBlastPlaysItsPoseByDifficultyAndEnds) {
    for (int32_t hard : {0, 1}) {
        Bs06World w;
        QorTWeakPointer<cEshBs06Bomb> bomb(cEshBs06Bomb::create({nullptr, QorVec3(kShellX, kShellY, 0), hard}));
        w.h.step();
        EXPECT_EQ(bomb->getObjSeqLabel(0), hashName(hard != 0 ? "bomb_hard" : "bomb"));
        EXPECT_EQ(w.soundCount(0x2cb767b9u), 1u);
        EXPECT_EQ(w.soundCount(0x2cb93922u), 1u);
        for (int i = 0; i < 20 && bomb.get() != nullptr; ++i) w.h.step();
        EXPECT_EQ(bomb.get(), nullptr);
    }
}

TEST(cBs06Shell, TheUnderShellFallsSplitsAndItsHalvesRunApartOffTheScreen) {
    Bs06World w;
    w.loadFloor();
    w.h.setCamera(QorVec3(kShellX, kShellY + 100.0f, 0.0f));
    QorTWeakPointer<cEshBs06UnderShell> shell(
        cEshBs06UnderShell::create({nullptr, QorVec3(kShellX, kShellY + 150, 0), cEshBs06UnderShell::kFalling, 0.15f}));
    ASSERT_NE(shell.get(), nullptr);
    w.h.step(10);
    EXPECT_LT(shell->getPosition().y, kShellY + 150 - 5.0f) << "it falls ever faster";
    std::vector<cEshBs06UnderShell*> halves;
    for (int i = 0; i < 200 && halves.size() < 2; ++i) {
        w.h.step();
        // The list is rebuilt after each step, so it holds no raw pointer to a shell from an
        // earlier frame.
        halves.clear();
        for (cEshBs06UnderShell* s : w.inLayer<cEshBs06UnderShell>(14))
            if (s->underMode != cEshBs06UnderShell::kFalling) halves.push_back(s);
    }
    ASSERT_EQ(halves.size(), 2u);
    // The falling shell may still be in memory when its halves appear, so a pending end request is
    // accepted as well.
    EXPECT_EQ(shell.get() == nullptr || shell->endRequested, true);
    for (cEshBs06UnderShell* s : halves) {
        const bool right = s->underMode == cEshBs06UnderShell::kRunRight;
        EXPECT_NEAR(s->getPosition().x, kShellX + (right ? 8.0f : -8.0f), 1.0f);
        EXPECT_FLOAT_EQ(s->acceleration, 0.15f);
    }
    // The raw pointers are good only until the next step, hence weak links before the halves run
    // on.
    QorTWeakPointer<cEshBs06UnderShell> a(halves[0]), b(halves[1]);
    w.h.step(30);
    ASSERT_NE(a.get(), nullptr);
    // The halves start 16 apart. Even from rest, 0.15 a frame would carry each about 67 in 30
    // frames, so a gap above 76 leaves a wide margin.
    EXPECT_GT(std::fabs(a->getPosition().x - b->getPosition().x), 16.0f + 60.0f);
    for (int i = 0; i < 200 && (a.get() != nullptr || b.get() != nullptr); ++i) w.h.step();
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(b.get(), nullptr);
}

TEST(cBs06Shell, AHitEndsAnUnderShell) {
    Bs06World w;
    // Created already running, so neither a fall nor a floor is needed.
    QorTWeakPointer<cEshBs06UnderShell> shell(
        cEshBs06UnderShell::create({nullptr, QorVec3(kShellX, kShellY + 150, 0), cEshBs06UnderShell::kRunLeft, 0.15f}));
    w.h.step();
    shell->onBrokenByGuard();
    w.h.step(2);
    EXPECT_EQ(shell.get(), nullptr);
    EXPECT_EQ(w.soundCount(kBreakCue), 1u);
}

TEST(cBs06Shell, TheUpShellRidesItsHeadAndGoesOutWhenTheHeadStartsToGo) {
    for (bool dyingDuringWarning : {false, true}) {
        Bs06World w;
        // A missile that is never let go keeps its head waiting where it was made.
        cEmBs06MissileCtrl* ctrl = cEmBs06MissileCtrl::create(QorVec3(kShellX, kShellY - 160, 0), {}, 0, 1);
        ASSERT_NE(ctrl, nullptr);
        cEmBs06MissileHead* head = ctrl->head.get();
        ASSERT_NE(head, nullptr);
        QorTWeakPointer<cEshBs06UpShell> shell(cEshBs06UpShell::create(
            {QorTWeakPointer<cEmBs06MissileHead>(head), QorVec3(kShellX, kShellY + 82, 0), 60.0f, 30.0f}));
        w.h.step();
        EXPECT_EQ(shell->getObjSeqLabel(0), hashName("headshell_standby"));
        w.h.step();
        // Measured from the head, not from the point given at creation: the shell must have taken
        // its height from the head by its second step.
        EXPECT_FLOAT_EQ(shell->getPosition().y, head->getPosition().y + 32.0f);
        EXPECT_FLOAT_EQ(shell->getPosition().x, kShellX);
        if (dyingDuringWarning) head->setFlag(cEmBs06MissileHead::kDying);
        int burned = 0;
        for (; burned < 200 && shell->getObjSeqLabel(0) != hashName("headshell_end"); ++burned) w.h.step();
        // Left alone, the shell reaches its end pose after about 89 more frames, close to the sum
        // of the 60 and 30 it was given. With the head already dying it takes about 29, close to
        // the 30 alone.
        EXPECT_NEAR(burned, dyingDuringWarning ? 29 : 89, 2) << dyingDuringWarning;
        for (int i = 0; i < 20 && shell.get() != nullptr; ++i) w.h.step();
        EXPECT_EQ(shell.get(), nullptr);
    }
}

TEST(cBs06Shell, SpidersLeapTheirSpreadAndOnlyTheOuterOnesHopOutward) {
    struct Case {
        float spread;
        float hopSign;
    };
    const Case cases[] = {{88, -1}, {58.7f, -1}, {48, 0}, {29.3f, 0}, {0, 0}, {-48, 0}, {-88, 1}};
    // Time of a leap back to its starting height: 38.4 is 2 * 0.3 * 64, the squared launch speed
    // for a rise of 64 under a gravity of 0.3, which gives about 41.3 frames. The hop below uses
    // 9.6 in the same way, for a rise of 16 and about 20.7 frames.
    const float leapFrames = 2.0f * std::sqrt(38.4f) / 0.3f;
    for (const Case& c : cases) {
        EXPECT_NEAR(cEshBs06Spider::leapSpeedX(c.spread) * leapFrames, -c.spread, 0.01f) << c.spread;
        const float hop = cEshBs06Spider::hopSpeedX(c.spread) * 2.0f * std::sqrt(9.6f) / 0.3f;
        EXPECT_NEAR(hop, 16.0f * c.hopSign, 0.01f) << c.spread;
    }
}

// Without a floor under it a spider lands on the screen's bottom edge (the floor line of this
// room) rather than falling to the stage's origin.
TEST(cBs06Shell, ASpiderLandsOnTheFloorHopsAndDropsOutOfSight) {
    for (bool floor : {true, false}) {
        Bs06World w;
        if (floor) w.loadFloor();
        QorTWeakPointer<cEshBs06Spider> spider(
            cEshBs06Spider::create({nullptr, QorVec3(kShellX, kShellY + 160, 0), 88.0f}));
        float top = 0.0f;
        bool landed = false;
        for (int i = 0; i < 200 && !landed; ++i) {
            w.h.step();
            top = std::max(top, spider->getPosition().y);
            landed = spider->getObjSeqLabel(0) == hashName("spider_Jump");
        }
        ASSERT_TRUE(landed) << floor;
        EXPECT_NEAR(top, kShellY + 160 + 64, 1.0f);
        // The landing is noticed once the hop has begun, and its launch speed of about 3.1
        // accounts for the 3 above the floor.
        EXPECT_NEAR(spider->getPosition().y, kShellY + 3.0f, 1.0f) << "on the floor, its hop begun";
        // A spread of 88 is covered by the time the spider is back at its starting height. It then
        // falls another 160 while still moving left, so it lands beyond that.
        EXPECT_LT(spider->getPosition().x, kShellX - 88.0f);
        for (int i = 0; i < 200 && spider.get() != nullptr; ++i) w.h.step();
        EXPECT_EQ(spider.get(), nullptr) << floor;
    }
}

}  // namespace

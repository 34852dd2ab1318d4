// The bomb robot and its bombs: its backward trigger, the robot in view that wakes for a player
// or a hit, the attack timer, the distance it keeps to the healthiest player, and the bomb's
// throw, its embers on the floor, its air embers from a wall, and its end when struck.
#include "game/enemy/em69/cEm69.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/shell/cEm69Esh.h"
#include "tests/game/enemy/RobotRoom.h"

namespace {

using Em69::cEm69;
using Em69::Shell::cEm69Esh;
using Em69::Shell::Em69ShellLaunch;
using namespace RobotRoomConsts;

constexpr uint32_t kEmberCue = 0xe8306a78u;

std::vector<cEm69Esh*> shellsOf(const RobotRoom& r, int32_t variant) {
    std::vector<cEm69Esh*> out;
    for (cEm69Esh* s : r.worksOf<cEm69Esh>(cEm69Esh::kLayer))
        if (s->variant() == variant && s->endRequested == 0) out.push_back(s);
    return out;
}

cEm69Esh* throwBomb(RobotRoom& r, QorVec3 from, float targetX, int32_t variant, uint32_t dirFlags = 0) {
    cEm69Esh::SPtr bomb(new cEm69Esh(Em69ShellLaunch{from.x, from.y, 0.0f, dirFlags, targetX}, variant, 0));
    r.w.h.addToLayer(bomb.get(), cEm69Esh::kLayer);
    return bomb.get();
}

TEST(cEm69, TheBackwardTypeComesOutOnlyOncePassedByMoreThan56) {
    struct Case {
        float behind;
        bool out;
    };
    for (const Case& c : {Case{50, false}, Case{56, false}, Case{60, true}}) {
        SCOPED_TRACE(c.behind);
        RobotRoom r;
        r.w.placePlayer(0, QorVec3(900, 16, 0));
        r.w.h.links.player[0].alive = false;
        // a = 3 faces left: behind is to the right.
        cEm69* robot = r.spawn<cEm69>(createEm69, 3);
        r.w.h.step(2);
        r.w.h.links.player[0].alive = true;
        r.w.placePlayer(0, QorVec3(256 + c.behind, 8, 0));
        r.w.h.step(2);
        EXPECT_EQ(robot->getObjSeqLabel(0) == hashName("scrambe"), c.out);
    }
}

TEST(cEm69, ARobotInViewWaitsForANearPlayerOrAHitAndAttacksWhenItsTimerIsFull) {
    // Woken by a player: its timer starts afresh. Once it is full (210 frames) the walk ends in
    // 10 frames of "stay", and 10 more come before the throw.
    {
        RobotRoom r;
        r.w.h.links.lifeOrder = {{0, 0}, 1};
        r.w.placePlayer(0, QorVec3(256 + 300, 16, 0));
        cEm69* robot = r.spawn<cEm69>(createEm69, 0);
        r.w.h.step(250);
        EXPECT_EQ(robot->dormant, 1);
        EXPECT_EQ(robot->getObjSeqLabel(0), hashName("stay"));
        EXPECT_TRUE(shellsOf(r, cEm69Esh::kBomb).empty());
        r.w.placePlayer(0, QorVec3(256 + 150, 16, 0));
        r.w.h.step(1);
        EXPECT_EQ(robot->dormant, 0);
        int frames = 1;
        while (shellsOf(r, cEm69Esh::kBomb).empty() && frames < 400) {
            r.w.h.step(1);
            ++frames;
        }
        EXPECT_NEAR(frames, 230, 2);
        EXPECT_EQ(robot->getObjSeqLabel(0), hashName("shot"));
        // Thrown from 8 ahead and 48 up (it may have flown one frame already).
        const std::vector<cEm69Esh*> bombs = shellsOf(r, cEm69Esh::kBomb);
        ASSERT_EQ(bombs.size(), 1u);
        const float s = (robot->movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(bombs[0]->getPosition().x, robot->getPosition().x + 8.0f * s, 4.0f);
        EXPECT_NEAR(bombs[0]->getPosition().y, robot->getPosition().y + 48.0f, 4.0f);
        EXPECT_EQ(bombs[0]->movement().directionFlags & 1u, robot->movement().directionFlags & 1u);
        // The timer restarts once the attack is over.
        r.w.h.step(31);
        EXPECT_LT(robot->attackTimer, 5.0f);
    }
    // Woken by a hit after standing past the interval: it attacks at once.
    {
        RobotRoom r;
        r.w.h.links.lifeOrder = {{0, 0}, 1};
        r.w.placePlayer(0, QorVec3(256 + 300, 16, 0));
        cEm69* robot = r.spawn<cEm69>(createEm69, 0);
        r.w.h.step(215);
        DamageInfo blow;
        blow.damage = 1.0f;
        robot->onDamage(blow);
        r.w.h.step(12);
        EXPECT_EQ(shellsOf(r, cEm69Esh::kBomb).size(), 1u);
    }
}

TEST(cEm69, ItKeepsItsDistanceToTheHealthiestPlayer) {
    struct Case {
        float p0;  // players' x offsets from the robot
        float p1;
        uint32_t first;  // the healthiest
        bool faceLeft;
        const char* label;
        float moveSign;  // of its x motion
    };
    const Case cases[] = {
        {100, -700, 0, false, "backwalk", -1}, {200, -700, 0, false, "walk", 1},
        {-200, 700, 0, true, "walk", -1},      {-100, 200, 1, false, "walk", 1},
        {-200, 100, 1, false, "backwalk", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p0 << " " << c.p1 << " first " << c.first);
        RobotRoom r;
        r.w.h.links.lifeOrder = {{c.first, 1 - c.first}, 2};
        r.w.placePlayer(0, QorVec3(256 + c.p0, 16, 0));
        r.w.placePlayer(1, QorVec3(256 + c.p1, 16, 0));
        cEm69* robot = r.spawn<cEm69>(createEm69, 0);
        r.w.h.step(2);
        robot->dormant = 0;
        r.w.h.step(10);
        const float x = robot->getPosition().x;
        r.w.h.step(10);
        EXPECT_EQ((robot->movement().directionFlags & 1u) != 0, c.faceLeft);
        EXPECT_EQ(robot->getObjSeqLabel(0), hashName(c.label));
        EXPECT_NEAR((robot->getPosition().x - x) * c.moveSign, 6.6f, 0.1f);
    }
    // In between it walks a random way and keeps on, facing as it did.
    RobotRoom r;
    r.w.h.links.lifeOrder = {{0, 0}, 1};
    r.w.placePlayer(0, QorVec3(256 + 150, 16, 0));
    cEm69* robot = r.spawn<cEm69>(createEm69, 0);
    r.w.h.step(10);
    const float first = robot->getPosition().x - 256.0f;
    r.w.h.step(10);
    const float second = robot->getPosition().x - 256.0f;
    EXPECT_GT(std::fabs(first), 3.0f);
    EXPECT_NEAR(second - first, first > 0.0f ? 6.6f : -6.6f, 0.1f);
    EXPECT_FALSE(robot->movement().directionFlags & 1u);
}

TEST(cEm69, TheBombFliesShortOfItsTargetBetweenTheShortestAndLongestThrow) {
    struct Case {
        float targetAway;
        float thrown;
    };
    for (const Case& c : {Case{40, 44}, Case{150, 118}, Case{300, 192}}) {
        SCOPED_TRACE(c.targetAway);
        RobotRoom r;
        cEm69Esh* bomb = throwBomb(r, QorVec3(64, 64, 0), 64 + c.targetAway, cEm69Esh::kBomb);
        r.w.h.step(1);
        EXPECT_EQ(bomb->getObjSeqLabel(0), hashName("shell"));
        float top = 0.0f;
        int frames = 0;
        while (bomb->getObjSeqLabel(0) != hashName("shell_end") && frames++ < 200) {
            r.w.h.step(1);
            top = std::max(top, bomb->getPosition().y);
        }
        // The apex stands 28 above the launch: a launch speed of sqrt(14) under 0.25.
        EXPECT_NEAR(top - 64.0f, 28.0f, 2.0f);
        EXPECT_NEAR((bomb->getPosition().x - 64.0f) / c.thrown, 1.0f, 0.1f);
        EXPECT_EQ(r.w.h.links.vibrationCalls.size(), 1u);
    }
}

TEST(cEm69, ALandingBombLaysEmberPairsOutwardsOneSoundAndThreeFramesApart) {
    for (int32_t variant : {cEm69Esh::kBomb, cEm69Esh::kHeatBomb}) {
        SCOPED_TRACE(variant);
        RobotRoom r;
        cEm69Esh* bomb = throwBomb(r, QorVec3(64, 64, 0), 64 + 150, variant);
        // Held, so that the bomb can still be asked once it has ended.
        const QorTSharedPointer<cEm69Esh> keep(bomb);
        int frames = 0;
        while (bomb->getObjSeqLabel(0) != hashName("shell_end") && frames++ < 200) r.w.h.step(1);
        const float landed = bomb->getPosition().x;
        const int pairs = variant == cEm69Esh::kHeatBomb ? 4 : 2;
        for (int pair = 1; pair <= pairs; ++pair) {
            EXPECT_EQ(shellsOf(r, cEm69Esh::kGroundEmber).size(), static_cast<size_t>(2 * pair));
            EXPECT_EQ(r.soundsOf(kEmberCue), pair);
            r.w.h.step(3);
        }
        std::vector<float> offsets;
        for (cEm69Esh* ember : shellsOf(r, cEm69Esh::kGroundEmber)) {
            offsets.push_back(ember->getPosition().x - landed);
            EXPECT_FLOAT_EQ(ember->getPosition().y, 16.0f);
            EXPECT_EQ(ember->getObjSeqLabel(0), hashName("ground_fire"));
        }
        std::sort(offsets.begin(), offsets.end());
        const std::vector<float> expected =
            pairs == 2 ? std::vector<float>{-24, -8, 8, 24} : std::vector<float>{-56, -40, -24, -8, 8, 24, 40, 56};
        EXPECT_EQ(offsets, expected);
        r.w.h.step(kBombEndFrames);
        EXPECT_TRUE(bomb->endRequested != 0);
    }
}

TEST(cEm69, WithoutAVerticalAccelerationTheBombDropsStraightAndEmbersSkipTheGap) {
    // Column 17 (x 272-288) is a gap: the ember 24 to the right of 260 would stand over it.
    RobotRoom r({17});
    RobotRoom::setSheetValue(Em69::Shell::kSheetTitle, "シェル:縦の移動速度", 0.0f);
    cEm69Esh* bomb = throwBomb(r, QorVec3(260, 64, 0), 600, cEm69Esh::kBomb);
    int frames = 0;
    while (bomb->getObjSeqLabel(0) != hashName("shell_end") && frames++ < 200) r.w.h.step(1);
    ASSERT_LT(frames, 200);
    EXPECT_FLOAT_EQ(bomb->getPosition().x, 260.0f);
    r.w.h.step(6);
    std::vector<float> xs;
    for (cEm69Esh* ember : shellsOf(r, cEm69Esh::kGroundEmber)) xs.push_back(ember->getPosition().x);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{236, 252, 268}));
}

TEST(cEm69, ABombAgainstAWallThrowsAirEmbersBackThatBurnOnWhereTheyLand) {
    for (int32_t variant : {cEm69Esh::kBomb, cEm69Esh::kHeatBomb}) {
        SCOPED_TRACE(variant);
        // A wall at column 8 (x 128-144), in the way of a long throw from x 64.
        RobotRoom r({}, {8});
        cEm69Esh* bomb = throwBomb(r, QorVec3(64, 64, 0), 64 + 300, variant);
        int frames = 0;
        while (bomb->getObjSeqLabel(0) != hashName("shell_end") && frames++ < 200) r.w.h.step(1);
        EXPECT_GT(bomb->getPosition().y, 24.0f);
        EXPECT_TRUE(shellsOf(r, cEm69Esh::kGroundEmber).empty());
        std::vector<cEm69Esh*> air = shellsOf(r, cEm69Esh::kAirEmber);
        ASSERT_EQ(air.size(), variant == cEm69Esh::kHeatBomb ? 4u : 2u);
        std::vector<float> spreads;
        for (cEm69Esh* ember : air) {
            spreads.push_back(ember->targetX);
            EXPECT_EQ(ember->movement().directionFlags & 1u, 1u);
        }
        std::sort(spreads.begin(), spreads.end());
        EXPECT_EQ(spreads[0], 8.0f);
        EXPECT_EQ(spreads[1], 24.0f);
        EXPECT_EQ(r.soundsOf(kEmberCue), 1);
        r.w.h.step(40);
        for (cEm69Esh* ember : shellsOf(r, cEm69Esh::kAirEmber)) {
            EXPECT_EQ(ember->getObjSeqLabel(0), hashName("ground_fire"));
            EXPECT_FLOAT_EQ(ember->getPosition().y, 16.0f);
            EXPECT_LT(ember->getPosition().x, 128.0f);
        }
    }
}

TEST(cEm69, AStruckBombVanishesWithASparkAndLeavesNoEmbers) {
    RobotRoom r;
    cEm69Esh* bomb = throwBomb(r, QorVec3(64, 64, 0), 64 + 150, cEm69Esh::kBomb);
    r.w.h.step(5);
    DamageInfo blow;
    blow.damage = 1.0f;
    bomb->onDamage(blow);
    EXPECT_TRUE(bomb->endRequested != 0);
    r.w.h.step(60);
    EXPECT_TRUE(shellsOf(r, cEm69Esh::kGroundEmber).empty());
    EXPECT_EQ(r.soundsOf(kEmberCue), 0);
}

}  // namespace

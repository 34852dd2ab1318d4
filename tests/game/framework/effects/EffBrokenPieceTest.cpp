// Debris bursts: where pieces start and how fast, the game generator's draws in their order,
// bounces, blinking and the ends of pieces and manager.
#include "game/framework/effects/EffBrokenPiece.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorRand.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using namespace EffBrokenPiece;

class EffBrokenPieceTest : public ::testing::Test {
protected:
    // The order matters twice. labels is filled before set takes its data pointer, and must not be
    // resized afterwards or the pointer would dangle. The origin's position is set after
    // initBrokenPieceParam, which is handed the whole origin and could overwrite it.
    void SetUp() override {
        h.loadSequence("Debris.osb", R"({"cells": [{"size": [8, 8]}], "labels": {"a": 30, "b": 30, "c": 30}})");
        h.runUntilLoaded();
        labels = {hashName("a"), hashName("b"), hashName("c")};
        set.osbName = "Debris.osb";
        set.labels = labels.data();
        set.labelCount = 3;
        initBrokenPieceParam(origin);
        origin.position = QorVec3(100.0f, 80.0f, 0.0f);
    }
    cManager::SPtr burst() {
        cManager::SPtr manager = createBrokenPieces(set, param, origin);
        h.addToLayer(manager.get(), 16);
        return manager;
    }
    // n must be below the number of pieces; nothing here checks it, so the tests assert or arrange
    // the size first.
    cPiece* piece(const cManager& manager, size_t n) {
        auto it = manager.pieces.begin();
        std::advance(it, n);
        return it->get();
    }
    cGameHarness h;
    std::vector<uint32_t> labels;
    PieceSet set;
    BurstParam param;
    Origin origin;
};

// The factor is about 1 / 2^32, which brings a 32-bit draw into the range 0 to 1.
float unit(QorRand& rand) { return static_cast<float>(rand.next()) * 2.3283064e-10f; }

TEST_F(EffBrokenPieceTest, TheDrawsComeInOrderLabelThenFourPerPiece) {
    param.count = 4;
    param.rangeX = 20.0f;
    param.rangeY = 10.0f;
    param.speedMin = 1.0f;
    param.speedMax = 3.0f;
    origin.velocity = QorVec3(0.5f, 0.25f, 0.0f);
    // A copy taken before the burst. Drawing from it repeats the game generator's numbers without
    // moving the generator itself.
    QorRand expected = QorRand::game();
    uint32_t label = expected.next() % 3;
    cManager::SPtr manager = burst();
    ASSERT_EQ(manager->pieces.size(), 4u);
    EXPECT_EQ(manager->getWorkKind(), 5u);
    EXPECT_EQ(manager->subKind, 2u);
    // The circle is shared out evenly, a quarter turn for each of the four pieces.
    const float step = 6.2831855f / 4.0f;
    float base = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Declarators in one statement are evaluated from left to right, so these are the piece's
        // draws in order: angle, x, y, speed.
        const float u1 = unit(expected), u2 = unit(expected), u3 = unit(expected), u4 = unit(expected);
        // Shifts the piece by up to half a sector either way. For the second piece, u1 = 0.75
        // gives a quarter turn plus a quarter of a sector, about 1.57 + 0.39 = 1.96.
        const float a = base + (u1 - 0.5f) * step;
        cPiece* p = piece(*manager, i);
        EXPECT_EQ(p->getObjSeqLabel(0), labels[label]);
        // rangeX is a full width, so the reach from the centre is half of it: 20 / 2 = 10, and
        // likewise 5 for y.
        EXPECT_FLOAT_EQ(p->getPosition().x, 100.0f + u2 * 10.0f * std::cos(a));
        EXPECT_FLOAT_EQ(p->getPosition().y, 80.0f + u3 * 5.0f * std::sin(a));
        // Spreads the draw between speedMin and speedMax: u4 = 0.5 gives 0.5 * 2 + 1 = 2. The
        // origin's velocity is added on top, outside this range.
        const float speed = u4 * 2.0f + 1.0f;
        EXPECT_FLOAT_EQ(p->getSpeed(0), speed * std::cos(a) + 0.5f);
        EXPECT_FLOAT_EQ(p->getSpeed(1), speed * std::sin(a) + 0.25f);
        EXPECT_EQ(p->getObjSeq(0)->renderPass, 20u);
        EXPECT_EQ(p->layerIndex, 16);
        EXPECT_EQ(p->hits().flags & cHitWork::kHitActive, 0u);
        EXPECT_EQ(p->movement().outOfRangeX, 64.0f);
        // Only the first label is drawn; the rest follow in turn. A start at 2 gives 2, 0, 1, 2.
        label = (label + 1) % 3;
        base += step;
    }
    // Equal states show that the burst drew nothing further: one label and four times four make 17
    // draws.
    EXPECT_EQ(QorRand::game().getW(), expected.getW());
}

TEST_F(EffBrokenPieceTest, OnePieceFliesAnyWayAndAnOffsetMirrorsWithTheOrigin) {
    param.count = 1;
    // With equal limits the speed no longer depends on the draw. The direction still does, so the
    // test measures the length of the velocity.
    param.speedMin = param.speedMax = 2.0f;
    cManager::SPtr one = burst();
    ASSERT_EQ(one->pieces.size(), 1u);
    const cPiece* p = piece(*one, 0);
    EXPECT_FLOAT_EQ(std::hypot(p->getSpeed(0), p->getSpeed(1)), 2.0f);

    param.count = 5;
    param.offsetX = 4.0f;
    // With this flag the offset is taken to the other side: 100 - 4 = 96 instead of 104.
    origin.flags = 1;
    cManager::SPtr mirrored = burst();
    for (const auto& each : mirrored->pieces) {
        EXPECT_EQ(each->getPosition().x, 96.0f);
        EXPECT_EQ(each->getPosition().y, 80.0f);
    }
}

TEST_F(EffBrokenPieceTest, ASetWithoutLabelsOrACountOfZeroMakesNoPiecesAndEndsAtItsFirstCheck) {
    for (uint32_t count : {0u, 3u}) {
        param.count = count;
        // Keeps the two causes apart: a count of 0 comes with three labels, a count of 3 with
        // none.
        set.labelCount = count == 0 ? 3 : 0;
        const uint32_t before = QorRand::game().getW();
        cManager::SPtr manager = burst();
        EXPECT_TRUE(manager->pieces.empty());
        // An empty burst must leave the generator untouched, or later random results in the game
        // would shift.
        EXPECT_EQ(QorRand::game().getW(), before);
        h.step(2);
        EXPECT_TRUE(manager->hasEnded());
    }
}

TEST_F(EffBrokenPieceTest, APieceBlinksEveryThirdFrameAndEndsAt120FramesThenTheManager) {
    param.count = 1;
    set.blink = 1;
    cManager::SPtr manager = burst();
    // A pointer of its own, so the piece can still be asked after its layer and manager have let
    // it go.
    cPiece::SPtr p(piece(*manager, 0));
    std::vector<bool> shown;
    for (int i = 0; i < 6; ++i) {
        h.step();
        shown.push_back(p->isObjSeqVisible(0));
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false, true, true}));
    // 6 + 114 = 120 frames, the last at which the piece must still be running. It has ended by
    // 122, while the manager is still there then and is gone by 129.
    h.step(114);
    EXPECT_FALSE(p->hasEnded());
    h.step(2);
    EXPECT_TRUE(p->hasEnded());
    EXPECT_FALSE(manager->hasEnded());
    h.step(7);
    EXPECT_TRUE(manager->hasEnded());
}

// The contacts a piece reacts to are the results of the hit work's last move; the piece's
// main runs before the next move, so a result set after a frame is what it sees.
class EffBrokenPieceContactTest : public EffBrokenPieceTest {
protected:
    // Sends off one piece at a known velocity. Its drawn speeds are replaced after the burst, so
    // the random direction plays no part. The first step moves it by exactly vx and vy even with
    // gravity switched on.
    cPiece::SPtr fly(bool bounce, float vx, float vy) {
        param.count = 1;
        param.mapCollision = 1;
        param.gravity = 1;
        param.bounce = bounce ? 1 : 0;
        manager = burst();
        cPiece::SPtr p(piece(*manager, 0));
        p->setSpeed(0, vx, QorObjMotion::kNeverEnds);
        p->setSpeed(1, vy, QorObjMotion::kNeverEnds);
        h.step();
        EXPECT_EQ(p->motion.displacement().x, vx);
        EXPECT_EQ(p->motion.displacement().y, vy);
        return p;
    }
    // Held for the whole test and, as a member of the derived fixture, released before the harness
    // in the base.
    cManager::SPtr manager;
};

TEST_F(EffBrokenPieceContactTest, TheMoveFlagsFollowTheBurstsSwitches) {
    struct Case {
        uint8_t mapCollision, gravity, bounce;
        // Bits that must be on and bits that must be off; flags in neither mask are not looked at.
        uint32_t set, clear;
        int32_t p1, p2;
    };
    // The two create words run opposite to the switches: 0 with all three on, 1 with all three
    // off.
    const Case cases[] = {
        {1, 1, 1, cHitWork::kMoveMap | cHitWork::kMoveSolidBoxes | cHitWork::kMoveGravity, 0, 0, 0},
        {0, 0, 0, 0, cHitWork::kMoveMap | cHitWork::kMoveSolidBoxes | cHitWork::kMoveGravity, 1, 1},
    };
    for (const Case& c : cases) {
        param.count = 1;
        param.mapCollision = c.mapCollision;
        param.gravity = c.gravity;
        param.bounce = c.bounce;
        cManager::SPtr made = burst();
        const cPiece* p = piece(*made, 0);
        EXPECT_EQ(p->movement().flags & c.set, c.set);
        EXPECT_EQ(p->movement().flags & c.clear, 0u);
        EXPECT_EQ(p->createWord1, c.p1);
        EXPECT_EQ(p->createWord2, c.p2);
        EXPECT_EQ(p->movement().body.width, 8.0f);
        EXPECT_EQ(p->movement().body.probeColumns, 3u);
        EXPECT_EQ(p->movement().body.probeRows, 3u);
    }
}

// A room of solid chips: the floor's top at 16 (a piece's centre rests at 20), walls at x 0..16 and 336..352.
class EffBrokenPieceRoomTest : public EffBrokenPieceContactTest {
protected:
    void SetUp() override {
        EffBrokenPieceContactTest::SetUp();
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.rows = {"#                    #", "#                    #", "#                    #", "#                    #",
                    "######################"};
        h.loadMap(map);
        // The middle of the room, 22 chips * 16 / 2 = 176, so the pieces stay near the camera and
        // are not ended for being out of range.
        h.setCamera(QorVec3(176.0f, 60.0f, 0.0f));
    }
    // Stepped until the piece's last move met something; the frame after it reacts.
    void stepUntil(const cPiece& p, uint32_t flags) {
        // Stops on the frame of the contact, before the piece has answered it, so callers step
        // once more to see the reaction. The limit of 60 keeps a piece that meets nothing from
        // looping forever.
        for (int i = 0; i < 60 && (p.movement().flags & flags) == 0; ++i) h.step();
        ASSERT_NE(p.movement().flags & flags, 0u);
    }
};

TEST_F(EffBrokenPieceRoomTest, ALandingWithBounceReversesYAtFortyPercentAndKeepsAQuarterOfX) {
    origin.position = QorVec3(150.0f, 30.0f, 0.0f);
    cPiece::SPtr p = fly(true, 2.0f, -4.0f);
    stepUntil(*p, cHitWork::kMoveOnGround);
    EXPECT_EQ(p->getPosition().y, 20.0f);
    // Copied by value, because the next step overwrites the displacement. A landing at -5 would
    // rise by 5 * 0.4 = 2.
    const QorVec3 landing = p->motion.displacement();
    h.step();
    EXPECT_FLOAT_EQ(p->getSpeed(0), landing.x * 0.25f);
    EXPECT_FLOAT_EQ(p->motion.displacement().y, landing.y * -0.4f);  // the bounce frame's rise
    EXPECT_GT(p->getPosition().y, 20.0f);
    EXPECT_FALSE(p->isOnGround());
}

TEST_F(EffBrokenPieceRoomTest, ALandingWithoutBounceStopsThePieceWhereItLands) {
    origin.position = QorVec3(150.0f, 30.0f, 0.0f);
    cPiece::SPtr p = fly(false, 2.0f, -4.0f);
    stepUntil(*p, cHitWork::kMoveOnGround);
    h.step();
    // Taken after the reacting frame, since the piece may still have slid in the frame it landed.
    const QorVec3 stopped = p->getPosition();
    h.step(5);
    EXPECT_FALSE(p->hasSpeed(0));
    EXPECT_EQ(p->getPosition().x, stopped.x);
    EXPECT_EQ(p->getPosition().y, 20.0f);
}

TEST_F(EffBrokenPieceRoomTest, AWallReversesXAtAQuarter) {
    origin.position = QorVec3(320.0f, 40.0f, 0.0f);
    cPiece::SPtr p = fly(true, 6.0f, 0.0f);
    // Level flight, so that the piece cannot reach the floor first and have its x speed cut by a
    // landing. The wall then turns 6 into 6 * -0.25 = -1.5.
    p->movement().flags &= ~cHitWork::kMoveGravity;
    stepUntil(*p, cHitWork::kMoveWallRight);
    h.step();
    EXPECT_FLOAT_EQ(p->getSpeed(0), -1.5f);
}

} // namespace

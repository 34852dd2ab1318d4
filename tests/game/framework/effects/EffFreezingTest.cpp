/*
 * Checks the ice laid over a frozen work: how each freeze box becomes a piece with its burst
 * settings and, on request, a solid box, and how that ice carries others, follows its work,
 * shatters and ends. Three tests build the ice body directly from boxes; the other three use
 * FrozenWork, where startFreeze leads to the ice and hitFrozenBody throws the shards. A box is a
 * centre offset from the work's position plus a width and height, with y pointing up. Shards are
 * found in layer 16 by their type.
 */
#include "game/framework/effects/EffFreezing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/work/BoxSides.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using EffFreezing::cBody;

// One box goes in and one piece comes out, whose size class and shard count depend on the box
// while the burst's offset and range copy it.
TEST(EffFreezing, PiecesTakeTheirClassAndShardCountFromTheBoxSize) {
    struct Case {
        float w, h;
        uint32_t sizeClass, shards;
    };
    // A 16 x 16 box is still class 0, and one more unit of width makes it class 1. In class 1 the
    // width counts in tens and the height in twelves, with the fraction dropped: 24 x 24 gives 2.4
    // x 2 = 4.8, so 4 shards, and 17 x 16 gives 1.7 x 1.33 = 2.27, so 2. Even an empty box yields
    // one shard.
    const Case cases[] = {
        {16, 16, 0, 5}, {24, 24, 1, 4}, {32, 32, 2, 6}, {4, 4, 0, 1}, {17, 16, 1, 2}, {0, 0, 0, 1},
    };
    cGameHarness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const cHitWork::FreezeBox box{3, 5, c.w, c.h};
        cHitWork::SPtr frozen(new cHitWork(0, 0, 0, 0));
        // The last argument decides whether solid boxes are made; with false the solids stay
        // empty, as checked below.
        cBody::SPtr ice(new cBody(frozen.get(), &box, 1, 0, false));
        EXPECT_EQ(ice->getWorkKind(), cWork::kKindEffect);
        EXPECT_EQ(ice->subKind, 3u);
        EXPECT_EQ(ice->getGroupLabel(), hashName("EFFWORK_DEFAULT"));
        EXPECT_TRUE(ice->solids().boxes.empty());
        ASSERT_EQ(ice->pieces.size(), 1u);
        const cBody::Piece& p = ice->pieces.front();
        EXPECT_EQ(p.sizeClass, c.sizeClass);
        EXPECT_EQ(p.burst.count, c.shards);
        EXPECT_EQ(p.burst.offsetX, 3.0f);
        EXPECT_EQ(p.burst.offsetY, 5.0f);
        EXPECT_EQ(p.burst.rangeX, c.w);
        EXPECT_EQ(p.burst.rangeY, c.h);
        EXPECT_EQ(p.burst.speedMin, 1.0f);
        EXPECT_EQ(p.burst.speedMax, 2.0f);
        EXPECT_EQ(p.burst.mapCollision + p.burst.gravity + p.burst.bounce, 3);
    }
}

TEST(EffFreezing, OffsetsMirrorWithTheFrozenWork) {
    cGameHarness h;
    const cHitWork::FreezeBox boxes[2] = {{6, 4, 16, 16}, {-2, 10, 8, 8}};
    struct Case {
        uint32_t direction;
        float sx, sy;
    };
    // Direction bit 0 turns the x offset round and bit 1 the y offset. For the first box, (6, 4)
    // becomes (-6, 4) with direction 1 and (6, -4) with direction 2.
    for (const Case& c : {Case{0, 1, 1}, Case{1, -1, 1}, Case{2, 1, -1}}) {
        SCOPED_TRACE(c.direction);
        cHitWork::SPtr frozen(new cHitWork(0, 0, 0, 0));
        frozen->movement().directionFlags = c.direction;
        cBody::SPtr ice(new cBody(frozen.get(), boxes, 2, 0x10, true));
        ASSERT_EQ(ice->pieces.size(), 2u);
        ASSERT_EQ(ice->solids().boxes.size(), 2u);
        // Pieces and solid boxes keep the order of the input boxes, so one index serves all three.
        uint32_t i = 0;
        for (const cBody::Piece& p : ice->pieces) {
            EXPECT_EQ(p.burst.offsetX, boxes[i].x * c.sx);
            EXPECT_EQ(p.burst.offsetY, boxes[i].y * c.sy);
            const QorObjAdjust& solid = *ice->solids().boxes.at(i).box;
            EXPECT_EQ(solid.localBox[0], boxes[i].x * c.sx);
            EXPECT_EQ(solid.localBox[1], boxes[i].y * c.sy);
            EXPECT_EQ(solid.kind, 0x10u);
            ++i;
        }
    }
}

// A work at (100, 50) that freezes for 600 frames into one 32 by 16 piece above its position.
struct FrozenWork {
    // The work gets its tables, life, direction and position before it enters the layer and
    // freezes, because the freeze is worked out from them. Tests read the ice after the single
    // step at the end.
    explicit FrozenWork(bool makeSolid, uint32_t direction = 0) {
        sprites[0] = {boxes, 1, 0, 0, 0, 0x10, static_cast<uint8_t>(makeSolid ? 1 : 0)};
        work->getHitParams()->setDefenceTable(defences);
        work->getHitParams()->life = 10.0f;
        work->freezing().sprites = sprites;
        work->freezing().spriteCount = 1;
        work->movement().directionFlags = direction;
        work->setPosition(QorVec3(100, 50, 0));
        h.addToLayer(work.get(), 10);
        work->startFreeze(0, 0);
        h.step(1);
    }
    // Clears the layers while the work and its tables still exist, since members are destroyed
    // only after this body has run.
    ~FrozenWork() { h.clearLayers(); }
    // Gives null when there is no ice or it is of another type, so tests assert on it before use.
    cBody* ice() const { return dynamic_cast<cBody*>(work->freezing().ice.get()); }

    // Members are destroyed in reverse order, so the work, declared last, goes before the tables
    // it was given and before the harness. Keep it last.
    cGameHarness h;
    cHitWork::FreezeBox boxes[1] = {{4, 8, 32, 16}};
    HitParam::DefenceEntry defences[1] = {{0, {1, 1, 1}, 0, 0, 1.0f, 1}};
    cHitWork::FreezeSpriteEntry sprites[1];
    cHitWork::SPtr work{new cHitWork(0, 0, 0, 0)};
};

// The same fall is run with and without solid boxes, so the second pass proves that it is the ice
// that stops the walker.
TEST(EffFreezing, OthersStandOnSolidIce) {
    for (bool solid : {true, false}) {
        SCOPED_TRACE(solid);
        FrozenWork f(solid);
        ASSERT_NE(f.ice(), nullptr);
        cHitWork::SPtr walker(new cHitWork(0, 0, 0, 0));
        walker->movement().body.width = 16.0f;
        walker->movement().body.height = 16.0f;
        // This anchor puts the walker's position at its feet, so its y can be compared with the
        // ice's top directly.
        walker->movement().body.anchorY = -0.5f;
        walker->movement().flags = cHitWork::kMoveMap | cHitWork::kMoveSolidBoxes;
        walker->setPosition(QorVec3(104, 90, 0));
        // From y 90 at 2 units a frame, the walker needs 12 frames to reach the ice at 66. Left
        // alone for all 20 steps it would come down to 50, below the limit of 60 used for ice that
        // is not solid.
        walker->setSpeed(QorObjMotion::kPositionY, -2.0f, QorObjMotion::kNeverEnds);
        f.h.addToLayer(walker.get(), 10);
        f.h.step(20);
        if (solid) {
            // The top is the work's y of 50, plus the offset 8, plus half the height of 16: 66.
            EXPECT_NEAR(walker->getPosition().y, 66.0f, 0.01f) << "on the ice's top";
        } else {
            EXPECT_LT(walker->getPosition().y, 60.0f);
        }
    }
}

// The ice hangs below its work: a frozen work that its owner moves (a boss's part, a carried
// body) takes its solid ice and the place its shards fly from along. The shards fly from the
// ice's place in the layers, wherever the camera stands: their layer hangs below the camera too.
TEST(EffFreezing, TheIceStaysOnItsWorkWhenTheWorkIsMoved) {
    FrozenWork f(true);
    f.h.links.hasScene = true;
    // The camera stands away from the origin, so a shard place that wrongly included it would fall
    // outside the ranges checked below.
    f.h.links.setCamera(QorVec3(150, 60, 0));
    cBody* ice = f.ice();
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->QorObjParams::parent, static_cast<QorObjParams*>(f.work.get()));
    const auto solidCentre = [ice] {
        const cBoxSides s = boxSidesOf(*ice->solids().boxes.at(0).box);
        return QorVec3((s.minX + s.maxX) / 2.0f, (s.minY + s.maxY) / 2.0f, 0.0f);
    };
    // The work's (100, 50) plus the box offset (4, 8).
    EXPECT_EQ(solidCentre(), QorVec3(104, 58, 0));
    f.work->setPosition(QorVec3(200, 70, 0));
    // One step is enough for the solid box to reach the new place: (200, 70) plus (4, 8) is (204,
    // 78).
    f.h.step(1);
    EXPECT_EQ(solidCentre(), QorVec3(204, 78, 0));
    f.work->hitFrozenBody(0.0f);
    size_t shards = 0;
    // No step is run after the hit, so the shards are still where they were thrown from, within
    // half the box's size of its centre: 16 across and 8 up or down.
    for (QorTaskNode* task : f.h.tasksOf(16)) {
        auto* piece = dynamic_cast<EffBrokenPiece::cPiece*>(task);
        if (piece == nullptr) continue;
        ++shards;
        EXPECT_LE(std::fabs(piece->getPosition().x - 204.0f), 16.0f);
        EXPECT_LE(std::fabs(piece->getPosition().y - 78.0f), 8.0f);
    }
    EXPECT_EQ(shards, 4u);
}

TEST(EffFreezing, ShatterThrowsOneBurstPerPieceTheWayTheHitWent) {
    // The same draws for every direction: the shards differ only by the thrown velocity.
    std::vector<std::vector<QorVec3>> speeds;
    // Direction 0 comes first because its speeds are the base that the other two are compared
    // with.
    for (float direction : {0.0f, 1.0f, -1.0f}) {
        FrozenWork f(false, 1);
        // Set right before the hit, so that draws made while building and stepping the work cannot
        // shift the ones the shards use.
        setNextGameDraw(12345);
        f.work->hitFrozenBody(direction);
        std::vector<QorVec3> shards;
        size_t bursts = 0;
        for (QorTaskNode* task : f.h.tasksOf(16)) {
            bursts += dynamic_cast<EffBrokenPiece::cManager*>(task) != nullptr ? 1 : 0;
            auto* piece = dynamic_cast<EffBrokenPiece::cPiece*>(task);
            if (piece == nullptr) continue;
            shards.emplace_back(piece->getSpeed(QorObjMotion::kPositionX), piece->getSpeed(QorObjMotion::kPositionY), 0);
            // Around the frozen work's place, at the mirrored offset (facing left).
            EXPECT_LE(std::fabs(piece->getPosition().x - (100.0f - 4.0f)), 16.0f);
            EXPECT_LE(std::fabs(piece->getPosition().y - (50.0f + 8.0f)), 8.0f);
        }
        EXPECT_EQ(bursts, 1u);
        EXPECT_EQ(shards.size(), 4u) << "32 x 16 is class 1: 3.2 x 1.33 shards";
        EXPECT_NE(f.ice(), nullptr) << "shattering leaves the ice to the freeze";
        speeds.push_back(shards);
    }
    for (size_t i = 0; i < speeds[0].size(); ++i) {
        // The hit's direction adds half a unit of x speed per unit and leaves y alone. The work
        // faces left in all three passes, so its facing mirrors the offset but not the throw.
        EXPECT_NEAR(speeds[1][i].x - speeds[0][i].x, 0.5f, 1e-5f);
        EXPECT_NEAR(speeds[2][i].x - speeds[0][i].x, -0.5f, 1e-5f);
        EXPECT_EQ(speeds[1][i].y, speeds[0][i].y);
        EXPECT_EQ(speeds[2][i].y, speeds[0][i].y);
    }
}

TEST(EffFreezing, TheIceEndsInTheFrameAfterItsWorkHasGone) {
    cGameHarness h;
    const cHitWork::FreezeBox box{0, 0, 16, 16};
    cHitWork::SPtr frozen(new cHitWork(0, 0, 0, 0));
    h.addToLayer(frozen.get(), 10);
    cBody::SPtr ice(new cBody(frozen.get(), &box, 1, 0x10, true));
    // Movement bits set from outside must not last: after three steps both are gone again, so the
    // ice is not pulled away by gravity.
    ice->movement().flags |= cHitWork::kMoveGravity | cHitWork::kMoveFriction;
    h.addToLayer(ice.get(), 16);
    h.step(3);
    EXPECT_EQ(ice->movement().flags & (cHitWork::kMoveGravity | cHitWork::kMoveFriction), 0u);
    EXPECT_FALSE(ice->hasEnded());
    frozen->requestEnd();
    // Drops the test's own reference, which would otherwise keep the work alive after its end.
    frozen = nullptr;
    h.step(1);
    // The ice still stands in the step in which its work goes and reacts only in the next one.
    EXPECT_FALSE(ice->hasEnded());
    h.step(1);
    EXPECT_TRUE(ice->hasEnded() || ice->endRequested != 0);
    h.clearLayers();
}

}  // namespace

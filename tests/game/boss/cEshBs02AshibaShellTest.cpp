// Boss 02's footing mushrooms: wave 0's run to its wall, drop, glide and cling, and its end on
// request or by its own time; a wave-0 mushroom held up by a solid box still clings and goes;
// wave 1's drift and sinking wither; wave 2's drift from the wall, the screen edge without one,
// and never turned back; blows that change nothing; riders and the frozen platform.
#include "game/boss/bs02/cEshBs02AshibaShell.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/boss/Bs02FootingWorld.h"

namespace {

using namespace EshBs02;
using W = Bs02FootingWorld;

constexpr float kBossX = 20088.0f;
constexpr float kStartY = 528.0f;

cEshBs02AshibaShellParam footing(int32_t type, int32_t side, float x, float lifeTime = 600.0f) {
    const bool first = type == 0;
    return {type, side, QorVec3(x, kStartY, 0.0f), first ? 1.5f : 0.3f, first ? -1.5f : 0.4f, first ? lifeTime : 0.0f};
}

// A still work with one solid box: what a frozen soldier or another obstacle puts in the way.
struct cBlock : cHitWork {
    cBlock(const QorVec3& at, float width, float height) : cHitWork(0, 0, 0, 0) {
        setPosition(at);
        const float box[4] = {0.0f, 0.0f, width, height};
        addObjAdjust(box, kCellSolid, 0);
    }
};

cHitWork::SPtr rider(W& w, const QorVec3& at) {
    cHitWork::SPtr r(new cHitWork(0, 0, 0, 0));
    r->movement().body.width = 16.0f;
    r->movement().body.height = 16.0f;
    r->movement().body.anchorY = -0.5f;
    r->movement().flags = cHitWork::kMoveMap | cHitWork::kMoveSolidBoxes | cHitWork::kMoveGravity;
    r->setPosition(at);
    w.h.addToLayer(r.get(), 10);
    return r;
}

TEST(cEshBs02AshibaShell, WaveZeroRunsToItsWallDropsGlidesAndClingsAcross) {
    const struct {
        int32_t side;
        bool first;  // the control's first at a wall
        float drop;
        float rest;  // above the floor
        float lifeTime;
    } cases[] = {{1, true, 16.0f, 24.0f, 600.0f}, {2, false, 48.0f, 40.0f, 510.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        W w;
        const float x0 = kBossX + (c.side == 1 ? 24.0f : -24.0f);
        const float wall = c.side == 1 ? W::kRightWall : W::kLeftWall;
        QorTWeakPointer<cEshBs02AshibaShell> m = w.make<cEshBs02AshibaShell>(footing(0, c.side, x0, c.lifeTime));
        float lastX = x0, fastest = 0.0f, nearX = 0.0f, dropped = -1.0f;
        int near = -1, cling = -1, wither = -1;
        for (int f = 1; f <= 700 && wither < 0; ++f) {
            w.h.step();
            const QorVec3 p = m->getPosition();
            if (near < 0) fastest = std::fmax(fastest, std::fabs(p.x - lastX));
            lastX = p.x;
            if (near < 0 && m->nearWall) {
                near = f;
                nearX = p.x;
                if (c.first) m->firstAtWall = true;
            }
            // The drop is over in the first frame without a y move.
            if (near > 0 && dropped < 0.0f && !m->motion.hasTrack(QorObjMotion::kPositionY)) dropped = kStartY - p.y;
            if (cling < 0 && m->getObjSeqLabel(0) == hashName("mushfooting_cling")) cling = f;
            if (m->getObjSeqLabel(0) == hashName("mushfooting_end")) wither = f;
        }
        ASSERT_GT(near, 0);
        EXPECT_NEAR(fastest, 1.5f, 1e-3f);
        EXPECT_NEAR(std::fabs(wall - nearX), 32.0f, 1.5f);
        // Against its wall the map may nudge it by a unit.
        EXPECT_NEAR(dropped, c.drop, 1.5f);
        ASSERT_GT(cling, near);
        // Clinging across the room, its side against the other wall, at its resting height.
        const float other = c.side == 1 ? W::kLeftWall + 16.0f : W::kRightWall - 16.0f;
        EXPECT_NEAR(lastX, other, 0.5f);
        EXPECT_NEAR(m->getPosition().y, W::kFloorTop + c.rest, 1.0f);
        EXPECT_EQ(m->movement().directionFlags, c.side == 1 ? 1u : 0u);
        // Nobody asks: its own time runs out, counted from the start of its run.
        EXPECT_NEAR(wither, c.lifeTime, 2);
        w.h.step(W::kWither + 2);
        EXPECT_EQ(m.get(), nullptr);
    }
}

// A solid box in the way (beside it, or under its glide) used to hold the mushroom for ever:
// it now turns when its move is over, clings, and goes when asked.
TEST(cEshBs02AshibaShell, AWaveZeroMushroomHeldUpByASolidBoxStillClingsAndGoes) {
    const struct {
        const char* name;
        QorVec3 at;
        float width, height;
    } cases[] = {{"beside", {20200.0f, 530.0f, 0.0f}, 16.0f, 48.0f}, {"under", {20272.0f, 450.0f, 0.0f}, 48.0f, 40.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        W w;
        QorTWeakPointer<cEshBs02AshibaShell> m = w.make<cEshBs02AshibaShell>(footing(0, 1, kBossX + 24.0f, 100000.0f));
        // It comes into the way once the mushroom has looked for its wall and floor.
        w.h.step(5);
        QorTSharedPointer<cBlock> block(new cBlock(c.at, c.width, c.height));
        w.h.addToLayer(block.get(), 10);
        int cling = -1;
        for (int f = 1; f <= 900 && cling < 0; ++f) {
            w.h.step();
            if (m->getObjSeqLabel(0) == hashName("mushfooting_cling")) cling = f;
        }
        ASSERT_GT(cling, 0);
        m->finishRequest = true;
        w.h.step(W::kWither + 3);
        EXPECT_EQ(m.get(), nullptr);
    }
}

TEST(cEshBs02AshibaShell, WaveOneDriftsThirtyTwoWhileItSinksAndWithersAtTheFloor) {
    W w;
    QorTWeakPointer<cEshBs02AshibaShell> m = w.make<cEshBs02AshibaShell>(footing(1, 1, kBossX + 24.0f));
    w.h.step(2);
    float y = m->getPosition().y;
    w.h.step();
    EXPECT_NEAR(y - m->getPosition().y, 0.4f, 1e-4f);
    w.h.step(107);
    EXPECT_NEAR(m->getPosition().x, kBossX + 24.0f + 32.0f, 1e-3f);
    int wither = -1;
    for (int f = 1; f <= 400 && m.get() != nullptr; ++f) {
        y = m->getPosition().y;
        if (wither < 0 && m->getObjSeqLabel(0) == hashName("mushfooting_end")) wither = f;
        w.h.step();
    }
    EXPECT_EQ(m.get(), nullptr);
    ASSERT_GT(wither, 0);
    // The wither plays out while it sinks its last stretch to the floor.
    EXPECT_NEAR(y, W::kFloorTop + 4.0f, 0.5f);
}

// The drift of wave 2 is the room up to the wall, at most 64: without a wall in reach the screen
// edge stands in, and a wall closer than the mushroom's half width gives no drift.
TEST(cEshBs02AshibaShell, WaveTwoDriftsUpToItsWallAtMostSixtyFour) {
    const struct {
        const char* name;
        bool walls;
        float x;
        float drift;
    } cases[] = {{"far wall", true, kBossX + 24.0f, 64.0f},
                 {"near wall", true, W::kRightWall - 16.0f - 24.0f, 24.0f},
                 {"no wall", false, kBossX + 24.0f, 64.0f},
                 {"wall inside", true, W::kRightWall - 12.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        W w(0, c.walls);
        QorTWeakPointer<cEshBs02AshibaShell> m = w.make<cEshBs02AshibaShell>(footing(2, 1, c.x));
        float lo = c.x, hi = c.x;
        for (int f = 0; f < 250; ++f) {
            w.h.step();
            // One stuck in the wall finds its floor at once and withers early.
            if (m.get() == nullptr) break;
            lo = std::fmin(lo, m->getPosition().x);
            hi = std::fmax(hi, m->getPosition().x);
        }
        EXPECT_NEAR(lo, c.x, 0.5f);
        EXPECT_NEAR(hi, c.x + c.drift, 0.5f);
    }
}

TEST(cEshBs02AshibaShell, BlowsChangeNothing) {
    W w;
    QorTWeakPointer<cEshBs02AshibaShell> m = w.make<cEshBs02AshibaShell>(footing(0, 1, kBossX + 24.0f));
    w.h.step(5);
    DamageInfo info;
    info.damage = 100.0f;
    m->onDamage(info);
    m->onDamageFrozen(info);
    EXPECT_EQ(m->getHitParams()->life, 0.1f);
    const float x = m->getPosition().x;
    w.h.step();
    EXPECT_NEAR(m->getPosition().x - x, 1.5f, 1e-3f);
    EXPECT_EQ(m->getObjSeqLabel(0), hashName("mushfooting"));
}

// A rider on the cap moves with the mushroom; frozen, the mushroom stops and holds the rider
// up, and when it thaws it shows its normal picture again.
TEST(cEshBs02AshibaShell, RidersMoveWithItAndAFrozenOneStaysAPlatform) {
    W w;
    QorTWeakPointer<cEshBs02AshibaShell> m = w.make<cEshBs02AshibaShell>(footing(0, 1, kBossX + 24.0f));
    cHitWork::SPtr r = rider(w, QorVec3(kBossX + 24.0f, kStartY + 20.0f, 0.0f));
    w.h.step(20);
    const float cap = m->getPosition().y + 8.0f;
    EXPECT_NEAR(r->getPosition().y, cap, 0.1f);
    const float offset = r->getPosition().x - m->getPosition().x;
    w.h.step(30);
    EXPECT_NEAR(r->getPosition().x - m->getPosition().x, offset, 0.1f);

    m->startFreeze(0, 0);
    w.h.step();
    ASSERT_TRUE(m->isFrozen());
    const QorVec3 held = m->getPosition();
    const float standing = r->getPosition().y;
    w.h.step(300);
    EXPECT_EQ(m->getPosition().x, held.x);
    EXPECT_NEAR(r->getPosition().y, standing, 0.1f);
    for (int f = 0; f < 400 && m->isFrozen(); ++f) w.h.step();
    EXPECT_FALSE(m->isFrozen());
    EXPECT_EQ(m->getObjSeqLabel(0), hashName("mushfooting"));
}

}  // namespace

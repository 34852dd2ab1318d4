/*
 * Sends Gmk21 crawlers over a small tile map and checks that they follow surfaces round outer
 * corners and up walls, pausing at each turn. The harness is stepped one frame at a time, and the
 * crawler's surface, direction and position are compared between frames. Other tests hit it before
 * and after freezing, start it with an argument it refuses, and ask whether another work's box
 * counts as solid ground. Each crawler is held by a shared pointer, so its state can be read after
 * it has ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/gimmick/stage/Gmk21.h"
#include "tests/game/gimmick/HazardHits.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using namespace gimmicktest;

// A block four cells wide and two high, its top at y 96 and its left side at x 64, above a floor
// (top at y 16) that meets a wall at x 176.
class WallCrawlerTest : public testing::Test {
protected:
    WallCrawlerTest() {
        cTextMap map;
        map.legend = {{'#', {16, 1}}};
        // Rows are written from the top down in cells of 16 units, so the last row spans y 0 to 16
        // and the first ends at y 192.
        map.rows = {
            "            ", "            ", "            ", "            ", "            ", "            ",
            "    ####    ", "    ####    ", "           #", "           #", "           #", "############",
        };
        h.loadMap(map);
        h.setCamera(QorVec3(96, 80, 0));
    }
    ~WallCrawlerTest() override { h.clearLayers(); }
    Gmk21::cGmk21* crawler(uint32_t a, int32_t b, const QorVec3& at) {
        auto* g = new Gmk21::cGmk21(at, a, b, 0, 0, 0);
        h.addToLayer(g, 4);
        return g;
    }
    cGameHarness h;
};

TEST_F(WallCrawlerTest, StartedOnABlockMovingLeftItGoesRoundItPausingFifteenFramesAtEachCorner) {
    QorTSharedPointer<Gmk21::cGmk21> g(crawler(0, 0, QorVec3(100, 97, 0)));
    // The start point is one unit above the block, and the crawler is set down on its top before
    // any step.
    EXPECT_FLOAT_EQ(g->getPosition().y, 96.0f);
    struct Corner {
        uint32_t surface;
        QorVec3 at;
        int still;
    };
    std::vector<Corner> corners;
    QorVec3 last = g->getPosition();
    // A lap is 192 units, at 0.5 a frame 384 frames plus 60 of pauses, so 1400 is ample. Going on
    // to a fifth corner lets the fourth pause be counted to its end.
    for (int frame = 0; frame < 1400 && corners.size() < 5; ++frame) {
        const uint32_t before = g->surface;
        h.step();
        const QorVec3 p = g->getPosition();
        // The turn is noted before the stillness check, so a motionless frame counts for the
        // corner just reached.
        if (g->surface != before) corners.push_back({g->surface, p, 0});
        if (!corners.empty() && p.x == last.x && p.y == last.y) corners.back().still += 1;
        last = p;
    }
    ASSERT_GE(corners.size(), 4u);
    // Surfaces are named from the crawler's side: going down the block's left face, it has the
    // wall on its right.
    const uint32_t surfaces[4] = {Gmk21::kWallRight, Gmk21::kCeiling, Gmk21::kWallLeft, Gmk21::kFloor};
    // Zero marks a coordinate that isn't checked, since each turn fixes one edge of the block: x
    // 64, y 64, x 128, then y 96.
    const float xs[4] = {64.0f, 0.0f, 128.0f, 0.0f};
    const float ys[4] = {0.0f, 64.0f, 0.0f, 96.0f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(corners[i].surface, surfaces[i]) << i;
        if (xs[i] != 0.0f) {
            EXPECT_NEAR(corners[i].at.x, xs[i], 0.01f) << i;
        }
        if (ys[i] != 0.0f) {
            EXPECT_NEAR(corners[i].at.y, ys[i], 0.01f) << i;
        }
        EXPECT_GE(corners[i].still, 14) << i;
        EXPECT_LE(corners[i].still, 16) << i;
    }
}

// Its time scale slows it once: at half the time it covers half the distance a frame.
TEST_F(WallCrawlerTest, AWallAheadIsClimbedAfterAPauseAtTheCrawlersSpeed) {
    struct Case {
        int32_t b;
        float timeScale;
        float perFrame;
    } cases[] = {{0, 1.0f, 0.5f}, {1, 1.0f, 80.0f / 60.0f}, {0, 0.5f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        QorTSharedPointer<Gmk21::cGmk21> g(crawler(4, c.b, QorVec3(120, 17, 0)));
        g->timeScale = c.timeScale;
        EXPECT_FLOAT_EQ(g->getPosition().y, 16.0f);
        h.step();
        const float x0 = g->getPosition().x;
        h.step();
        EXPECT_NEAR(g->getPosition().x - x0, c.perFrame, 1e-4f);
        // The slowed crawler is checked for speed alone and ended before the next case.
        if (c.timeScale != 1.0f) {
            g->requestEnd();
            h.step();
            continue;
        }
        // From x 120 the wall is 56 units away, about 112 frames at the slower speed and 42 at the
        // faster, well within 400.
        for (int i = 0; i < 400 && g->surface == Gmk21::kFloor; ++i) h.step();
        EXPECT_EQ(g->surface, Gmk21::kWallRight);
        EXPECT_EQ(g->direction, Gmk21::kUp);
        const float y0 = g->getPosition().y;
        // Still after 14 steps and higher after 18, which brackets the pause of 15.
        h.step(14);
        EXPECT_FLOAT_EQ(g->getPosition().y, y0);
        h.step(4);
        EXPECT_GT(g->getPosition().y, y0);
        g->requestEnd();
        h.step();
    }
}

TEST_F(WallCrawlerTest, OrdinaryHitsPassAFrozenOneShattersAndBadStartsEnd) {
    QorTSharedPointer<Gmk21::cGmk21> g(crawler(0, 0, QorVec3(100, 97, 0)));
    h.step();
    cAttacker(kPlainAttack, QorVec3(80, 96, 0)).hit(*g);
    h.step();
    EXPECT_FALSE(gone(*g));
    // The ordinary hit takes no life, but the same attack breaks the crawler once it is frozen.
    EXPECT_FLOAT_EQ(g->getHitParams()->life, 1.0f);
    cAttacker(kFreezingAttack, QorVec3(80, 96, 0)).hit(*g);
    h.step();
    ASSERT_TRUE(g->isFrozen());
    EXPECT_EQ(iceFlagsOf(*g), 0x01010010u);
    const QorVec3 still = g->getPosition();
    h.step(10);
    EXPECT_FLOAT_EQ(g->getPosition().x, still.x);
    cAttacker(kPlainAttack, QorVec3(80, 96, 0)).hit(*g);
    EXPECT_NE(g->findCommonEffect(hashName("effect")), nullptr);
    h.step();
    EXPECT_TRUE(gone(*g));
    EXPECT_EQ(g->workFlags & 1u, 0u);  // it comes back with its placement

    QorTSharedPointer<Gmk21::cGmk21> beyond(crawler(8, 0, QorVec3(100, 97, 0)));
    // Refused as soon as it is added, without a step.
    EXPECT_TRUE(gone(*beyond));
}

TEST_F(WallCrawlerTest, AnotherWorksSolidBoxIsASurfaceUnlessItIsOneWay) {
    // The two values differ in the bit 0x10000, which makes the box one-way.
    for (uint32_t flags : {0x10u, 0x10010u}) {
        cGmkWork::SPtr ledge(new cGmkWork(0, 0, 0, 0, 0, 3));
        ledge->setPosition(QorVec3(40, 150, 0));
        const float box[4] = {0.0f, 0.0f, 32.0f, 16.0f};
        ledge->addObjAdjust(box, flags, 0);
        h.addToLayer(ledge.get(), 4);
        QorTSharedPointer<Gmk21::cGmk21> g(crawler(4, 1, QorVec3(40, 158, 0)));
        // The map has no tile at (40, 157), so a solid answer can come only from the ledge.
        EXPECT_EQ(g->isSolidAt(40, 157), flags == 0x10u) << flags;
        g->requestEnd();
        // The ledge has to go before the next pass, or its solid box would answer for the one-way
        // one.
        ledge->requestEnd();
        h.step();
    }
}

}  // namespace

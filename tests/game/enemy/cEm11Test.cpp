// The hopping toads: the wait for player 0, the two hops and which one comes, the rest between
// hops, and the dropped toad that hops at once and is let go off screen.
#include <gtest/gtest.h>

#include "game/enemy/em11/cEm11.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

const std::vector<std::pair<const char*, int>> kToadLabels = {
    {"drop", 8}, {"stay", 32}, {"jump_up", 8}, {"jump_down", 8}, {"frozen0", 32}, {"frozen1", 32}};

struct Toad {
    explicit Toad(EnemyFactory factory, uint32_t p0, float player0Dx, float player1Dx) {
        loadEnemySprite(w.h, "Em11_a.osb", kToadLabels);
        loadEnemySprite(w.h, "Em11_b.osb", kToadLabels);
        w.loadRows({std::string(128, ' '), std::string(128, ' '), std::string(128, ' '), std::string(128, '#')});
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, QorVec3(512 + player0Dx, 16, 0));
        w.placePlayer(1, QorVec3(512 + player1Dx, 16, 0));
        w.h.links.players = 2;
        w.h.links.lifeOrder = {{0, 1}, 2};
        em = w.spawn(factory, QorVec3(512, 40, 0), p0);
    }
    ~Toad() { w.h.clearLayers(); }
    bool ended() const { return em->hasEnded() || em->endRequested != 0; }

    struct Hop {
        float speed = 0.0f;  // units a frame sideways
        float height = 0.0f;
        int frames = 0;
    };
    // Steps to the next hop (false when none comes within frames) and through it.
    bool nextHop(Hop& hop, int frames = 100) {
        if (w.stepUntilLabel(*em, "jump_up", frames) < 0) return false;
        const QorVec3 start = em->getPosition();
        w.h.step();
        hop.speed = em->getPosition().x - start.x;
        while (em->getObjSeqLabel(0) != hashName("stay") && hop.frames < 200) {
            hop.height = std::max(hop.height, em->getPosition().y - start.y);
            w.h.step();
            ++hop.frames;
        }
        return true;
    }
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm11, APlacedToadWaitsForPlayerZeroAloneAndHopsHighFirst) {
    const struct {
        float player0Dx, player1Dx;
        bool hops;
    } cases[] = {{192, 10, false}, {-192, 10, false}, {191, 500, true}, {-191, 500, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player0Dx);
        Toad t(createEm11a, 0, c.player0Dx, c.player1Dx);
        Toad::Hop hop;
        ASSERT_EQ(t.nextHop(hop, 80), c.hops);
        if (!c.hops) continue;
        // Towards the strongest player, which is player 0 here.
        EXPECT_NEAR(hop.speed, c.player0Dx > 0 ? 2.2f : -2.2f, 1e-4f);
        // 4.5 up, 0.25 less each frame: 42.75 in all, 4.5 of it in the frame the hop starts.
        EXPECT_NEAR(hop.height, 38.25f, 0.01f);
    }
}

TEST(cEm11, BeyondTheSearchRangeEveryHopIsFlatAndTenFramesOfStaySeparateThem) {
    Toad t(createEm11b, 0, 100, 100);
    Toad::Hop first;
    ASSERT_TRUE(t.nextHop(first));
    EXPECT_EQ(t.em->subKind, 22u);
    // Player 0 leaves the search range.
    t.w.placePlayer(0, QorVec3(t.em->getPosition().x + 400, 16, 0));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.w.stepUntilLabel(*t.em, "jump_up", 20), 10);
        const QorVec3 start = t.em->getPosition();
        t.w.h.step();
        EXPECT_NEAR(t.em->getPosition().x - start.x, 3.6f, 1e-4f);
        float top = 0.0f;
        while (t.em->getObjSeqLabel(0) != hashName("stay")) {
            top = std::max(top, t.em->getPosition().y - start.y);
            t.w.h.step();
        }
        // 1.4 up, 0.14 less each frame: 7.7 in all, 1.4 of it in the first frame.
        EXPECT_NEAR(top, 6.3f, 0.01f);
    }
}

TEST(cEm11, ADroppedToadHopsAtOnceWithARandomFirstHopAndIsLetGoBeyondTheScreen) {
    for (uint32_t draw : {0u, 1u}) {
        SCOPED_TRACE(draw);
        Toad t(createEm11a, 1, 1000, 1000);
        setNextGameDraw(draw);
        Toad::Hop hop;
        ASSERT_TRUE(t.nextHop(hop, 20));
        EXPECT_NEAR(std::fabs(hop.speed), draw == 0 ? 2.2f : 3.6f, 1e-4f);
        EXPECT_EQ(t.em->movement().outOfRangeX, 24.0f);
        EXPECT_EQ(t.em->movement().outOfRangeY, 16.0f);
        EXPECT_FALSE(t.ended());
        // 216 + 24 from the camera lets it go.
        t.w.h.setCamera(QorVec3(t.em->getPosition().x - 239, 120, 0));
        t.w.h.step();
        EXPECT_FALSE(t.ended());
        t.w.h.setCamera(QorVec3(t.em->getPosition().x - 250, 120, 0));
        t.w.h.step(2);
        EXPECT_TRUE(t.ended());
    }
}

}  // namespace

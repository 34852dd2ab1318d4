// The volcanic bomb: its height, the eruption for a near player, the hang at the turning point,
// the knock-out that brings it back whole, and the downward bomb mirrored in y.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/enemy/em18/cEm18.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

constexpr int kEndFrames = 8;

struct Bomb {
    Bomb(uint32_t p0, uint32_t p1, float playerDx) {
        loadEnemySprite(w.h, "Em_18.osb", {{"atack", 16}, {"atack_end", kEndFrames}, {"frozen0", 32}, {"frozen1", 32}});
        // Walls and floors all around do not stop it.
        w.loadRows(std::vector<std::string>(15, std::string(64, '#')));
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, QorVec3(512 + playerDx, 200, 0));
        QorVec3 at(512, 120, 0);
        em = cEmWork::SPtr(createEm18(&at, 0, p0, p1, 0, 0, 0));
        w.h.addToLayer(em.get(), 10);
    }
    ~Bomb() { w.h.clearLayers(); }
    Em18::cBody& bomb() { return static_cast<Em18::cBody&>(*em); }
    // Steps until it starts moving away from its launch point (at most frames); -1 for never.
    int stepUntilEruption(int frames) {
        for (int i = 1; i <= frames; ++i) {
            w.h.step();
            if (em->getPosition().y != 120.0f) return i;
        }
        return -1;
    }
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm18, ItErruptsAtEightAFrameForANearPlayerToItsHeight) {
    const struct {
        uint32_t p1;
        float playerDx;
        float height;  // 0: no eruption
    } cases[] = {{0, 87, 16}, {1, -87, 16}, {3, 0, 48}, {0, 88, 0}, {0, -88, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "p1 " << c.p1 << " dx " << c.playerDx);
        Bomb b(0, c.p1, c.playerDx);
        const bool erupts = b.stepUntilEruption(10) > 0;
        ASSERT_EQ(erupts, c.height > 0);
        if (!erupts) {
            EXPECT_EQ(b.em->visible, 0);
            continue;
        }
        EXPECT_EQ(b.bomb().height, c.height);
        EXPECT_EQ(b.em->visible, 1);
        EXPECT_FLOAT_EQ(b.em->getPosition().y, 128.0f);
        float top = 0.0f;
        for (int i = 0; i < 40; ++i) {
            b.w.h.step();
            top = std::max(top, b.em->getPosition().y - 120.0f);
        }
        EXPECT_LE(top, c.height);
        EXPECT_GT(top, c.height * 0.9f);
    }
}

TEST(cEm18, AtHeightSixteenItTurnsOnTheFourthFrameWithinItsHangBand) {
    Bomb b(0, 1, 0);
    ASSERT_GT(b.stepUntilEruption(10), 0);
    int within = 0;
    while (b.em->movement().directionFlags == Em18::cBody::kUpright && within < 20) {
        if (136.0f - b.em->getPosition().y < 1.6f) ++within;
        b.w.h.step();
    }
    EXPECT_EQ(within, 4);
    // Back at its launch point it plays its end and hides.
    EXPECT_GT(b.w.stepUntilLabel(*b.em, "atack_end", 30), 0);
    EXPECT_LE(b.em->getPosition().y, 120.0f);
    EXPECT_EQ(b.em->movement().directionFlags, Em18::cBody::kUpright);
}

TEST(cEm18, KnockedOutItGivesNoScoreHidesWaitsAndErruptsAgainWhole) {
    Bomb b(0, 3, 0);
    ASSERT_GT(b.stepUntilEruption(10), 0);
    b.w.h.step(20);
    DamageInfo hit;
    hit.damage = 5.0f;
    b.em->onDamage(hit);
    ASSERT_GT(b.w.stepUntilLabel(*b.em, "atack_end", 3), 0);
    b.w.h.step(kEndFrames + 1);
    EXPECT_EQ(b.em->visible, 0);
    EXPECT_FALSE(b.em->hasEnded() || b.em->endRequested != 0);
    for (uint32_t score : b.w.h.links.slot.scores) EXPECT_EQ(score, 0u);
    // It shows itself again after its 55-frame pause, from its launch point, whole.
    int again = 0;
    while (b.em->visible == 0 && again < 100) {
        b.w.h.step();
        ++again;
    }
    EXPECT_NEAR(again, 55, 1);
    EXPECT_LE(b.em->getPosition().y, 128.0f);
    EXPECT_FLOAT_EQ(b.em->getHitParams()->life, 0.1f);
}

TEST(cEm18, PlacedDownwardsItIsMirroredInYWhileItMoves) {
    Bomb b(1, 1, 0);
    ASSERT_GT(b.stepUntilEruption(10), 0);
    EXPECT_FLOAT_EQ(b.em->getPosition().y, 112.0f);
    EXPECT_EQ(b.em->movement().directionFlags, Em18::cBody::kMirroredY);
    ASSERT_GT(b.w.stepUntilLabel(*b.em, "atack_end", 40), 0);
    EXPECT_GE(b.em->getPosition().y, 120.0f);
    EXPECT_EQ(b.em->movement().directionFlags, Em18::cBody::kUpright);
}

}  // namespace

// The candle shooters: who they wait for and aim at, where their shell starts, the length of
// one round with one shell at a time, and the fragments of their death.
#include <gtest/gtest.h>

#include "game/enemy/em04/cEm04.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/shell/cEm04Esh.h"
#include "tests/game/enemy/EnemyWorld.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

using Em04::cEm04;

const std::vector<std::string> kEm04Floor = {std::string(64, ' '), std::string(64, ' '), std::string(64, ' '),
                                         std::string(64, ' '), std::string(64, '#')};

struct Candle {
    explicit Candle(EnemyFactory factory, QorVec3 player0 = QorVec3(512 + 40, 16, 0)) {
        w.loadRows(kEm04Floor);
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, player0);
        em = w.spawn(factory, QorVec3(512, 48, 0), 0);
    }
    ~Candle() { w.h.clearLayers(); }
    cEm04& candle() { return static_cast<cEm04&>(*em); }
    std::vector<Em04Esh::cEm04Esh*> shells() {
        std::vector<Em04Esh::cEm04Esh*> out;
        for (QorTaskNode* t : w.h.tasksOf(16))
            if (auto* s = dynamic_cast<Em04Esh::cEm04Esh*>(t); s != nullptr && s->endRequested == 0) out.push_back(s);
        return out;
    }
    // Frames until a shell is out (at most frames), or -1.
    int stepUntilFired(int frames) {
        for (int i = 1; i <= frames; ++i) {
            w.h.step();
            if (!shells().empty()) return i;
        }
        return -1;
    }
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm04, TheLanternFiresOnlyForAPlayerWithinItsRangeSideways) {
    const struct {
        float dx;
        float dy;
        bool fires;
    } cases[] = {{127, 0, true}, {-127, 300, true}, {128, 0, false}, {-128, 0, false}, {0, -40, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        // The player's centre is 16 above its feet.
        Candle m(createEm04a, QorVec3(512 + c.dx, 48 + c.dy - 16, 0));
        EXPECT_EQ(m.stepUntilFired(40) > 0, c.fires);
    }
}

TEST(cEm04, TheLanternAimsAtThePlayerWithMoreLifeTheCandlesAtPlayerZero) {
    const struct {
        EnemyFactory factory;
        uint32_t facing;
    } cases[] = {{createEm04a, 1u}, {createEm04b, 0u}, {createEm04c, 0u}};
    for (const auto& c : cases) {
        Candle m(c.factory, QorVec3(512 + 100, 16, 0));
        // Player 1 is nearer, on the left, and has more life.
        m.w.placePlayer(1, QorVec3(512 - 20, 16, 0));
        m.w.h.links.players = 2;
        m.w.h.links.lifeOrder = {{1, 0}, 2};
        ASSERT_GT(m.stepUntilFired(40), 0);
        EXPECT_EQ(m.em->movement().directionFlags, c.facing);
    }
}

// The player with more life is taken in the frame it is asked for; without two players sorted by
// life, the first player in range is taken and the round goes on a frame later.
TEST(cEm04, TheLanternTakesTheStrongerOfTwoAtOnceAndALonePlayerAFrameLater) {
    int fired[2] = {-1, -1};
    for (int players : {1, 2}) {
        Candle m(createEm04a, QorVec3(512 + 60, 16, 0));
        if (players == 2) {
            m.w.placePlayer(1, QorVec3(512 + 80, 16, 0));
            m.w.h.links.players = 2;
            m.w.h.links.lifeOrder = {{1, 0}, 2};
        } else {
            m.w.h.links.lifeOrder = {{0, 2}, 1};
        }
        fired[players - 1] = m.stepUntilFired(40);
    }
    ASSERT_GT(fired[1], 0);
    EXPECT_EQ(fired[0], fired[1] + 1);
}

TEST(cEm04, EachShellStartsFromTheCentreByItsVariant) {
    const struct {
        EnemyFactory factory;
        float dx;
        float dy;
        uint32_t subKind;
    } cases[] = {{createEm04a, -8, 0, 2}, {createEm04b, 0, 18, 3}, {createEm04c, 0, 16, 4}};
    for (const auto& c : cases) {
        // The player to the left: the lantern faces left and fires from 8 ahead of its centre.
        Candle m(c.factory, QorVec3(512 - 60, 16, 0));
        ASSERT_GT(m.stepUntilFired(40), 0);
        Em04Esh::cEm04Esh* shell = m.shells().front();
        EXPECT_EQ(shell->subKind, c.subKind);
        EXPECT_NEAR(shell->getPosition().x, 512 + c.dx, 2.0f);
        EXPECT_NEAR(shell->getPosition().y, 48 + 8 + c.dy, 1.0f);
    }
}

TEST(cEm04, ARoundIsWarningAttackAndRecoveryOrTheShellsLifeIfLonger) {
    // The drop burns out within the recovery: rounds are 5 + 5 + 180 frames and two frames of
    // handing over. The flame flies 192 frames and shows its end for 4: the next warning of 5
    // waits for it, after two frames to see it gone and two to hand over.
    const struct {
        EnemyFactory factory;
        int round;
    } cases[] = {{createEm04b, 5 + 5 + 180 + 2}, {createEm04a, 192 + kShellEndFrames + 5 + 4}};
    for (const auto& c : cases) {
        Candle m(c.factory);
        ASSERT_GT(m.stepUntilFired(40), 0);
        bool gone = false;
        int second = -1;
        for (int i = 1; i <= 600 && second < 0; ++i) {
            m.w.h.step();
            const std::vector<Em04Esh::cEm04Esh*> now = m.shells();
            ASSERT_LE(now.size(), 1u) << "never two shells";
            if (now.empty()) gone = true;
            else if (gone) second = i;
        }
        EXPECT_NEAR(second, c.round, 1);
    }
}

size_t fragmentsOf(EnemyWorld& w) {
    size_t n = 0;
    for (QorTaskNode* task : w.h.tasksOf(14))
        if (auto* burst = dynamic_cast<EffBrokenPiece::cManager*>(task)) n += burst->pieces.size();
    return n;
}

TEST(cEm04, ItBreaksIntoThreeOrFourFragmentsByTheDrawUnlessFrozen) {
    const struct {
        uint32_t draw;
        bool frozen;
        size_t fragments;
    } cases[] = {{0, false, 3}, {1, false, 4}, {1, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw + (c.frozen ? 10 : 0));
        Candle m(createEm04c);
        m.w.h.step(3);
        if (c.frozen) {
            m.candle().startFreeze(0, 0);
            m.w.h.step();
            ASSERT_TRUE(m.candle().isFrozen());
        }
        setNextGameDraw(c.draw);
        DamageInfo hit;
        hit.damage = 1.0f;
        if (c.frozen) {
            m.em->onDamageFrozen(hit);
            // The blow breaks the ice as the hit pass does.
            m.em->stopCoroutines(cHitWork::kGroupFreeze);
        } else {
            m.em->onDamage(hit);
            EXPECT_EQ(m.candle().hitDirection.y, 1.0f) << "a blow without attacker comes from below";
        }
        m.w.h.step();
        EXPECT_EQ(fragmentsOf(m.w), c.fragments);
        EXPECT_EQ(m.w.h.links.slot.scores, std::vector<uint32_t>{300});
        EXPECT_NE(m.em->endRequested, 0);
    }
}

}  // namespace

// The hip-drop walkers: when they start walking, how fast, the jump at a target or at a ledge,
// the hover and the drop with its shake and its two flashes, the rest and each variant's back
// move, the knock-back of a hit in the air, and the deaths with and without an animation.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemy/em27/cEm27.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/shell/cEshEm27.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

const std::vector<std::pair<const char*, int>> kEm27Labels = {
    {"stay", 32},     {"walk", 32},   {"jump", 32},   {"drop", 32},     {"landing", 32}, {"hipcare", 32},
    {"damage", 32},   {"frozen0", 32}, {"frozen1", 32}, {"shell", 8},    {"backjump", 32}, {"back", 32},
    {"dead", kDeadFrames}};

// Floor ('#', low byte 16) from column 8 to 47 at y 16 and again from 50 on, beyond a gap;
// optional walls standing on it.
std::vector<std::string> room(std::initializer_list<int> wallColumns = {}) {
    std::vector<std::string> rows(12, std::string(64, ' '));
    for (int c = 0; c < 64; ++c) rows[11][c] = (c >= 8 && c < 48) || c >= 50 ? '#' : ' ';
    for (int c : wallColumns) rows[10][c] = rows[9][c] = '#';
    return rows;
}

struct Walker {
    Walker(EnemyFactory factory, uint32_t p0, float x, std::vector<std::string> rows = room()) {
        for (const char* file : {"Em_27_a.osb", "Em_27_b.osb", "Em_27_c.osb"}) loadEnemySprite(w.h, file, kEm27Labels);
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        map.rows = std::move(rows);
        w.h.loadMap(map);
        w.h.setCamera(QorVec3(512, 120, 0));
        // Placed in the air: it falls to the floor first.
        em = w.spawn(factory, QorVec3(x, 60, 0), p0);
    }
    ~Walker() { w.h.clearLayers(); }
    void target(float x) {
        w.placePlayer(0, QorVec3(x, 16, 0));
        w.h.links.lifeOrder = {{0, 1}, 1};
    }
    cEm27& body() { return static_cast<cEm27&>(*em); }
    int until(const char* label, int frames) { return w.stepUntilLabel(*em, label, frames); }
    std::vector<cEshEm27*> flashes() {
        std::vector<cEshEm27*> out;
        for (QorTaskNode* task : w.h.tasksOf(14))
            if (auto* f = dynamic_cast<cEshEm27*>(task)) out.push_back(f);
        return out;
    }
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm27, ItWalksOnceLandedForOptionOneElseForAPlayerInFrontWithinRange) {
    const struct {
        uint32_t p0;
        float playerX;  // player 0's centre; 0 leaves player 0 out
        bool walks;
    } cases[] = {
        {1, 0, true}, {0, 512 + 144, true}, {0, 512 + 145, false}, {0, 512 - 144, true}, {0, 0, false}, {2, 600, true},
    };
    for (const auto& c : cases) {
        Walker f(createEm27a, c.p0, 512);
        if (c.playerX != 0) f.w.placePlayer(0, QorVec3(c.playerX, 0, 0));
        EXPECT_EQ(f.until("walk", 40) > 0, c.walks) << c.p0 << " at " << c.playerX;
        EXPECT_EQ(f.em->getPosition().y, 16.0f);
    }
    // A player behind is not seen, nor is an empty entry, though its zero centre lies in front.
    Walker behind(createEm27a, 0, 136);
    behind.w.placePlayer(0, QorVec3(-100, 0, 0));
    behind.w.h.step(3);
    ASSERT_EQ(behind.em->movement().directionFlags, 1u);
    behind.w.h.links.players = 2;
    behind.w.placePlayer(1, QorVec3(236, 0, 0));
    behind.w.h.links.player[1].center = QorVec3(236, 16, 0);
    EXPECT_EQ(behind.until("walk", 40), -1);
}

TEST(cEm27, WalkingSpeedAndTheJumpAtALedgeWithoutATarget) {
    const struct {
        EnemyFactory factory;
        float speed;
    } cases[] = {{createEm27a, 80.0f / 60.0f}, {createEm27b, 2.0f}};
    for (const auto& c : cases) {
        Walker f(c.factory, 1, 600);
        // Player 0 far to the right to face, but no target to aim at.
        f.w.placePlayer(0, QorVec3(3000, 16, 0));
        ASSERT_GT(f.until("walk", 40), 0);
        f.w.h.step();
        const float x0 = f.em->getPosition().x;
        f.w.h.step(10);
        EXPECT_NEAR(f.em->getPosition().x - x0, 10 * c.speed, 0.01f);
        // No target: it walks to the end of its floor (x 768), stands 60 frames and jumps the
        // longest jump, 224 wide and 112 high in 40 frames, over the gap.
        ASSERT_GT(f.until("stay", 200), 0);
        const QorVec3 start = f.em->getPosition();
        EXPECT_NEAR(start.x, 768.0f - 15.0f, 2.0f);
        EXPECT_EQ(f.until("jump", 100), 60);
        float top = 0.0f;
        int air = 0;
        while (f.em->getObjSeqLabel(0) == hashName("jump") && air < 100) {
            f.w.h.step();
            ++air;
            top = std::max(top, f.em->getPosition().y);
        }
        EXPECT_NEAR(top - start.y, 112.0f, 1.5f);
        EXPECT_NEAR(air, 40, 1);
        EXPECT_NEAR(f.em->getPosition().x - start.x, 224.0f, 4.0f);
    }
}

TEST(cEm27, AWallStopsTheWalkAndTheJumpComesAfterSixtyFrames) {
    Walker f(createEm27a, 1, 400, room({30}));
    ASSERT_GT(f.until("walk", 40), 0);
    ASSERT_GT(f.until("stay", 200), 0);
    EXPECT_LE(f.em->getPosition().x, 480.0f - 7.0f);
    EXPECT_EQ(f.until("jump", 100), 60);
}

TEST(cEm27, TheHipDropOnATargetShakesThePadsSendsTwoFlashesRestsAndMovesBack) {
    const struct {
        EnemyFactory factory;
        float shellPower;
        int rest;
        const char* back;
    } cases[] = {{createEm27a, 2.0f, 45, "backjump"}, {createEm27b, 3.0f, 15, "back"},
                 {createEm27c, 2.0f, 45, "backjump"}};
    for (const auto& c : cases) {
        Walker f(c.factory, 0, 500);
        f.target(560);
        ASSERT_GT(f.until("walk", 40), 0);
        // In jump range at once: 5 frames, then the jump; above the target it hangs 6 frames.
        EXPECT_EQ(f.until("jump", 20), 6);
        ASSERT_GT(f.until("drop", 40), 0);
        const float hoverY = f.em->getPosition().y;
        EXPECT_GT(hoverY, 40.0f);
        EXPECT_NEAR(f.em->getPosition().x, 560.0f, 7.0f);
        // The drop accelerates at 18 * 2 / 10^2 a frame: 0.18 n^2 after n frames, the first
        // of which has passed.
        f.w.h.step(5);
        EXPECT_NEAR(hoverY - f.em->getPosition().y, 0.18f * (36.0f - 1.0f), 0.05f);
        f.w.h.links.vibrationCalls.clear();
        ASSERT_GT(f.until("landing", 40), 0);
        ASSERT_EQ(f.w.h.links.vibrationCalls.size(), 1u);
        EXPECT_EQ(f.w.h.links.vibrationCalls[0].request.power, 0.5f);
        EXPECT_EQ(f.w.h.links.vibrationCalls[0].request.frames, 30.0f);
        // Every alive player: player 0 alone here.
        EXPECT_EQ(f.w.h.links.vibrationCalls[0].request.playerMask, 1u);
        const std::vector<cEshEm27*> flashes = f.flashes();
        ASSERT_EQ(flashes.size(), 2u);
        const float x = f.em->getPosition().x;
        for (cEshEm27* flash : flashes) {
            const float side = flash->movement().directionFlags == 0 ? 1.0f : -1.0f;
            EXPECT_NEAR(flash->getPosition().x, x + side * 19.0f, 0.01f);
            EXPECT_NEAR(flash->getPosition().y, 16.0f, 0.01f);
            EXPECT_EQ(flash->getHitParams()->findAttackEntry(0)->power[0], c.shellPower);
        }
        EXPECT_NE(flashes[0]->movement().directionFlags, flashes[1]->movement().directionFlags);
        EXPECT_EQ(f.until("hipcare", 10), 6);
        EXPECT_EQ(f.until(c.back, 100), c.rest);
    }
}

TEST(cEm27, TheBackMovesOfEachVariant) {
    // a: a back jump of 48, 16 high, landing after 25 frames, then 45 frames of rest.
    Walker a(createEm27a, 0, 500);
    a.target(560);
    ASSERT_GT(a.until("backjump", 300), 0);
    const QorVec3 from = a.em->getPosition();
    const float away = -a.em->mirrorX();
    EXPECT_NEAR(a.until("stay", 60), 25, 1);
    EXPECT_NEAR((a.em->getPosition().x - from.x) * away, 48.0f, 2.0f);
    EXPECT_NEAR(a.em->getPosition().y, 16.0f, 0.01f);
    EXPECT_EQ(a.until("walk", 100), 45);

    // b: steps back 4 a frame until its walking pace has counted 48: 24 frames, 96 pixels.
    Walker b(createEm27b, 0, 500);
    b.target(560);
    ASSERT_GT(b.until("back", 300), 0);
    const QorVec3 start = b.em->getPosition();
    const float back = -b.em->mirrorX();
    const int steps = b.until("stay", 60);
    EXPECT_EQ(steps, 24);
    EXPECT_NEAR((b.em->getPosition().x - start.x) * back, 96.0f, 4.5f);
    EXPECT_EQ(b.until("walk", 100), 60);
}

TEST(cEm27, AHitInTheAirKnocksItBackOnceAndAFreezingOneNot) {
    const struct {
        uint32_t attackKind;
        bool knocked;
    } cases[] = {{1, true}, {4, false}};
    for (const auto& c : cases) {
        Walker f(createEm27a, 0, 500);
        f.target(560);
        ASSERT_GT(f.until("jump", 60), 0);
        f.w.h.step(3);
        ASSERT_TRUE(f.body().bendBack);
        DamageInfo hit;
        hit.damage = 1.0f;
        hit.attackKind = c.attackKind;
        f.em->onDamage(hit);
        EXPECT_FALSE(f.body().bendBack);
        f.w.h.step();
        EXPECT_EQ(f.em->getObjSeqLabel(0) == hashName("damage"), c.knocked) << c.attackKind;
        if (!c.knocked) continue;
        // A second hit before it lands changes nothing; it lands and walks again.
        f.em->onDamage(hit);
        f.w.h.step();
        EXPECT_EQ(f.em->getObjSeqLabel(0), hashName("damage"));
        EXPECT_GT(f.until("landing", 60), 0);
        EXPECT_GT(f.until("walk", 120), 60);
    }
}

TEST(cEm27, DeathsWithAndWithoutTheAnimation) {
    const struct {
        EnemyFactory factory;
        bool animation;
        uint32_t score;
    } cases[] = {{createEm27a, true, 300}, {createEm27b, false, 400}, {createEm27c, true, 300}};
    for (const auto& c : cases) {
        Walker f(c.factory, 0, 500);
        f.w.h.step(2);
        DamageInfo kill;
        kill.damage = 100.0f;
        f.em->onDamage(kill);
        f.w.h.step();
        EXPECT_EQ(f.em->getObjSeqLabel(0) == hashName("dead"), c.animation);
        f.w.h.step(kDeadFrames + 2);
        EXPECT_TRUE(f.em->endRequested != 0 || f.em->hasEnded());
        EXPECT_EQ(f.em->workFlags & 1u, 1u);
        ASSERT_EQ(f.w.h.links.slot.scores.size(), 1u);
        EXPECT_EQ(f.w.h.links.slot.scores[0], c.score);
    }
}

}  // namespace

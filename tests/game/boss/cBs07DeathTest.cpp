// Boss 07's death: the knock-back away from the hit, the tremble, the battle states the event
// follows, the moon's column by the player's band, the pillar and the score.
#include <gtest/gtest.h>

#include <vector>

#include "game/boss/bs07/cBs07.h"
#include "game/boss/bs07/cEshBs07_PillarOfFire.h"
#include "tests/game/boss/Bs07World.h"

namespace {

using Bs07::cBs07;

size_t cuesDeath(Bs07World& w, uint32_t label) {
    size_t n = 0;
    for (const auto& s : w.h.links.sounds) n += s.cue == label ? 1 : 0;
    return n;
}

Bs07::cEshBs07_PillarOfFire* findPillar(Bs07World& w) {
    for (QorTaskNode* task : w.h.tasksOf(Bs07::cEshBs07_PillarOfFire::kShellLayer))
        if (auto* p = dynamic_cast<Bs07::cEshBs07_PillarOfFire*>(task); p != nullptr && !p->endRequested) return p;
    return nullptr;
}

void killFrom(cBs07& boss, float hitX) {
    DamageInfo hit;
    hit.damage = 1000.0f;
    hit.contactX = hitX;
    hit.contactY = boss.getPosition().y;
    boss.onDamage(hit);
    boss.getHitParams()->life = 0.0f;
    boss.onDead();
}

TEST(cBs07Death, KnockBackAwayFromTheHitThenTremble) {
    for (float side : {1.0f, -1.0f}) {
        Bs07World w;
        cBs07::SPtr boss = w.spawn();
        ASSERT_GT(w.toBattle(), 0);
        const float x0 = boss->getPosition().x;
        killFrom(*boss, x0 + side * 40.0f);
        ASSERT_GT(w.stepUntilState(cBsWork::kStateLastAttack, 3), 0);
        EXPECT_NE(boss->flags & cBs07::kFlagDying, 0u);
        w.h.step();
        EXPECT_EQ(boss->movement().directionFlags, side > 0.0f ? 1u : 0u);
        ASSERT_GT(w.stepUntilLabel(*boss, 0, "anger", 100), 0);
        EXPECT_NEAR(boss->getPosition().x, x0 - side * 32.0f, 0.5f);
        EXPECT_EQ(boss->movement().directionFlags, 0u);
        w.h.step(100);
        // At its first step and every 18 frames after.
        EXPECT_EQ(cuesDeath(w, 0x8bbea59cu), 6u);
        w.h.clearLayers();
    }
}

TEST(cBs07Death, MoonFallsIntoThePlayersColumnAndLeavesThePillar) {
    struct Case {
        float playerOffset;  // from camera x
        int32_t band;
        std::vector<int32_t> columns;
    };
    const Case cases[] = {{-200.0f, 0, {0}}, {0.0f, 2, {1}}, {180.0f, 4, {2}}, {100.0f, 3, {1, 2}}, {400.0f, 0, {0}}, {-100.0f, 1, {0, 1}}};
    for (const Case& c : cases) {
        Bs07World w;
        cBs07::SPtr boss = w.spawn();
        ASSERT_GT(w.toBattle(), 0);
        w.placePlayer(QorVec3(Bs07World::kCameraX + c.playerOffset, Bs07World::kCameraY - 104.0f, 0.0f));
        EXPECT_EQ(boss->chooseMoonFallBand(), c.band) << c.playerOffset;
        killFrom(*boss, boss->getPosition().x - 10.0f);
        ASSERT_GT(w.stepUntilState(10, 3000), 0);
        bool allowed = false;
        for (int32_t col : c.columns) allowed = allowed || col == boss->fallColumn;
        EXPECT_TRUE(allowed) << c.playerOffset << " " << boss->fallColumn;
        EXPECT_NEAR(boss->getPosition().x, Bs07World::kCameraX + 112.0f * static_cast<float>(boss->fallColumn - 1),
                    0.5f);
        EXPECT_NEAR(boss->getPosition().y, Bs07World::kCameraY - 80.0f - 16.0f, 0.5f);
        EXPECT_EQ(boss->visible, 0);
        Bs07::cEshBs07_PillarOfFire* pillar = findPillar(w);
        ASSERT_NE(pillar, nullptr);
        EXPECT_EQ(pillar->getPosition().y, Bs07World::kCameraY - 88.0f);
        EXPECT_EQ(pillar->params.lifetime, 330.0f);
        EXPECT_EQ(w.stepUntilState(11, 30), 20);
        EXPECT_EQ(w.stepUntilState(12, 300), 210);
        // Told to stop, the pillar plays its end and goes.
        ASSERT_EQ(findPillar(w), pillar);
        EXPECT_TRUE(pillar->stopBurst);
        EXPECT_EQ(w.stepUntilState(cBsWork::kStateDead, 30), 20);
        EXPECT_EQ(findPillar(w), nullptr);
        w.h.step();
        EXPECT_TRUE(boss->endRequested);
        w.h.clearLayers();
    }
}

}  // namespace

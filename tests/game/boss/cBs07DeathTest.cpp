// Boss 07's death: the knock-back away from the hit, the tremble, the battle states the event
// follows, the moon's column by the player's band, the pillar and the score, and the death's
// cues in the order of its steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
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

using Cue = std::pair<uint32_t, uint16_t>;

// The death's cues (the tremble apart) in the order of its steps: the fly-up, the descent to the
// centre, the transformation, the wings, the five charges of the moon, the rise and the slam.
const std::vector<Cue> kDeathCueOrder = [] {
    std::vector<Cue> order = {{0x191fe066u, 0x8003}, {0x192128aau, 0x8004}, {0x191f5741u, 0x8001},
                              {0x96ad6004u, 0x8001}, {0xe9bcb6a4u, 0x8002}, {0xe9bcb731u, 0x8003},
                              {0xe9bdff75u, 0x8004}, {0xe9bc2e0cu, 0x8001}, {0x1c7d8276u, 0x8003},
                              {0x1c7cf951u, 0x8001}};
    for (int step = 0; step < 5; ++step)
        order.insert(order.end(), {{0xbbc056b2u, 0x8003}, {0xbbbfcd8du, 0x8001}, {0x195b03c9u, 0x8002}});
    order.insert(order.end(), {{0xc6f27d2cu, 0x8003}, {0xc6f3c570u, 0x8004}, {0xc6f1f407u, 0x8001},
                               {0x3fc38b31u, 0x8001}});
    return order;
}();

// The cues of that list the boss played from the sound at index first on, in order.
std::vector<Cue> deathCueOrder(Bs07World& w, size_t first) {
    std::vector<Cue> out;
    const auto& sounds = w.h.links.sounds;
    for (size_t i = first; i < sounds.size(); ++i) {
        const Cue cue{sounds[i].cue, sounds[i].bank};
        if (std::find(kDeathCueOrder.begin(), kDeathCueOrder.end(), cue) != kDeathCueOrder.end()) out.push_back(cue);
    }
    return out;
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
        const size_t soundsBefore = w.h.links.sounds.size();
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
        EXPECT_EQ(deathCueOrder(w, soundsBefore), kDeathCueOrder) << c.playerOffset;
        w.h.clearLayers();
    }
}

}  // namespace

// The test boss: facing at creation, the shout that no hit reaches, one hit that ends its life,
// both last-attack branches with their handshakes, the score and the common death.
#include "game/boss/bs00/cBs00Test.h"

#include <gtest/gtest.h>

#include "game/framework/effects/EffBossDead.h"
#include "tests/game/boss/BossWorld.h"

namespace {

constexpr int kShoutEnd = 20;
constexpr int kFinal3 = 15;

class TestBossWorld : public BossWorld {
public:
    TestBossWorld() {
        const std::vector<std::pair<const char*, int>> labels = {
            {"stay", 30},         {"shout", 40},        {"shout_end", kShoutEnd}, {"deadreaction", 40},
            {"finalattack0", 90}, {"finalattack1", 90}, {"finalattack2", 90},     {"finalattack3", kFinal3}};
        loadBossSequence("Bs_00_Test.osb", labels);
        loadBossSequence("Bs_00_Test_head.osb", labels);
    }

    Bs00Test::cBs00Test::SPtr spawn() {
        Bs00Test::cBs00Test::SPtr boss(new Bs00Test::cBs00Test);
        h.addToLayer(boss.get(), 12);
        return boss;
    }

    // The appearance to its end, an attack held on the boss all along.
    Bs00Test::cBs00Test::SPtr spawnAndAppear(cBossTestAttack::SPtr& attack) {
        Bs00Test::cBs00Test::SPtr boss = spawn();
        attack = cBossTestAttack::SPtr(new cBossTestAttack(1.0f));
        attack->setPosition(QorVec3(648, 1730, 0));
        attack->setActive(false);
        h.addToLayer(attack.get(), 6);
        state() = 1;
        return boss;
    }

    // Through the appearance to the hit that ends the life (battle state 8).
    Bs00Test::cBs00Test::SPtr spawnAndDefeat() {
        cBossTestAttack::SPtr attack;
        Bs00Test::cBs00Test::SPtr boss = spawnAndAppear(attack);
        if (stepUntilState(6, 80) < 0) return boss;
        attack->setActive(true);
        stepUntilState(8, 4);
        attack->setActive(false);
        return boss;
    }
};

bool hasBossDeathEffect(cGameHarness& h) {
    for (QorTaskNode* task : h.tasksOf(16))
        if (dynamic_cast<EffBossDead::cBossDead*>(task) != nullptr) return true;
    return false;
}

TEST(cBs00Test, FacesPlayerZeroAtCreation) {
    struct Case {
        bool registered;
        float playerX;
        uint32_t direction;
    };
    const Case cases[] = {{true, 648.0f, 0}, {true, 700.0f, 0}, {true, 600.0f, 1}, {false, 0.0f, 1}};
    for (const Case& c : cases) {
        TestBossWorld w;
        w.h.links.player[0].registered = c.registered;
        w.h.links.player[0].position = QorVec3(c.playerX, 1712, 0);
        Bs00Test::cBs00Test::SPtr boss(new Bs00Test::cBs00Test);
        EXPECT_EQ(boss->movement().directionFlags, c.direction) << c.playerX;
        EXPECT_EQ(boss->getPosition().x, 648.0f);
        EXPECT_EQ(boss->getPosition().y, 1712.0f);
        EXPECT_EQ(boss->getHitParams()->life, 1.0f);
        EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0u);
    }
}

TEST(cBs00Test, NoHitReachesTheShoutAndOneHitAfterItEndsTheLife) {
    TestBossWorld w;
    cBossTestAttack::SPtr attack;
    auto boss = w.spawnAndAppear(attack);
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "shout", 5), 0);
    EXPECT_EQ(boss->getObjSeqLabel(1), hashName("shout"));
    attack->setActive(true);
    // 24 frames of "shout", then "shout_end" to its end.
    const int toShoutEnd = w.stepUntilLabel(*boss, 0, "shout_end", 40);
    EXPECT_EQ(toShoutEnd, 25);
    EXPECT_EQ(boss->getHitParams()->life, 1.0f);
    const int toReady = w.stepUntilState(6, 40);
    ASSERT_GT(toReady, 0);
    EXPECT_NEAR(toReady, kShoutEnd, 2);
    EXPECT_EQ(w.h.links.bossEvents[0].firstFlag, 1u);
    // The battle state 7 is not waited for: the held attack lands in that very frame.
    ASSERT_GT(w.stepUntilState(8, 4), 0);
    EXPECT_EQ(boss->getHitParams()->life, 0.0f);
    EXPECT_EQ(w.h.links.bossEvents[0].firstFlag, 0u);
    w.h.clearLayers();
}

TEST(cBs00Test, TheDefaultLastAttackRunsItsTimelineOnceWhateverHitsFollow) {
    for (uint32_t slot : {3u, 32u}) {
        TestBossWorld w;
        w.h.links.slot.index = slot;
        auto boss = w.spawnAndDefeat();
        ASSERT_EQ(w.state(), 8u);
        w.h.step();
        // Part 1 is hidden from the first frame of the last attack.
        EXPECT_EQ(boss->getObjSeqLabel(0), hashName("deadreaction"));
        EXPECT_FALSE(boss->isObjSeqVisible(1));

        // Hits at life 0 restart nothing: the state the boss wrote stays replaced.
        w.state() = 42;
        DamageInfo hit;
        hit.damage = 1.0f;
        for (int i = 0; i < 3; ++i) boss->onDamage(hit);
        EXPECT_EQ(w.stepUntilLabel(*boss, 0, "shout_end", 30), 24);
        EXPECT_EQ(w.state(), 42u);
        const int toFinal0 = w.stepUntilLabel(*boss, 0, "finalattack0", 40);
        EXPECT_NEAR(toFinal0, kShoutEnd, 2);
        boss->onDamage(hit);
        EXPECT_EQ(w.stepUntilLabel(*boss, 0, "finalattack1", 80), 61);
        EXPECT_EQ(w.stepUntilLabel(*boss, 0, "finalattack2", 80), 61);
        EXPECT_EQ(w.stepUntilLabel(*boss, 0, "finalattack3", 80), 42);
        ASSERT_GT(w.stepUntilState(16, 30), 0);
        EXPECT_FALSE(hasBossDeathEffect(w.h));
        if (slot == 32) {
            EXPECT_TRUE(w.h.links.slot.scores.empty());
        } else {
            ASSERT_EQ(w.h.links.slot.scores.size(), 1u);
            EXPECT_EQ(w.h.links.slot.scores[0], 250u);
        }
        w.h.step(2);
        EXPECT_TRUE(w.h.tasksOf(12).empty());
        w.h.clearLayers();
    }
}

TEST(cBs00Test, TheAllyBranchWaitsOnShoutEndForTheAllysStrike) {
    TestBossWorld w;
    w.h.links.bossEvents[0].allyAssist = true;
    auto boss = w.spawnAndDefeat();
    ASSERT_EQ(w.state(), 8u);
    EXPECT_GT(w.stepUntilLabel(*boss, 0, "shout", 3), 0);
    EXPECT_TRUE(boss->isObjSeqVisible(1));
    ASSERT_GT(w.stepUntilState(9, 60), 0);
    // Later hits neither restart the last attack nor move the handshake.
    DamageInfo hit;
    hit.damage = 1.0f;
    boss->onDamage(hit);
    w.h.step(200);
    EXPECT_EQ(w.state(), 9u);
    EXPECT_EQ(boss->getObjSeqLabel(0), hashName("shout_end"));
    EXPECT_TRUE(boss->isObjSeqVisible(1));

    w.state() = 10;
    ASSERT_GT(w.stepUntilState(11, 2), 0);
    EXPECT_EQ(boss->getObjSeqLabel(0), hashName("finalattack3"));
    EXPECT_FALSE(boss->isObjSeqVisible(1));
    EXPECT_NEAR(w.stepUntilState(16, 30), kFinal3, 2);
    ASSERT_EQ(w.h.links.slot.scores.size(), 1u);
    EXPECT_FALSE(hasBossDeathEffect(w.h));
    w.h.clearLayers();
}

}  // namespace

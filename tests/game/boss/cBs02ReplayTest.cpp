// The mushroom's ally ending with the real gunner: he jumps in from the boss + (248, 16), fires
// once below the boss's height, and his shot, which does no damage, reaches the boss through
// the hit pass and starts its last explosion; the shot flies on through the boss.
#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "game/boss/bs02/cBs02.h"
#include "game/event/cEvBoss02AssistOrvick.h"
#include "game/event/cEvBoss02Room.h"
#include "tests/game/boss/Bs02World.h"

namespace {

using Bs02::cBs02;

TEST(cBs02AllyFight, TheGunnersShotReachesTheDyingBossAndStartsItsExplosion) {
    Bs02World w;
    w.loadFloor();
    w.h.links.bossEvents[0].allyAssist = true;
    w.h.loadSequence("PlOrvick.osb", R"({"labels": {"trianglejump1": 1000, "weapon3_jump1": 12,
                                                   "demo_bs02_landing": 20, "pose3": 1000}})");
    // The shot's one attack box, as in the sample sprite file.
    w.h.loadSequence("PshWeapon.osb", R"({"cells": [{"size": [12, 8], "attack": [[0, 0, 12, 8, 0]]}],
        "labels": {"Orvick_W3_shell": {"length": 16, "nodes": {"body": {"cell": 0}}}}})");
    cBs02::SPtr boss = w.spawn();
    ASSERT_GE(w.toBattle(*boss), 0);
    boss->getHitParams()->life = 0.0f;
    boss->hitDirection = QorVec3(1.0f, 0.0f, 0.0f);
    boss->onDead();
    ASSERT_GT(w.stepUntilState(cBsWork::kStateLastAttack, 2000), 0);
    EXPECT_EQ(boss->getHitParams()->life, 0.0f);

    const QorVec3 target = boss->getPosition();
    EventBoss::AssistOrvick::SPtr gunner(
        new EventBoss::AssistOrvick(target + EventBoss::Boss02Room::kAllyOffset, target));
    w.h.addToLayer(gunner.get(), 4);
    int fired = -1;
    for (int i = 1; i <= 200 && fired < 0; ++i) {
        w.h.step();
        if (gunner->shotFired != 0) fired = i;
    }
    ASSERT_GT(fired, 0);
    EXPECT_LT(gunner->getPosition().y, target.y + 3.0f);
    EventBoss::AssistShell* shot = gunner->shell.get();
    ASSERT_NE(shot, nullptr);
    // The dying boss no longer takes hits of its own kind; the shot reaches it all the same.
    EXPECT_EQ(boss->hitFlags & cHitWork::kHitDamage, 0u);

    // The shot meets the boss's damage box on its way left, then passes on through it.
    const int hit = w.stepUntilState(15u, 120);
    ASSERT_GT(hit, 0);
    EXPECT_EQ(boss->getObjSeqLabel(0), hashName("dead_OrvickDemo"));
    EXPECT_EQ(boss->getHitParams()->life, 0.0f);
    ASSERT_NE(gunner->shell.get(), nullptr);
    w.h.step(4);
    ASSERT_NE(gunner->shell.get(), nullptr);
    EXPECT_LT(gunner->shell.get()->getPosition().x, target.x);
    EXPECT_GT(w.stepUntilState(cBsWork::kStateDead, 600), 0);
    ASSERT_EQ(w.h.links.slot.scores.size(), 1u);
    EXPECT_EQ(w.h.links.slot.scores[0], 3500u);
    gunner->requestEnd();
    boss->requestEnd();
    w.h.step(2);
}

}  // namespace

// The pharaoh's saucer throw by difficulty and aim, its wall reliefs, and the sand of its rise, which follows its
// owner's freeze and ends when told or when the owner goes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/boss/bs06/cBs06.h"
#include "game/boss/bs06/cBs06EffOneShot.h"
#include "game/boss/bs06/cBs06EffSand.h"
#include "game/boss/bs06/cEmBs06ReliefCtrl.h"
#include "game/boss/bs06/cEshBs06Saucer.h"
#include "tests/game/boss/Bs06World.h"

namespace {

using Bs06::cBs06;

TEST(cBs06Attacks, SaucersLeaveFromTheSideAwayFromTheAim) {
    struct Case {
        uint32_t hard;
        float aimX;  // 0: no player
        float firstSide;
    };
    const Case cases[] = {{0, 8300.0f, 1.0f}, {0, 8600.0f, -1.0f}, {1, 8300.0f, 1.0f}, {0, 0.0f, -1.0f}};
    for (const Case& c : cases) {
        Bs06World w(c.hard);
        if (c.aimX != 0.0f) {
            w.h.links.player[0].registered = true;
            w.h.links.player[0].center = QorVec3(c.aimX, 2100.0f, 0.0f);
            w.h.links.lifeOrder = {{0, 0}, 1};
        }
        cBs06::SPtr boss = w.spawn();
        ASSERT_GT(w.toBattle(), 0);
        ASSERT_GT(w.stepUntilLabel(*boss, 0, "saucershot", 2000), 0);
        std::vector<Bs06::cEshBs06Saucer*> saucers;
        for (int i = 0; i < 200 && saucers.empty(); ++i) {
            w.h.step();
            saucers = w.inLayer<Bs06::cEshBs06Saucer>(14);
        }
        ASSERT_EQ(saucers.size(), c.hard != 0 ? 2u : 1u) << c.aimX;
        const QorVec3 p = boss->getPosition();
        float side = c.firstSide;
        for (Bs06::cEshBs06Saucer* s : saucers) {
            EXPECT_FLOAT_EQ(s->getPosition().x, p.x + 45.0f * side) << c.aimX;
            EXPECT_FLOAT_EQ(s->getPosition().y, p.y + 177.0f);
            EXPECT_FLOAT_EQ(s->angle, std::atan2(-32.0f, -400.0f * side));
            EXPECT_FLOAT_EQ(s->speedX, c.hard != 0 ? 6.0f : 5.0f);
            side = -side;
        }
        // They go when the boss dies.
        boss->getHitParams()->life = 0.0f;
        boss->onDead();
        w.h.step(2);
        for (Bs06::cEshBs06Saucer* s : w.inLayer<Bs06::cEshBs06Saucer>(14))
            EXPECT_EQ(s->getObjSeqLabel(0), hashName("saucer_end"));
        w.h.step(12);
        EXPECT_TRUE(w.inLayer<Bs06::cEshBs06Saucer>(14).empty());
    }
}

TEST(cBs06Attacks, SandPausesWithItsOwnersFreezeAndEndsWhenToldOrOrphaned) {
    Bs06World w;
    cBs06::SPtr boss = w.spawn();
    Bs06::Bs06EffArgs args;
    args.owner = QorTWeakPointer<cHitWork>(boss.get());
    args.pos = boss->getPosition();
    QorTWeakPointer<Bs06::cBs06EffSand> sand(Bs06::cBs06EffSand::create(args));
    ASSERT_NE(sand.get(), nullptr);
    w.h.step(40);
    const size_t puffs = w.inLayer<Bs06::cBs06EffOneShot>(16).size();
    EXPECT_GE(puffs, 1u);

    // A frozen owner: no puffs while it lasts.
    cWork::SPtr ice(new cWork(0, 0, 0, 0));
    boss->freezing().ice = QorTWeakPointer<cWork>(ice.get());
    w.h.step(40);
    EXPECT_TRUE(w.inLayer<Bs06::cBs06EffOneShot>(16).empty());
    boss->freezing().ice = {};
    w.h.step(17);
    EXPECT_FALSE(w.inLayer<Bs06::cBs06EffOneShot>(16).empty());

    sand->stopRequested = 1;
    w.h.step(2);
    EXPECT_EQ(sand.get(), nullptr);

    cBossTestAttack::SPtr owner(new cBossTestAttack);
    w.h.addToLayer(owner.get(), 10);
    args.owner = QorTWeakPointer<cHitWork>(owner.get());
    QorTWeakPointer<Bs06::cBs06EffSand> orphan(Bs06::cBs06EffSand::create(args));
    w.h.step(3);
    ASSERT_NE(orphan.get(), nullptr);
    owner->requestEnd();
    owner = nullptr;
    w.h.step(3);
    EXPECT_EQ(orphan.get(), nullptr);
}

}  // namespace

namespace {

TEST(cBs06Attacks, ReliefsStandThreeAWallRefillOnlyGapsAndDieAtTheEnd) {
    using Bs06::cEmBs06ReliefCtrl;
    // A missing wall is the screen edge, a missing floor the controller's height.
    struct Case {
        float left, right, floor;
        float leftX, rightX, firstY;
    };
    const Case cases[] = {{8216, 8632, 2208, 8216, 8632, 2240},
                          {-1, 8632, 2208, 8213, 8632, 2240},
                          {8216, -1, -1, 8216, 8639, 2360}};
    for (const Case& c : cases) {
        const cEmBs06ReliefCtrl::Placement p =
            cEmBs06ReliefCtrl::placeReliefs(c.left, c.right, c.floor, 8213.0f, 8639.0f, 2328.0f);
        EXPECT_EQ(p.leftX, c.leftX);
        EXPECT_EQ(p.rightX, c.rightX);
        EXPECT_EQ(p.firstY, c.firstY);
    }

    Bs06World w;
    cBs06::SPtr boss = w.spawn();
    ASSERT_GT(w.toBattle(), 0);
    w.h.step();
    cEmBs06ReliefCtrl* ctrl = boss->reliefCtrl.get();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->stateFlags & cEmBs06ReliefCtrl::kSpawnRequest, 0u);
    EXPECT_NE(ctrl->stateFlags & cEmBs06ReliefCtrl::kSpawnedBefore, 0u);
    // This room has no walls, and no floor but the tops of the missile heads waiting at the
    // boss's feet.
    const float xs[] = {8213, 8213, 8213, 8639, 8639, 8639};
    for (uint32_t k = 0; k < 6; ++k) {
        ASSERT_NE(ctrl->reliefs[k].get(), nullptr) << k;
        EXPECT_FLOAT_EQ(ctrl->reliefs[k]->getPosition().x, xs[k]) << k;
        EXPECT_FLOAT_EQ(ctrl->reliefs[k]->getPosition().y, 2208.0f + 32.0f + 64.0f * static_cast<float>(k % 3)) << k;
    }

    // Only the missing place is refilled.
    cEmWork* kept = ctrl->reliefs[0].get();
    ctrl->reliefs[4]->requestEnd();
    w.h.step(2);
    ctrl->stateFlags |= cEmBs06ReliefCtrl::kSpawnRequest;
    w.h.step();
    EXPECT_EQ(ctrl->reliefs[0].get(), kept);
    ASSERT_NE(ctrl->reliefs[4].get(), nullptr);

    // The end: every relief dies with its drop, then the controller goes.
    ctrl->stateFlags |= cEmBs06ReliefCtrl::kKill;
    w.h.step(4);
    EXPECT_EQ(boss->reliefCtrl.get(), nullptr);
}

// A pharaoh taken out of the room without its death leaves no reliefs shooting behind it.
TEST(cBs06Attacks, ReliefsGoWithThePharaoh) {
    using Bs06::cEmBs06ReliefCtrl;
    Bs06World w;
    cBs06::SPtr boss = w.spawn();
    ASSERT_GT(w.toBattle(), 0);
    w.h.step();
    QorTWeakPointer<cEmBs06ReliefCtrl> ctrl = boss->reliefCtrl;
    ASSERT_NE(ctrl.get(), nullptr);
    QorTWeakPointer<cEmWork> relief = ctrl->reliefs[0];
    ASSERT_NE(relief.get(), nullptr);
    boss->requestEnd();
    boss = nullptr;
    w.h.step(4);
    EXPECT_EQ(relief.get(), nullptr);
    EXPECT_EQ(ctrl.get(), nullptr);
}

}  // namespace

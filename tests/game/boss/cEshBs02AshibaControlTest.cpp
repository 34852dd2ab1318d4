// Boss 02's foothold attack as its controller runs it: the butterflies around the boss and
// their shots, the three waves and when they come, the end once the mushrooms are gone, the
// frozen boss and the frozen mushroom, and what the boss's death takes with it.
#include "game/boss/bs02/cEshBs02AshibaControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/boss/common/BossShared.h"
#include "tests/game/boss/Bs02FootingWorld.h"

namespace {

using namespace EshBs02;
using Bs02::cBs02;

struct Attack {
    explicit Attack(uint32_t hard = 0) : w(hard) {
        boss = w.idleBoss();
        control = w.make<cEshBs02AshibaControl>(QorTWeakPointer<cBs02>(boss), hard != 0);
    }
    Bs02FootingWorld w;
    cBs02::SPtr boss;
    QorTWeakPointer<cEshBs02AshibaControl> control;
};

TEST(cEshBs02AshibaControl, ButterfliesWavesAndShotsComeAtTheirFrames) {
    Attack a;
    const QorVec3 b = a.boss->getPosition();
    int action = -1, shells = -1, charge = -1;
    int waves[3] = {-1, -1, -1}, fired[3] = {-1, -1, -1};
    for (int f = 1; f <= 700; ++f) {
        a.w.h.step();
        cEshBs02AshibaControl* c = a.control.get();
        ASSERT_NE(c, nullptr) << f;
        if (action < 0 && a.boss->getObjSeqLabel(0) == hashName("butterfly_action")) action = f;
        if (a.boss->getObjSeqLabel(0) == hashName("butterfly_charge")) charge = f;
        if (shells < 0 && c->aimPlShells[0].get() != nullptr) {
            shells = f;
            for (uint32_t i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                ASSERT_NE(c->aimPlShells[i].get(), nullptr);
                const float angle = cEshBs02AshibaControl::kAimAngles[i] * std::numbers::pi_v<float> / 180.0f;
                const QorVec3 p = c->aimPlShells[i]->param.pos;
                EXPECT_NEAR(p.x, b.x + 30.0f * std::cos(angle), 1e-3f);
                EXPECT_NEAR(p.y, b.y + 30.0f * std::sin(angle), 1e-3f);
                EXPECT_FALSE(c->aimPlShells[i]->param.press);
            }
        }
        for (uint32_t w = 0; w < 3; ++w) {
            if (waves[w] >= 0 || c->ashibaShells[2 * w].get() == nullptr) continue;
            waves[w] = f;
            const cEshBs02AshibaShellParam right = c->ashibaShells[2 * w]->param;
            const cEshBs02AshibaShellParam left = c->ashibaShells[2 * w + 1]->param;
            EXPECT_EQ(right.type, static_cast<int32_t>(w));
            EXPECT_EQ(right.side, 1);
            EXPECT_EQ(left.side, 2);
            EXPECT_EQ(right.pos.x, b.x + 24.0f);
            EXPECT_EQ(left.pos.x, b.x - 24.0f);
            EXPECT_EQ(right.pos.y, b.y - 24.0f);
            EXPECT_EQ(right.lifeTime, w == 0 ? 600.0f : 0.0f);
            EXPECT_EQ(right.speedX, w == 0 ? 1.5f : 0.3f);
        }
        for (uint32_t i = 0; i < 3; ++i)
            if (fired[i] < 0 && c->aimPlShells[i].get() != nullptr && c->aimPlShells[i]->fire) fired[i] = f;
        if (waves[2] >= 0 && fired[2] >= 0) break;
    }
    ASSERT_GT(action, 0);
    EXPECT_EQ(shells - action, Bs02FootingWorld::kAction);
    EXPECT_EQ(waves[0] - shells, 30);
    EXPECT_EQ(waves[1] - waves[0], 270);
    EXPECT_EQ(waves[2] - waves[1], 90);
    EXPECT_EQ(fired[0] - shells, 120 + Bs02FootingWorld::kShot);
    EXPECT_EQ(fired[1] - fired[0], 30);
    EXPECT_EQ(fired[2] - fired[1], 30);
    // With the sheet's times the shot comes before the sign.
    EXPECT_EQ(charge, -1);
    a.w.h.step(40);
    EXPECT_EQ(a.boss->getObjSeqLabel(0), hashName("mushfooting_shot"));
}

// The waits hold while the boss is frozen: no butterflies, no first wave and no shot until it
// thaws.
TEST(cEshBs02AshibaControl, AFrozenBossHoldsTheAttack) {
    Attack a;
    QorTSharedPointer<cWork> ice;
    Bs02FootingWorld::freeze(*a.boss, ice);
    a.w.h.step(200);
    ASSERT_NE(a.control.get(), nullptr);
    EXPECT_NE(a.boss->getObjSeqLabel(0), hashName("butterfly_action"));
    EXPECT_EQ(a.control->aimPlShells[0].get(), nullptr);
    a.boss->freezing().ice = QorTWeakPointer<cWork>();
    ice = nullptr;
    a.w.h.step(Bs02FootingWorld::kAction + 2);
    EXPECT_NE(a.control->aimPlShells[0].get(), nullptr);
    EXPECT_EQ(a.control->ashibaShells[0].get(), nullptr);
    Bs02FootingWorld::freeze(*a.boss, ice);
    a.w.h.step(100);
    EXPECT_EQ(a.control->ashibaShells[0].get(), nullptr);
    a.boss->freezing().ice = QorTWeakPointer<cWork>();
    a.w.h.step(30);
    EXPECT_NE(a.control->ashibaShells[0].get(), nullptr);
    // Frozen as the shots begin, the first butterfly flies only once the boss has thawed.
    ASSERT_GT(a.w.stepUntilLabel(*a.boss, 0, "butterfly_shot", 200), 0);
    Bs02FootingWorld::freeze(*a.boss, ice);
    a.w.h.step(60);
    EXPECT_FALSE(a.control->aimPlShells[0]->fire);
    a.boss->freezing().ice = QorTWeakPointer<cWork>();
    a.w.h.step(2);
    EXPECT_TRUE(a.control->aimPlShells[0]->fire);
    EXPECT_FALSE(a.control->aimPlShells[1]->fire);
}

// The control ends once the mushrooms are gone; the wave-0 pair is asked to go after the last
// wave has withered, and a frozen one is let go without being asked.
TEST(cEshBs02AshibaControl, EndsWhenTheMushroomsAreGoneAndLeavesAFrozenOneStanding) {
    Attack a;
    QorTWeakPointer<cEshBs02AshibaShell> frozen;
    QorTSharedPointer<cWork> ice;
    int ended = -1;
    for (int f = 1; f <= 2000 && ended < 0; ++f) {
        a.w.h.step();
        cEshBs02AshibaControl* c = a.control.get();
        if (c == nullptr) {
            ended = f;
            break;
        }
        // Frozen once wave 2 is out, before the control asks anyone to go.
        if (frozen.get() == nullptr && c->ashibaShells[4].get() != nullptr) {
            frozen = c->ashibaShells[1];
            ASSERT_NE(frozen.get(), nullptr);
            Bs02FootingWorld::freeze(*frozen.get(), ice);
            // Its own time must not ask it either.
            frozen->param.lifeTime = 100000.0f;
        }
    }
    // The control has not waited for the frozen one, which stands on unasked.
    ASSERT_GT(ended, 0);
    ASSERT_NE(frozen.get(), nullptr);
    EXPECT_FALSE(frozen->finishRequest);
    EXPECT_EQ(frozen->solids().boxes.count(cEshBs02AshibaShell::kSolidKey), 1u);
}

// The boss's death sends every butterfly and mushroom away at once; a death attack that has
// begun creates nothing more.
TEST(cEshBs02AshibaControl, TheBossGoingTakesTheShellsWithIt) {
    Attack a;
    a.w.h.step(Bs02FootingWorld::kAction + 40);
    ASSERT_NE(a.control.get(), nullptr);
    QorTWeakPointer<cEshBs02AimPlShell> butterfly = a.control->aimPlShells[0];
    QorTWeakPointer<cEshBs02AshibaShell> mushroom = a.control->ashibaShells[0];
    ASSERT_NE(butterfly.get(), nullptr);
    ASSERT_NE(mushroom.get(), nullptr);
    a.boss->actionState = cBs02::kActionLast;
    a.w.h.step(2);
    EXPECT_EQ(a.control.get(), nullptr);
    ASSERT_NE(mushroom.get(), nullptr);
    EXPECT_EQ(mushroom->getObjSeqLabel(0), hashName("mushfooting_end"));
    EXPECT_EQ(butterfly->getObjSeqLabel(0), hashName("butterfly_end"));
    a.w.h.step(Bs02FootingWorld::kWither + 2);
    EXPECT_EQ(mushroom.get(), nullptr);
    EXPECT_EQ(butterfly.get(), nullptr);

    // A control made in the death attack boots nothing.
    QorTWeakPointer<cEshBs02AshibaControl> late =
        a.w.make<cEshBs02AshibaControl>(QorTWeakPointer<cBs02>(a.boss), false);
    a.w.h.step(3);
    EXPECT_EQ(late.get(), nullptr);
}

}  // namespace

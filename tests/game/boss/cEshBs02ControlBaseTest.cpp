// Boss 02's controller base: its tuning by difficulty, and its life around the boss.
#include "game/boss/bs02/cEshBs02ControlBase.h"

#include <gtest/gtest.h>

#include "tests/game/boss/Bs02World.h"

namespace {

using EshBs02::cEshBs02ControlBase;

// Both hooks count and return at once, so the test sees how often the base runs each one and no
// attack work holds up the base's own flow.
class CountingControl : public cEshBs02ControlBase {
public:
    CountingControl(QorTWeakPointer<Bs02::cBs02> boss, bool hard) : cEshBs02ControlBase(0, 0, 0, 0, 0, boss, hard) {}
    QorCo coControlBootShell(QorTask::QorCoArgs&) override {
        ++boots;
        co_return;
    }
    QorCo coControlMasterDead(QorTask::QorCoArgs&) override {
        ++deaths;
        co_return;
    }
    int boots = 0;
    int deaths = 0;
};

TEST(cEshBs02ControlBase, TuningByDifficulty) {
    for (bool hard : {false, true}) {
        Bs02World w;
        EshBs02::cEshBs02Param p;
        p.read(hard);
        // Hard halves the wait from 20 to 10 and cuts the life time from 600 to 510; the other
        // values checked must be the same in both rounds.
        EXPECT_EQ(p.houshiDiveWaitTime, hard ? 10.0f : 20.0f);
        EXPECT_EQ(p.ashiba01LifeTime, hard ? 510.0f : 600.0f);
        EXPECT_EQ(p.houshiDiveSpeed, -5.0f);
        EXPECT_EQ(p.soldierCount, 2);
        EXPECT_FLOAT_EQ(p.houshiShotDecelY, -0.08f);
        EXPECT_EQ(p.pressAimAngle[8], 150.0f);
        EXPECT_EQ(p.pressAimDistance[0], 44.0f);
        EXPECT_EQ(p.deathGas4MoveTime, 135.0f);
    }
}

TEST(cEshBs02ControlBase, BootsOnceAndEndsWithTheLastAttackOrWithoutABoss) {
    struct Case {
        bool withBoss;
        bool lastAttack;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
        Bs02World w;
        Bs02::cBs02::SPtr boss = w.spawn();
        // Set before the control enters its layer, so it meets the last attack from its first
        // frame.
        if (c.lastAttack) boss->actionState = Bs02::cBs02::kActionLast;
        QorTSharedPointer<CountingControl> control(
            new CountingControl(c.withBoss ? QorTWeakPointer<Bs02::cBs02>(boss) : QorTWeakPointer<Bs02::cBs02>(), false));
        w.h.addToLayer(control.get(), Bs02::cBs02::kControlLayer);
        for (int i = 0; i < 5; ++i) w.h.step();
        // Neither a missing boss nor a last attack already under way skips the boot hook: each
        // case expects exactly one call.
        EXPECT_EQ(control->boots, 1);
        // Here the death hook must stay quiet for five frames, then run within three of the state
        // change.
        if (c.withBoss && !c.lastAttack) {
            EXPECT_EQ(control->deaths, 0);
            boss->actionState = Bs02::cBs02::kActionLast;
            for (int i = 0; i < 3; ++i) w.h.step();
        }
        EXPECT_EQ(control->deaths, 1);
        EXPECT_TRUE(control->hasEnded() || control->endRequested != 0);
    }
}

}  // namespace

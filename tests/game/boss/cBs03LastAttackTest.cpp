// Boss 03's end: the recoil and retreat, the tackle to the rock after its rushes, the split by a
// finishing blow, the ally's finish and the common death far off screen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/QorHashName.h"
#include "game/boss/common/BossShared.h"
#include "tests/game/boss/Bs03World.h"

namespace {

using Bs03::cBs03;

// Puts the boss in its room and in the battle state, ready for the killing blow. The room is
// loaded before the spawn, and the boss gets one step before the state changes.
class LastWorld : public Bs03World {
public:
    LastWorld() {
        loadRoom();
        boss = spawn();
        h.step();
        state() = cBsWork::kStateBattle;
    }
    void kill() {
        DamageInfo info;
        info.damage = 500.0f;
        info.boxSubId = cBs03::kBoxSoldier;
        boss->onDamage(info);
    }
    // Frames until the soldier falls off as the retreat starts.
    int framesToRetreat() { return stepUntilLabel(*boss, 0, "subweak_damagedown", 400); }
    // Through the retreat to the event's answer.
    bool toFinish() {
        if (stepUntilState(cBsWork::kStateBattleOver, 600) < 0) return false;
        // The test plays the event's part: the boss holds in kStateBattleOver until someone else
        // writes the next state.
        state() = 13;
        return true;
    }
    // As a member of the derived class it is released before the base world is torn down.
    cBs03::SPtr boss;
};

TEST(cBs03LastAttack, KilledDuringTheFlamesTheMouthClosesFirstAndTheWaitIsShorter) {
    struct Case {
        bool mouthOpen;
        int frames;
    };
    for (const Case& c : {Case{false, 60}, Case{true, 40}}) {
        LastWorld w;
        if (c.mouthOpen) w.boss->setFlag(cBs03::kMouthOpen);
        w.kill();
        // Checked before any step: the killing blow itself must switch the hits off.
        EXPECT_EQ(w.boss->hits().flags & cHitWork::kHitActive, 0);
        w.h.step();
        EXPECT_EQ(w.boss->getObjSeqLabel(2), hashName(c.mouthOpen ? "mainweak_flame_end" : "mainweak_stay"));
        // The wait runs from the moment the mouth is shut (at once when it was).
        ASSERT_GT(w.stepUntilLabel(*w.boss, 2, "mainweak_stay", 100), 0);
        EXPECT_NEAR(float(w.framesToRetreat()), float(c.frames), 1.0f) << c.mouthOpen;
        const float x = w.boss->getPosition().x;
        ASSERT_GT(w.stepUntilState(cBsWork::kStateBattleOver, 400), 0);
        EXPECT_NEAR(w.boss->getPosition().x, x - 216.0f, 0.01f);
        w.h.step(30);
        EXPECT_EQ(w.state(), cBsWork::kStateBattleOver) << "held until the event moves on";
    }
}

TEST(cBs03LastAttack, TheDefaultFinishSplitsOnlyOnASpecialHitAndEndsFarAway) {
    LastWorld w;
    w.boss->rushCount = 3;
    // Each rush moves the halt 240 on and the tackle adds 48, so three rushes end at kArriveX +
    // 756. The ally test below makes no rush and ends at kArriveX + 36.
    const float tackleEnd = Bs03World::kArriveX - 12.0f + 3 * 240.0f + 48.0f;
    w.h.setCamera(QorVec3(tackleEnd, 220.0f, 0.0f));
    w.kill();
    ASSERT_TRUE(w.toFinish());
    ASSERT_GT(w.stepUntilLabel(*w.boss, 3, "body_dead_a", 600), 0);
    EXPECT_FLOAT_EQ(w.boss->homePosition.x, tackleEnd);
    cBs03* second = nullptr;
    for (int i = 0; i < 600 && second == nullptr; ++i) {
        w.h.step();
        second = w.boss->partner.get();
    }
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(w.boss->hasFlag(cBs03::kLastAttackBody));
    // The second half exists from the split but stays hidden until the special hit; two frames
    // after that hit it is shown.
    EXPECT_EQ(second->visible, 0);
    w.h.step(3);

    DamageInfo plain;
    plain.damage = 5.0f;
    w.boss->onDamage(plain);
    EXPECT_FALSE(w.boss->hasFlag(cBs03::kSlashed)) << "only a special hit counts";
    DamageInfo special;
    special.damage = 5.0f;
    // Both blows deal 5 damage, so this flag alone decides which one slashes.
    special.attackFlag80 = 1;
    w.boss->onDamage(special);
    EXPECT_TRUE(w.boss->hasFlag(cBs03::kSlashed));
    // The hit on the first half must mark its partner in the same call, since no step lies
    // between.
    EXPECT_TRUE(second->hasFlag(cBs03::kSlashed));
    EXPECT_EQ(w.boss->hits().flags & cHitWork::kHitActive, 0);
    w.h.step(2);
    EXPECT_EQ(w.state(), 14u);
    EXPECT_EQ(second->visible, 1);

    // The second half may be freed during the long waits below, so it is followed by a weak
    // reference and the raw pointer is not used again.
    QorTWeakPointer<cBs03> secondRef(second);
    ASSERT_GT(w.stepUntilState(15, 3000), 0);
    ASSERT_GT(w.stepUntilState(cBsWork::kStateDead, 3000), 0);
    w.h.step(3);
    EXPECT_TRUE(w.boss->hasEnded() || w.boss->endRequested != 0);
    // The second half may outlast the boss, so it gets its own wait. The null test comes first
    // because the reference can empty between steps.
    for (int i = 0; i < 3000 && secondRef.get() != nullptr && !secondRef->hasEnded(); ++i) w.h.step();
    EXPECT_TRUE(secondRef.get() == nullptr || secondRef->hasEnded());
}

TEST(cBs03LastAttack, TheAllyFinishWaitsForTheAllyThenCrashesAndHopsAway) {
    LastWorld w;
    w.h.links.bossEvents[0].allyAssist = true;
    w.kill();
    ASSERT_TRUE(w.toFinish());
    ASSERT_GT(w.stepUntilState(9, 200), 0);
    w.h.step(60);
    EXPECT_EQ(w.state(), 9u) << "the tackle waits for the ally";
    // Stands in for the ally: the tackle stays in state 9, here for 60 frames, until 11 is
    // written.
    w.state() = 11;
    ASSERT_GT(w.stepUntilState(12, 600), 0);
    EXPECT_NEAR(w.boss->getPosition().x, Bs03World::kArriveX - 12.0f + 48.0f, 0.05f);
    // This finish makes no second half, unlike the default one.
    EXPECT_EQ(w.boss->partner.get(), nullptr);
    EXPECT_EQ(w.boss->hits().flags & cHitWork::kHitActive, 0);
    ASSERT_GT(w.stepUntilState(15, 3000), 0);
    ASSERT_GT(w.stepUntilState(cBsWork::kStateDead, 3000), 0);
}

}  // namespace

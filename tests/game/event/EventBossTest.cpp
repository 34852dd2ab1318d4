/*
 * Plays a boss fight from its start through the dead demo to its end, with a boss whose battle
 * states the test sets itself. The stage setup gets the fight from the manager's factory, and the
 * tests then check what it leaves in the slot, the bodies and the play flags. The battle states
 * have to be passed in order, appear, battle, last attack and dead, with a frame after each so
 * that the fight can follow. Most of the payout happens in the dead demo, so the tests run on
 * until the fight is over before reading scores, lives and weapon points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>

#include "game/event/EventBossManager.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventLinks.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/registry/PlayerGameData.h"
#include "tests/game/event/EventFixture.h"

namespace {

using eventtest::cEventFixture;
using eventtest::cTestBody;

constexpr float kBossLife = 400.0f;
// The boss's hit params store a pointer to this record, so it has to outlive each boss made from
// it.
const HitParam::LifeRecord kBossRecord{kBossLife, 0};

// A boss that does nothing of its own: the test writes its battle states for it.
class cStandInBoss : public cBsWork {
public:
    cStandInBoss() : cBsWork(0, 0, 0, 0, 0) {
        getHitParams()->lifeRecord = &kBossRecord;
        getHitParams()->life = kBossLife;
    }
};

class cTestFight : public EventBoss::cManager {
public:
    cTestFight(int32_t slot, cScene* scene) : EventBoss::cManager(slot), scene_(scene) {}
    // Called by the fight when it starts. The boss goes into the scene as well, so that it is
    // stepped with the other works.
    void createBoss() override {
        boss = new cStandInBoss();
        scene_->root(8)->addChild(boss.get());
    }
    // The cast holds because createBoss above fills the pointer with this type. It gives null
    // while no fight is running.
    cStandInBoss* standIn() const { return static_cast<cStandInBoss*>(boss.get()); }

private:
    cScene* scene_;
};

class EventBossTest : public testing::Test, public cEventFixture {
protected:
    EventBossTest() {
        manager = add(new Event::cManager());
        // The factory has to be in place before setupStage(1), which uses it to make the fight
        // fetched from slot 0 below.
        manager->bossEventFactory = [this](int32_t, int32_t slot) -> EventBoss::cManager* {
            return new cTestFight(slot, scene);
        };
        step();
        eventLinks.emplace();
        manager->setupStage(1);
        fight = static_cast<cTestFight*>(manager->getBossEvent(0));
        h.links.slot.episode = 1;  // no ally assists
        slot().setWeaponPoints(0);
    }
    cTestBody& standingPlayer(uint32_t player) {
        cTestBody& body = addPlayer(player, QorVec3(0, 0, 0));
        // The body is marked as standing on the ground by hand, since no floor is set up here.
        body.movement().flags |= cHitWork::kMoveOnGround;
        return body;
    }
    // Runs the fight to the boss's death; returns with the dead demo begun.
    void fightToTheEnd(bool damagedDuringLastAttack = false) {
        fight->startBossEvent(1);
        step();
        ASSERT_EQ(fight->battleState, EventBoss::cManager::kStateAppear);
        fight->standIn()->setBattleState6();
        step();
        ASSERT_EQ(fight->battleState, EventBoss::cManager::kStateBattle);
        manager->markLastAttackEvents();  // damage in the battle itself costs nothing
        // This state opens the last attack. Damage marked before it is forgiven, and damage marked
        // between it and the death costs the bonus.
        fight->standIn()->setBattleState8();
        step();
        if (damagedDuringLastAttack) manager->markLastAttackEvents();
        fight->standIn()->setBattleStateDead();
        step();
    }
    bool runUntilOver(int limit = 2000) {
        // The limit keeps a fight that never ends from hanging the test; the result is then false.
        for (int i = 0; i < limit && fight->isRunning(); ++i) step();
        return !fight->isRunning();
    }
    uint32_t scoreSum() const { return std::accumulate(h.links.slot.scores.begin(), h.links.slot.scores.end(), 0u); }

    Event::cManager* manager = nullptr;
    cTestFight* fight = nullptr;
    // Optional, so that the links can be made after the manager has had its first frame.
    std::optional<Event::cLinks> eventLinks;
};

TEST_F(EventBossTest, AFightWithoutDamageEndsWithTheBonusWeaponPointsAndLives) {
    cTestBody& player = standingPlayer(0);
    slot().setWeaponPoints(12);
    slot().setLives(2);
    fightToTheEnd();
    EXPECT_FALSE(fight->lastAttackBonusLost);
    uint32_t* playFlags = cWorkLinks::gameManager().playFlags();
    ASSERT_NE(playFlags, nullptr);
    *playFlags |= EventBoss::cManager::kPlayFlagBossDown;
    // The weapon points count down one every 6 frames.
    int frames = 0;
    while (getCurrentWeaponPoints() == 12 && frames < 1000) step(), ++frames;
    int countdown = 0;
    while (getCurrentWeaponPoints() > 0 && countdown < 1000) step(), ++countdown;
    // The count starts once the first point has gone from 12 to 11, so the wait before the
    // countdown is left out and 11 points at 6 frames remain.
    EXPECT_EQ(countdown, 11 * 6);
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(h.links.slot.scores.front(), EventBoss::cManager::kLastAttackBonus);
    // The bonus of 20000 is booked first, then 12 weapon points at 100 each.
    EXPECT_EQ(scoreSum(), 20000u + 1200u);
    // Two lives are topped up to three; the next damage test starts with five and keeps them.
    EXPECT_EQ(getCurrentLives(), 3u);
    EXPECT_EQ(player.executed.back(), kDemoOutro);
    EXPECT_FALSE(player.demo);
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
    // The won fight is over for good: its defeat ends the play, and the boss is no longer down.
    EXPECT_TRUE(fight->concluded);
    EXPECT_TRUE(manager->isEventPending());
    EXPECT_EQ(*playFlags & EventBoss::cManager::kPlayFlagBossDown, 0u);
}

// The fight's start takes the bodies into demo mode for the entrance; left there, nothing of the
// battle would hurt them.
TEST_F(EventBossTest, TheBattleGivesTheBodiesBackFromTheEntrancesDemoMode) {
    cTestBody& player = standingPlayer(0);
    fight->startBossEvent(1);
    step();
    ASSERT_EQ(fight->battleState, EventBoss::cManager::kStateAppear);
    // The entrance holds the body in demo mode, which makes the false below a change and not the
    // starting value.
    EXPECT_TRUE(player.demo);
    fight->standIn()->setBattleState6();
    step();
    ASSERT_EQ(fight->battleState, EventBoss::cManager::kStateBattle);
    EXPECT_FALSE(player.demo);
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
}

TEST_F(EventBossTest, DamageDuringTheLastAttackCostsTheBonusAndEnoughLivesStay) {
    standingPlayer(0);
    slot().setLives(5);
    fightToTheEnd(true);
    ASSERT_TRUE(runUntilOver());
    // The fixture set the weapon points to 0, so without the bonus there is nothing left to book
    // and the list stays empty.
    EXPECT_TRUE(h.links.slot.scores.empty());
    EXPECT_EQ(getCurrentLives(), 5u);
}

TEST_F(EventBossTest, TheEndRevivesAFallenCharacterAndWakesItsBody) {
    standingPlayer(0);
    cTestBody& fallen = standingPlayer(1);
    setAlive(1, false);
    fallen.sleeping = 1;
    // Flag 69 goes with entry 5 of the life arrays, a character with a maximum of 50 and no life
    // left.
    slot().setFlag(64 + 5);
    slot().params().player.maxLife[5] = 50.0f;
    slot().params().player.life[5] = 0.0f;
    fightToTheEnd();
    ASSERT_TRUE(runUntilOver());
    EXPECT_EQ(getCurrentCharacterLife(5), 50.0f);
    EXPECT_EQ(fallen.sleeping, 0);
    // Bit 1 is player 2: the body is woken, but it was down when the fight ended and takes no part
    // in the outro.
    EXPECT_EQ(fight->outroPlayerMask & 2u, 0u);
    EXPECT_TRUE(std::find(fallen.executed.begin(), fallen.executed.end(), kDemoOutro) == fallen.executed.end());
}

TEST_F(EventBossTest, TheBossRushGivesNoScoreNoHealingAndNoRevival) {
    // Slot index 32 is what turns this fight into one of the boss rush.
    h.links.slot.index = 32;
    standingPlayer(0);
    slot().setWeaponPoints(3);
    slot().setLives(1);
    slot().setFlag(64 + 5);
    slot().params().player.maxLife[5] = 50.0f;
    slot().params().player.life[5] = 0.0f;
    fightToTheEnd();
    ASSERT_TRUE(runUntilOver());
    EXPECT_TRUE(h.links.slot.scores.empty());
    // The weapon points are still used up, although they bring no score here.
    EXPECT_EQ(getCurrentWeaponPoints(), 0u);
    EXPECT_EQ(getCurrentLives(), 1u);
    EXPECT_EQ(getCurrentCharacterLife(5), 0.0f);
    EXPECT_FALSE(fight->useAllyAssist());
}

TEST_F(EventBossTest, ARetryStartsWithTheLifeCarriedOverByDifficulty) {
    struct Case {
        uint32_t difficulty;
        bool keep;
        float expected;
    };
    // The boss leaves the first try with 300 of 400. Difficulty 2 gives 25 of the lost 100 back
    // and difficulty 1 gives 50, while difficulty 0 or a play end without keep starts it at full
    // life.
    const Case cases[] = {{2, true, 325.0f}, {1, true, 350.0f}, {0, true, kBossLife}, {2, false, kBossLife}};
    for (const Case& c : cases) {
        h.links.slot.difficulty = c.difficulty;
        fight->startBossEvent(1);
        step();
        fight->boss->getHitParams()->life = 300.0f;
        manager->onPlayEnd(c.keep);
        EXPECT_FALSE(fight->isRunning());
        EXPECT_FALSE(fight->boss);
        fight->startBossEvent(1);
        EXPECT_EQ(fight->boss->getHitParams()->life, c.expected) << c.difficulty << c.keep;
        manager->onStageEnd();
        // The carried life is kept outside the fight, so it is cleared here or the next case would
        // start from it.
        sGameManager::instance()->localParams->bossLives.clear();
    }
}

TEST_F(EventBossTest, ADeadDemoCutShortCountsAsAWonFight) {
    standingPlayer(0);
    fightToTheEnd();
    step(5);
    // The dead demo is only five frames in, so the conclusion has to come from the script's
    // clean-up and not from its last step.
    fight->stopCoroutines(EventBoss::cManager::kScriptGroup);
    EXPECT_TRUE(fight->concluded);
    EXPECT_TRUE(manager->isEventPending());
    // A concluded fight is not started again.
    fight->startBossEvent(2);
    // The trigger id is still that of the first start, which shows that the second one was turned
    // away before it changed anything.
    EXPECT_EQ(fight->triggerId, 1);
}

}  // namespace

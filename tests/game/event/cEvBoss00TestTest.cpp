// The test-boss event with the real test boss: the camera wall, the players' stillness before
// the appearance, the battle that bars the pause, both last-attack paths and the common dead
// demo with its reward, after which the fight does not start again.
#include "game/event/EventLinks.h"
#include "game/event/cEvBoss00Test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/core/QorHashName.h"
#include "game/boss/bs00/cBs00Test.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cHitWork.h"
#include "tests/game/event/EventFixture.h"

namespace {

using EventBoss::cEvBoss00Test;
using eventtest::cEventFixture;
using eventtest::cTestBody;

class cEvBoss00TestTest : public testing::Test, public cEventFixture {
protected:
    cEvBoss00TestTest() {
        h.loadSequence("Bs_00_Test.osb", cSceneHarness::describeLabels({{"stay", 30},
                                                                         {"shout", 40},
                                                                         {"shout_end", 20},
                                                                         {"deadreaction", 30},
                                                                         {"finalattack0", 90},
                                                                         {"finalattack1", 90},
                                                                         {"finalattack2", 90},
                                                                         {"finalattack3", 15}}));
        h.loadSequence("Bs_00_Test_head.osb", cSceneHarness::describeLabels({{"stay", 30}, {"shout", 40}}));
        manager = add(new Event::cManager());
        step();
        eventLinks.emplace();
        manager->setupStage(0);
        fight = dynamic_cast<cEvBoss00Test*>(manager->getBossEvent(0));
        h.links.slot.episode = 1;
    }
    Bs00Test::cBs00Test* testBoss() const { return dynamic_cast<Bs00Test::cBs00Test*>(fight->boss.get()); }
    void hitBoss() {
        DamageInfo hit;
        hit.damage = 1.0f;
        testBoss()->onDamage(hit);
    }
    int stepUntilState(int32_t state, int limit) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (fight->battleState == state) return i;
        }
        return -1;
    }
    bool runUntilOver(int limit = 3000) {
        for (int i = 0; i < limit && fight->isRunning(); ++i) step();
        return !fight->isRunning();
    }

    Event::cManager* manager = nullptr;
    cEvBoss00Test* fight = nullptr;
    std::optional<Event::cLinks> eventLinks;
};

TEST_F(cEvBoss00TestTest, TheTestStagesHaveTheTestFightWithItsFiles) {
    ASSERT_NE(fight, nullptr);
    std::vector<QorKEMString> names;
    fight->collectOSBList(names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_STREQ(names[0].getCStr(), "Bs_00_Test.osb/Bs_00_Test_head.osb");
    manager->setupStage(10);
    EXPECT_NE(dynamic_cast<cEvBoss00Test*>(manager->getBossEvent(0)), nullptr);
}

TEST_F(cEvBoss00TestTest, TheDefaultFightFromTheBossLineToTheDeadDemo) {
    cTestBody& player = addPlayer(0, QorVec3(600, 1712, 0));
    fight->startBossEvent(1);
    ASSERT_NE(testBoss(), nullptr);
    step(5);
    // The players are still walking: the appearance waits.
    EXPECT_EQ(fight->battleState, 0);
    EXPECT_NE(gPlayerInputBlock & kGameFlowDemo, 0u);
    const auto wall = fight->actors.find(0);
    ASSERT_NE(wall, fight->actors.end());
    ASSERT_TRUE(wall->second.limit);
    EXPECT_EQ(wall->second.limit->left, 864.0f);
    EXPECT_EQ(wall->second.limit->top, 1680.0f);
    EXPECT_EQ(wall->second.limit->right, 864.0f);
    EXPECT_EQ(wall->second.limit->bottom, 1952.0f);

    player.movement().flags |= cHitWork::kMoveOnGround;
    EXPECT_GT(stepUntilState(1, 3), 0);
    // The boss shouts, answers 6; the event runs the battle with the started byte kept.
    EXPECT_GT(stepUntilState(7, 120), 0);
    EXPECT_TRUE(fight->started);
    EXPECT_FALSE(manager->isPauseAllowed());
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
    EXPECT_FALSE(player.isDemoMode());

    step();
    hitBoss();
    EXPECT_GT(stepUntilState(8, 3), 0);
    EXPECT_FALSE(fight->lastAttackBonusLost);
    // Hits at life 0 start nothing again.
    step(30);
    hitBoss();
    EXPECT_GT(stepUntilState(16, 400), 0);
    ASSERT_TRUE(runUntilOver());
    // The boss's points and the bonus of a last attack without damage.
    EXPECT_NE(std::find(h.links.slot.scores.begin(), h.links.slot.scores.end(), 250u), h.links.slot.scores.end());
    EXPECT_NE(std::find(h.links.slot.scores.begin(), h.links.slot.scores.end(), EventBoss::cManager::kLastAttackBonus),
              h.links.slot.scores.end());
    EXPECT_EQ(player.executed.back(), kDemoOutro);

    // The fight is won: the boss line starts nothing more.
    const size_t scores = h.links.slot.scores.size();
    fight->startBossEvent(2);
    EXPECT_EQ(fight->triggerId, 1);
    EXPECT_FALSE(fight->isRunning());
    step(5);
    EXPECT_EQ(h.links.slot.scores.size(), scores);
}

TEST_F(cEvBoss00TestTest, TheAllyPathAnswersNineWithTen) {
    h.links.slot.episode = 0;
    h.links.slot.stage = 1;
    cTestBody& player = addPlayer(0, QorVec3(600, 1712, 0));
    player.movement().flags |= cHitWork::kMoveOnGround;
    fight->startBossEvent(1);
    ASSERT_GT(stepUntilState(7, 120), 0);
    hitBoss();
    // The boss asks with 9 and goes on only on the event's 10: its 11 shows the answer came.
    ASSERT_GT(stepUntilState(11, 200), 0);
    EXPECT_EQ(testBoss()->getObjSeqLabel(0), hashName("finalattack3"));
    EXPECT_GT(stepUntilState(16, 60), 0);
    EXPECT_TRUE(runUntilOver());
}

}  // namespace

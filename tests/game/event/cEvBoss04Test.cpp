// The sea creature's fight from the event's side, the creature's states written by the script:
// the walk to the deck's edge, the backing away, the music and gauges, the life that the first
// phase leaves in the slot's record by difficulty, and the entrance's wall holding the view.
#include "game/event/cEvBoss04.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "engine/core/QorHashName.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs04/cBs04.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "tests/game/event/BossEventFixture.h"

namespace {

using EventBoss::cEvBoss04;
using eventtest::cTestBody;

class cEvBoss04Test : public eventtest::cBossEventFixture<cEvBoss04, Bs04::cBs04> {
protected:
    cEvBoss04Test() : cBossEventFixture(4, QorVec3(0, 0, 0)) {}
    // The fight started with the real creature held still, so that the script writes its states.
    void start() {
        fight->startBossEvent(1);
        ASSERT_NE(dynamic_cast<Bs04::cBs04*>(fight->boss.get()), nullptr);
        fight->boss->stopCoroutines(cWork::kGroupAction);
    }
    std::vector<float>& lives() { return sGameManager::instance()->localParams->bossLives[0]; }
};

TEST_F(cEvBoss04Test, StageFourHasTheCreatureFightWithItsFiles) {
    ASSERT_NE(fight, nullptr);
    std::vector<QorKEMString> names;
    fight->collectOSBList(names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_STREQ(names[0].getCStr(), "Bs_14.osb/Bs_14_Head.osb/Set04_01.osb/Em_60.osb/Set41_01.osb");
}

TEST_F(cEvBoss04Test, TheEntranceWalksBacksAwayAndOpensTheGauge) {
    cTestBody& p1 = addPlayer(0, QorVec3(8900, 2448, 0));
    cTestBody& p2 = addPlayer(1, QorVec3(8870, 2448, 0));
    start();
    step();
    EXPECT_EQ(fight->battleState, 1);
    EXPECT_EQ(music(), EventBoss::cManager::kBossMusic);
    EXPECT_NE(gPlayerInputBlock & kGameFlowDemo, 0u);

    // The walk right, then facing left with the backstand pose.
    ASSERT_EQ(stepUntilState(cEvBoss04::kStatePlayersReady, 200), 160);
    for (cTestBody* p : {&p1, &p2}) {
        ASSERT_EQ(p->walks.size(), 1u);
        EXPECT_EQ(p->walks[0], std::make_pair(1.0f, 160.0f));
        EXPECT_EQ(p->movement().directionFlags & 1u, 1u);
    }
    step(2);
    ASSERT_FALSE(p1.commands.empty());
    EXPECT_EQ(p1.commands.back().kind, static_cast<uint32_t>(kDemoPlayLabel));
    EXPECT_EQ(static_cast<uint32_t>(p1.commands.back().words[0]), hashName("demo_stand_back"));
    EXPECT_EQ(fight->actors.count(cEvBoss04::kEntranceLimitKey), 0u);
    step(60);
    ASSERT_EQ(fight->actors.count(cEvBoss04::kEntranceLimitKey), 1u);
    const auto& limit = *fight->actors[cEvBoss04::kEntranceLimitKey].limit;
    EXPECT_EQ(limit.left, 9072.0f);
    EXPECT_EQ(limit.top, 2400.0f);
    EXPECT_EQ(limit.right, 9072.0f);
    EXPECT_EQ(limit.bottom, 2640.0f);

    // The splash: four frames later the players back away.
    const size_t before = p1.commands.size();
    fight->battleState = cEvBoss04::kStateSplash;
    step(4);
    EXPECT_EQ(p1.commands.size(), before);
    step();
    ASSERT_EQ(p1.commands.size(), before + 1);
    const cPlWork::DemoCommand& slide = p1.commands.back();
    EXPECT_EQ(slide.kind, 8u);
    EXPECT_EQ(slide.words[0], 1);
    EXPECT_EQ(std::bit_cast<float>(slide.words[1]), 0.3f);
    EXPECT_EQ(std::bit_cast<float>(slide.words[2]), 32.0f);
    EXPECT_EQ(std::bit_cast<float>(slide.words[3]), 0.2f);
    step(3);
    fight->battleState = cEvBoss04::kStatePlayersReady;
    step(2);
    EXPECT_EQ(music(), -1);
    step(12);
    EXPECT_EQ(p1.commands.back().kind, static_cast<uint32_t>(kDemoStand));
    fight->battleState = EventBoss::cManager::kStateAppeared;
    ASSERT_GT(stepUntilState(EventBoss::cManager::kStateBattle, 60), 0);
    EXPECT_EQ(music(), cEvBoss04::kBattleMusic);
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
    EXPECT_FALSE(fight->started);
}

// A play that ends during the entrance (the stage timer, say) stops the script: the players get
// their pads back for the next play, as after every other entrance.
TEST_F(cEvBoss04Test, AnEntranceCutShortLeavesTheDemoMode) {
    cTestBody& p1 = addPlayer(0, QorVec3(8900, 2448, 0));
    start();
    step(20);
    ASSERT_TRUE(p1.isDemoMode());
    ASSERT_NE(gPlayerInputBlock & kGameFlowDemo, 0u);
    fight->resetOnPlayEnd(false);
    step();
    EXPECT_FALSE(fight->isRunning());
    EXPECT_FALSE(p1.isDemoMode());
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
}

TEST_F(cEvBoss04Test, TheFirstPhaseLeavesItsLifeByDifficultyAndTheSecondStartsFull) {
    struct Case {
        uint32_t difficulty;
        float factor;
    };
    for (const Case& c : {Case{0, 1.0f}, Case{1, 0.5f}, Case{2, 0.25f}}) {
        h.links.slot.difficulty = c.difficulty;
        addPlayer(0, QorVec3(8900, 2448, 0)).movement().flags |= cHitWork::kMoveOnGround;
        start();
        ASSERT_GT(stepUntilState(cEvBoss04::kStatePlayersReady, 200), 0);
        step(62);
        fight->battleState = cEvBoss04::kStateSplash;
        step(10);
        fight->battleState = cEvBoss04::kStatePlayersReady;
        step(20);
        fight->battleState = EventBoss::cManager::kStateAppeared;
        ASSERT_GT(stepUntilState(EventBoss::cManager::kStateBattle, 120), 0) << c.difficulty;
        HitParam::cHitParams& params = *fight->boss->getHitParams();
        const float maxLife = params.lifeRecord->maxLife;
        params.life = 28.0f;
        fight->battleState = EventBoss::cManager::kStateDead;
        step(2);
        ASSERT_GE(lives().size(), 1u);
        EXPECT_FLOAT_EQ(lives()[0], std::min(maxLife, 28.0f + c.factor * (maxLife - 28.0f))) << c.difficulty;
        EXPECT_EQ(fight->bossLifeIndex, 1);
        params.life = 3.0f;
        fight->battleState = cEvBoss04::kStateSplash;
        step(2);
        EXPECT_EQ(params.life, maxLife);
        fight->battleState = EventBoss::cManager::kStateAppeared;
        step(40);
        fight->battleState = EventBoss::cManager::kStateDead;
        for (int i = 0; i < 4000 && fight->isRunning(); ++i) step();
        EXPECT_FALSE(fight->isRunning()) << c.difficulty;
        manager->onStageEnd();
        sGameManager::instance()->localParams->bossLives.clear();
    }
}

// The players walk from the boss line to the deck's edge, the ship's bow at the wall, the view
// following them; when the entrance puts up its wall the view goes back to the arena, its right
// edge on the wall, and stays there, however the stage left the camera's limits (a continued game
// reaches the deck with them off).
TEST_F(cEvBoss04Test, TheEntrancesWallHoldsTheViewOnTheArena) {
    constexpr float kDeckTop = 2400.0f, kBossLine = 8862.0f, kFollowOffsetY = 24.0f;
    constexpr float kViewHalfWidth = 216.0f, kBodyHalfWidth = 6.0f;
    constexpr int kFrames = 300;
    const float bow = cEvBoss04::kEntranceLimit.left - kBodyHalfWidth;
    for (const bool limitsBefore : {false, true}) {
        SCOPED_TRACE(limitsBefore ? "limits on before" : "limits off before");
        cTestBody& player = addPlayer(0, QorVec3(kBossLine, kDeckTop, 0));
        camera().setFollowTarget(hashName("player0"), &player, QorVec3(0.0f, kFollowOffsetY, 0.0f));
        camera().params().focusMode = cTaskCamera::kFocusFollow;
        camera().params().position = player.getPosition() + QorVec3(0.0f, kFollowOffsetY, 0.0f);
        camera().params().limitsEnabled = limitsBefore;
        start();
        for (int frame = 0; frame < kFrames; ++frame) {
            step();
            const QorVec3 at = player.getPosition();
            if (at.x > bow) player.setPosition(QorVec3(bow, at.y, at.z));
        }
        ASSERT_EQ(fight->actors.count(cEvBoss04::kEntranceLimitKey), 1u);
        EXPECT_FLOAT_EQ(camera().getPosition().x, cEvBoss04::kEntranceLimit.left - kViewHalfWidth);
        fight->resetOnPlayEnd(false);
        player.requestEnd();
        step();
    }
}

}  // namespace

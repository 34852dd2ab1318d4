// The fly boss's first fight from the event's side: its place in stage 8, the wave table of the
// opening swarm, the flies that stay in the outline and those that vanish, the states handed to
// the boss with an opening that ends at once, and the death demo's walk-in check and columns.
// On the sample stage's map, the flies come on the wave table while the room's opening plays.
#include "game/event/cEvBoss08.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/bs08/cBs08.h"
#include "game/event/EventManager.h"
#include "game/framework/work/cGmkWork.h"
#include "game/framework/work/cHitWork.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "game/gimmick/bossroom/bs08/cGmkBs08.h"
#include "tests/game/event/BossEventFixture.h"
#include "tests/support/game/SampleTree.h"

namespace {

using EventBoss::cEvBoss08;
using EventBoss::cEvBoss08_Flies;
using eventtest::cTestBody;

class cEvBoss08Test : public eventtest::cBossEventFixture<cEvBoss08, Bs08::cBs08> {
protected:
    cEvBoss08Test() : cBossEventFixture(8, QorVec3(0, 0, 0)) {}
    int columns() {
        int n = 0;
        for (const auto& ref : fight->columns)
            if (auto* c = dynamic_cast<GmkBs08::cGmkBs08*>(ref.get()); c != nullptr && c->endRequested == 0) ++n;
        return n;
    }
};

TEST_F(cEvBoss08Test, StageEightHasTheFlyFightWithItsFiles) {
    ASSERT_NE(fight, nullptr);
    std::vector<QorKEMString> names;
    fight->collectOSBList(names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_STREQ(names[0].getCStr(), "Bs_18.osb/Set57_01.osb");
}

TEST_F(cEvBoss08Test, WaveTable) {
    const float expected[] = {0, 60, 110, 150, 180, 200, 210, 220, 230, 240, 250, 260, 270};
    for (int wave = 1; wave <= 13; ++wave) EXPECT_EQ(cEvBoss08::getFlyWaveDelay(wave), expected[wave - 1]) << wave;
    // Every fly of the table is released by frame 270.
    for (const auto& entry : cEvBoss08::kFlyTable) EXPECT_LE(cEvBoss08::getFlyWaveDelay(entry.wave), 270.0f);
}

TEST_F(cEvBoss08Test, FliesWithAPlaceStayUntilReleasedTheOthersVanish) {
    Bs08::cBs08::flyAppearPoints.assign(7, QorVec3(10.0f, 20.0f, 0.0f));
    fight->spawnFly(cEvBoss08::kFlyTable[0], 0);
    fight->spawnFly(cEvBoss08::kFlyTable[7], 7);
    ASSERT_EQ(fight->flies.size(), 2u);
    cEvBoss08_Flies* stays = fight->flies.front().get();
    cEvBoss08_Flies* goes = fight->flies.back().get();
    ASSERT_NE(stays, nullptr);
    ASSERT_NE(goes, nullptr);
    EXPECT_FALSE(fight->areFliesGathered());
    for (int i = 0; i < 1000 && !fight->areFliesGathered(); ++i) step();
    ASSERT_TRUE(fight->areFliesGathered());
    const QorVec3 base = stays->record.gatherBase;
    EXPECT_NEAR(stays->getPosition().x, base.x + 10.0f, 0.5f);
    EXPECT_NEAR(stays->getPosition().y, base.y + 20.0f, 0.5f);
    step(40);
    EXPECT_EQ(fight->flies.back().get(), nullptr);
    EXPECT_NE(fight->flies.front().get(), nullptr);
    fight->releaseFlies(15.0f);
    step(60);
    EXPECT_EQ(fight->flies.front().get(), nullptr);
}

TEST_F(cEvBoss08Test, OpeningThatEndsAtOnceStillHandsTheStatesOn) {
    start();
    step();
    // Without a running opening no fly comes out, and no fly is waited for.
    ASSERT_GT(stepUntilState(2, 5), 0);
    EXPECT_TRUE(fight->flies.empty());
    fight->battleState = 3;
    const int released = stepUntilState(4, 40);
    EXPECT_NEAR(released, 16, 1);
    fight->battleState = 5;
    ASSERT_GT(stepUntilState(2, 200), 0);
    fight->battleState = cBsWork::kStateAppeared;
    ASSERT_GT(stepUntilState(cBsWork::kStateBattle, 30), 0);
    EXPECT_FALSE(fight->started);
}

// The frames on which the flies come: each fly once its wave's delay has passed, one a frame.
std::vector<int> flyFrames(cEvBoss08* fight, int frames, const std::function<void(int)>& each) {
    std::vector<int> at;
    for (int f = 1; f <= frames; ++f) {
        each(f);
        while (fight->flies.size() > at.size()) at.push_back(f);
    }
    return at;
}

TEST_F(cEvBoss08Test, FliesComeOnTheWaveTableWhileTheRoomOpens) {
    cCurrentSampleStage map("map08.stb");
    ASSERT_NE(map.scroll(), nullptr);
    start();
    const std::vector<int> at = flyFrames(fight, 320, [this](int) { step(); });
    ASSERT_EQ(at.size(), cEvBoss08::kFlyCount);
    // The opening plays on through the release.
    int expected = 0;
    for (size_t i = 0; i < at.size(); ++i) {
        const int due = static_cast<int>(cEvBoss08::getFlyWaveDelay(cEvBoss08::kFlyTable[i].wave)) + 1;
        expected = i == 0 ? due : std::max(due, expected + 1);
        EXPECT_EQ(at[i] - at[0], expected - (static_cast<int>(cEvBoss08::getFlyWaveDelay(cEvBoss08::kFlyTable[0].wave)) + 1))
            << "fly " << i;
    }
    // Once every fly has arrived, the opening is stopped and the boss is told to enter.
    ASSERT_GT(stepUntilState(2, 1500), 0);
    EXPECT_EQ(map.scroll()->sequencePlayers.count(hashName("Boss_Open")), 0u);
}

TEST_F(cEvBoss08Test, AnOpeningStoppedEarlyReleasesNoMoreFlies) {
    cCurrentSampleStage map("map08.stb");
    ASSERT_NE(map.scroll(), nullptr);
    start();
    const std::vector<int> at = flyFrames(fight, 320, [&](int) {
        step();
        if (fight->flies.size() == 10) map.scroll()->stopSequence(hashName("Boss_Open"));
    });
    EXPECT_EQ(at.size(), 10u);
    // The gathering waits only for the flies that came.
    EXPECT_GT(stepUntilState(2, 1500), 0);
}

TEST_F(cEvBoss08Test, DeathDemoWalksThePlayersInAndRaisesTheColumns) {
    camera().clearFixedPoint();
    camera().params().position = QorVec3(1000, 360, 0);
    cTestBody& p1 = addPlayer(0, QorVec3(1000 - 200, 280, 0));
    p1.movement().flags |= cHitWork::kMoveOnGround;
    fight->battleState = cBsWork::kStateDead;
    fight->startCo<&cEvBoss08::coDeadDemo>(fight, 5);
    step(2);
    // Outside camera x - 152 the player is walked to the right.
    ASSERT_FALSE(p1.walks.empty());
    EXPECT_GT(p1.walks.back().first, 0.0f);
    p1.setPosition(QorVec3(1000, 280, 0));
    // The columns: after 60, 60, 60 and 15 frames one each, after 90 more the two exact ones.
    std::vector<int> counts;
    for (int f = 0; f < 300; ++f) {
        step();
        counts.push_back(columns());
    }
    int firstAt[7] = {-1, -1, -1, -1, -1, -1, -1};
    for (int f = 0; f < 300; ++f)
        for (int n = 1; n <= 6; ++n)
            if (firstAt[n] < 0 && counts[f] >= n) firstAt[n] = f;
    ASSERT_GE(firstAt[6], 0);
    EXPECT_EQ(firstAt[2] - firstAt[1], 60);
    EXPECT_EQ(firstAt[3] - firstAt[2], 60);
    EXPECT_EQ(firstAt[4] - firstAt[3], 15);
    EXPECT_EQ(firstAt[6] - firstAt[4], 90);
    EXPECT_EQ(firstAt[5], firstAt[6]);
    fight->stopCoroutines(5);
    fight->startCo<&cEvBoss08::coEvent08End>(fight, 5);
    step(2);
    EXPECT_EQ(columns(), 0);
    EXPECT_TRUE(fight->columns.empty());
}

TEST_F(cEvBoss08Test, TheWalkInBoundsFollowTheCameraOfEachDeathDemo) {
    // A second death demo in the same run (another play of the stage) whose camera stands
    // elsewhere: a bound kept from the first would walk a player who already stands in the middle.
    cTestBody& p1 = addPlayer(0, QorVec3(0, 280, 0));
    p1.movement().flags |= cHitWork::kMoveOnGround;
    camera().clearFixedPoint();
    for (float cameraX : {1000.0f, 5000.0f}) {
        camera().params().position = QorVec3(cameraX, 360, 0);
        p1.setPosition(QorVec3(cameraX, 280, 0));
        p1.walks.clear();
        auto check = fight->startCo<&cEvBoss08::coChk_PlayerPos>(fight, 5);
        step(2);
        EXPECT_NE(check->isEnd, 0u) << cameraX;
        EXPECT_TRUE(p1.walks.empty()) << cameraX;
    }
}

TEST_F(cEvBoss08Test, WholeFightEndsWithThePlayersInTheRoomBelow) {
    camera().clearFixedPoint();
    camera().params().position = QorVec3(1000, 360, 0);
    cTestBody& p1 = addPlayer(0, QorVec3(1000, 280, 0));
    p1.movement().flags |= cHitWork::kMoveOnGround;
    start();
    ASSERT_GT(stepUntilState(2, 5), 0);
    fight->battleState = 3;
    ASSERT_GT(stepUntilState(4, 40), 0);
    fight->battleState = 5;
    ASSERT_GT(stepUntilState(2, 200), 0);
    fight->battleState = cBsWork::kStateAppeared;
    ASSERT_GT(stepUntilState(cBsWork::kStateBattle, 30), 0);
    step(10);
    fight->battleState = cBsWork::kStateDead;
    int f = 0;
    for (; f < 3000 && fight->isRunning(); ++f) step();
    EXPECT_FALSE(fight->isRunning());
    EXPECT_GT(f, 60 + 60 + 60 + 15 + 90 + 30 + 60 + 30 + 90);
    EXPECT_EQ(p1.getPosition().x, 29160.0f);
    EXPECT_EQ(p1.getPosition().y, 1128.0f);
    EXPECT_EQ(camera().params().focusMode, cTaskCamera::kFocusFollow);
    EXPECT_TRUE(camera().params().limitsEnabled);
    // This fight's end is the room below, not the common defeat.
    EXPECT_FALSE(fight->concluded);
    EXPECT_TRUE(fight->columns.empty());
}

}  // namespace

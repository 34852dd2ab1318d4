// The lava dragon's fight from the event's side: the walk-in, the straight camera move, the
// states handed to the dragon, the gauge and the music, the wait for the end and for landed
// players, and the dead demo.
#include "game/event/cEvBoss05.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/app/sApplication.h"
#include "game/boss/bs05/cBs05.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cGmkWork.h"
#include "game/framework/work/cHitWork.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "tests/game/event/BossEventFixture.h"

namespace {

using EventBoss::cEvBoss05;
using eventtest::cTestBody;

class cEvBoss05Test : public eventtest::cBossEventFixture<cEvBoss05, Bs05::cBs05> {
protected:
    cEvBoss05Test() : cBossEventFixture(5, QorVec3(9288, 360, 0)) {}
};

TEST_F(cEvBoss05Test, StageFiveHasTheDragonFightWithItsFile) {
    ASSERT_NE(fight, nullptr);
    std::vector<QorKEMString> names;
    fight->collectOSBList(names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_STREQ(names[0].getCStr(), "Bs_15.osb/Set56_01.osb");
}

TEST_F(cEvBoss05Test, WalkCameraStatesAndTheEnd) {
    // Both players already stand where the walk ends (9192 and 32 behind).
    cTestBody& p1 = addPlayer(0, QorVec3(9192, 280, 0));
    cTestBody& p2 = addPlayer(1, QorVec3(9160, 280, 0));
    p1.movement().flags |= cHitWork::kMoveOnGround;
    p2.movement().flags |= cHitWork::kMoveOnGround;
    camera().clearFixedPoint();
    camera().setFocus(QorVec3(8888, 360, 0));
    camera().params().position = QorVec3(8888, 360, 0);
    start();
    step();
    EXPECT_EQ(music(), cEvBoss05::kEntranceMusic);
    EXPECT_TRUE(p1.isDemoMode());
    // 400 units at 4 a frame: the state is handed to the dragon once the camera has arrived.
    const int moved = stepUntilState(EventBoss::cManager::kStateAppear, 200);
    ASSERT_GT(moved, 95);
    EXPECT_LT(moved, 106);
    EXPECT_EQ(camera().getFocus().x, 9288.0f);
    EXPECT_EQ(camera().getFocus().y, 360.0f);
    // The gauge opens (and waits its quarter second) before the players get control back.
    fight->battleState = EventBoss::cManager::kStateAppeared;
    const int toBattle = stepUntilState(EventBoss::cManager::kStateBattle, 60);
    ASSERT_GE(toBattle, 15);
    EXPECT_EQ(music(), cEvBoss05::kBattleMusic);
    EXPECT_FALSE(p1.isDemoMode());
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
    EXPECT_FALSE(fight->started) << "the pause opens during the battle";
    fight->battleState = EventBoss::cManager::kStateBattleOver;
    step(5);
    EXPECT_TRUE(fight->started) << "the pause stays closed from the battle's end on";
    // Dead, but one player still in the air: the event waits for the landing.
    p2.movement().flags &= ~cHitWork::kMoveOnGround;
    fight->battleState = EventBoss::cManager::kStateDead;
    step(10);
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
    EXPECT_EQ(music(), cEvBoss05::kBattleMusic);
    p2.movement().flags |= cHitWork::kMoveOnGround;
    step(2);
    EXPECT_NE(gPlayerInputBlock & kGameFlowDemo, 0u);
    EXPECT_EQ(music(), -1) << "the dead demo stops the music at once";
    for (int i = 0; i < 3000 && fight->isRunning(); ++i) step();
    EXPECT_FALSE(fight->isRunning());
    EXPECT_TRUE(fight->started);
}

TEST_F(cEvBoss05Test, CameraMoveAlongASlopeArrivesOnBothAxesTogether) {
    // 300 across and 400 down: 500 units at 4 a frame, 125 frames, on the straight line; the
    // first step is taken in the frame the move starts.
    camera().clearFixedPoint();
    camera().params().position = QorVec3(8988, -40, 0);
    auto move = fight->startCo<&cEvBoss05::coMoveCamera>(fight, 5, QorVec3(9288, 360, 0), 4.0f);
    int frames = 0;
    while (move->isEnd == 0 && frames < 200) {
        step();
        ++frames;
        const QorVec3 f = camera().getFocus();
        if (move->isEnd != 0) break;
        EXPECT_NEAR((f.x - 8988.0f) * 400.0f, (f.y + 40.0f) * 300.0f, 1.0f) << "frame " << frames;
        EXPECT_NEAR(std::hypot(f.x - 8988.0f, f.y + 40.0f), 4.0f * static_cast<float>(frames), 0.01f)
            << "frame " << frames;
    }
    EXPECT_EQ(frames, 125);
    EXPECT_EQ(camera().getFocus().x, 9288.0f);
    EXPECT_EQ(camera().getFocus().y, 360.0f);
}

TEST_F(cEvBoss05Test, CameraMoveOntoItsOwnPlaceEndsAtOnce) {
    camera().clearFixedPoint();
    camera().params().position = QorVec3(9288, 360, 0);
    auto move = fight->startCo<&cEvBoss05::coMoveCamera>(fight, 5, QorVec3(9288, 360, 0), 4.0f);
    step(2);
    EXPECT_NE(move->isEnd, 0u);
    EXPECT_EQ(camera().getFocus().x, 9288.0f);
    EXPECT_FALSE(std::isnan(camera().getFocus().y));
}

}  // namespace

// The pharaoh's fight from the event's side: the camera band, the walk-in, the states handed to
// the pharaoh with the music between them, the gauge, the end of its last attack and the dead
// demo; a second start that keeps one camera band; and the band holding the view however the
// stage left the camera's limits.
#include "game/event/cEvBoss06.h"

#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs06/cBs06.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/framework/work/cGmkWork.h"
#include "game/framework/work/cHitWork.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "tests/game/event/BossEventFixture.h"

namespace {

using EventBoss::cEvBoss06;
using EventBoss::cManager;
using eventtest::cTestBody;

class cEvBoss06Test : public eventtest::cBossEventFixture<cEvBoss06, Bs06::cBs06> {
protected:
    cEvBoss06Test() : cBossEventFixture(6, QorVec3(8426, 2208, 0)) {}
    void expectBand() {
        ASSERT_EQ(fight->actors.count(cEvBoss06::kAppearLimitKey), 1u);
        const auto& limit = *fight->actors[cEvBoss06::kAppearLimitKey].limit;
        EXPECT_EQ(limit.left, 8208.0f);
        EXPECT_EQ(limit.top, 2448.0f);
        EXPECT_EQ(limit.right, 8640.0f);
        EXPECT_EQ(limit.bottom, 2448.0f);
        ASSERT_EQ(fight->actors.count(cEvBoss06::kFloorLimitKey), 1u);
        const auto& floor = *fight->actors[cEvBoss06::kFloorLimitKey].limit;
        EXPECT_EQ(floor.top, 2184.0f);
        EXPECT_EQ(floor.bottom, 2184.0f);
    }
};

TEST_F(cEvBoss06Test, StageSixHasThePharaohFightWithItsFiles) {
    ASSERT_NE(fight, nullptr);
    std::vector<QorKEMString> names;
    fight->collectOSBList(names);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_STREQ(names[0].getCStr(), "Bs_16.osb");
    EXPECT_STREQ(names[1].getCStr(), "Em_55_d.osb/Em_55_e.osb");
}

TEST_F(cEvBoss06Test, BandWalkStatesMusicAndTheEnd) {
    // Both players already stand where the walk ends (8326 and 32 behind).
    cTestBody& p1 = addPlayer(0, QorVec3(8326, 2208, 0));
    cTestBody& p2 = addPlayer(1, QorVec3(8294, 2208, 0));
    p1.movement().flags |= cHitWork::kMoveOnGround;
    p2.movement().flags |= cHitWork::kMoveOnGround;
    start();
    step();
    EXPECT_EQ(music(), cEvBoss06::kEntranceMusic);
    expectBand();
    ASSERT_GT(stepUntilState(cManager::kStateAppear, 200), 0);
    step(3);
    EXPECT_EQ(music(), cEvBoss06::kEntranceMusic) << "the music plays until the entrance is done";
    fight->battleState = cEvBoss06::kStateEntranceDone;
    step(2);
    EXPECT_EQ(music(), -1);
    fight->battleState = cManager::kStateAppeared;
    ASSERT_GT(stepUntilState(cManager::kStateBattle, 60), 0);
    EXPECT_EQ(music(), cEvBoss06::kBattleMusic);
    EXPECT_FALSE(fight->started);
    fight->battleState = cManager::kStateBattleOver;
    step(5);
    EXPECT_EQ(music(), cEvBoss06::kBattleMusic);
    EXPECT_TRUE(fight->started) << "the pause stays closed from the battle's end on";
    fight->battleState = cManager::kStateLastAttackEnd;
    step(2);
    EXPECT_EQ(music(), -1);
    EXPECT_TRUE(fight->isRunning());
    fight->battleState = cManager::kStateDead;
    for (int i = 0; i < 3000 && fight->isRunning(); ++i) step();
    EXPECT_FALSE(fight->isRunning());
}

TEST_F(cEvBoss06Test, ASecondStartKeepsOneCameraBandOfItsTwoLines) {
    addPlayer(0, QorVec3(8326, 2208, 0)).movement().flags |= cHitWork::kMoveOnGround;
    start();
    step(3);
    expectBand();
    fight->resetOnPlayEnd(false);
    step();
    start();
    step(3);
    expectBand();
    int live = 0;
    for (const auto& limit : camera().params().limits) live += limit.get() != nullptr ? 1 : 0;
    EXPECT_EQ(live, 2) << "the band's top line and its floor's";
}

// A player on the floor keeps the view on the band's floor line, the bridge a little above the
// picture's bottom and the pharaoh's face (180 over the floor) under the HUD's band; one on the
// tallest missile's head (160 over the floor) is followed only up to the band: the view's top
// stays on the room's band at 2448, however the stage left the camera's limits (a continued game
// reaches the room with them off, a door switches them on).
TEST_F(cEvBoss06Test, TheBandHoldsTheViewUnderTheRoomsTop) {
    constexpr float kFloor = 2208.0f, kTallestHeadTop = kFloor + 160.0f;
    constexpr float kViewHalfHeight = 120.0f, kFollowOffsetY = 24.0f, kHudBand = 32.0f, kFaceTop = 180.0f;
    constexpr int kSettleFrames = 120;
    for (const bool limitsBefore : {false, true}) {
        SCOPED_TRACE(limitsBefore ? "limits on before" : "limits off before");
        cTestBody& player = addPlayer(0, QorVec3(8326, kFloor, 0));
        player.movement().flags |= cHitWork::kMoveOnGround;
        camera().setFollowTarget(hashName("player0"), &player, QorVec3(0.0f, kFollowOffsetY, 0.0f));
        camera().params().focusMode = cTaskCamera::kFocusFollow;
        camera().params().position = player.getPosition() + QorVec3(0.0f, kFollowOffsetY, 0.0f);
        camera().params().limitsEnabled = limitsBefore;
        start();
        step(kSettleFrames);
        EXPECT_FLOAT_EQ(camera().getPosition().y, cEvBoss06::kFloorLimit.bottom + kViewHalfHeight)
            << "on the floor the view stops at the floor's line";
        EXPECT_GE(camera().getPosition().y + kViewHalfHeight - kHudBand, kFloor + kFaceTop) << "the face under the band";
        player.setPosition(QorVec3(8326, kTallestHeadTop, 0));
        step(kSettleFrames);
        EXPECT_FLOAT_EQ(camera().getPosition().y, cEvBoss06::kAppearLimit.top - kViewHalfHeight);
        fight->resetOnPlayEnd(false);
        player.requestEnd();
        step();
    }
}

}  // namespace

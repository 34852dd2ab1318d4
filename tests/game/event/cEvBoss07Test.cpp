// The flyer's fight from the event's side: the walk-in and the step back, the camera's flight to
// the silhouette and back with its speed profile, the states handed to the flyer, the music and
// the gauge, the lights while it dies, and the dead demo.
#include "game/event/cEvBoss07.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/app/sApplication.h"
#include "game/boss/bs07/cBs07.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cGmkWork.h"
#include "game/framework/work/cHitWork.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "tests/game/event/BossEventFixture.h"

namespace {

using EventBoss::cEvBoss07;
using EventBoss::cManager;
using eventtest::cTestBody;


class cEvBoss07Test : public eventtest::cBossEventFixture<cEvBoss07, Bs07::cBs07> {
protected:
    cEvBoss07Test() : cBossEventFixture(7, QorVec3(cEvBoss07::kBossX, cEvBoss07::kBossY, 0)) {}
    void start() {
        cBossEventFixture::start();
        EXPECT_EQ(realBossAt.x, cEvBoss07::kBossX);
        EXPECT_EQ(realBossAt.y, cEvBoss07::kBossY);
    }
    void placeCamera(const QorVec3& at) {
        camera().clearFixedPoint();
        camera().setFocus(at);
        camera().params().position = at;
    }
};

TEST_F(cEvBoss07Test, StageSevenHasTheFlyerFightWithItsFile) {
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->slot, 0);
    std::vector<QorKEMString> names;
    fight->collectOSBList(names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_STREQ(names[0].getCStr(), "Bs_17.osb");
}

// The focus point frame by frame: the steps it takes and when it ends.
TEST_F(cEvBoss07Test, CameraMovesSpeedUpCruiseAndSlowDown) {
    struct Case {
        float distance, accel, speed, decel;
        int accelFrames, cruiseFrames, decelFrames;
    };
    // 20 away only speeds up (0.4 a frame); 200 away speeds up over 32 (0.25), cruises over 40
    // (10 frames) and slows down over 128 (0.0625); without a distance to speed up over it
    // cruises at full speed from the first frame rather than standing still and jumping; on its
    // own place the move ends at once.
    const Case cases[] = {{20.0f, 32.0f, 4.0f, 32.0f, 10, 0, 0}, {200.0f, 32.0f, 4.0f, 128.0f, 16, 10, 64},
                          {200.0f, 0.0f, 4.0f, 32.0f, 0, 42, 16}, {0.0f, 32.0f, 4.0f, 32.0f, 0, 1, 0}};
    for (const Case& c : cases) {
        const QorVec3 from(5000, 1000, 0);
        placeCamera(from);
        auto move = fight->startCo<&cEvBoss07::coMoveCamera>(fight, 5, QorVec3(from.x + c.distance, from.y, 0.0f),
                                                             c.accel, c.speed, c.decel);
        std::vector<float> steps;
        float last = from.x;
        int frames = 0;
        while (move->isEnd == 0 && frames < 300) {
            step();
            ++frames;
            steps.push_back(camera().getFocus().x - last);
            last = camera().getFocus().x;
            EXPECT_EQ(camera().getFocus().y, from.y);
        }
        EXPECT_EQ(camera().getFocus().x, from.x + c.distance) << c.distance;
        EXPECT_FALSE(std::isnan(camera().getFocus().x));
        // The frame after the last moving one ends the move.
        const int moving = c.accelFrames + c.cruiseFrames + c.decelFrames;
        EXPECT_NEAR(frames, moving + 1, 1) << c.distance;
        for (float s : steps) EXPECT_LE(s, c.speed + 1e-3f);
        if (c.accelFrames > 1) { EXPECT_NEAR(steps[1] - steps[0], c.speed * c.speed / (2.0f * std::min(c.distance, c.accel)), 1e-3f); }
        if (c.cruiseFrames > 1) { EXPECT_NEAR(steps[static_cast<size_t>(c.accelFrames) + 2], c.speed, 1e-3f); }
        if (c.decelFrames > 2) {
            const size_t d = static_cast<size_t>(c.accelFrames + c.cruiseFrames) + 1;
            EXPECT_NEAR(steps[d] - steps[d + 1], c.speed * c.speed / (2.0f * c.decel), 1e-3f);
        }
    }
}

TEST_F(cEvBoss07Test, TheAppearanceHandsTheFlyerItsStates) {
    cTestBody& p1 = addPlayer(0, QorVec3(5200, 1010, 0));
    cTestBody& p2 = addPlayer(1, QorVec3(5180, 1010, 0));
    p1.movement().flags |= cHitWork::kMoveOnGround;
    p2.movement().flags |= cHitWork::kMoveOnGround;
    const QorVec3 standing(5300, 1098, 0);
    placeCamera(standing);
    start();
    step();
    EXPECT_EQ(music(), cManager::kBossMusic);
    EXPECT_NE(gPlayerInputBlock & kGameFlowDemo, 0u);

    // Both walk to the gathering place, then to their places 32 apart, then step back.
    ASSERT_GT(stepUntilState(cManager::kStateAppear, 600), 0);
    EXPECT_NEAR(p1.getPosition().x, cEvBoss07::kStandX, 2.0f);
    EXPECT_NEAR(p2.getPosition().x, cEvBoss07::kStandX - 32.0f, 2.0f);
    bool steppedBack = false;
    for (const auto& command : p1.commands)
        steppedBack = steppedBack || (command.kind == static_cast<uint32_t>(kDemoPlayLabel) &&
                                      static_cast<uint32_t>(command.words[0]) == hashName("demo_stand_back"));
    EXPECT_TRUE(steppedBack);

    // The camera flies to the flyer; the players are told to stand; then state 2.
    ASSERT_GT(stepUntilState(cEvBoss07::kStateCameraOnBoss, 400), 0);
    EXPECT_EQ(camera().getFocus().x, cEvBoss07::kBossX);
    EXPECT_EQ(camera().getFocus().y, cEvBoss07::kBossY);
    EXPECT_EQ(p1.commands.back().kind, static_cast<uint32_t>(kDemoStand));
    step(20);
    EXPECT_EQ(fight->battleState, cEvBoss07::kStateCameraOnBoss);

    // Shown: the camera flies back and follows again, and the flyer may come down.
    camera().params().position = QorVec3(cEvBoss07::kBossX, cEvBoss07::kBossY, 0);
    fight->battleState = cEvBoss07::kStateBossShown;
    ASSERT_GT(stepUntilState(cManager::kStateAppear, 400), 0);
    EXPECT_EQ(camera().getFocus().x, standing.x);
    EXPECT_EQ(camera().params().focusMode, cTaskCamera::kFocusFollow);
    EXPECT_TRUE(camera().params().limitsEnabled);
    EXPECT_EQ(music(), cManager::kBossMusic);

    // Down and ready: the music fades out and the show-off may begin.
    fight->battleState = cEvBoss07::kStateBossShown;
    step(2);
    EXPECT_EQ(fight->battleState, cManager::kStateAppear);
    EXPECT_EQ(music(), -1);
    fight->battleState = cManager::kStateAppeared;
    ASSERT_GT(stepUntilState(cManager::kStateBattle, 120), 0);
    EXPECT_EQ(music(), cEvBoss07::kBattleMusic);
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
    EXPECT_FALSE(fight->started);

    // Any state from 8 on ends the battle; 12 fades the music out; 16 leads to the dead demo.
    fight->battleState = cManager::kStateLastAttack;
    step(3);
    EXPECT_TRUE(fight->started);
    EXPECT_EQ(music(), cEvBoss07::kBattleMusic);
    fight->battleState = cEvBoss07::kStateLightsIn;
    step(3);
    EXPECT_EQ(music(), cEvBoss07::kBattleMusic);
    fight->battleState = cEvBoss07::kStateLightsOut;
    step(3);
    EXPECT_EQ(music(), -1);
    fight->battleState = cManager::kStateDead;
    for (int i = 0; i < 4000 && fight->isRunning(); ++i) step();
    EXPECT_FALSE(fight->isRunning());
}

// A state already at 12 when the last attack's watch starts does not fade the music.
TEST_F(cEvBoss07Test, OnlyAChangeToTwelveFadesTheMusic) {
    fight->playBgmByIndex(cEvBoss07::kBattleMusic);
    fight->battleState = cEvBoss07::kStateLightsOut;
    auto watch = fight->startCo<&cEvBoss07::coLastAttackDefault>(fight, 5);
    step(5);
    EXPECT_EQ(music(), cEvBoss07::kBattleMusic);
    fight->battleState = cEvBoss07::kStateLightsIn;
    step(2);
    fight->battleState = cEvBoss07::kStateLightsOut;
    step(2);
    EXPECT_EQ(music(), -1);
    fight->battleState = cManager::kStateDead;
    step(2);
    EXPECT_NE(watch->isEnd, 0u);
}

}  // namespace

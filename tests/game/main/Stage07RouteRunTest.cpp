// Stage 7 as a player continuing a saved game plays it, on the keyboard alone: the slot at stage 7
// continued on the casual style through the title and the file select, the stage from its own
// start up the plank ladder and along the way, two lanterns struck open and their items taken, the
// sword user's second sub-weapon picked up from the step, the boss door into the flyer's room and
// the check point past it, the flyer's entrance, a retry from the pause menu that starts the play
// again at the check point, the walk back into the boss line, the flyer fought at its full life
// to its defeat (a character it wears down hands over to the next, who walks back in from the
// check point) and the road map to stage 8. Nothing is moved, set or ended from the test; the
// window is the smallest, so that each drawn frame is cheap.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventBossManager.h"
#include "game/event/cEvBoss07.h"
#include "game/framework/cPlWork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace stage07routerun {

using EventBoss::cEvBoss07;

using routerun::kStageCleared;

// The stage's own start, on the start floor.
constexpr float kStartX = 96.0f;
constexpr float kStartFloor = 64.0f;
// Frames for a walk or a landing to settle.
constexpr unsigned kSettleFrames = 20;
// The score the second lantern drops, the highest.
constexpr uint32_t kHighestScore = 5000;
// The sword user and his second sub-weapon, on the step.
constexpr uint32_t kSwordUser = 0;
constexpr uint32_t kSecondSubWeapon = 2;
// How far before the door a player walks into it: half its leaf's box and a step more.
constexpr float kDoorReach = 28.0f;
// How near the check point a retried play starts, and the frames the HUD takes to fade in again.
constexpr float kAtTheCheckPoint = 1.0f;
constexpr unsigned kHudFrames = 120;

TEST(Stage07RouteRun, APlayerContinuesAtStageSevenAndPlaysItFromItsStartThroughTheFlyerToTheRoadMap) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeStageSlot(folder, 7);
    ProgramRun run(folder);
    GameData::cGameData& slot = GameData::gameDataTable().entries[0];
    cPlWork* body = routerun::playStageFromSlotOnCasual(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(slot.params().stage, 7u);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);
    EXPECT_EQ(body->subKind, kSwordUser);
    EXPECT_EQ(slot.params().player.level[kSwordUser], 1u) << "the first sub-weapon";

    // Up the ladder, a jump a plank, and a long jump from the top plank onto the way.
    ASSERT_NO_FATAL_FAILURE(stagewalk::climbOntoTheTowerWay(run, *body));
    run.runToPicture(run.frames() + kSettleFrames);
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageSevenWayFloor);
    EXPECT_TRUE(run.matches("stage07_route_way"));

    // The lanterns struck open, each from just before it, their items walked through.
    const uint32_t scoreBefore = slot.params().score;
    ASSERT_NO_FATAL_FAILURE(stagewalk::strikeTheTowerLanterns(run, *body));
    EXPECT_GE(slot.params().score, scoreBefore + kHighestScore) << "the score lantern's item";

    // Over the step, taking the sub-weapon that lies on it.
    ASSERT_TRUE(stagewalk::walkOverTheStep(run, *body)) << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_EQ(slot.params().player.level[kSwordUser], kSecondSubWeapon) << "the sword user's second sub-weapon";

    // Over the stair to the boss door, which carries the player into the flyer's room; the boss
    // line there starts the fight, and the entrance plays out.
    ASSERT_TRUE(stagewalk::walkToTheBossDoor(run, *body)) << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_NEAR(body->getPosition().x, stagewalk::kStageSevenDoorX, kDoorReach);
    cEvBoss07* fight = stagewalk::enterTheFlyersRoom(run, *body);
    ASSERT_NE(fight, nullptr);
    ASSERT_NE(fight->boss.get(), nullptr);
    run.runToPicture(run.frames() + 30);
    EXPECT_TRUE(run.matches("stage07_route_fight"));

    // The pause menu's retry starts the play again at the check point past the door, and the walk
    // on leads back into the boss line.
    body = routerun::retryFromThePauseMenu(run);
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->getPosition().x, stagewalk::kStageSevenCheckPointX, kAtTheCheckPoint)
        << "the retry starts at the check point";
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageSevenWayFloor);
    run.runToPicture(run.frames() + kHudFrames);
    EXPECT_TRUE(run.matches("stage07_route_check_point"));
    ASSERT_TRUE(stagewalk::walkBackIntoTheFight(run, *fight));

    // The flyer at its full life, fought until it falls and its fight has played out.
    const stagewalk::BossFight fought = stagewalk::fightTheFlyer(run, *fight, {0, nullptr, "stage07_route_felled"});
    ASSERT_FALSE(fought.life.empty());
    EXPECT_EQ(fought.life.front(), fought.fullLife) << "fought at its full life";
    EXPECT_EQ(fought.life.back(), 0.0f);
    EXPECT_EQ(fought.pictures, 1);
    ASSERT_TRUE(routerun::foughtToItsDefeat(*fight, fought.states));

    // The defeat ends the play: the stage is cleared and the road leads on to stage 8.
    ASSERT_TRUE(run.runUntilTop("cSceneRoadMap", 1500)) << run.topScene();
    EXPECT_EQ(slot.params().stage, 8u);
    EXPECT_NE(slot.params().stageStatus[7] & kStageCleared, 0u) << "stage 7 is cleared";
    run.runToPicture(run.frames() + 200);
    EXPECT_TRUE(run.matches("stage07_route_road_map"));
}

}  // namespace stage07routerun

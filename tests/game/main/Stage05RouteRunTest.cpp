// Stage 5 as a player continuing a saved game of the casual style plays it, on the keyboard alone:
// the slot at stage 5 continued through the title's menus, the stage from its own start over the
// meadow (where a lantern drops an extra life, a large life on this style), up the staircase,
// across the broken bridge, over the hurdles of the lower hall, along the ledge where the sword
// user's second sub-weapon lies, up the long ascent and through the corridor past its retry point,
// a retry from the pause that starts the player again at that point, and on into the lava dragon's
// room; the dragon felled at its full life by the player's own slashes at
// its links, each of its actions waited out where it strikes least, the stage's clear and the road
// map to stage 6. Nothing is moved, set or ended from the test. The window is the smallest, so that
// each drawn frame is cheap.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventBossManager.h"
#include "game/framework/work/cPlWork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace stage05routerun {

using routerun::kStageCleared;

constexpr float kStartX = 96.0f;
constexpr float kStartFloor = 64.0f;
// The sub-weapon lies on the ledge at x 4320; the one it gives is the sword user's second.
constexpr float kPastSubWeapon = 4400.0f;
constexpr uint32_t kSwordUser = 0;
constexpr uint32_t kSecondSubWeapon = 2;
// The dragon's full life, and the corridor's retry point, the second after the hall's.
constexpr float kDragonLife = 96.0f;
constexpr int32_t kCorridorRetryPoint = 2;
// The retry point's place on the corridor, and how near it a retry puts the player.
constexpr float kCorridorRetryX = 8512.0f;
constexpr float kRetryReach = 32.0f;

TEST(Stage05RouteRun, APlayerContinuesAtStageFiveAndPlaysItFromItsStartThroughTheDragonToTheRoadMap) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    // A first-episode game saved at stage 5, the stages before it cleared, the party joined.
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", kCasualStyle}, {"stage", 5}, {"lives", 3},
                   {"flags", {0, 2, 0x71, 0}}, {"stageStatus", {0, 3, 3, 3, 3, 0}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
    ProgramRun run(folder);
    cPlWork* body = playStageFromSlot(run, kCasualStyle);
    ASSERT_NE(body, nullptr);
    GameData::cGameData& slot = GameData::gameDataTable().entries[0];
    EXPECT_EQ(slot.params().stage, 5u);
    EXPECT_EQ(slot.params().stageStatus[5] & kStageCleared, 0u);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);

    // The lantern, struck until it breaks; its large life is picked up on the way on.
    ASSERT_TRUE(stagewalk::takeTheMeadowLantern(run, *body)) << "the lantern's large life at x " << body->getPosition().x;
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("stage05_route_meadow"));

    // Up the staircase, across the bridge and the hall, to the ledge and its sub-weapon.
    ASSERT_EQ(slot.params().player.level[kSwordUser], 1u);
    ASSERT_TRUE(stagewalk::walkOverTheGaps(
        run, *body, [body] { return body->getPosition().x >= kPastSubWeapon; }, stagewalk::kStageFiveWalkFrames))
        << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_EQ(slot.params().player.level[kSwordUser], kSecondSubWeapon) << "the sub-weapon picked up";
    // Up the long ascent to the corridor, and along it into the room to the boss line.
    ASSERT_TRUE(stagewalk::walkOverTheGaps(
        run, *body, [body] { return body->getPosition().x >= stagewalk::kStageFiveCorridor; },
        stagewalk::kStageFiveWalkFrames))
        << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageFiveCorridorFloor);
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("stage05_route_corridor"));
    // Past the corridor's retry point, a retry from the pause starts the player there, before the
    // dragon's room, not at the stage's start.
    ASSERT_TRUE(stagewalk::walkOverTheGaps(
        run, *body, [] { return routerun::startPointInUse() == kCorridorRetryPoint; }, stagewalk::kStageFiveWalkFrames))
        << "no retry point passed by " << body->getPosition().x << " " << body->getPosition().y;
    const float passedAt = body->getPosition().x;
    body = routerun::retryFromThePause(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(routerun::startPointInUse(), kCorridorRetryPoint);
    EXPECT_NEAR(body->getPosition().x, kCorridorRetryX, kRetryReach) << "passed at " << passedAt;
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageFiveCorridorFloor);
    ASSERT_TRUE(stagewalk::walkOverTheGaps(
        run, *body, [] { return bossEventInSlot(0) != nullptr && bossEventInSlot(0)->isRunning(); },
        stagewalk::kStageFiveWalkFrames))
        << body->getPosition().x << " " << body->getPosition().y;

    // The entrance plays out; the dragon comes up at its full life, and the player slashes at its
    // links until its life is gone and its last attack and death have played out.
    EventBoss::cManager* fight = bossEventInSlot(0);
    const stagewalk::DragonFight dragon = stagewalk::fightTheDragon(run, *body, *fight, "stage05_route_fight");
    ASSERT_FALSE(dragon.life.empty());
    EXPECT_EQ(dragon.life.front(), kDragonLife) << "its full life";
    EXPECT_EQ(dragon.life.back(), 0.0f) << "blows emptied it";
    ASSERT_TRUE(routerun::foughtToItsDefeat(*fight, dragon.states));

    // The defeat ends the play: the stage is cleared and the road leads on to stage 6.
    ASSERT_TRUE(run.runUntil([&run] { return run.topScene() == "cSceneRoadMap"; }, 1500)) << run.topScene();
    EXPECT_EQ(slot.params().stage, 6u);
    EXPECT_NE(slot.params().stageStatus[5] & kStageCleared, 0u) << "stage 5 is cleared";
    run.runToPicture(run.frames() + 200);
    EXPECT_TRUE(run.matches("stage05_route_road_map"));
}

}  // namespace stage05routerun

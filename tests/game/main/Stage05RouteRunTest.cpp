// Stage 5 as a player continuing a saved game plays it, on the keyboard alone: the slot at stage 5
// continued through the title's menus, the stage from its own start over the meadow (where a
// lantern drops an extra life), up the staircase, across the broken bridge, over the hurdles of
// the lower hall, along the ledge where the sword user's second sub-weapon lies, up the long
// ascent and through the corridor into the lava dragon's room; the dragon felled by the player's
// own slashes as its body crosses the floor, the stage's clear and the road map to stage 6. Once
// the battle has begun the run lowers the dragon's life to two blows, as the boss run does;
// nothing else is moved, set or ended from the test. The window is the smallest, so that each
// drawn frame is cheap.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventBossManager.h"
#include "game/framework/cPlWork.h"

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
// The life left to the dragon once its battle has begun: two blows of the sword user's slash
// (4 each).
constexpr float kTwoBlows = 8.0f;

TEST(Stage05RouteRun, APlayerContinuesAtStageFiveAndPlaysItFromItsStartThroughTheDragonToTheRoadMap) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    // A first-episode game saved at stage 5, the stages before it cleared, the party joined.
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", 1}, {"stage", 5}, {"lives", 3},
                   {"flags", {0, 2, 0x71, 0}}, {"stageStatus", {0, 3, 3, 3, 3, 0}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
    ProgramRun run(folder);
    cPlWork* body = playStageFromSlot(run);
    ASSERT_NE(body, nullptr);
    GameData::cGameData& slot = GameData::gameDataTable().entries[0];
    EXPECT_EQ(slot.params().stage, 5u);
    EXPECT_EQ(slot.params().stageStatus[5] & kStageCleared, 0u);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);

    // The lantern, struck until it breaks; its extra life is picked up on the way on.
    ASSERT_TRUE(stagewalk::takeTheMeadowLantern(run, *body, slot))
        << "the lantern's extra life at x " << body->getPosition().x;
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
    ASSERT_TRUE(stagewalk::walkOverTheGaps(
        run, *body, [] { return bossEventInSlot(0) != nullptr && bossEventInSlot(0)->isRunning(); },
        stagewalk::kStageFiveWalkFrames))
        << body->getPosition().x << " " << body->getPosition().y;

    // The entrance plays out; once the battle has begun the dragon's life is lowered to two blows,
    // and the player slashes at its links as they cross the floor until its last crossing and
    // death have played out.
    EventBoss::cManager* fight = bossEventInSlot(0);
    const stagewalk::DragonFight dragon = stagewalk::fightTheDragon(run, *body, *fight, "stage05_route_fight");
    EXPECT_EQ(dragon.life, (std::vector<float>{kTwoBlows, kTwoBlows / 2, 0.0f})) << "two blows landed";
    ASSERT_TRUE(routerun::foughtToItsDefeat(*fight, dragon.states));

    // The defeat ends the play: the stage is cleared and the road leads on to stage 6.
    ASSERT_TRUE(run.runUntil([&run] { return run.topScene() == "cSceneRoadMap"; }, 1500)) << run.topScene();
    EXPECT_EQ(slot.params().stage, 6u);
    EXPECT_NE(slot.params().stageStatus[5] & kStageCleared, 0u) << "stage 5 is cleared";
    run.runToPicture(run.frames() + 200);
    EXPECT_TRUE(run.matches("stage05_route_road_map"));
}

}  // namespace stage05routerun

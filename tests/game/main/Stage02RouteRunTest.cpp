// Stage 2 as a player continuing a saved game of the casual style plays it, on the keyboard alone:
// the slot at stage 2 through the title and the file select, the stage from its own start up the
// long stairs, with the two lanterns on the way struck open, the large life that one of them
// holds (its extra life, on this style) and the sub-weapon a few steps on picked up, along the
// corridor past the retry point onto the ivy that drops the player into the mushroom's room, the
// mushroom fought at its full life to its defeat by jumping slashes from under it, the gunner's
// meeting and his tutorial walked out, and the road map to stage 3. Nothing is moved, set or ended
// from the test.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventStage02.h"
#include "game/framework/work/cPlWork.h"
#include "game/player/item/ItmStd.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace stage02routeruntest {

constexpr uint32_t kStage = 2;
using routerun::kStageCleared;
// The stage's own start, "Start0" of map02.stb.
constexpr float kStartX = 96.0f;
constexpr float kStartFloor = 64.0f;

// The second lantern holds an extra life, a large life on the casual style; the sub-weapon lies on
// step 16.
constexpr std::size_t kLifeLantern = 1;
constexpr uint32_t kLargeLife = 1;
constexpr float kSubWeaponX = 2040.0f;
// The sword user's third sub-weapon, the item placed on step 16.
constexpr uint32_t kSwordUser = 0;
constexpr uint32_t kThirdSubWeapon = 3;
// The corridor's floor at the top of the stairs, and its retry point, the last of the five the
// stairs and the corridor hold.
constexpr float kCorridorFloor = 2528.0f;
constexpr int32_t kCorridorRetryPoint = 5;

// The gunner's tutorial starts the players on its floor.
constexpr float kTutorialFloor = 512.0f;
constexpr unsigned kLinePeriod = 30;
constexpr int kMaxLines = 100;

GameData::cGameData& firstSlot() { return GameData::gameDataTable().entries[0]; }

cPlWork* firstBody() {
    SceneMainGame::cSceneMainGame* game = mainGame();
    return game != nullptr ? game->playerBodies[0].get() : nullptr;
}

TEST(Stage02RouteRun, APlayerClimbsTheStairsFellsTheMushroomAndWalksOnToTheRoadMap) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeStageSlot(folder, kStage, kCasualStyle);
    ProgramRun run(folder);
    continueFirstSlot(run, kCasualStyle);
    cPlWork* body = awaitStagePlay(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);

    // Up the stairs. The second lantern holds a large life, drawn as it drops out; the player
    // takes it walking on.
    size_t struck = 0;
    ItmStd::cBody::SPtr life;
    const int hops = stagewalk::climbTheStairs(run, *body, [&](std::size_t lantern) {
        if (lantern == kLifeLantern) {
            life = ItmStd::cBody::SPtr(routerun::itemOfKind(kLargeLife));
            run.runToPicture(run.frames() + 1);
            EXPECT_TRUE(run.matches("stage02_route_lantern"));
        }
        ++struck;
    });
    EXPECT_EQ(struck, stagewalk::kStairLanterns) << "stopped at " << body->getPosition().x << ", " << body->getPosition().y;
    ASSERT_TRUE(life) << "the second lantern's large life";
    EXPECT_NE(life->workFlags & 1u, 0u) << "collected, not vanished";
    EXPECT_EQ(firstSlot().getCharacterLevel(kSwordUser), kThirdSubWeapon) << "the sub-weapon at " << kSubWeaponX;
    EventBoss::cManager* fight = bossEventInSlot(0);
    ASSERT_NE(fight, nullptr) << hops << " hops, stopped at " << body->getPosition().x << ", " << body->getPosition().y;
    EXPECT_EQ(body->getPosition().y, kCorridorFloor) << "the boss line lies along the corridor";
    EXPECT_EQ(routerun::startPointInUse(), kCorridorRetryPoint) << "a retry now starts on the corridor";

    // The ivy gives way, the player drops into the room and the battle begins; the mushroom is
    // felled at its full life, pictured at half of it, where it floats below the HUD's band.
    const stagewalk::MushroomFight mushroom = stagewalk::fightTheMushroom(run, *fight, "stage02_route_fight");
    ASSERT_TRUE(routerun::foughtToItsDefeat(*fight, mushroom.states));
    EXPECT_TRUE(mushroom.halfway);
    EXPECT_TRUE(mushroom.felled) << "the blows emptied its life";
    EXPECT_EQ(mushroom.tries, 0) << "fights lost to the mushroom";

    // The defeat ends the play; the gunner's meeting follows, each line confirmed in turn, and his
    // tutorial places the players on its floor.
    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage02::kModeEndEp1); }, 1500));
    for (int line = 0; line < kMaxLines && (firstBody() == nullptr || firstBody()->getPosition().y != kTutorialFloor);
         ++line) {
        run.press(kEnterCode);
        run.runTo(run.frames() + kLinePeriod);
    }
    ASSERT_NE(firstBody(), nullptr);
    ASSERT_EQ(firstBody()->getPosition().y, kTutorialFloor) << "the tutorial's floor";
    // Walked out of the tutorial's stretch: the stage's clear and the road map.
    ASSERT_TRUE(run.holdUntil(kRightCode, [&run] { return run.topScene() == "cSceneRoadMap"; }, 1500)) << run.topScene();
    EXPECT_EQ(firstSlot().params().stage, kStage + 1) << "the road leads on to stage 3";
    EXPECT_NE(firstSlot().params().stageStatus[kStage] & kStageCleared, 0u) << "stage 2 is cleared";
    run.runToPicture(run.frames() + 200);
    EXPECT_TRUE(run.matches("stage02_route_road_map"));
}

}  // namespace stage02routeruntest

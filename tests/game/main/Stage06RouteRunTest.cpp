// Stage 6 as a player continuing a saved game plays it, on the keyboard alone: the slot saved at
// stage 6 continued on the casual style through the title and the file select, the stairs from the
// stage's own start up to the corridor, a lantern broken for the score it drops, a trench jumped,
// the sword user's second sub-weapon picked up on the way, the check point on the way passed, the
// pharaoh's entrance, a retry from the pause menu that starts the play again at the check point,
// the walk back into the room, the pharaoh fought at its full life (its shots dodged, the player's
// own jumping slashes on its body) until it dies, and the road map to stage 7. Nothing is moved,
// set or ended from the test. The window is the smallest, so that each drawn frame is cheap.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/boss/bs06/cBs06.h"
#include "game/event/EventManager.h"
#include "game/event/cEvBoss06.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cPlWork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace stage06routeruntest {

using EventBoss::cEvBoss06;

constexpr uint32_t kStage = 6;
using routerun::kStageCleared;
// The sword user, who plays the first player, and the level his second sub-weapon gives.
constexpr uint32_t kSwordUser = 0;
constexpr uint32_t kSecondSubWeapon = 2;

// "Start0" of the stage's label file.
constexpr float kStartX = 96.0f;
constexpr float kStartFloor = 64.0f;
// The stairs: the second landing's lantern (x 2144) is struck from a step left of it (its box
// hurts on touch); the fourth landing holds the sub-weapon (x 4192).
constexpr float kLanternLanding = 704.0f;
constexpr float kLanternStrike = 2120.0f;
constexpr float kPastSubWeapon = 4224.0f;
constexpr float kBeforeTrench = 24.0f;
// The lantern's blows and the frames from one to the next.
constexpr int kLanternBlows = 3;
constexpr unsigned kBlowFrames = 12;
constexpr unsigned kPickFrames = 120;
// The battle is pictured a while in, with the missiles and reliefs about.
constexpr unsigned kBattlePicture = 60;
// The check point's index among the stage's start points (after the trench's and the fifth
// landing's), and how near it the retried play starts.
constexpr int32_t kCheckPoint = 3;
constexpr float kAtTheCheckPoint = 1.0f;
// The play given back, the check point is pictured once the HUD has faded in again.
constexpr unsigned kHudFrames = 120;

GameData::cGameData& game() { return *GameData::getCurrentGameData(); }

TEST(Stage06RouteRun, APlayerClimbsTheStairsFromTheStartFightsThePharaohAndReachesTheRoadMap) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeStageSlot(folder, kStage);
    ProgramRun run(folder);
    cPlWork* body = routerun::playStageFromSlotOnCasual(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(getCurrentStageNo(), kStage);
    EXPECT_EQ(game().getDifficulty(), routerun::kCasualDifficulty);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);
    const uint32_t lives = game().params().player.lives;

    // Up the first flights to the lantern, which a few blows from a step short of it break; the
    // score it drops falls where it hung, and the walk on takes it.
    ASSERT_TRUE(stagewalk::climbUntil(
        run, *body, [body] { return body->getPosition().y == kLanternLanding && body->getPosition().x >= kLanternStrike; },
        3000))
        << body->getPosition().x << " " << body->getPosition().y;
    const uint32_t score = game().params().score;
    for (int blow = 0; blow < kLanternBlows; ++blow) {
        run.hold(kAttackCode, kBlowFrames / 2);
        run.runTo(run.frames() + kBlowFrames / 2);
    }
    EXPECT_TRUE(run.holdUntil(kRightCode, [score] { return game().params().score > score; }, kPickFrames))
        << "the lantern's score, taken where it fell";
    run.runToPicture(run.frames() + kBlowFrames);
    EXPECT_TRUE(run.matches("stage06_route_lantern"));

    // On to the trench's edge, over it, and past the sub-weapon on the next landing.
    ASSERT_TRUE(stagewalk::climbUntil(
        run, *body, [body] { return body->getPosition().y == stagewalk::kStageSixTrenchLanding &&
                              body->getPosition().x >= stagewalk::kStageSixTrenchTakeOff - kBeforeTrench; },
        3000))
        << body->getPosition().x << " " << body->getPosition().y;
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("stage06_route_trench"));
    float lowest = body->getPosition().y;
    ASSERT_TRUE(stagewalk::climbUntil(
        run, *body,
        [body, &lowest] {
            lowest = std::min(lowest, body->getPosition().y);
            return body->getPosition().x >= kPastSubWeapon;
        },
        3000))
        << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_EQ(lowest, stagewalk::kStageSixTrenchLanding) << "the trench was jumped, not fallen into";
    EXPECT_EQ(game().params().player.level[kSwordUser], kSecondSubWeapon) << "the sub-weapon was picked up";

    // The last flights to the way, along it past the check point and into the room's boss line.
    Event::cManager* events = Event::cManager::getInstance();
    ASSERT_NE(events, nullptr);
    ASSERT_TRUE(stagewalk::climbUntil(run, *body, [] { return bossFight<cEvBoss06>() != nullptr && bossFight<cEvBoss06>()->isRunning(); },
                           6000))
        << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageSixWayTop);
    EXPECT_EQ(game().params().player.lives, lives) << "the climb costs no life";
    EXPECT_EQ(events->currentStartIndex, kCheckPoint) << "the check point was passed";

    // The entrance; then the pause menu's retry starts the play again at the check point, and the
    // walk on leads back into the boss line.
    cEvBoss06* fight = bossFight<cEvBoss06>();
    ASSERT_TRUE(run.runUntil([fight] { return fight->battleState == cEvBoss06::kStateBattle; }, 3000))
        << "the entrance; state " << fight->battleState;
    body = routerun::retryFromThePauseMenu(run);
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->getPosition().x, stagewalk::kStageSixCheckPointX, kAtTheCheckPoint) << "the retry starts at the check point";
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageSixWayTop);
    run.runToPicture(run.frames() + kHudFrames);
    EXPECT_TRUE(run.matches("stage06_route_check_point"));
    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return bossFight<cEvBoss06>() != nullptr && bossFight<cEvBoss06>()->isRunning(); }, 900))
        << body->getPosition().x;
    fight = bossFight<cEvBoss06>();
    ASSERT_TRUE(run.runUntil([fight] { return fight->battleState == cEvBoss06::kStateBattle; }, 3000))
        << "the entrance; state " << fight->battleState;
    auto* pharaoh = dynamic_cast<Bs06::cBs06*>(fight->boss.get());
    ASSERT_NE(pharaoh, nullptr);
    EXPECT_NE(pharaoh->missileCtrl.get(), nullptr);

    // The battle at the pharaoh's full life, the player's own slashes on its body until it dies.
    const stagewalk::BossFight fought = stagewalk::fightThePharaoh(
        run, *fight, {kBattlePicture, "stage06_route_fight", "stage06_route_felled"});
    ASSERT_FALSE(fought.life.empty());
    EXPECT_EQ(fought.life.front(), fought.fullLife) << "fought at its full life";
    EXPECT_EQ(fought.life.back(), 0.0f);
    EXPECT_EQ(fought.pictures, 2);
    ASSERT_TRUE(routerun::foughtToItsDefeat(*fight, fought.states));

    // The defeat ends the play; the stage is cleared and the road map leads on to stage 7.
    ASSERT_TRUE(run.runUntilTop("cSceneRoadMap", 1500)) << run.topScene();
    const auto& saved = GameData::gameDataTable().entries[0].params();
    EXPECT_EQ(saved.stage, kStage + 1) << "the road leads on to stage 7";
    EXPECT_NE(saved.stageStatus[kStage] & kStageCleared, 0u) << "stage 6 is cleared";
    run.runToPicture(run.frames() + 200);
    EXPECT_TRUE(run.matches("stage06_route_road_map"));
}

}  // namespace stage06routeruntest

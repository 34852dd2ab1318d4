// Stage 6 as a player continuing a saved game plays it, on the keyboard alone: the slot saved at
// stage 6 continued through the title and the file select, the stairs from the stage's own start
// up to the corridor, a lantern broken for the score it drops, a trench jumped, the sword user's
// second sub-weapon picked up on the way, the pharaoh's entrance and battle, the player's own
// jumping slashes on its body until it dies, and the road map to stage 7. Nothing is moved, set or
// ended from the test; the one help is the pharaoh's life, lowered to two blows once its battle
// has begun, as the boss runs do. The window is the smallest, so that each drawn frame is cheap.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/boss/bs06/cBs06.h"
#include "game/event/cEvBoss06.h"
#include "game/framework/SlotQueries.h"
#include "game/framework/cPlWork.h"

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
// The stairs: the second landing's lantern (x 2144) is struck from just left of it; the fourth
// landing holds the sub-weapon (x 4192).
constexpr float kLanternLanding = 704.0f;
constexpr float kLanternStrike = 2134.0f;
constexpr float kPastSubWeapon = 4224.0f;
constexpr float kBeforeTrench = 24.0f;
// The lantern's blows and the frames from one to the next.
constexpr int kLanternBlows = 3;
constexpr unsigned kBlowFrames = 12;
// Frames of the battle before the pharaoh's life is lowered.
constexpr unsigned kBattleFrames = 60;
// The life left to the pharaoh: two blows of the sword user's slash (4 each).
constexpr float kTwoBlows = 8.0f;
// Frames the player is given to fell the pharaoh.
constexpr unsigned kStrikeLimit = 3000;

GameData::cGameData& game() { return *GameData::getCurrentGameData(); }

TEST(Stage06RouteRun, APlayerClimbsTheStairsFromTheStartFightsThePharaohAndReachesTheRoadMap) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeStageSlot(folder, kStage);
    ProgramRun run(folder);
    cPlWork* body = playStageFromSlot(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(getCurrentStageNo(), kStage);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);
    const uint32_t lives = game().params().player.lives;

    // Up the first flights to the lantern, which a few blows from close by break; the score it
    // drops falls at the striker's feet.
    ASSERT_TRUE(stagewalk::climbUntil(
        run, *body, [body] { return body->getPosition().y == kLanternLanding && body->getPosition().x >= kLanternStrike; },
        3000))
        << body->getPosition().x << " " << body->getPosition().y;
    const uint32_t score = game().params().score;
    for (int blow = 0; blow < kLanternBlows; ++blow) {
        run.hold(kAttackCode, kBlowFrames / 2);
        run.runTo(run.frames() + kBlowFrames / 2);
    }
    run.runToPicture(run.frames() + kBlowFrames);
    EXPECT_TRUE(run.matches("stage06_route_lantern"));
    EXPECT_GT(game().params().score, score) << "the lantern's score, taken where it fell at the striker's feet";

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

    // The last flights to the way, and along it into the room's boss line.
    ASSERT_TRUE(stagewalk::climbUntil(run, *body, [] { return bossFight<cEvBoss06>() != nullptr && bossFight<cEvBoss06>()->isRunning(); },
                           6000))
        << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageSixWayTop);
    EXPECT_EQ(game().params().player.lives, lives) << "the climb costs no life";

    cEvBoss06* fight = bossFight<cEvBoss06>();
    ASSERT_TRUE(run.runUntil([fight] { return fight->battleState == cEvBoss06::kStateBattle; }, 3000))
        << "the entrance; state " << fight->battleState;
    auto* pharaoh = dynamic_cast<Bs06::cBs06*>(fight->boss.get());
    ASSERT_NE(pharaoh, nullptr);
    // The battle runs a while with the missiles and reliefs about; then its life is lowered to two
    // blows, as the boss runs do, and the player fells it with his own slashes on its body.
    run.runToPicture(run.frames() + kBattleFrames);
    EXPECT_TRUE(run.matches("stage06_route_fight"));
    EXPECT_NE(pharaoh->missileCtrl.get(), nullptr);
    pharaoh->getHitParams()->life = kTwoBlows;
    std::vector<float> bossLife{kTwoBlows};
    std::vector<int32_t> states{fight->battleState};
    const auto note = [&] {
        if (pharaoh->getHitParams()->life != bossLife.back()) bossLife.push_back(pharaoh->getHitParams()->life);
        if (fight->battleState != states.back()) states.push_back(fight->battleState);
    };
    ASSERT_TRUE(stagewalk::strikeUntil(
        run, *body, *pharaoh,
        [&] {
            note();
            return fight->battleState != cEvBoss06::kStateBattle;
        },
        kStrikeLimit))
        << "the pharaoh's life stands at " << pharaoh->getHitParams()->life;
    EXPECT_EQ(bossLife, (std::vector<float>{kTwoBlows, kTwoBlows / 2, 0.0f})) << "two blows landed";
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("stage06_route_felled"));
    ASSERT_TRUE(run.runUntil(
        [&] {
            note();
            return !fight->isRunning();
        },
        12000))
        << "the fight ends; state " << fight->battleState;
    ASSERT_TRUE(routerun::foughtToItsDefeat(*fight, states));

    // The defeat ends the play; the stage is cleared and the road map leads on to stage 7.
    ASSERT_TRUE(run.runUntilTop("cSceneRoadMap", 1500)) << run.topScene();
    const auto& saved = GameData::gameDataTable().entries[0].params();
    EXPECT_EQ(saved.stage, kStage + 1) << "the road leads on to stage 7";
    EXPECT_NE(saved.stageStatus[kStage] & kStageCleared, 0u) << "stage 6 is cleared";
    run.runToPicture(run.frames() + 200);
    EXPECT_TRUE(run.matches("stage06_route_road_map"));
}

}  // namespace stage06routeruntest

// Stage 2 as a player continuing a saved game plays it, on the keyboard alone: the slot at stage 2
// through the title and the file select, the stage from its own start up the long stairs, with
// the two lanterns on the way struck open, the extra life that one of them holds and the
// sub-weapon a few steps on picked up, along the corridor onto the ivy that drops the player into
// the mushroom's room, the mushroom fought to its defeat, the gunner's meeting and his tutorial
// walked out, and the road map to stage 3. Nothing is moved or ended from the test; the one
// allowance is the mushroom's life, lowered once its battle runs, so that a few blows end it.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventStage02.h"
#include "game/framework/cBsWork.h"
#include "game/framework/cPlWork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace stage02routeruntest {

constexpr uint32_t kStage = 2;
constexpr uint32_t kLives = 3;
using routerun::kStageCleared;
// The stage's own start, "Start0" of map02.stb.
constexpr float kStartX = 96.0f;
constexpr float kStartFloor = 64.0f;

// The stairs rise a cell a step; a walk that has not moved on for this many frames stands against
// the next step, and the jump is held for a hop's height.
constexpr int kStalledFrames = 4;
constexpr unsigned kHopFrames = 14;
constexpr int kMaxHops = 200;
constexpr unsigned kClimbLimit = 30000;
// The lanterns stand on steps 8 and 12, the sub-weapon on step 16 (each step 112 wide and 16 up).
struct Lantern {
    float x;
    float stepTop;
};
constexpr Lantern kLanterns[] = {{1144.0f, 208.0f}, {1592.0f, 272.0f}};
// A lantern is struck from this far left of it, three blows apart.
constexpr float kStrikeReach = 24.0f;
constexpr int kBlows = 3;
constexpr unsigned kBlowFrames = 12;
constexpr unsigned kWalkOver = 120;
constexpr float kSubWeaponX = 2040.0f;
// The sword user's third sub-weapon, the item placed on step 16.
constexpr uint32_t kSwordUser = 0;
constexpr uint32_t kThirdSubWeapon = 3;
// The corridor's floor at the top of the stairs.
constexpr float kCorridorFloor = 2528.0f;

// The mushroom: its life once the battle runs, and blows held for half of every period while the
// player keeps within reach under it.
constexpr float kLoweredLife = 1.0f;
constexpr unsigned kAttackPeriod = 10;
constexpr float kReach = 40.0f;
constexpr unsigned kFightLimit = 4000;

// The gunner's tutorial starts the players on its floor.
constexpr float kTutorialFloor = 512.0f;
constexpr unsigned kLinePeriod = 30;
constexpr int kMaxLines = 100;

GameData::cGameData& firstSlot() { return GameData::gameDataTable().entries[0]; }

cPlWork* firstBody() {
    SceneMainGame::cSceneMainGame* game = mainGame();
    return game != nullptr ? game->playerBodies[0].get() : nullptr;
}

// Holds right up the stairs, hopping wherever the walk stands still, and strikes each lantern from
// its step; until the stage's boss event runs. The hops it took.
int climbToTheBossLine(ProgramRun& run, cPlWork& body, const std::function<void(const Lantern&)>& struck) {
    run.holdKeys({kRightCode});
    int still = 0;
    int hops = 0;
    size_t nextLantern = 0;
    QorVec3 last = body.getPosition();
    for (unsigned frame = 0; frame < kClimbLimit && hops <= kMaxHops; ++frame) {
        run.runTo(run.frames() + 1);
        if (bossEventInSlot(0) != nullptr && bossEventInSlot(0)->isRunning()) break;
        const QorVec3 p = body.getPosition();
        if (nextLantern < std::size(kLanterns)) {
            const Lantern& lantern = kLanterns[nextLantern];
            if (p.y == lantern.stepTop && p.x >= lantern.x - kStrikeReach) {
                run.holdKeys({});
                for (int blow = 0; blow < kBlows; ++blow) {
                    run.press(kAttackCode);
                    run.runTo(run.frames() + kBlowFrames);
                }
                struck(lantern);
                // On over the spot where it stood, through its item.
                run.holdUntil(kRightCode, [&body, &lantern] { return body.getPosition().x >= lantern.x; }, kWalkOver);
                run.holdKeys({kRightCode});
                ++nextLantern;
                last = body.getPosition();
                still = 0;
                continue;
            }
        }
        still = (p.x > last.x || p.y != last.y) ? 0 : still + 1;
        last = p;
        if (still >= kStalledFrames) {
            ++hops;
            still = 0;
            run.hold(kJumpCode, kHopFrames);
        }
    }
    run.holdKeys({});
    return hops;
}

TEST(Stage02RouteRun, APlayerClimbsTheStairsFellsTheMushroomAndWalksOnToTheRoadMap) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeStageSlot(folder, kStage);
    ProgramRun run(folder);
    continueFirstSlot(run);
    cPlWork* body = awaitStagePlay(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);
    ASSERT_EQ(firstSlot().getLives(), kLives);

    // Up the stairs. The second lantern holds an extra life, drawn as it drops out; the player
    // takes it walking on.
    size_t struck = 0;
    const int hops = climbToTheBossLine(run, *body, [&](const Lantern& lantern) {
        if (&lantern == &kLanterns[1]) {
            run.runToPicture(run.frames() + 1);
            EXPECT_TRUE(run.matches("stage02_route_lantern"));
        }
        ++struck;
    });
    EXPECT_EQ(struck, std::size(kLanterns)) << "stopped at " << body->getPosition().x << ", " << body->getPosition().y;
    EXPECT_EQ(firstSlot().getLives(), kLives + 1) << "the extra life of the second lantern";
    EXPECT_EQ(firstSlot().getCharacterLevel(kSwordUser), kThirdSubWeapon) << "the sub-weapon at " << kSubWeaponX;
    EventBoss::cManager* fight = bossEventInSlot(0);
    ASSERT_NE(fight, nullptr) << hops << " hops, stopped at " << body->getPosition().x << ", " << body->getPosition().y;
    EXPECT_EQ(body->getPosition().y, kCorridorFloor) << "the boss line lies along the corridor";

    // The ivy gives way, the player drops into the room and the battle begins.
    ASSERT_TRUE(run.runUntil([fight] { return fight->battleState == static_cast<int32_t>(cBsWork::kStateBattle); }, 3000))
        << fight->battleState;
    cHitWork* boss = fight->boss.get();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->getHitParams(), nullptr);
    boss->getHitParams()->life = kLoweredLife;
    std::vector<int32_t> states{fight->battleState};
    bool felled = false;
    for (unsigned frame = 0; frame < kFightLimit && fight->isRunning(); ++frame) {
        std::vector<uint32_t> keys;
        if (frame % kAttackPeriod < kAttackPeriod / 2) keys.push_back(kAttackCode);
        const float dx = boss->getPosition().x - body->getPosition().x;
        if (std::fabs(dx) > kReach) keys.push_back(dx > 0.0f ? kRightCode : kLeftCode);
        run.holdKeys(keys);
        // The frame after the blow that empties its life.
        const bool drawn = !felled && boss->getHitParams()->life <= 0.0f;
        if (drawn) {
            felled = true;
            run.runToPicture(run.frames() + 1);
            EXPECT_TRUE(run.matches("stage02_route_fight"));
        } else {
            run.runTo(run.frames() + 1);
        }
        if (fight->battleState != states.back()) states.push_back(fight->battleState);
    }
    run.holdKeys({});
    ASSERT_TRUE(routerun::foughtToItsDefeat(*fight, states));
    EXPECT_TRUE(felled) << "the blows emptied its life";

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

// Stage 7 as a player continuing a saved game plays it, on the keyboard alone: the slot at stage 7
// continued through the title and the file select, the stage from its own start up the plank
// ladder and along the way, two lanterns struck open and their items taken, the sword user's
// second sub-weapon picked up from the step, the boss door into the flyer's room, the flyer
// fought to its defeat (its life lowered once the battle has begun) and the road map to stage 8.
// Nothing is moved, set or ended from the test; the window is the smallest, so that each drawn
// frame is cheap.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventManager.h"
#include "game/event/cEvBoss07.h"
#include "game/framework/cBsWork.h"
#include "game/framework/cHitWork.h"
#include "game/framework/cPlWork.h"

#include <gtest/gtest.h>

#include <functional>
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
// The ladder: one-way planks every 32 over x 320-448, the top one just below the way, whose left
// end at x 448 is a jump from the top plank.
constexpr float kLadderX = 384.0f;
constexpr float kPlankStep = 32.0f;
constexpr int kPlanks = 31;
constexpr unsigned kPlankJumpFrames = 40;
constexpr unsigned kLongJumpFrames = 20;
constexpr float kWayFloor = 1072.0f;
constexpr float kOnTheWayX = 464.0f;
// Frames for a walk or a landing to settle.
constexpr unsigned kSettleFrames = 20;
// The two lanterns hang over the way at x 1488 (a large recovery) and 1536 (the highest score);
// the player strikes from before the first and walks through the items they drop.
constexpr float kLanternStrikeX[] = {1470.0f, 1518.0f};
constexpr float kPastLanternsX = 1600.0f;
constexpr int kLanternBlows = 3;
constexpr unsigned kBlowFrames = 12;
constexpr uint32_t kHighestScore = 5000;
// The step that holds the sword user's second sub-weapon, and the stair further on.
constexpr float kPastStepX = 2560.0f;
constexpr uint32_t kSwordUser = 0;
constexpr uint32_t kSecondSubWeapon = 2;
// The boss door at the room's entrance; the camera pans into the room's own area beyond it.
constexpr float kDoorX = 4080.0f;
// How far before the door a player walks into it: half its leaf's box and a step more.
constexpr float kDoorReach = 28.0f;
constexpr uint32_t kRoomArea = 2;
// A walk that has not moved for this many frames has met a step: it jumps.
constexpr int kStillFrames = 4;
// An attack held for half of every period, a jump at the start of every longer one.
constexpr unsigned kAttackPeriod = 10;
constexpr unsigned kJumpPeriod = 40;
constexpr unsigned kJumpHeld = 14;
// The flyer's life once its battle has begun: one blow.
constexpr float kLoweredLife = 1.0f;

// Right held until `done`, a long jump wherever a step stops the walk; false after `limit` frames.
bool walkRightHopping(ProgramRun& run, const cPlWork& body, const std::function<bool()>& done, unsigned limit) {
    float lastX = body.getPosition().x;
    int still = 0;
    const unsigned end = run.frames() + limit;
    run.holdKeys({kRightCode});
    while (!done()) {
        if (run.frames() >= end) {
            run.holdKeys({});
            return false;
        }
        const float x = body.getPosition().x;
        still = x > lastX ? 0 : still + 1;
        lastX = x;
        if (still >= kStillFrames) {
            run.hold(kJumpCode, kLongJumpFrames);
            still = 0;
        } else {
            run.runTo(run.frames() + 1);
        }
    }
    run.holdKeys({});
    return true;
}

TEST(Stage07RouteRun, APlayerContinuesAtStageSevenAndPlaysItFromItsStartThroughTheFlyerToTheRoadMap) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeStageSlot(folder, 7);
    ProgramRun run(folder);
    GameData::cGameData& slot = GameData::gameDataTable().entries[0];
    cPlWork* body = playStageFromSlot(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(slot.params().stage, 7u);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);
    EXPECT_EQ(body->subKind, kSwordUser);
    EXPECT_EQ(slot.params().player.level[kSwordUser], 1u) << "the first sub-weapon";

    // Up the ladder, a jump a plank, and a long jump from the top plank onto the way.
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kLadderX; }, 600));
    run.runTo(run.frames() + kSettleFrames);
    for (int plank = 1; plank <= kPlanks; ++plank) {
        run.press(kJumpCode);
        run.runTo(run.frames() + kPlankJumpFrames);
        ASSERT_EQ(body->getPosition().y, kStartFloor + kPlankStep * static_cast<float>(plank)) << "plank " << plank;
    }
    ASSERT_TRUE(walkRightHopping(run, *body, [body] { return body->getPosition().x > kOnTheWayX; }, 300))
        << body->getPosition().x << " " << body->getPosition().y;
    run.runToPicture(run.frames() + kSettleFrames);
    EXPECT_EQ(body->getPosition().y, kWayFloor);
    EXPECT_TRUE(run.matches("stage07_route_way"));

    // The lanterns struck open, each from just before it, their items walked through.
    const uint32_t scoreBefore = slot.params().score;
    for (float strikeX : kLanternStrikeX) {
        ASSERT_TRUE(run.holdUntil(kRightCode, [body, strikeX] { return body->getPosition().x >= strikeX; }, 1200));
        for (int blow = 0; blow < kLanternBlows; ++blow) {
            run.press(kAttackCode);
            run.runTo(run.frames() + kBlowFrames);
        }
    }
    ASSERT_TRUE(walkRightHopping(run, *body, [body] { return body->getPosition().x >= kPastLanternsX; }, 300));
    EXPECT_GE(slot.params().score, scoreBefore + kHighestScore) << "the score lantern's item";

    // Over the step, taking the sub-weapon that lies on it.
    ASSERT_TRUE(walkRightHopping(run, *body, [body] { return body->getPosition().x >= kPastStepX; }, 1500))
        << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_EQ(slot.params().player.level[kSwordUser], kSecondSubWeapon) << "the sword user's second sub-weapon";

    // Over the stair to the boss door, which carries the player into the flyer's room.
    Event::cManager* events = Event::cManager::getInstance();
    ASSERT_NE(events, nullptr);
    ASSERT_TRUE(walkRightHopping(run, *body, [events] { return events->isDoorEventRunning(); }, 2400))
        << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_NEAR(body->getPosition().x, kDoorX, kDoorReach);
    ASSERT_TRUE(run.runUntil([events] { return !events->isDoorEventRunning(); }, 900)) << "the door";
    const cTaskCamera* camera = mainGame()->params().camera;
    ASSERT_NE(camera, nullptr);
    EXPECT_GT(body->getPosition().x, kDoorX);
    EXPECT_EQ(camera->params().currentArea, kRoomArea);

    // The boss line starts the fight; the entrance plays out.
    ASSERT_TRUE(run.holdUntil(
        kRightCode, [] { return bossEventInSlot(0) != nullptr && bossEventInSlot(0)->isRunning(); }, 900))
        << body->getPosition().x;
    auto* fight = dynamic_cast<cEvBoss07*>(bossEventInSlot(0));
    ASSERT_NE(fight, nullptr);
    ASSERT_TRUE(run.runUntil([fight] { return fight->battleState == cEvBoss07::kStateBattle; }, 3000))
        << fight->battleState;
    ASSERT_NE(fight->boss.get(), nullptr);
    run.runToPicture(run.frames() + 30);
    EXPECT_TRUE(run.matches("stage07_route_fight"));

    // The allowance: the flyer's life lowered to one blow, which the player's sword gives it
    // when it comes down to him; then the fight plays out.
    fight->boss->getHitParams()->life = kLoweredLife;
    std::vector<int32_t> states{fight->battleState};
    for (unsigned frame = 0; frame < 4000 && fight->isRunning(); ++frame) {
        std::vector<uint32_t> keys;
        if (frame % kAttackPeriod < kAttackPeriod / 2) keys.push_back(kAttackCode);
        if (frame % kJumpPeriod < kJumpHeld) keys.push_back(kJumpCode);
        run.holdKeys(keys);
        run.runTo(run.frames() + 1);
        if (fight->battleState != states.back()) states.push_back(fight->battleState);
    }
    run.holdKeys({});
    ASSERT_TRUE(routerun::foughtToItsDefeat(*fight, states));

    // The defeat ends the play: the stage is cleared and the road leads on to stage 8.
    ASSERT_TRUE(run.runUntilTop("cSceneRoadMap", 1500)) << run.topScene();
    EXPECT_EQ(slot.params().stage, 8u);
    EXPECT_NE(slot.params().stageStatus[7] & kStageCleared, 0u) << "stage 7 is cleared";
    run.runToPicture(run.frames() + 200);
    EXPECT_TRUE(run.matches("stage07_route_road_map"));
}

}  // namespace stage07routerun

// Stage 4 as a player continuing a saved game of the casual style plays it, on the keyboard alone:
// the slot at stage 4 continued through the title and the file select, the plank climb from the
// stage's own start, the way to the ship with its hurdles, walking bones, lantern, sub-weapon and
// pit, past the retry point onto the deck, where the boss line stands at the view that the sea
// creature's entrance holds, the creature's two forms fought down there, the sword that the
// stage's ending drops pictured where it lands and taken, the tutorial walked through, and the
// road map that follows. Nothing is moved, set or ended from the test: both forms are fought at
// their full life. The window is the smallest.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"

#include "engine/core/QorSSceneContext.h"
#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/boss/bs04/cBs04.h"
#include "game/event/cEvBoss04.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventStage.h"
#include "game/event/EventStage04.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cPlWork.h"
#include "game/player/item/ItmStd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace stage04routerun {

constexpr uint32_t kStage = 4;
using routerun::kStageCleared;

// "Start0" on the start floor.
constexpr float kStartX = 96.0f;
constexpr float kStartFloor = 64.0f;
// The lantern's drop, and the sword user's second sub-weapon beyond it.
constexpr int32_t kLanternItem = 1;
constexpr uint32_t kSubWeaponLevel = 2;
constexpr uint32_t kSwordUser = 0;
// The lantern's blows, standing.
constexpr unsigned kLanternBlowFrames = 60;
// The retry point before the deck, after those at the plank ladder's top and past the pit.
constexpr int32_t kDeckRetryPoint = 3;
// The frames the ending's sword is given to land, and the reach from which it is taken.
constexpr unsigned kEndFrames = 1500;
constexpr float kSwordReach = 8.0f;
// The picture rows the HUD covers while it shows, in the smallest window.
constexpr uint32_t kHudBandRows = 32;
// The creature takes its arena from the camera as its entrance begins; the frames that may take,
// and how far the arena's right edge may lie from the entrance's camera wall (a walking step).
constexpr unsigned kArenaFrames = 10;
constexpr float kArenaSlack = 1.5f;

bool playerHasControl() { return (gPlayerInputBlock & kGameFlowDemo) == 0; }

cPlWork* firstBody() {
    SceneMainGame::cSceneMainGame* game = mainGame();
    return game != nullptr ? game->playerBodies[0].get() : nullptr;
}

// The pick-ups of a kind lying in the stage.
int itemsOfKind(int32_t kind) {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(18) : nullptr;
    int count = 0;
    if (root == nullptr) return count;
    for (const auto& child : root->childList()) {
        const auto* item = dynamic_cast<const ItmStd::cBody*>(child.get());
        if (item != nullptr && !item->isFinished() && static_cast<int32_t>(item->getKind()) == kind) ++count;
    }
    return count;
}

uint32_t swordUserLevel() { return GameData::gameDataTable().entries[0].params().player.level[kSwordUser]; }

TEST(Stage04RouteRun, APlayerContinuesAtStageFourAndPlaysItFromItsStartThroughTheSeaCreatureToTheRoadMap) {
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

    // Up the planks, a jump a plank; the top one is level with the way.
    ASSERT_NO_FATAL_FAILURE(stagewalk::climbToTheShipWay(run, *body));
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageFourWayTop);

    // Over the hurdles and through the walking bones.
    ASSERT_TRUE(stagewalk::walkThroughTheBones(run, *body)) << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageFourWayTop);
    // The lantern struck open: its large recovery falls to the way and is walked over, and so is
    // the sub-weapon beyond it.
    ASSERT_TRUE(stagewalk::walkToTheWayLantern(run, *body));
    EXPECT_EQ(itemsOfKind(kLanternItem), 0);
    stagewalk::strike(run, kLanternBlowFrames);
    EXPECT_EQ(itemsOfKind(kLanternItem), 1) << "the lantern's recovery";
    EXPECT_EQ(swordUserLevel(), 1u);
    run.drawAt(run.frames() + 1);
    stagewalk::strike(run, 1);
    EXPECT_TRUE(run.matches("stage04_route_lantern"));
    ASSERT_TRUE(stagewalk::walkPastTheWayItems(run, *body));
    EXPECT_EQ(itemsOfKind(kLanternItem), 0) << "the recovery was picked up";
    EXPECT_EQ(swordUserLevel(), kSubWeaponLevel) << "the sub-weapon was picked up";

    // Over the pit and the rise, along the way to the ship and into the boss line.
    ASSERT_TRUE(stagewalk::walkToTheShip(run, *body)) << body->getPosition().x << " " << body->getPosition().y;
    EventBoss::cManager* fight = bossEventInSlot(0);
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageFourWayTop);
    EXPECT_EQ(routerun::startPointInUse(), kDeckRetryPoint) << "a retry now starts before the deck";

    // The passage at the arena's left edge has carried the view onto the arena's camera cell, which
    // holds it there: the arena the creature takes from the camera as it rises is the screen whose
    // right edge the camera wall of its entrance holds.
    ASSERT_NE(fight->boss.get(), nullptr);
    const auto* rising = dynamic_cast<const Bs04::cBs04*>(fight->boss.get());
    ASSERT_NE(rising, nullptr);
    ASSERT_TRUE(run.runUntil([rising] { return rising->arenaRect[2] > 0.0f; }, kArenaFrames));
    EXPECT_NEAR(rising->arenaRect[0] + kScreenRangeX, EventBoss::cEvBoss04::kEntranceLimit.left, kArenaSlack);

    // Jump after jump at the creature's head, then blows at its second form's front head on the
    // deck, both forms at their full life, until both have fallen and the fight has played out (a
    // fight lost walked back into from the deck); pictured when the second form can first be hurt.
    const stagewalk::CreatureFight creature = stagewalk::fightTheSeaCreature(run, *body, *fight, "stage04_route_fight");
    ASSERT_TRUE(routerun::foughtToItsDefeat(*fight, creature.states, false));
    EXPECT_EQ(creature.forms, 2) << "both forms";

    // The defeat ends the play: the ending drops the sword in front of the players, who walk up
    // to it and take it with Up; its talk is confirmed line by line.
    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage04::kModeEndEp1); }, kEndFrames));
    ASSERT_TRUE(run.runUntil(playerHasControl, kEndFrames)) << "the sword landed";
    // Pictured as the players get control: it stands on the floor ahead of them.
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("stage04_route_sword"));
    // The ending hides the HUD, so the stage shows in the HUD's band: the backdrop, which the scene
    // keeps through the fight's retries, takes the whole picture's clip as the map does.
    EXPECT_EQ(blackColumnsIn(run.picture(), 0, kHudBandRows), 0u) << "columns left black in the HUD's band";
    body = firstBody();
    ASSERT_NE(body, nullptr);
    const float sword = EventStage::cStage04::stageEndFloorPoint().x;
    ASSERT_TRUE(run.holdUntil(kRightCode, [body, sword] { return body->getPosition().x >= sword - kSwordReach; }, 600));
    ASSERT_TRUE(run.holdUntil(kUpCode, [] { return !playerHasControl(); }, 120)) << "the sword taken";
    for (int i = 0; i < 80 && !isGameDataFlagSet(EventStage::cStage04::kWeaponFlag); ++i) {
        run.press(kEnterCode);
        run.runTo(run.frames() + 30);
    }
    ASSERT_TRUE(isGameDataFlagSet(EventStage::cStage04::kWeaponFlag)) << "the ending's talk";

    // The tutorial gives the play back; the player walks past its line, and the road map follows.
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && stageEvent()->isRunning() && playerHasControl(); }, 1500))
        << "the tutorial";
    const float line = EventStage::cScriptBase::tutorialOf(static_cast<int32_t>(kStage)).lineX;
    ASSERT_TRUE(run.holdUntil(kRightCode, [line] { return firstBody() == nullptr || firstBody()->getPosition().x >= line || !playerHasControl(); }, 900));
    ASSERT_TRUE(run.runUntilTop("cSceneRoadMap", 3000)) << run.topScene();
    EXPECT_EQ(GameData::gameDataTable().entries[0].params().stage, kStage + 1) << "the road leads on to stage 5";
    EXPECT_NE(GameData::gameDataTable().entries[0].params().stageStatus[kStage] & kStageCleared, 0u) << "stage 4 is cleared";
    run.runToPicture(run.frames() + 200);
    EXPECT_TRUE(run.matches("stage04_route_road_map"));
}

}  // namespace stage04routerun

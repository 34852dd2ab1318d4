// Stage 3 as a player continuing a saved game of the casual style plays it, on the keyboard alone:
// the slot at stage 3 continued through the title and the file select, the stage from its own
// start up the cloud planks over the start area's wall, along the way with its two cloud ledges (a
// lantern that drops a recovery on the first, the sword user's third sub-weapon on the second),
// down onto the corridor past its retry point and over the rock ledge into the digging machine's
// room. The machine is fought at its full life: jumping slashes at the soldier on its front, the
// player keeping his feet while its flames fly and stepping aside from its shells and lava, and
// running ahead of each rush; the mech dog's finish, the meeting, the tutorial walked to its end
// and the road map to stage 4 follow. Nothing is moved, set or ended from the test; the window is
// the smallest.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"

#include "engine/core/QorSSceneContext.h"
#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventStage03.h"
#include "game/event/cEvBoss03.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cPlWork.h"
#include "game/gimmick/stage/Gmk12.h"
#include "game/player/item/ItmStd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace stage03routeruntest {

using routerun::kStageCleared;
// Flags word 2 of a game at stage 3: the characters who have joined by then.
constexpr uint32_t kJoinedByStageThree = 0x31;
constexpr uint32_t kSwordUser = 0;
// The sub-weapon level of the slot, and the one the ledge's pick-up gives.
constexpr uint32_t kSlotLevel = 1;
constexpr uint32_t kPickedLevel = 3;
// The item the lantern drops: a large recovery.
constexpr uint32_t kLanternDrop = 1;
// The highest layer root a placed object or a dropped item may live under.
constexpr int32_t kLastLayer = 31;

constexpr float kStartX = 96.0f;
// The cloud ledge of the lantern, two planks over the way, runs right to 216 past where it is
// climbed; back on the way the player is past this.
constexpr float kLanternLedgeX = 1320.0f;
constexpr float kLedgeTop = stagewalk::kStageThreeWayTop + 64.0f;
constexpr float kLedgeEnd = 192.0f;
constexpr float kWeaponX = 3408.0f;
// The corridor's floor after the drop off the way's end, and its retry point, the second after
// the way's.
constexpr float kCorridorFloor = 144.0f;
constexpr int32_t kCorridorRetryPoint = 2;
constexpr int kSlashTries = 8;

// The live objects of a kind under the scene's layer roots.
template <class Work>
std::vector<Work*> liveWorks() {
    std::vector<Work*> found;
    QorSSceneContext* contexts = QorSSceneContext::instance();
    for (int32_t layer = 0; contexts != nullptr && layer <= kLastLayer; ++layer) {
        QorSceneTaskRoot* root = contexts->getLayerRoot(layer);
        if (root == nullptr) continue;
        for (const auto& child : root->childList()) {
            auto* work = dynamic_cast<Work*>(child.get());
            if (work != nullptr && work->endRequested == 0) found.push_back(work);
        }
    }
    return found;
}

uint32_t swordLevel() { return GameData::gameDataTable().entries[0].params().player.level[kSwordUser]; }

TEST(Stage03RouteRun, AContinuedGamePlaysTheThirdStageFromItsStartThroughTheMachineToTheRoadMap) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", kCasualStyle}, {"stage", 3}, {"lives", 3},
                   {"flags", {0, 2, kJoinedByStageThree, 0}}, {"stageStatus", {0, 3, 3, 3}},
                   {"levels", {kSlotLevel, 1, 1, 1, 1, 1, 1, 1}}});
    ProgramRun run(folder);
    continueFirstSlot(run, kCasualStyle);
    cPlWork* found = awaitStagePlay(run);
    ASSERT_NE(found, nullptr);
    cPlWork& body = *found;
    EXPECT_EQ(getCurrentStageNo(), 3u);
    EXPECT_EQ(body.getPosition().x, kStartX) << "the stage's own start";
    ASSERT_TRUE(run.runUntil([] { return (gPlayerInputBlock & kGameFlowDemo) == 0; }, 600)) << "the play is the player's";

    // Up the planks and off the top one onto the way.
    ASSERT_NO_FATAL_FAILURE(stagewalk::climbOntoTheCloudWay(run, body));

    // The first ledge: its lantern broken with the sword, and the recovery it drops walked over.
    ASSERT_NO_FATAL_FAILURE(stagewalk::climbTheLanternLedge(run, body));
    ASSERT_EQ(liveWorks<Gmk12::cGmk12>().size(), 1u) << "the lantern stands on the ledge";
    ASSERT_TRUE(stagewalk::walkToTheLedgeLantern(run, body));
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("stage03_route_lantern"));
    for (int blow = 0; blow < kSlashTries && !liveWorks<Gmk12::cGmk12>().empty(); ++blow) {
        run.press(kAttackCode);
        run.runTo(run.frames() + 20);
    }
    ASSERT_TRUE(liveWorks<Gmk12::cGmk12>().empty()) << "the lantern broke";
    std::vector<QorTSharedPointer<ItmStd::cBody>> drops;
    for (ItmStd::cBody* item : liveWorks<ItmStd::cBody>()) {
        if (item->getKind() == kLanternDrop) drops.emplace_back(item);
    }
    ASSERT_EQ(drops.size(), 1u) << "the lantern's drop";
    ASSERT_TRUE(run.holdUntil(kRightCode, [&drops] { return drops[0]->endRequested != 0; }, 200))
        << "the drop lies at x " << drops[0]->getPosition().x << " " << drops[0]->getPosition().y << ", the player at "
        << body.getPosition().x << " " << body.getPosition().y;
    EXPECT_NE(drops[0]->workFlags & 1u, 0u) << "collected, not vanished";
    EXPECT_EQ(body.getPosition().y, kLedgeTop);
    // Off the ledge's end, back onto the way.
    ASSERT_TRUE(run.holdUntil(kRightCode, [&body] { return body.getPosition().y == stagewalk::kStageThreeWayTop; }, 300));
    EXPECT_GT(body.getPosition().x, kLanternLedgeX + kLedgeEnd);

    // The second ledge: the sword user's third sub-weapon picked up.
    ASSERT_NO_FATAL_FAILURE(stagewalk::climbTheWeaponLedge(run, body));
    EXPECT_EQ(swordLevel(), kSlotLevel);
    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return swordLevel() == kPickedLevel; }, 300))
        << "at x " << body.getPosition().x << ", the pick-up at " << kWeaponX;
    ASSERT_TRUE(run.holdUntil(kRightCode, [&body] { return body.getPosition().y == stagewalk::kStageThreeWayTop; }, 300));

    // Along the way, off its end onto the corridor, over the rock ledge and into the boss line.
    bool onTheCorridor = false;
    ASSERT_TRUE(run.holdUntil(
        kRightCode,
        [&body, &onTheCorridor] {
            onTheCorridor = onTheCorridor || body.getPosition().y == kCorridorFloor;
            return bossEventInSlot(0) != nullptr && bossEventInSlot(0)->isRunning();
        },
        6000))
        << body.getPosition().x << " " << body.getPosition().y;
    EXPECT_TRUE(onTheCorridor);
    EXPECT_EQ(routerun::startPointInUse(), kCorridorRetryPoint) << "a retry now starts on the corridor";
    auto* fight = dynamic_cast<EventBoss::cEvBoss03*>(bossEventInSlot(0));
    ASSERT_NE(fight, nullptr);
    // The machine drives out of the rock; the pad is given back for the battle. Jumping slashes at
    // the soldier until its life is gone, pictured the frame after the one that empties it; the
    // machine's finish, the mech dog's steam and the dead demo.
    std::vector<int32_t> states;
    ASSERT_NO_FATAL_FAILURE(stagewalk::fightTheMachine(run, body, *fight, states, "stage03_route_fight"));
    EXPECT_TRUE(routerun::foughtToItsDefeat(*fight, states));
    EXPECT_NE(std::find(states.begin(), states.end(), EventBoss::cEvBoss03::kStateAllyAttack), states.end())
        << "the mech dog steams";

    // The defeat ends the play; the meeting follows, each line confirmed in turn.
    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage03::kModeEndEp1); }, 1500));
    for (int i = 0; i < 60 && !isGameDataFlagSet(EventStage::cStage03::kJoinedFlag); ++i) {
        run.press(kEnterCode);
        run.runTo(run.frames() + 30);
    }
    ASSERT_TRUE(isGameDataFlagSet(EventStage::cStage03::kJoinedFlag)) << "the mech dog joins";
    // The tutorial on the way, walked to its line, then the stage's clear and the road map.
    ASSERT_TRUE(run.runUntil([] { return (gPlayerInputBlock & kGameFlowDemo) == 0; }, 1500)) << "the tutorial";
    ASSERT_NE(mainGame(), nullptr);
    const cPlWork* pupil = mainGame()->playerBodies[0].get();
    ASSERT_NE(pupil, nullptr);
    EXPECT_EQ(pupil->getPosition().y, stagewalk::kStageThreeWayTop) << "the tutorial is played on the way";
    ASSERT_TRUE(run.holdUntil(kRightCode, [&run] { return run.topScene() == "cSceneRoadMap"; }, 1500)) << run.topScene();
    EXPECT_EQ(GameData::gameDataTable().entries[0].params().stage, 4u) << "the road leads on to stage 4";
    EXPECT_NE(GameData::gameDataTable().entries[0].params().stageStatus[3] & kStageCleared, 0u) << "stage 3 is cleared";
    EXPECT_EQ(swordLevel(), kPickedLevel) << "the sub-weapon is kept";
    run.runToPicture(run.frames() + 200);
    EXPECT_TRUE(run.matches("stage03_route_road_map"));
}

}  // namespace stage03routeruntest

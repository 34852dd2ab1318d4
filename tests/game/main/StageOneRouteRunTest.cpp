// Stage 1 as a new player plays it, on the keyboard alone: the program's first boot on the sample
// tree, a new game on the easiest style, the stage from its own start up the cloud ladder and
// along the sky way over the retry point before the wyvern's room to the wyvern, the wyvern fought
// to its defeat, the meeting that follows, and the road map to stage 2. Nothing is moved, set or ended from the test; the window is the
// smallest, so that each drawn frame is cheap.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventStage01.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cPlWork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace stageoneroute {

// The casual style, the easiest: lives without end.
constexpr uint32_t kCasual = 2;
using routerun::kStageCleared;
// The retry point on the wyvern's floor, under the sky way's end: the fifth, after the ground's,
// the cloud ladder's top and the sky way's two.
constexpr int32_t kWyvernRetryPoint = 5;

TEST(StageOneRouteRun, ANewPlayerPlaysTheFirstStageFromItsStartThroughTheWyvernToTheRoadMap) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    ProgramRun run(folder);
    // The first boot: the calibration left, the notice confirmed, the title's prompt.
    run.runTo(200);
    run.press(kEscapeCode);
    run.runTo(400);
    run.press(kEnterCode);
    run.runTo(810);
    ASSERT_EQ(run.topScene(), "cSceneTitle");
    run.press(kEnterCode);
    run.runTo(run.frames() + 10);
    // "GAME START", the first slot, the first episode, the casual style (one step left of the
    // veteran style the question starts on) and one player.
    run.press(kEnterCode);
    run.runTo(run.frames() + 150);
    for (int answer = 0; answer < 2; ++answer) {
        run.press(kEnterCode);
        run.runTo(run.frames() + 40);
    }
    run.press(kLeftCode);
    run.runTo(run.frames() + 10);
    for (int answer = 0; answer < 2; ++answer) {
        run.press(kEnterCode);
        run.runTo(run.frames() + 40);
    }
    EXPECT_EQ(GameData::gameDataTable().entries[0].params().difficulty, kCasual);
    // The opening text, skipped with the pause key.
    run.runTo(run.frames() + 600);
    run.press(kPauseCode);

    // The stage's intro shows its title card; then the play is the player's.
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && stageEvent()->isRunning(); }, 3000))
        << run.topScene();
    run.runToPicture(run.frames() + 60);
    EXPECT_TRUE(run.matches("stage1_route_title_card"));
    ASSERT_TRUE(run.runUntil([] { return !stageEvent()->isRunning(); }, 1500)) << "the intro";
    ASSERT_NE(mainGame(), nullptr);
    cPlWork* body = mainGame()->playerBodies[0].get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getPosition().x, stagewalk::kStageOneStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageOneStartFloor);

    // Up the ladder, a jump a plank; the top plank is the sky way.
    ASSERT_NO_FATAL_FAILURE(stagewalk::climbToTheSkyWay(run, *body));
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("stage1_route_sky_way"));
    // Along the sky way and down onto the room's floor.
    ASSERT_NO_FATAL_FAILURE(stagewalk::walkTheSkyWay(run, *body));
    EXPECT_EQ(routerun::startPointInUse(), kWyvernRetryPoint) << "a retry now starts before the wyvern's room";

    // The boss line starts the fight; the entrance plays out. Its breath, arrows and bolts dodged
    // and its head struck until it falls and its fight has played out: the battle, the lance of
    // the first episode's exorcist, the defeat, won at the first try. Pictured once its life
    // stands at half.
    const stagewalk::WyvernFight wyvern = stagewalk::fightTheWyvern(run, *body, "stage1_route_fight");
    ASSERT_NE(wyvern.fight, nullptr);
    ASSERT_TRUE(routerun::foughtToItsDefeat(*wyvern.fight, wyvern.states));
    EXPECT_TRUE(wyvern.halfway);
    EXPECT_EQ(wyvern.tries, 0) << "fights lost to the wyvern";

    // The defeat ends the play; the meeting follows, each line confirmed in turn.
    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage01::kModeEndEp1); }, 1500));
    for (int i = 0; i < 60 && !isGameDataFlagSet(EventStage::cStage01::kJoinedFlag); ++i) {
        run.press(kEnterCode);
        run.runTo(run.frames() + 30);
    }
    EXPECT_TRUE(isGameDataFlagSet(EventStage::cStage01::kJoinedFlag)) << "the exorcist joins";
    // The short walk with the party that follows, then the stage's clear and the road map.
    ASSERT_TRUE(run.holdUntil(kRightCode, [&run] { return run.topScene() == "cSceneRoadMap"; }, 1500)) << run.topScene();
    EXPECT_EQ(GameData::gameDataTable().entries[0].params().stage, 2u) << "the road leads on to stage 2";
    EXPECT_NE(GameData::gameDataTable().entries[0].params().stageStatus[1] & kStageCleared, 0u) << "stage 1 is cleared";
    run.runToPicture(run.frames() + 200);
    EXPECT_TRUE(run.matches("stage1_route_road_map"));
}

}  // namespace stageoneroute

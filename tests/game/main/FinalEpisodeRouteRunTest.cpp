// The final episode's last stretch as a player continuing a saved game plays it, on the keyboard
// alone: the slot saved at the base camp with the route's stages cleared, continued through the
// title and the file select; the camp from its own start, the lantern on the way broken for its
// score, the alchemist's question answered "yes", the craft's take-off, the shooting stage flown by
// keys through its formations to its boss, the boss fought at its full life to its death and stage
// 11's play. Nothing is moved, set or ended from the test. The window is the smallest, so that each
// drawn frame is cheap.
#include "tests/game/main/FinalRoute.h"
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"

#include "game/app/GameData.h"
#include "game/event/EventStage12.h"
#include "game/framework/SlotQueries.h"
#include "game/framework/cPlWork.h"
#include "game/shooting/cShootingEnemy12.h"
#include "game/shooting/cShootingManager.h"

#include <gtest/gtest.h>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace finalepisoderouteruntest {

constexpr uint32_t kShootingStage = 10;
constexpr uint32_t kStageEleven = 11;
// The take-off's picture: this many frames after its script begins, the craft's boost burns.
constexpr unsigned kTakeOffFrames = 120;
// The formations' picture: the scroll time of the drifting blocks over the corridor, and how far
// before it the drawing starts.
constexpr float kFormationTime = 1200.0f;
constexpr float kSightLead = 8.0f;
constexpr unsigned kFlightLimit = 12000;
// Frames of the boss's fight before its picture, and of stage 11's play before its own.
constexpr unsigned kBossFrames = 60;

GameData::cGameData& game() { return *GameData::getCurrentGameData(); }
const cShootingManagerParam& shooting() { return *getShootingManagerParam(); }

TEST(FinalEpisodeRouteRun, APlayerLeavesTheCampInTheCraftFliesTheShootingStageAndReachesStageEleven) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    finalroute::writeFinalStretchSlot(folder, true);
    ProgramRun run(folder);

    // The camp from its own start, the whole party standing to the left.
    cPlWork* body = finalroute::enterTheCamp(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(getCurrentStageNo(), finalroute::kCampStage);
    EXPECT_EQ(body->getPosition().x, finalroute::kCampStartX) << "the camp's own start";
    EXPECT_EQ(body->getPosition().y, finalroute::kCampFloor);
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("final_route_camp"));

    // Along the floor past the lantern to the alchemist, whose "yes" sends the party off.
    const uint32_t score = game().params().score;
    ASSERT_TRUE(finalroute::departFromTheCamp(run, *body));
    EXPECT_GT(game().params().score, score) << "the lantern's score, taken where it fell";
    run.runToPicture(run.frames() + kTakeOffFrames);
    EXPECT_TRUE(runsStageEventMode(EventStage::cStage12::kModeTalkOff));
    EXPECT_TRUE(run.matches("final_route_take_off"));

    // The camp's event was not done on foot, so the game goes on to the shooting stage.
    ASSERT_TRUE(finalroute::awaitShootingPlay(run));
    EXPECT_EQ(GameData::gameDataTable().entries[0].params().stage, kShootingStage);
    const int32_t lives = shooting().lives;
    for (const float until : {kFormationTime - kSightLead, kFormationTime}) {
        run.setDrawing(until == kFormationTime);
        ASSERT_TRUE(finalroute::flyUntil(run, [at = until] { return shooting().scrollTime >= at; }, kFlightLimit));
    }
    EXPECT_TRUE(run.matches("final_route_formations"));
    run.setDrawing(false);

    // On through the loop to the boss, with lives to spare.
    ASSERT_TRUE(finalroute::flyUntil(run, finalroute::bossFightBegun, kFlightLimit)) << "lives " << shooting().lives;
    EXPECT_GT(shooting().lives, 0);
    EXPECT_GE(shooting().lives, lives - 2) << "the pilot dodges most of what flies at the ship";
    ASSERT_TRUE(finalroute::flyUntil(
        run, [&run, start = run.frames()] { return run.frames() >= start + kBossFrames; }, kBossFrames + 1));
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("final_route_boss"));

    // The boss's fight to its death, the clear, and stage 11 with the player at its start.
    cPlWork* eleven = finalroute::beatTheBossIntoStageEleven(run);
    ASSERT_NE(eleven, nullptr);
    EXPECT_EQ(finalroute::stageBoss(), nullptr);
    EXPECT_EQ(getCurrentStageNo(), kStageEleven);
    EXPECT_EQ(GameData::gameDataTable().entries[0].params().stage, kStageEleven);
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("final_route_stage11"));
}

// The whole stretch in one call, as the final stage's runs begin it, with the sword user alone.
TEST(FinalEpisodeRouteRun, TheSwordUserAloneReachesStageElevenToo) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    finalroute::writeFinalStretchSlot(folder, false);
    ProgramRun run(folder);
    ASSERT_NO_FATAL_FAILURE(finalroute::reachStageEleven(run));
    EXPECT_EQ(getCurrentStageNo(), kStageEleven);
    EXPECT_NE(stageEvent(), nullptr);
    EXPECT_FALSE(stageEvent()->isRunning()) << "the intro is over";
}

}  // namespace finalepisoderouteruntest

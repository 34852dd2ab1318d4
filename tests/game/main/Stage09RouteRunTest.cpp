// Stage 9 and the ending that follows it, as a player continuing a saved game of the second episode
// plays them on the keyboard alone: the slot (the sword forged, so the good ending's story)
// continued on the casual style through the title and the file select, the start floor walked from
// the stage's own start, the lantern struck for its score, the gunner switched in for his
// sub-weapon and the sword user switched back, the winged boss's room past the check point in its
// doorway, a retry from the pause menu once its battle has begun (the play starts again at the
// check point; the casual style's lives have no end) and the walk back in, the boss fought at its
// full life (its eyes and its heart struck, its homing shells cut down or kept clear of, a
// character low on life switched out for another, a lost try walked into again), the finale's
// sword user charged and released, then the ending demo, the staff roll (skipped with the menu key
// once it runs), the bonfire epilogue talked through and the announcement, back to the title.
// Nothing is moved, set or ended from the test, and no life is lowered. The window is the
// smallest, so that each drawn frame is cheap.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/Bs10Route.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/boss/bs10/cBs10.h"
#include "game/event/EventManager.h"
#include "game/event/cEvBoss10.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cPlWork.h"
#include "game/player/item/ItmStd.h"
#include "game/player/registry/PlayerGameData.h"

#include <gtest/gtest.h>

#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace stage09routeruntest {

using EventBoss::cEvBoss10;

constexpr uint32_t kStage = 9;
// The second episode with the sword forged (story flag 97, the word 3 bit 1): the good ending,
// whose epilogue plays on the bonfire stage.
constexpr uint32_t kSecondEpisode = 1;
constexpr uint32_t kGoodEnding = 2;
// The sword user, the gunner and the dog joined (flags 64, 69 and 70).
constexpr uint32_t kJoined = 0x61;
constexpr uint32_t kSwordForged = 0x2;
constexpr uint32_t kGunner = 5;

// The lantern over the start floor holds the fourth score (its first look).
constexpr uint32_t kLanternItem = 11;
constexpr unsigned kWalkFrames = 1500;
// The check point (start point 1) in the doorway of boss 10's room, how near it a retried play
// starts, and the frames the HUD takes to fade in again.
constexpr int32_t kCheckPoint = 1;
constexpr float kCheckPointX = 800.0f;
constexpr float kAtTheCheckPoint = 1.0f;
constexpr unsigned kHudFrames = 120;

// The ending demo is pictured once it has shown for a while.
constexpr unsigned kEndingDemoPicture = 300;
// The system flags the clear of the good ending sets: the cleared game, its story's mark and the
// final episode it opens.
const std::vector<uint32_t> kClearFlags = {0, 4, 7};

void writeStageNineSlot(const ProgramFolder& folder) {
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1},
                   {"episode", kSecondEpisode},
                   {"difficulty", 1},
                   {"stage", kStage},
                   {"lives", 3},
                   {"flags", {0, 0, kJoined, kSwordForged}},
                   {"stageStatus", {0, 3, 3, 3, 3, 3, 3, 3, 0, 1}},
                   {"levels", {1, 1, 1, 1, 2, 1, 1, 1}}});
}

GameData::cGameData& current() { return *GameData::getCurrentGameData(); }


TEST(Stage09RouteRun, APlayerContinuingAtStageNinePlaysItFromItsStartThroughTheFinaleAndTheWholeEndingToTheTitle) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeStageNineSlot(folder);
    ProgramRun run(folder);
    cPlWork* body = playStageFromSlot(run, kCasualStyle);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(getCurrentStageNo(), kStage);
    EXPECT_EQ(getStoryState(), kGoodEnding);
    EXPECT_EQ(body->getPosition().x, stagewalk::kStageNineStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageNineStartFloor);
    const uint32_t lives = current().getLives();

    // The lantern: a blow breaks it, its score drops onto the floor and the walk on takes it.
    ItmStd::cBody::SPtr score(stagewalk::strikeTheStartLantern(run, *body, kLanternItem));
    ASSERT_TRUE(score) << "the lantern's score";
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("stage09_route_lantern"));
    const uint32_t scoreBefore = current().params().score;

    // The gunner switched in before his sub-weapon and walked over it; the sword user back.
    ASSERT_TRUE(stagewalk::walkToTheSubWeapon(run, *body));
    EXPECT_EQ(score->workFlags & 1u, 1u) << "the lantern's score was picked up";
    EXPECT_GT(current().params().score, scoreBefore);
    ASSERT_NO_FATAL_FAILURE(stagewalk::switchInForTheSubWeapon(run, *body, kGunner));

    // On through the doorway into the room and its boss line; the battle to its end: the eyes,
    // the form change, the heart.
    cEvBoss10* fight = bs10route::walkIntoTheFight(run, *body, kWalkFrames, bs10route::Lives::kFull);
    ASSERT_NE(fight, nullptr);

    // The pause menu's retry starts the play again at the check point in the room's doorway, and
    // the walk on leads back into the boss line.
    const Event::cManager* events = Event::cManager::getInstance();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->currentStartIndex, kCheckPoint) << "the check point was passed";
    body = routerun::retryFromThePauseMenu(run);
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->getPosition().x, kCheckPointX, kAtTheCheckPoint) << "the retry starts at the check point";
    run.runToPicture(run.frames() + kHudFrames);
    EXPECT_TRUE(run.matches("stage09_route_check_point"));
    EXPECT_EQ(current().getLives(), lives) << "a retry costs no life on the casual style";
    const uint32_t livesAtTheFight = current().getLives();
    fight = bs10route::walkIntoTheFight(run, *body, kWalkFrames, bs10route::Lives::kFull);
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->boss->getHitParams()->life, Bs10::cBs10Body::kLife) << "the battle begins at the boss's full life";
    std::vector<int32_t> states;
    fight = bs10route::strikeDownTheBoss(run, *fight, states, "stage09_route_fight", kWalkFrames);
    ASSERT_NE(fight, nullptr);
    body = mainGame()->playerBodies[0].get();
    EXPECT_EQ(current().getLives(), livesAtTheFight) << "the casual style's lives have no end";
    ASSERT_NO_FATAL_FAILURE(bs10route::releaseTheFinale(run, *body, *fight, states, nullptr));
    EXPECT_TRUE(routerun::foughtToItsDefeat(*fight, states));

    // The episode ends: the ending demo of the good ending, the staff roll, the bonfire epilogue
    // and the announcement, back to the title.
    bs10route::Ending ending;
    ending.kind = int32_t(kGoodEnding);
    ending.demoPicture = kEndingDemoPicture;
    ending.demoGolden = "stage09_route_ending_demo";
    ending.staffRollGolden = "stage09_route_staff_roll";
    ending.epilogueGolden = "stage09_route_epilogue";
    ending.announceGolden = "stage09_route_announce";
    ASSERT_NO_FATAL_FAILURE(bs10route::playTheEndingToTheTitle(run, ending));

    const uint32_t flags = bs10route::systemFlags(folder);
    for (uint32_t flag : kClearFlags) EXPECT_NE(flags & (1u << flag), 0u) << "system flag " << flag;
}

}  // namespace stage09routeruntest

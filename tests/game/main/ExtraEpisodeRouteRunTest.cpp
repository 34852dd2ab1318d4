// The extra episode as a player plays it on the keyboard alone. The episode walks stages 1 to 7
// with the sword user and his three old companions, then stage 9 on stage 8's set data through
// its own layer, and ends in the extra ending.
// - Its first stages: the episode opened on the system data (as the second episode's first ending
//   leaves it), a new game chosen in the file select, the opening talked through, and stages 1 to
//   6 each walked from its own start to its boss, the boss fought and the road map to the next.
// - Its stage 7: a slot of the episode at stage 7 continued to the stage's own start, the stage
//   walked as its own run walks it, the flyer fought down and the road map on to stage 9.
// - Its last stage: a slot of the episode at stage 9 (stages 1 to 7 cleared) continued through the
//   title, the file select and the road map; the start floor walked from the stage's own start,
//   the lantern struck for its extra life, the second companion switched in for his sub-weapon
//   and the sword user switched back, the winged boss's eyes and heart struck at their full life,
//   the finale's sword user charged and released, then the extra ending's demo, the staff roll
//   (skipped with the menu key once it runs), the epilogue talked through and the announcement,
//   back to the title.
// Nothing is moved, set or ended from the test, and no life is lowered: every boss is fought at
// its full life, and a fight lost is walked back into from the start point (or the retry point
// before it), as a player with lives to spare does. The window is the smallest, so that each drawn frame is cheap.
#include "tests/game/main/Bs10Route.h"
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/bs10/cBs10.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventStage01.h"
#include "game/event/cEvBoss03.h"
#include "game/event/cEvBoss06.h"
#include "game/event/cEvBoss07.h"
#include "game/event/cEvBoss10.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cPlWork.h"
#include "game/player/item/ItmStd.h"
#include "game/player/registry/PlayerGameData.h"
#include "tools/QordataSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace extraepisoderouteruntest {

using EventBoss::cEvBoss06;
using EventBoss::cEvBoss10;

constexpr uint32_t kStage = 9;
constexpr uint32_t kExtraEpisode = 2;
constexpr uint32_t kExtraStory = 3;
// The sword user and his three old companions joined (flags 64 to 67), the sword forged (97).
constexpr uint32_t kJoined = 0x0f;
constexpr uint32_t kSwordForged = 0x2;
constexpr uint32_t kSwordUser = 0;
constexpr uint32_t kSecondCompanion = 1;
// The lantern over the start floor holds an extra life.
constexpr uint32_t kExtraLifeItem = 25;
constexpr unsigned kStretchFrames = 600;
constexpr unsigned kWalkFrames = 1500;

// The ending demo is pictured once it has shown for a while; a line is confirmed every period.
constexpr unsigned kEndingDemoPicture = 300;
constexpr unsigned kConfirmPeriod = 30;
constexpr unsigned kSceneFrames = 3000;
// The system flags the extra ending's clear sets: the cleared game, its story's mark and the
// final episode it opens.
const std::vector<uint32_t> kClearFlags = {0, 8, 4};

void writeExtraStageNineSlot(const ProgramFolder& folder) {
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1},
                   {"episode", kExtraEpisode},
                   {"difficulty", 1},
                   {"stage", kStage},
                   {"lives", 3},
                   {"flags", {0, 0, kJoined, kSwordForged}},
                   {"stageStatus", {0, 3, 3, 3, 3, 3, 3, 3, 0, 1}},
                   {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

GameData::cGameData& current() { return *GameData::getCurrentGameData(); }


TEST(ExtraEpisodeRouteRun, APlayerContinuingTheExtraEpisodeAtItsLastStagePlaysItFromItsStartThroughTheFinaleAndTheEndingToTheTitle) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeExtraStageNineSlot(folder);
    ProgramRun run(folder);
    std::vector<std::string> scenes;
    cPlWork* body = nullptr;
    continueFirstSlot(run);
    body = awaitStagePlay(run, [&run, &scenes] {
        const std::string top = run.topScene();
        if (!top.empty() && (scenes.empty() || scenes.back() != top)) scenes.push_back(top);
    });
    ASSERT_NE(body, nullptr);
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "cSceneRoadMap"), scenes.end()) << "the road map on the way";
    EXPECT_EQ(getCurrentStageNo(), kStage);
    EXPECT_EQ(getCurrentEpisode(), kExtraEpisode);
    EXPECT_EQ(getStoryState(), kExtraStory);
    EXPECT_EQ(body->getPosition().x, stagewalk::kStageNineStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageNineStartFloor);

    // The lantern: a blow breaks it, its extra life drops onto the floor and the walk on takes it.
    ItmStd::cBody::SPtr life(stagewalk::strikeTheStartLantern(run, *body, kExtraLifeItem));
    ASSERT_TRUE(life) << "the lantern's extra life";
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("extra_episode_route_lantern"));
    const uint32_t lives = current().getLives();

    // The second companion switched in before his sub-weapon and walked over it; the sword user back.
    ASSERT_TRUE(stagewalk::walkToTheSubWeapon(run, *body));
    EXPECT_EQ(life->workFlags & 1u, 1u) << "the extra life was picked up";
    EXPECT_EQ(current().getLives(), lives + 1);
    ASSERT_NO_FATAL_FAILURE(stagewalk::switchInForTheSubWeapon(run, *body, kSecondCompanion));

    // On through the doorway into the room and its boss line; the battle to its end: the eyes,
    // the form change, the heart.
    cEvBoss10* fight = bs10route::walkIntoTheFight(run, *body, kWalkFrames, bs10route::Lives::kFull);
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->boss->getHitParams()->life, Bs10::cBs10Body::kLife) << "the battle begins at the boss's full life";
    // The slot's style counts lives: a try the whole party loses costs one, and the lives the
    // run brings (the lantern's among them) see it through.
    std::vector<int32_t> states;
    fight = bs10route::strikeDownTheBoss(run, *fight, states, "extra_episode_route_fight", kWalkFrames);
    ASSERT_NE(fight, nullptr);
    body = mainGame()->playerBodies[0].get();
    ASSERT_NO_FATAL_FAILURE(bs10route::releaseTheFinale(run, *body, *fight, states, nullptr));
    EXPECT_TRUE(routerun::foughtToItsDefeat(*fight, states));

    // The episode ends: the extra ending's demo (the sample pictures of the endings look alike:
    // its kind tells it apart), the staff roll, the epilogue and the announcement, back to the
    // title.
    bs10route::Ending ending;
    ending.kind = int32_t(kExtraStory);
    ending.demoPicture = kEndingDemoPicture;
    ending.demoGolden = "extra_episode_route_ending_demo";
    ending.staffRollGolden = "extra_episode_route_staff_roll";
    ending.epilogueGolden = "extra_episode_route_epilogue";
    ending.announceGolden = "extra_episode_route_announce";
    ASSERT_NO_FATAL_FAILURE(bs10route::playTheEndingToTheTitle(run, ending));

    const uint32_t flags = bs10route::systemFlags(folder);
    for (uint32_t flag : kClearFlags) EXPECT_NE(flags & (1u << flag), 0u) << "system flag " << flag;
}


// ---------------------------------------------------------------------------------------------
// The episode's first stages, from a new game chosen in the file select.

// The system flags of a player who has seen the second episode's first ending: the game cleared
// (0), the first episode's mark (6) and the second episode it opened (2), the second episode's
// mark (7) and the extra episode it opened (3).
const std::vector<uint32_t> kOpenedFlags = {0, 2, 3, 6, 7};
constexpr uint32_t kExtraEpisodeLine = 2;
// The style, the casual one a step left of the veteran one the question starts on, and the number
// of players, left on the answer the question starts on.
constexpr int kAnswersAfterEpisode = 3;
constexpr int kStyleAnswer = 1;
constexpr unsigned kFileSelectFrames = 150;
constexpr unsigned kAnswerFrames = 40;
constexpr unsigned kCursorFrames = 10;
// The joined flags of the sword user and his three companions.
constexpr uint32_t kJoinedFlagBase = 64;
constexpr uint32_t kPartySize = 4;
// The opening text scrolls for some 1500 frames; the companions' arrival is pictured once all
// three stand on the floor.
constexpr unsigned kOpeningFrames = 3000;
constexpr unsigned kOpeningPicture = 270;
constexpr unsigned kIntroFrames = 1500;
constexpr unsigned kRoadMapPicture = 200;
// Stage 2: its start, and the sub-weapon on its stairs; the corridor's floor at their top.
constexpr float kSecondStartX = 96.0f;
constexpr float kSecondStartFloor = 64.0f;
constexpr uint32_t kThirdSubWeapon = 3;
constexpr float kCorridorFloor = 2528.0f;
// Stage 3: its start; the lantern on the first cloud ledge drops a recovery, struck until it does.
constexpr float kThirdStartX = 96.0f;
constexpr uint32_t kRecoveryItem = 1;
constexpr int kSlashTries = 8;
constexpr unsigned kBlowFrames = 20;
constexpr unsigned kLedgeFrames = 300;
constexpr unsigned kMachineWalkFrames = 6000;
// Stage 4: its start; the lantern on the way to the ship drops a large recovery.
constexpr float kFourthStartX = 96.0f;
constexpr unsigned kLanternBlowFrames = 60;
// Stage 5: its start.
constexpr float kFifthStartX = 96.0f;
// Stage 6: its start.
constexpr float kSixthStartX = 96.0f;
constexpr unsigned kStairsFrames = 15000;
// The fallen boss's exit and the stage's clear before the road map shows.
constexpr unsigned kClearFrames = 20000;

void openExtraEpisode(const ProgramFolder& folder) {
    nlohmann::json record =
        qordata::dumpSaveImage(readBytes(folder.systemFile()), qordata::SaveKind::kSystem)["record"];
    uint32_t flags = record["flags"];
    for (uint32_t flag : kOpenedFlags) flags |= 1u << flag;
    record["flags"] = flags;
    std::string error;
    const auto image = qordata::buildSaveImage(qordata::SaveKind::kSystem,
                                               qordata::currentSaveVersion(qordata::SaveKind::kSystem), record, error);
    ASSERT_TRUE(image.has_value()) << error;
    writeBytes(folder.systemFile(), *image);
}

// The clear of stage `cleared`: the road map, with the road on to `next`, pictured once it has
// shown for a while.
void roadMapTo(ProgramRun& run, const GameData::cGameData& slot, uint32_t cleared, uint32_t next, const char* golden) {
    ASSERT_TRUE(run.runUntilTop("cSceneRoadMap", kClearFrames)) << run.topScene();
    EXPECT_EQ(slot.params().episode, kExtraEpisode);
    EXPECT_EQ(slot.params().stage, next) << "the road leads on";
    EXPECT_NE(slot.params().stageStatus[cleared] & routerun::kStageCleared, 0u) << "stage " << cleared << " is cleared";
    run.runToPicture(run.frames() + kRoadMapPicture);
    EXPECT_TRUE(run.matches(golden));
}

// The episode's first stages as a player who has just opened it plays them: a new game in the
// first slot with the third answer of the episode question and the casual style, the opening text
// read to its end, the companions' arrival talked through, then stage 1 from its own start up the
// cloud ladder and along the sky way to the wyvern, the wyvern struck blow after blow to its
// defeat, the road map, stage 2 from its start up the stairs to the mushroom, the mushroom felled
// at its full life, the road map, stage 3 from its start over the cloud ledges to the digging
// machine, the machine felled at its full life by slashes at its soldier, the road map, stage 4
// from its start along the way to the ship, the hard sea creature's two forms struck down from
// their full life (lost fights walked back into), the road map, stage 5 from its start over the
// meadow, the bridge and the ascent to the lava dragon, the dragon slashed down from its full life,
// the road map, stage 6 from its start up the stairs to the pharaoh, the pharaoh fought at its full
// life (its shots dodged, jumping slashes at its body) and the road map to stage 7.
TEST(ExtraEpisodeRouteRun, ANewGameOfTheExtraEpisodePlaysFromItsOpeningThroughTheFirstSixStagesToTheRoadMapOfStageSeven) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    ASSERT_NO_FATAL_FAILURE(openExtraEpisode(folder));
    ProgramRun run(folder);
    // "GAME START", the first slot (empty), the extra episode, the casual style and one player.
    openTitleMenu(run);
    run.press(kEnterCode);
    run.runTo(run.frames() + kFileSelectFrames);
    run.press(kEnterCode);
    run.runTo(run.frames() + kAnswerFrames);
    for (uint32_t line = 0; line < kExtraEpisodeLine; ++line) {
        run.press(kDownCode);
        run.runTo(run.frames() + kCursorFrames);
    }
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("extra_episode_route_episode_question"));
    for (int answer = 0; answer < kAnswersAfterEpisode; ++answer) {
        if (answer == kStyleAnswer) {
            run.press(kLeftCode);
            run.runTo(run.frames() + kCursorFrames);
        }
        run.press(kEnterCode);
        run.runTo(run.frames() + kAnswerFrames);
    }
    const GameData::cGameData& slot = GameData::gameDataTable().entries[0];
    EXPECT_EQ(slot.params().difficulty, kCasualStyle);
    EXPECT_EQ(slot.params().episode, kExtraEpisode);
    EXPECT_EQ(slot.params().stage, 1u);
    for (uint32_t c = 0; c < kPartySize; ++c) EXPECT_TRUE(slot.isFlagSet(kJoinedFlagBase + c)) << "character " << c;

    // The opening text is left to scroll to its end, so that the stage plays the episode's own
    // opening: the companions arrive, each line of their talk confirmed.
    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage01::kModeStartEpEx); }, kOpeningFrames))
        << run.topScene();
    const unsigned openingAt = run.frames();
    bool openingPictured = false;
    for (unsigned i = 0; i < kOpeningFrames / kConfirmPeriod && runsStageEventMode(EventStage::cStage01::kModeStartEpEx);
         ++i) {
        run.press(kEnterCode);
        run.runTo(run.frames() + kConfirmPeriod);
        if (!openingPictured && run.frames() >= openingAt + kOpeningPicture) {
            run.runToPicture(run.frames() + 1);
            EXPECT_TRUE(run.matches("extra_episode_route_opening"));
            openingPictured = true;
        }
    }
    EXPECT_TRUE(openingPictured);
    ASSERT_TRUE(run.runUntil([] { return !stageEvent()->isRunning(); }, kIntroFrames)) << "the intro";
    ASSERT_NE(mainGame(), nullptr);
    cPlWork* body = mainGame()->playerBodies[0].get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getPosition().x, stagewalk::kStageOneStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageOneStartFloor);

    // Up the ladder and along the sky way to the room's floor; the boss line starts the fight, and
    // blow after blow fells the wyvern.
    ASSERT_NO_FATAL_FAILURE(stagewalk::climbToTheSkyWay(run, *body));
    ASSERT_NO_FATAL_FAILURE(stagewalk::walkTheSkyWay(run, *body));
    const stagewalk::WyvernFight wyvern = stagewalk::fightTheWyvern(run, *body, nullptr);
    ASSERT_NE(wyvern.fight, nullptr);
    ASSERT_TRUE(routerun::foughtToItsDefeat(*wyvern.fight, wyvern.states));

    // The episode has no meeting after the wyvern: the stage's clear leads to the road map and on
    // to stage 2.
    ASSERT_NO_FATAL_FAILURE(roadMapTo(run, slot, 1, 2, "extra_episode_route_road_map"));

    // Stage 2 follows: up its long stairs, hopping wherever the walk stands still, past the
    // sword user's third sub-weapon, along the corridor and onto the ivy that drops the player
    // into the mushroom's room; jumping slashes from under the mushroom until it falls.
    cPlWork* climber = awaitStagePlay(run);
    ASSERT_NE(climber, nullptr);
    EXPECT_EQ(getCurrentStageNo(), 2u);
    EXPECT_EQ(climber->getPosition().x, kSecondStartX) << "the stage's own start";
    EXPECT_EQ(climber->getPosition().y, kSecondStartFloor);
    // A companion may have won the wyvern once the sword user was out; he comes into stage 2 with
    // his life whole, and the stairs' sub-weapon is his: he is switched back in for the climb.
    ASSERT_NO_FATAL_FAILURE(stagewalk::switchInTheSwordUser(run));
    const int hops = stagewalk::climbTheStairs(run, *climber);
    EXPECT_EQ(slot.getCharacterLevel(kSwordUser), kThirdSubWeapon) << "the sub-weapon on the stairs";
    EventBoss::cManager* mushroomFight = bossEventInSlot(0);
    ASSERT_NE(mushroomFight, nullptr) << hops << " hops, stopped at " << climber->getPosition().x << ", "
                                      << climber->getPosition().y;
    EXPECT_EQ(climber->getPosition().y, kCorridorFloor) << "the boss line lies along the corridor";
    const stagewalk::MushroomFight mushroom = stagewalk::fightTheMushroom(run, *mushroomFight, nullptr);
    ASSERT_TRUE(routerun::foughtToItsDefeat(*mushroomFight, mushroom.states));

    // No meeting here either: the clear leads to the road map and on to stage 3.
    ASSERT_NO_FATAL_FAILURE(roadMapTo(run, slot, 2, 3, "extra_episode_route_road_map_3"));

    // Stage 3 follows: up the cloud planks over the start area's wall, along the way over its
    // two cloud ledges (the lantern on the first struck, its drop taken), down onto the corridor
    // and over the rock ledge into the digging machine's room; jumping slashes at the soldier on its
    // front until the machine's life is gone: the episode's machine is the hard one, fought at its
    // full life.
    cPlWork* third = awaitStagePlay(run);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(getCurrentStageNo(), 3u);
    EXPECT_EQ(third->getPosition().x, kThirdStartX) << "the stage's own start";
    ASSERT_TRUE(run.runUntil([] { return (gPlayerInputBlock & kGameFlowDemo) == 0; }, kStretchFrames))
        << "the play is the player's";
    ASSERT_NO_FATAL_FAILURE(stagewalk::climbOntoTheCloudWay(run, *third));
    ASSERT_NO_FATAL_FAILURE(stagewalk::climbTheLanternLedge(run, *third));
    ASSERT_TRUE(stagewalk::walkToTheLedgeLantern(run, *third));
    for (int blow = 0; blow < kSlashTries && routerun::itemOfKind(kRecoveryItem) == nullptr; ++blow) {
        run.press(kAttackCode);
        run.runTo(run.frames() + kBlowFrames);
    }
    ItmStd::cBody::SPtr recovery(routerun::itemOfKind(kRecoveryItem));
    ASSERT_TRUE(recovery) << "the lantern's drop";
    ASSERT_TRUE(run.holdUntil(kRightCode, [&recovery] { return recovery->endRequested != 0; }, kLedgeFrames));
    EXPECT_NE(recovery->workFlags & 1u, 0u) << "collected, not vanished";
    ASSERT_TRUE(run.holdUntil(
        kRightCode, [third] { return third->getPosition().y == stagewalk::kStageThreeWayTop; }, kLedgeFrames));
    ASSERT_NO_FATAL_FAILURE(stagewalk::climbTheWeaponLedge(run, *third));
    ASSERT_TRUE(run.holdUntil(
        kRightCode, [third] { return third->getPosition().y == stagewalk::kStageThreeWayTop; }, kStretchFrames));
    ASSERT_TRUE(run.holdUntil(
        kRightCode, [] { return bossEventInSlot(0) != nullptr && bossEventInSlot(0)->isRunning(); }, kMachineWalkFrames))
        << third->getPosition().x << " " << third->getPosition().y;
    auto* machineFight = dynamic_cast<EventBoss::cEvBoss03*>(bossEventInSlot(0));
    ASSERT_NE(machineFight, nullptr);
    std::vector<int32_t> machineStates;
    ASSERT_GE(stagewalk::fightTheMachine(run, *third, *machineFight, machineStates, nullptr), 0) << "the machine at its full life";
    EXPECT_TRUE(routerun::foughtToItsDefeat(*machineFight, machineStates));
    ASSERT_NO_FATAL_FAILURE(roadMapTo(run, slot, 3, 4, "extra_episode_route_road_map_4"));

    // Stage 4 follows: up its planks from the start, along the way to the ship over the hurdles
    // and through the walking bones (struck where they block it), the lantern struck and its
    // recovery taken, over the pit into the boss line; the episode's sea creature is the hard one,
    // both its forms fought from their full life (jumping blows at the first's head, blows at the
    // second's front head on the deck), a fight lost walked back into from the retry point and
    // going on from the life the bosses' table carried over.
    cPlWork* fourth = awaitStagePlay(run);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(getCurrentStageNo(), 4u);
    EXPECT_EQ(fourth->getPosition().x, kFourthStartX) << "the stage's own start";
    ASSERT_NO_FATAL_FAILURE(stagewalk::climbToTheShipWay(run, *fourth));
    ASSERT_TRUE(stagewalk::walkThroughTheBones(run, *fourth))
        << fourth->getPosition().x << " " << fourth->getPosition().y;
    ASSERT_TRUE(stagewalk::walkToTheWayLantern(run, *fourth));
    stagewalk::strike(run, kLanternBlowFrames);
    ItmStd::cBody::SPtr largeRecovery(routerun::itemOfKind(kRecoveryItem));
    ASSERT_TRUE(largeRecovery) << "the lantern's recovery";
    ASSERT_TRUE(stagewalk::walkPastTheWayItems(run, *fourth));
    EXPECT_NE(largeRecovery->workFlags & 1u, 0u) << "the recovery was picked up";
    ASSERT_TRUE(stagewalk::walkToTheShip(run, *fourth)) << fourth->getPosition().x << " " << fourth->getPosition().y;
    EventBoss::cManager* creatureFight = bossEventInSlot(0);
    ASSERT_NE(creatureFight, nullptr);
    const stagewalk::CreatureFight creature = stagewalk::fightTheSeaCreature(run, *fourth, *creatureFight, nullptr);
    ASSERT_FALSE(creature.life.empty());
    EXPECT_EQ(creature.life.front(), creature.fullLife) << "fought from its full life";
    ASSERT_TRUE(routerun::foughtToItsDefeat(*creatureFight, creature.states, false));
    EXPECT_EQ(creature.forms, 2) << "both forms";
    ASSERT_NO_FATAL_FAILURE(roadMapTo(run, slot, 4, 5, "extra_episode_route_road_map_5"));

    // Stage 5 follows: over the meadow (its lantern struck; on the casual style, whose lives have
    // no end, its extra life adds none), up the staircase, across
    // the broken bridge, the lower hall and the ledge, up the long ascent and through the corridor
    // into the lava dragon's room; slashes at its links until its life is gone.
    cPlWork* fifth = awaitStagePlay(run);
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(getCurrentStageNo(), 5u);
    EXPECT_EQ(fifth->getPosition().x, kFifthStartX) << "the stage's own start";
    ASSERT_TRUE(stagewalk::takeTheMeadowLantern(run, *fifth)) << "the lantern's large life at x " << fifth->getPosition().x;
    ASSERT_TRUE(stagewalk::walkOverTheGaps(
        run, *fifth, [fifth] { return fifth->getPosition().x >= stagewalk::kStageFiveCorridor; },
        stagewalk::kStageFiveWalkFrames))
        << fifth->getPosition().x << " " << fifth->getPosition().y;
    EXPECT_EQ(fifth->getPosition().y, stagewalk::kStageFiveCorridorFloor);
    ASSERT_TRUE(stagewalk::walkOverTheGaps(
        run, *fifth, [] { return bossEventInSlot(0) != nullptr && bossEventInSlot(0)->isRunning(); },
        stagewalk::kStageFiveWalkFrames))
        << fifth->getPosition().x << " " << fifth->getPosition().y;
    EventBoss::cManager* dragonFight = bossEventInSlot(0);
    // The episode's dragon is the hard one, fought from its full life; a fight lost is walked back
    // into, and a retried fight goes on from the life the bosses' table carried over.
    const stagewalk::DragonFight dragon = stagewalk::fightTheDragon(run, *fifth, *dragonFight, nullptr);
    ASSERT_FALSE(dragon.life.empty());
    EXPECT_EQ(dragon.life.front(), dragon.fullLife) << "fought from its full life";
    ASSERT_TRUE(routerun::foughtToItsDefeat(*dragonFight, dragon.states));
    ASSERT_NO_FATAL_FAILURE(roadMapTo(run, slot, 5, 6, "extra_episode_route_road_map_6"));

    // Stage 6 follows: up its stairs from the start, over the trench, to the corridor's way and
    // the pharaoh's room; the pharaoh fought at its full life, its shots dodged and jumping
    // slashes at its body from beside it.
    cPlWork* sixth = awaitStagePlay(run);
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(getCurrentStageNo(), 6u);
    EXPECT_EQ(sixth->getPosition().x, kSixthStartX) << "the stage's own start";
    ASSERT_TRUE(stagewalk::climbUntil(
        run, *sixth, [] { return bossFight<cEvBoss06>() != nullptr && bossFight<cEvBoss06>()->isRunning(); },
        kStairsFrames))
        << sixth->getPosition().x << " " << sixth->getPosition().y;
    EXPECT_EQ(sixth->getPosition().y, stagewalk::kStageSixWayTop);
    cEvBoss06* pharaohFight = bossFight<cEvBoss06>();
    ASSERT_TRUE(run.runUntil([pharaohFight] { return pharaohFight->battleState == cEvBoss06::kStateBattle; }, kSceneFrames))
        << pharaohFight->battleState;
    auto* pharaoh = dynamic_cast<Bs06::cBs06*>(pharaohFight->boss.get());
    ASSERT_NE(pharaoh, nullptr);
    const stagewalk::BossFight pharaohFought = stagewalk::fightThePharaoh(run, *pharaohFight, {});
    ASSERT_FALSE(pharaohFought.life.empty());
    EXPECT_EQ(pharaohFought.life.front(), pharaohFought.fullLife) << "fought at its full life";
    ASSERT_TRUE(routerun::foughtToItsDefeat(*pharaohFight, pharaohFought.states));
    ASSERT_NO_FATAL_FAILURE(roadMapTo(run, slot, 6, 7, "extra_episode_route_road_map_7"));
}

// ---------------------------------------------------------------------------------------------
// The episode's stage 7, from a slot saved there.

constexpr uint32_t kSeventhStage = 7;
constexpr float kSeventhStartX = 96.0f;
constexpr float kSeventhStartFloor = 64.0f;
constexpr unsigned kSeventhSettleFrames = 20;
constexpr unsigned kSeventhFightPicture = 30;
// The door is walked into from half its leaf's box and a step more before it.
constexpr float kSeventhDoorReach = 28.0f;
// The sword user's sub-weapon before the step and the one it gives.
constexpr uint32_t kSeventhSlotWeapon = 1;
constexpr uint32_t kSeventhStepWeapon = 2;

void writeExtraStageSevenSlot(const ProgramFolder& folder) {
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1},
                   {"episode", kExtraEpisode},
                   {"difficulty", 1},
                   {"stage", kSeventhStage},
                   {"lives", 3},
                   {"flags", {0, 0, kJoined, kSwordForged}},
                   {"stageStatus", {0, 3, 3, 3, 3, 3, 3, 1}},
                   {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

// A player continuing the episode at stage 7 plays it as its own run does: from the stage's own
// start up the plank ladder and along the way, the two lanterns struck open and their items
// taken, the step with the sword user's second sub-weapon and the boss door into the flyer's
// room; the flyer fought at its full life to its defeat, and the stage's clear on to the road
// map, whose road leads on to stage 9. The slot is continued on the casual style.
TEST(ExtraEpisodeRouteRun, APlayerContinuingTheExtraEpisodeAtStageSevenFellsTheFlyerAndGoesOnToTheRoadMapOfStageNine) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeExtraStageSevenSlot(folder);
    ProgramRun run(folder);
    const GameData::cGameData& slot = GameData::gameDataTable().entries[0];
    cPlWork* body = routerun::playStageFromSlotOnCasual(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(getCurrentStageNo(), kSeventhStage);
    EXPECT_EQ(getCurrentEpisode(), kExtraEpisode);
    EXPECT_EQ(body->getPosition().x, kSeventhStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kSeventhStartFloor);
    EXPECT_EQ(slot.getCharacterLevel(kSwordUser), kSeventhSlotWeapon) << "the first sub-weapon";

    ASSERT_NO_FATAL_FAILURE(stagewalk::climbOntoTheTowerWay(run, *body));
    run.runTo(run.frames() + kSeventhSettleFrames);
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageSevenWayFloor);
    ASSERT_NO_FATAL_FAILURE(stagewalk::strikeTheTowerLanterns(run, *body));
    ASSERT_TRUE(stagewalk::walkOverTheStep(run, *body)) << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_EQ(slot.getCharacterLevel(kSwordUser), kSeventhStepWeapon) << "the sword user's second sub-weapon";
    ASSERT_TRUE(stagewalk::walkToTheBossDoor(run, *body)) << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_NEAR(body->getPosition().x, stagewalk::kStageSevenDoorX, kSeventhDoorReach);
    EventBoss::cEvBoss07* fight = stagewalk::enterTheFlyersRoom(run, *body);
    ASSERT_NE(fight, nullptr);
    run.runToPicture(run.frames() + kSeventhFightPicture);
    EXPECT_TRUE(run.matches("extra_episode_route_stage7_fight"));
    const stagewalk::BossFight fought = stagewalk::fightTheFlyer(run, *fight, {});
    ASSERT_FALSE(fought.life.empty());
    EXPECT_EQ(fought.life.front(), fought.fullLife) << "fought at its full life";
    ASSERT_TRUE(routerun::foughtToItsDefeat(*fight, fought.states));

    // The episode plays no stage 8: the road leads on to stage 9.
    ASSERT_NO_FATAL_FAILURE(roadMapTo(run, slot, kSeventhStage, kStage, "extra_episode_route_road_map_9"));
}

}  // namespace extraepisoderouteruntest

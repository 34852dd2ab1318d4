// The final episode's stage select as a player continuing a saved game meets it, on the keyboard
// alone: the slot saved at the base camp by a sword user who has cleared only his own stage of the
// route, continued through the title and the file select; the camp walked on foot past its exit
// on the right; the stage select, whose camp holds the sword user alone, stepped along by keys to
// stage 6, where the whip user waits; the stage played from its own start up the stairs to the
// pharaoh, its battle and the player's own slashes until it dies (its shots dodged); the stage's closing card, and
// the camp again, where the rescued whip user now stands and talks; out of the camp once more to
// the stage select, where stage 6 is marked cleared and the camp holds both, and the base camp
// chosen there back into the camp. A second run leaves the route's first stage, chosen on the
// select, by the pause's own stage select: back in the camp its companion has left the party and
// the select's camp is as it was. The slot is continued on the casual style, and the pharaoh is
// fought at its full life. Nothing is moved, set or ended from the test. The window is the
// smallest, so that each drawn frame is cheap.
#include "tests/game/main/FinalRoute.h"
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"
#include "tests/game/main/TextFrames.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cSceneStageSelect.h"
#include "game/boss/bs06/cBs06.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventStage12.h"
#include "game/event/EventStageShort.h"
#include "game/event/cEvBoss06.h"
#include "game/framework/InputFocus.h"
#include "game/framework/SlotQueries.h"
#include "game/framework/SubScreenLink.h"
#include "game/framework/cPlWork.h"
#include "game/hud/talk/cHudTalkWindow.h"
#include "game/menu/cSubStageSelect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace finalepisodeselectrouteruntest {

using EventBoss::cEvBoss06;
using routerun::kStageCleared;

// The route's stage played, its map on the stage select, and the companion the slot's seed gives
// it: the whip user, who stands in the camp as the first of its talkers (kind 0) once rescued.
constexpr uint32_t kStage = 6;
constexpr int32_t kStageMap = 5;
constexpr uint32_t kSwordUser = 0;
constexpr uint32_t kWhipUser = 1;
// The route's first stage, on the select's first map, and the companion the seed gives it.
constexpr uint32_t kFirstStage = 1;
constexpr uint32_t kBatUser = 3;
// The final episode's pause rows: its stage select is the third; frames until the pause takes
// input, and from one row to the next.
constexpr int kPauseStageSelectRow = 2;
constexpr unsigned kPauseOpenFrames = 90;
constexpr unsigned kPauseRowFrames = 10;
// Frames until the question a row asks takes its answer; its cursor starts on "no", right of "yes".
constexpr unsigned kQuestionFrames = 40;
// The joined flag of a character is this plus its id.
constexpr uint32_t kJoinedFlag = 64;
// The whip user's talk in the camp while the route is under way, and where he stands.
constexpr int32_t kWhipUserTalk = 8;
constexpr float kWhipUserX = 1296.0f;
// The walk stops this far short of his place: within his talk's reach (32 either side), short of
// the alchemist's beside him.
constexpr float kTalkReach = 24.0f;

// "Start0" of stage 6's label file.
constexpr float kStartX = 96.0f;
constexpr float kStartFloor = 64.0f;
// Frames: a step of the stage select's cursor, the look at a screen once it has settled (the
// stage's HUD once it has faded in), and the limits of each stretch.
constexpr unsigned kSelectStep = 4;
constexpr unsigned kSettle = 30;
constexpr unsigned kHudFrames = 120;
constexpr unsigned kLineFrames = 30;
// From a window's making until its line has been typed out in it.
constexpr unsigned kCardLine = 120;
constexpr int kMostLines = 20;
constexpr int kMostSteps = 10;
constexpr unsigned kExitLimit = 900;
constexpr unsigned kSelectLimit = 900;
constexpr unsigned kClimbLimit = 12000;
constexpr unsigned kEntranceLimit = 3000;
constexpr unsigned kCardLimit = 1500;
constexpr unsigned kCampLimit = 3000;
constexpr unsigned kWalkLimit = 900;
constexpr unsigned kTalkStartLimit = 120;

GameData::cGameData& game() { return *GameData::getCurrentGameData(); }
const GameData::cGameData::LocalParams& slot() { return GameData::gameDataTable().entries[0].params(); }
bool joined(uint32_t character) { return GameData::gameDataTable().entries[0].isFlagSet(kJoinedFlag + character); }

const cSubStageSelect* stageSelect(const ProgramRun& run) {
    const auto* scene = dynamic_cast<const SceneStageSelect::cSceneStageSelect*>(run.top());
    return scene != nullptr ? dynamic_cast<const cSubStageSelect*>(scene->subScreen()) : nullptr;
}

bool selectTakesInput(const ProgramRun& run) {
    const cSubStageSelect* screen = stageSelect(run);
    return screen != nullptr && SubScreen::word(screen, SubScreen::kRouteRunning) != 0;
}

// The characters the stage select's camp shows, in its order.
std::vector<uint32_t> campParty(const ProgramRun& run) {
    const cSubStageSelect* screen = stageSelect(run);
    if (screen == nullptr) return {};
    return {screen->campCharacters, screen->campCharacters + screen->campCount};
}

bool playerHasControl() { return (gPlayerInputBlock & kGameFlowDemo) == 0; }
bool eventIdle() { return stageEvent() != nullptr && !stageEvent()->isRunning(); }

// From the camp's play: right along the floor past the exit's line, which the camp's event walks
// the party on from, until the stage select takes input.
bool walkOutOfTheCamp(ProgramRun& run) {
    if (!run.holdUntil(kRightCode, [&run] { return stageSelect(run) != nullptr; }, kExitLimit)) {
        ADD_FAILURE() << "the camp was not left; the top scene is " << run.topScene();
        return false;
    }
    if (!run.runUntil([&run] { return selectTakesInput(run); }, kSelectLimit)) {
        ADD_FAILURE() << "the stage select took no input";
        return false;
    }
    return true;
}

// The stage select's cursor stepped by keys onto `map`; false when it does not get there.
bool stepTo(ProgramRun& run, int32_t map) {
    for (int step = 0; step < kMostSteps && stageSelect(run) != nullptr && stageSelect(run)->selected != map; ++step) {
        run.press(stageSelect(run)->selected < map ? kRightCode : kLeftCode);
        run.runTo(run.frames() + kSelectStep);
    }
    return stageSelect(run) != nullptr && stageSelect(run)->selected == map;
}

// From a stage's end or the stage select: until the camp's entry is over and the player has
// control on its floor; the first player's body, or null with the failure added.
cPlWork* awaitCampPlay(ProgramRun& run) {
    if (!run.runUntil(
            [] { return getCurrentStageNo() == finalroute::kCampStage && runsStageEventMode(EventStage::cStage12::kModeIntroEpFinal); },
            kCampLimit)) {
        ADD_FAILURE() << "the camp's entry did not come; the top scene is " << run.topScene();
        return nullptr;
    }
    if (!run.runUntil([] { return eventIdle() && playerHasControl(); }, kCampLimit)) {
        ADD_FAILURE() << "the camp's entry did not end";
        return nullptr;
    }
    SceneMainGame::cSceneMainGame* scene = mainGame();
    cPlWork* body = scene != nullptr ? scene->playerBodies[0].get() : nullptr;
    if (body == nullptr) ADD_FAILURE() << "no player's body in the camp";
    return body;
}

// From the camp's play: left along the floor to where the whip user stands when he is in the camp;
// false (with the failure added) when the walk stops short.
bool walkToTheWhipUsersPlace(ProgramRun& run, cPlWork& body) {
    if (run.holdUntil(kLeftCode, [&body] { return body.getPosition().x < kWhipUserX + kTalkReach; }, kWalkLimit)) return true;
    ADD_FAILURE() << "the walk stopped at " << body.getPosition().x;
    return false;
}

// The up key pressed where the player stands; whether a talk began.
bool talkHere(ProgramRun& run) {
    run.press(kUpCode);
    return run.runUntil([] { return runsStageEventMode(EventStage::cBase::kModeTalk); }, kTalkStartLimit);
}

TEST(FinalEpisodeSelectRouteRun, ARouteStageChosenOnTheStageSelectIsPlayedAndItsCompanionStandsInTheCamp) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    finalroute::writeFinalStretchSlot(folder, false);
    ProgramRun run(folder);

    // The camp from its own start, where the whip user, whose stage the slot's route gives as the
    // sixth, is not yet; left on foot to the right.
    cPlWork* body = finalroute::enterTheCamp(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getPosition().x, finalroute::kCampStartX) << "the camp's own start";
    GameData::StageCharacterMap route;
    game().getStageCharacterMap(route);
    ASSERT_EQ(route[kStage], kWhipUser);
    ASSERT_TRUE(walkToTheWhipUsersPlace(run, *body));
    run.runTo(run.frames() + kLineFrames);
    EXPECT_FALSE(talkHere(run)) << "the whip user is not in the camp yet";
    ASSERT_TRUE(walkOutOfTheCamp(run));
    EXPECT_EQ(slot().stage, SceneMainGame::cSceneMainGame::kNoStage) << "no stage chosen yet";

    // The select opens on the route's first stage with the sword user alone in its camp; the keys
    // step its cursor on to stage 6, whose companion is still to be met there.
    EXPECT_EQ(stageSelect(run)->selected, 0);
    EXPECT_EQ(campParty(run), std::vector<uint32_t>{kSwordUser});
    EXPECT_FALSE(joined(kWhipUser));
    ASSERT_TRUE(stepTo(run, kStageMap));
    run.runToPicture(run.frames() + kSettle);
    EXPECT_TRUE(run.matches("final_select_route_choice"));

    // Chosen: the whip user joins for the stage, which is played from its own start.
    run.press(kEnterCode);
    cPlWork* player = awaitStagePlay(run);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(getCurrentStageNo(), kStage);
    EXPECT_EQ(player->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(player->getPosition().y, kStartFloor);
    EXPECT_EQ(game().getPlayerCharacter(0), kSwordUser);
    EXPECT_TRUE(joined(kWhipUser)) << "the stage's companion joins when it is chosen";
    run.runToPicture(run.frames() + kHudFrames);
    EXPECT_TRUE(run.matches("final_select_route_stage6"));
    const uint32_t lives = slot().player.lives;

    // Up the stairs to the pharaoh's room, its entrance, and its battle.
    ASSERT_TRUE(stagewalk::climbUntil(
        run, *player, [] { return bossFight<cEvBoss06>() != nullptr && bossFight<cEvBoss06>()->isRunning(); },
        kClimbLimit))
        << player->getPosition().x << " " << player->getPosition().y;
    EXPECT_EQ(slot().player.lives, lives) << "the climb costs no life";
    cEvBoss06* fight = bossFight<cEvBoss06>();
    ASSERT_TRUE(run.runUntil([fight] { return fight->battleState == cEvBoss06::kStateBattle; }, kEntranceLimit))
        << "the entrance; state " << fight->battleState;
    // The battle at the pharaoh's full life, the player's own slashes on its body until it dies.
    const stagewalk::BossFight fought = stagewalk::fightThePharaoh(run, *fight, {});
    ASSERT_FALSE(fought.life.empty());
    EXPECT_EQ(fought.life.front(), fought.fullLife) << "fought at its full life";
    ASSERT_TRUE(routerun::foughtToItsDefeat(*fight, fought.states));

    // The stage's end: its closing card on black, which closes by itself, and then the camp, with
    // no road map between.
    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cMusicStage::kModeEndEpFinal); }, kCardLimit))
        << "the closing card; the top scene is " << run.topScene();
    // The card's line stands in its window on the black.
    ASSERT_TRUE(run.runUntil([] { return gTalkWindowExists != 0; }, kCardLimit));
    run.runToPicture(run.frames() + kCardLine);
    EXPECT_TRUE(textframes::textShownInWindow(run, int32_t(cHudTalkWindow::kWindowPass), int32_t(cHudTalkWindow::kTextPass)));
    EXPECT_TRUE(run.matches("final_select_route_card"));
    cPlWork* camper = awaitCampPlay(run);
    ASSERT_NE(camper, nullptr);
    EXPECT_EQ(camper->getPosition().x, finalroute::kCampStartX);
    EXPECT_EQ(slot().stage, finalroute::kCampStage);
    EXPECT_NE(slot().stageStatus[kStage] & kStageCleared, 0u) << "stage 6 is cleared";
    EXPECT_TRUE(joined(kWhipUser)) << "the rescued companion stays in the party";

    // Along the camp's floor the rescued whip user now stands, and he answers the up key.
    ASSERT_TRUE(walkToTheWhipUsersPlace(run, *camper));
    run.runToPicture(run.frames() + kLineFrames);
    EXPECT_TRUE(run.matches("final_select_route_companion"));
    ASSERT_TRUE(talkHere(run)) << "nobody talks at " << camper->getPosition().x;
    EXPECT_EQ(stageEvent()->talkId, kWhipUserTalk);
    // His window and its line, in front of the camp.
    ASSERT_TRUE(run.runUntil([] { return gTalkWindowExists != 0; }, kTalkStartLimit));
    run.runToPicture(run.frames() + kCardLine);
    EXPECT_TRUE(textframes::textShownInWindow(run, int32_t(cHudTalkWindow::kWindowPass), int32_t(cHudTalkWindow::kTextPass)));
    EXPECT_TRUE(run.matches("final_select_route_talk"));
    for (int line = 0; line < kMostLines && !(eventIdle() && playerHasControl()); ++line) {
        run.press(kEnterCode);
        run.runTo(run.frames() + kLineFrames);
    }
    ASSERT_TRUE(eventIdle() && playerHasControl()) << "the talk did not end";

    // Out again: the select's camp holds both, and stage 6 bears the clear mark instead of the
    // whip user's face.
    ASSERT_TRUE(walkOutOfTheCamp(run));
    EXPECT_EQ(campParty(run), (std::vector<uint32_t>{kSwordUser, kWhipUser}));
    ASSERT_TRUE(stepTo(run, kStageMap));
    run.runToPicture(run.frames() + kSettle);
    EXPECT_TRUE(run.matches("final_select_route_cleared"));

    // The base camp chosen there leads back into the camp.
    ASSERT_TRUE(stepTo(run, cSubStageSelect::kLastMap));
    run.press(kEnterCode);
    ASSERT_NE(awaitCampPlay(run), nullptr);
    EXPECT_EQ(slot().stage, finalroute::kCampStage);
}

// A route stage left from its pause by the pause's own stage select: the game goes back to the
// camp, and the companion who joined when the stage was chosen leaves again with it uncleared.
TEST(FinalEpisodeSelectRouteRun, ARouteStageLeftByThePausesStageSelectLeadsBackToTheCampWithoutItsCompanion) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    finalroute::writeFinalStretchSlot(folder, false);
    ProgramRun run(folder);
    ASSERT_NE(finalroute::enterTheCamp(run), nullptr);
    GameData::StageCharacterMap route;
    game().getStageCharacterMap(route);
    ASSERT_EQ(route[kFirstStage], kBatUser);
    ASSERT_TRUE(walkOutOfTheCamp(run));

    // The cursor's first place, the first stage, chosen: the bat user joins for it.
    run.press(kEnterCode);
    ASSERT_NE(awaitStagePlay(run), nullptr);
    EXPECT_EQ(getCurrentStageNo(), kFirstStage);
    EXPECT_TRUE(joined(kBatUser));

    // The pause's third row, its question answered "yes", leaves the stage for the camp.
    run.press(kPauseCode);
    run.runTo(run.frames() + kPauseOpenFrames);
    for (int row = 0; row < kPauseStageSelectRow; ++row) {
        run.press(kDownCode);
        run.runTo(run.frames() + kPauseRowFrames);
    }
    run.press(kEnterCode);
    run.runTo(run.frames() + kQuestionFrames);
    run.press(kLeftCode);
    run.runTo(run.frames() + kPauseRowFrames);
    run.press(kEnterCode);
    ASSERT_NE(awaitCampPlay(run), nullptr);
    EXPECT_EQ(slot().stage, finalroute::kCampStage);
    EXPECT_EQ(slot().stageStatus[kFirstStage] & kStageCleared, 0u);
    EXPECT_FALSE(joined(kBatUser)) << "an uncleared stage's companion leaves with it";

    // Out again, the select's camp holds the sword user alone, as before.
    ASSERT_TRUE(walkOutOfTheCamp(run));
    EXPECT_EQ(campParty(run), std::vector<uint32_t>{kSwordUser});
}

}  // namespace finalepisodeselectrouteruntest

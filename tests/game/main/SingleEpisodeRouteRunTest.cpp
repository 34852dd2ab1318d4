// The single-character episode as a player who has opened it starts it, on the keyboard alone: a
// new game in the file select's first slot, the episode, the boss style, the gunner as the one
// character, the casual style; stage 1 from its own start up the cloud ladder and along the sky
// way to the wyvern, the wyvern shot down, and the stage's clear, which in this episode leads
// straight on to stage 2 (no meeting, no road map). Nothing is moved, set or ended from the test;
// the system file holds what a player who has cleared the final episode alone has opened. The
// window is the smallest, so that each drawn frame is cheap.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/BossFighter.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"
#include "tests/game/main/TextFrames.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventStage01.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cPlWork.h"
#include "game/player/registry/PlayerGameData.h"
#include "tools/QordataSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace singleepisoderouteruntest {

using routerun::kStageCleared;

constexpr uint32_t kSingleEpisode = 4;
// The episode question's row of the single-character episode; the gunner's character number and
// the character question's row that shows him (the rows stand in an order of their own).
constexpr int kEpisodeRow = 4;
constexpr uint32_t kGunner = 5;
constexpr uint32_t kGunnerRow = 3;
constexpr uint32_t kCasual = 2;
constexpr uint32_t kStoryState = 6;
// What a player who has cleared the final episode alone has in the system data: the cleared game
// (0), the episodes opened (1 to 5), the stories' marks (6, 7, 9) and the single mode's second
// flag (22).
const std::vector<uint32_t> kOpenedFlags = {0, 1, 2, 3, 4, 5, 6, 7, 9, 22};

// The start floor and the way up from it: cloud planks every 32 over x 608-736, the top one the
// sky way, which leads over the stage's stretches to the wyvern's room.
constexpr float kStartX = 40.0f;
constexpr float kStartFloor = 32.0f;
constexpr float kLadderX = 664.0f;
constexpr float kPlankStep = 32.0f;
constexpr int kPlanks = 78;
constexpr unsigned kJumpFrames = 40;
constexpr unsigned kWayFrames = 12000;
// The room's floor, reached by stepping off the sky way's end; the wyvern waits at x 11914.
constexpr float kRoomFloor = 2448.0f;
constexpr float kRoomEntrance = 11700.0f;
constexpr float kShooting = 11820.0f;
// An attack held for half of every period.
constexpr unsigned kAttackPeriod = 10;
constexpr unsigned kFightFrames = 6000;
constexpr float kHalfLife = 64.0f;
constexpr uint32_t kNextStage = 2;
constexpr unsigned kSceneFrames = 3000;
constexpr unsigned kTitleCardPicture = 60;

constexpr unsigned kFileSelectOpens = 150;
constexpr unsigned kMenuStep = 40;
constexpr unsigned kCursorStep = 10;
constexpr unsigned kIntroFrames = 1500;
constexpr unsigned kLadderWalk = 600;
constexpr unsigned kSettle = 20;
constexpr unsigned kLineWalk = 600;
constexpr unsigned kStepUp = 300;

void openEveryEpisode(const ProgramFolder& folder) {
    nlohmann::json record =
        qordata::dumpSaveImage(readBytes(folder.systemFile()), qordata::SaveKind::kSystem)["record"];
    uint32_t flags = record["flags"];
    for (uint32_t flag : kOpenedFlags) flags |= 1u << flag;
    record["flags"] = flags;
    std::string error;
    const auto image = qordata::buildSaveImage(qordata::SaveKind::kSystem,
                                               qordata::currentSaveVersion(qordata::SaveKind::kSystem), record, error);
    ASSERT_TRUE(image) << error;
    writeBytes(folder.systemFile(), *image);
}

void step(ProgramRun& run, uint32_t code, unsigned frames) {
    run.press(code);
    run.runTo(run.frames() + frames);
}

TEST(SingleEpisodeRouteRun, ANewGameOfTheSingleEpisodeWithTheGunnerPlaysStageOneThroughTheWyvernToStageTwo) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    ASSERT_NO_FATAL_FAILURE(openEveryEpisode(folder));
    ProgramRun run(folder);
    openTitleMenu(run);
    // "GAME START" and the first slot, empty.
    step(run, kEnterCode, kFileSelectOpens);
    step(run, kEnterCode, kMenuStep);
    // The episode question: down to the single-character episode.
    for (int row = 0; row < kEpisodeRow; ++row) step(run, kDownCode, kCursorStep);
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("single_route_episode"));
    EXPECT_TRUE(textframes::textsInFrames(run));
    step(run, kEnterCode, kMenuStep);
    // The boss style, normal; then the character question: down to the gunner.
    step(run, kEnterCode, kMenuStep);
    for (uint32_t row = 0; row < kGunnerRow; ++row) step(run, kDownCode, kCursorStep);
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("single_route_character"));
    EXPECT_TRUE(textframes::textsInFrames(run));
    step(run, kEnterCode, kMenuStep);
    // The casual style, one step left of the veteran style the question starts on; one player
    // without asking.
    step(run, kLeftCode, kCursorStep);
    step(run, kEnterCode, kMenuStep);
    const GameData::cGameData& slot = GameData::gameDataTable().entries[0];
    EXPECT_EQ(slot.params().episode, kSingleEpisode);
    EXPECT_EQ(slot.params().difficulty, kCasual);

    // No opening text in this episode: the main game comes up with the stage's intro.

    std::vector<std::string> scenes;
    const auto noteScene = [&run, &scenes] {
        if (scenes.empty() || scenes.back() != run.topScene()) scenes.push_back(run.topScene());
    };
    ASSERT_TRUE(run.runUntil(
        [&] {
            noteScene();
            return stageEvent() != nullptr && stageEvent()->isRunning();
        },
        kSceneFrames))
        << run.topScene();
    ASSERT_TRUE(run.runUntil([] { return !stageEvent()->isRunning(); }, kIntroFrames)) << "the intro";
    ASSERT_NE(mainGame(), nullptr);
    cPlWork* body = mainGame()->playerBodies[0].get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(getStoryState(), kStoryState);
    EXPECT_EQ(getPlayerCharacter(0), kGunner);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);

    // Up the ladder, a jump a plank: the gunner jumps as high as the sword user.
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kLadderX; }, kLadderWalk));
    run.runTo(run.frames() + kSettle);
    for (int plank = 1; plank <= kPlanks; ++plank) {
        step(run, kJumpCode, kJumpFrames);
        ASSERT_EQ(body->getPosition().y, kStartFloor + kPlankStep * static_cast<float>(plank)) << "plank " << plank;
    }
    // Along the sky way and down onto the room's floor.
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kRoomEntrance; }, kWayFrames))
        << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_EQ(body->getPosition().y, kRoomFloor);
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("single_route_room"));

    // The boss line starts the fight; the entrance plays out.
    ASSERT_TRUE(run.holdUntil(
        kRightCode, [] { return bossEventInSlot(0) != nullptr && bossEventInSlot(0)->isRunning(); }, kLineWalk));
    EventBoss::cManager* fight = bossEventInSlot(0);
    ASSERT_TRUE(run.runUntil([fight] { return fight->battleState == static_cast<int32_t>(cBsWork::kStateBattle); }, kSceneFrames))
        << fight->battleState;
    // The gunner stands back from the wyvern and shoots, shot after shot, until it falls, stepping
    // and jumping out of what it strikes with and what it warns of as a player who can be hurt
    // does, and back to where he shoots from (the fighter plans his steps with the sword user's
    // walk and jump).
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kShooting; }, kStepUp));
    std::vector<int32_t> states{fight->battleState};
    bool halfway = false;
    bossfight::Fighter dodger;
    for (unsigned frame = 0; frame < kFightFrames && fight->isRunning(); ++frame) {
        std::vector<uint32_t> keys;
        if (cHitWork* wyvern = fight->boss.get()) {
            bossfight::Goal goal = stagewalk::wyvernAim(*body, *wyvern);
            goal.targets.clear();
            goal.holdBlows = true;
            if (goal.keepOut.empty()) goal.restX = kShooting;
            keys = dodger.keys(*body, goal);
        }
        // A shot holds the gunner where he stands: he shoots only while he need not move.
        if (keys.empty() && frame % kAttackPeriod < kAttackPeriod / 2) keys.push_back(kAttackCode);
        run.holdKeys(keys);
        const cHitWork* boss = fight->boss.get();
        const bool drawn = !halfway && boss != nullptr && boss->getHitParams() != nullptr &&
                           boss->getHitParams()->life <= kHalfLife;
        if (drawn) run.drawAt(run.frames() + 1);
        run.runTo(run.frames() + 1);
        if (drawn) {
            halfway = true;
            EXPECT_TRUE(run.matches("single_route_fight"));
        }
        if (fight->battleState != states.back()) states.push_back(fight->battleState);
        ASSERT_FALSE(HasFatalFailure());
    }
    run.holdKeys({});
    ASSERT_TRUE(routerun::foughtToItsDefeat(*fight, states));
    EXPECT_TRUE(halfway);

    // The defeat ends the play; in this episode no meeting and no road map follow: the stage is
    // cleared and the next one comes up with its intro, the gunner still the one character.
    bool met = false;
    scenes.clear();
    ASSERT_TRUE(run.runUntil(
        [&] {
            noteScene();
            met = met || runsStageEventMode(EventStage::cStage01::kModeEndEp1);
            return getCurrentStageNo() == kNextStage;
        },
        kSceneFrames))
        << run.topScene();
    EXPECT_FALSE(met) << "the first episode's meeting";
    EXPECT_NE(slot.params().stageStatus[1] & kStageCleared, 0u) << "stage 1 is cleared";
    ASSERT_TRUE(run.runUntil(
        [&] {
            noteScene();
            return stageEvent() != nullptr && stageEvent()->isRunning();
        },
        kSceneFrames))
        << run.topScene();
    run.runToPicture(run.frames() + kTitleCardPicture);
    EXPECT_TRUE(run.matches("single_route_stage2_title_card"));
    ASSERT_TRUE(run.runUntil([] { return !stageEvent()->isRunning(); }, kIntroFrames)) << "the intro";
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "cSceneRoadMap"), 0) << "no road map in this episode";
    EXPECT_EQ(getPlayerCharacter(0), kGunner);
}

}  // namespace singleepisoderouteruntest

// The program continuing saved plays: the road map before the third stage of the first episode,
// the pause menu of a party of three and the stage rewind it leads to, and the final episode's
// stage select with two stages cleared.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"
#include "tests/game/main/VirtualPad.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace programrun;

namespace {

// A folder whose first run is over, with the save of slot 0.
void prepareFolder(const ProgramFolder& folder, const nlohmann::json& slot) {
    prepareReturningFolder(folder);
    writeGameSlot(folder, 0, slot);
}

// Kessrin with Orvick and Pumble in the first episode, stages 1 and 2 cleared and 3 reached.
// Flag 33: the slot has seen stage 1's opening, so continuing it there goes straight to play.
constexpr uint32_t kOpeningSeen = 1u << 1;

nlohmann::json firstEpisode(uint32_t stage) {
    return {{"recordVersion", 1}, {"episode", 0},          {"difficulty", 1},
            {"stage", stage},     {"lives", 3},            {"flags", {0, kOpeningSeen, 0x61, 0}},
            {"stageStatus", {0, 3, 3, 1}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}};
}

TEST(RouteScreensRun, TheRoadMapBeforeTheThirdStageShowsTheRoadWalkedSoFar) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        textframes::useWindowScale(folder, scale);
        prepareFolder(folder, firstEpisode(3));
        ProgramRun run(folder);
        continueFirstSlot(run);
        // The last three maps, the third flashing with its road and the boss icon ahead.
        run.runToPicture(run.frames() + 200);
        EXPECT_TRUE(textframes::matchesAt(run, scale, "road_map_stage3"));
        EXPECT_TRUE(textframes::textsInFrames(run));
    }
}

TEST(RouteScreensRun, ThePauseShowsThePartyOfThreeAndTheRewindTheStagesReached) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        textframes::useWindowScale(folder, scale);
        prepareFolder(folder, firstEpisode(1));
        ProgramRun run(folder);
        continueFirstSlot(run);
        // The road map, then the first stage.
        run.runTo(run.frames() + 500);
        run.press(kPauseCode);
        run.runToPicture(run.frames() + 90);
        EXPECT_TRUE(textframes::matchesAt(run, scale, "pause_party"));
        EXPECT_TRUE(textframes::textsInFrames(run));
        // The third row leads to the rewind; two steps right bring the third stage and the faces of
        // the members met at the first two.
        for (int row = 0; row < 2; ++row) {
            run.press(kDownCode);
            run.runTo(run.frames() + 10);
        }
        run.press(kEnterCode);
        run.runTo(run.frames() + 120);
        for (int step = 0; step < 2; ++step) {
            run.press(kRightCode);
            run.runTo(run.frames() + 10);
        }
        run.runToPicture(run.frames() + 20);
        EXPECT_TRUE(textframes::matchesAt(run, scale, "stage_rewind_episode0"));
        EXPECT_TRUE(textframes::textsInFrames(run));
    }
}

TEST(RouteScreensRun, TheFinalEpisodesStageSelectShowsTwoClearedStagesAtTheBaseCamp) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        textframes::useWindowScale(folder, scale);
        // The final episode on its second stage, the first and third cleared.
        prepareFolder(folder, {{"recordVersion", 1}, {"episode", 3}, {"difficulty", 1}, {"stage", 2}, {"lives", 3},
                               {"flags", {0, 0, 0x7f, 0}}, {"stageStatus", {0, 3, 1, 3}},
                               {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
        ProgramRun run(folder);
        continueFirstSlot(run);
        run.runToPicture(run.frames() + 150);
        EXPECT_TRUE(textframes::matchesAt(run, scale, "stage_select_two_cleared"));
        EXPECT_TRUE(textframes::textsInFrames(run));
    }
}

TEST(RouteScreensRun, ThePadLeadsThroughThePauseMenuIntoTheRewindAsTheKeysDo) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        textframes::useWindowScale(folder, scale);
        prepareFolder(folder, firstEpisode(1));
        calibrateFirstPad(folder);
        VirtualPad pad;
        ASSERT_TRUE(pad.attached()) << SDL_GetError();
        ProgramRun run(folder);
        run.setDrawing(scale == textframes::kDefaultWindowScale);
        continueFirstSlot(run);
        run.runTo(run.frames() + 500);
        run.press(kPauseCode);
        run.runTo(run.frames() + 90);
        pad.press(run, kDpadDown, 8);
        pad.press(run, kDpadDown, 8);
        pad.press(run, kB, 120);
        pad.press(run, kDpadRight, 8);
        pad.press(run, kDpadRight, 28);
        EXPECT_TRUE(textframes::matchesAt(run, scale, "stage_rewind_episode0"));
        EXPECT_TRUE(textframes::textsInFrames(run));
    }
}

} // namespace

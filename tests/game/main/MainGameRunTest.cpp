// The program from the title through the opening text into the first stage and, through the
// pause menu's last row, back to the title.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"

#include <gtest/gtest.h>

#include <string>

using namespace programrun;

namespace {

void playTheFirstStageAndLeave(int scale) {
    ProgramFolder folder;
    textframes::useWindowScale(folder, scale);
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    run.setDrawing(scale == textframes::kDefaultWindowScale);
    run.runTo(187);
    ASSERT_TRUE(textframes::matchesAt(run, scale, "title"));
    run.press(kEnterCode);  // the prompt
    run.runTo(run.frames() + 10);
    run.press(kEnterCode);  // game start
    run.runTo(run.frames() + 150);
    // The first slot, then the first episode, the veteran style and one player.
    for (int answer = 0; answer < 4; ++answer) {
        run.press(kEnterCode);
        run.runTo(run.frames() + 40);
    }
    // The opening text of the first episode scrolls over black; the pause key skips it, and
    // the main game follows once its music has faded.
    run.runTo(run.frames() + 600);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "opening_demo"));
    run.press(kPauseCode);
    run.runTo(run.frames() + 300);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "stage1"));
    EXPECT_TRUE(textframes::textsInFrames(run, 32));
    run.press(kPauseCode);
    run.runTo(run.frames() + 90);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "pause_menu"));
    EXPECT_TRUE(textframes::textsInFrames(run));
    // The last row leaves the game once its question is answered "yes": the answer under the
    // cursor is a blue button with its label.
    askToLeaveFromPauseMenu(run);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "leave_question"));
    EXPECT_TRUE(textframes::textsInFrames(run));
    run.press(kEnterCode);
    run.runTo(run.frames() + 300);
    // The title plays its opening again; its prompt blinks from that start.
    EXPECT_TRUE(textframes::matchesAt(run, scale, "title_again"));
    EXPECT_TRUE(textframes::textsInFrames(run));
}

TEST(MainGameRun, ANewGameOpensTheFirstStageAndThePauseLeadsBackToTheTitle) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        playTheFirstStageAndLeave(scale);
    }
}

// The casual style's retry asks its own, longer question.
TEST(MainGameRun, TheCasualStylesRetryQuestionLiesInsideItsWindowAtEveryScale) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        textframes::useWindowScale(folder, scale);
        prepareReturningFolder(folder);
        ProgramRun run(folder);
        openTitleMenu(run);
        // "GAME START", the first slot, the first episode, the casual style (left of the veteran
        // style the question starts on) and one player; the opening text skipped.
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
        run.runTo(run.frames() + 600);
        run.press(kPauseCode);
        ASSERT_TRUE(run.runUntilTop("cSceneMainGame", 600));
        run.runTo(run.frames() + 300);
        run.press(kPauseCode);
        ASSERT_TRUE(run.runUntilTop("cScenePauseMenu", 60));
        run.runTo(run.frames() + 90);
        run.press(kDownCode);  // "RETRY"
        run.runTo(run.frames() + 10);
        run.press(kEnterCode);
        run.runTo(run.frames() + 60);
        EXPECT_TRUE(textframes::textsInFrames(run));
    }
}

} // namespace

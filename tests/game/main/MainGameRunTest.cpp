// The program from the title through the opening text into the first stage and, through the
// pause menu's last row, back to the title.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"

#include <gtest/gtest.h>

using namespace programrun;

namespace {

TEST(MainGameRun, ANewGameOpensTheFirstStageAndThePauseLeadsBackToTheTitle) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    run.setDrawing(true);
    run.runTo(187);
    ASSERT_TRUE(run.matches("title"));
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
    EXPECT_TRUE(run.matches("opening_demo"));
    run.press(kPauseCode);
    run.runTo(run.frames() + 300);
    EXPECT_TRUE(run.matches("stage1"));
    EXPECT_TRUE(textframes::textsInFrames(run, 32));
    run.press(kPauseCode);
    run.runTo(run.frames() + 90);
    EXPECT_TRUE(run.matches("pause_menu"));
    EXPECT_TRUE(textframes::textsInFrames(run));
    // The last row leaves the game once its question is answered "yes": the answer under the
    // cursor is a blue button with its label.
    askToLeaveFromPauseMenu(run);
    EXPECT_TRUE(run.matches("leave_question"));
    EXPECT_TRUE(textframes::textsInFrames(run));
    run.press(kEnterCode);
    run.runTo(run.frames() + 300);
    // The title plays its opening again; its prompt blinks from that start.
    EXPECT_TRUE(run.matches("title_again"));
    EXPECT_TRUE(textframes::textsInFrames(run));
}

} // namespace

// The program from the title through the opening text into the first stage and, through the
// pause, back to the title.
#include "tests/game/main/ProgramRun.h"

#include <gtest/gtest.h>

using namespace programrun;

namespace {

// A first run that leaves its calibration and confirms the notice, so that later runs go
// straight to the logo and reach the title menu at frame 177.
void prepareFolder(const ProgramFolder& folder) {
    ProgramRun first(folder);
    first.runTo(200);
    first.press(kEscapeCode);
    first.runTo(400);
    first.press(kEnterCode);
    first.runTo(430);
}

TEST(MainGameRun, ANewGameOpensTheFirstStageAndThePauseLeadsBackToTheTitle) {
    ProgramFolder folder;
    prepareFolder(folder);
    ProgramRun run(folder);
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
    run.press(kPauseCode);
    run.runTo(run.frames() + 300);
    // The title plays its opening again; its prompt blinks from that start.
    EXPECT_TRUE(run.matches("title_again"));
}

} // namespace

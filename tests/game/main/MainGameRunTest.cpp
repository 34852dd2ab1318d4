// The program from the title into the first stage and, through the pause, back to the title.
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
    run.runTo(177);
    ASSERT_TRUE(run.matches("title"));
    run.press(kEnterCode);  // game start
    run.runTo(run.frames() + 30);
    run.press(kEnterCode);  // the first slot
    run.runTo(run.frames() + 300);
    EXPECT_TRUE(run.matches("stage1"));
    run.press(kPauseCode);
    run.runTo(run.frames() + 300);
    EXPECT_TRUE(run.matches("title"));
}

} // namespace

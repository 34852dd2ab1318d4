// The stages' talk window in the real program, at every window scale: it stands
// on the screen wherever the camera looks, and its line is typed inside it. The third episode's
// warp scene talks far from the world's origin, where a window that moved with the camera was
// drawn off the screen.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"

#include "game/hud/talk/cHudTalkWindow.h"

#include <gtest/gtest.h>

#include <string>

using namespace programrun;

namespace talkwindowrun {

// Long enough for the window's opening and a few words of its first line.
constexpr unsigned kTyping = 90;
constexpr unsigned kTalkLimit = 3000;
// The golden is drawn at the smallest window.
constexpr int kGoldenScale = 1;

TEST(TalkWindowRun, TheWarpScenesTalkShowsItsWindowOnTheScreenWithItsLineInsideAtEveryScale) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        textframes::useWindowScale(folder, scale);
        prepareReturningFolder(folder);
        writeGameSlot(folder, 0,
                      {{"recordVersion", 1}, {"episode", 2}, {"difficulty", 1}, {"stage", 1}, {"lives", 3},
                       {"flags", {0, 0, 1, 0}}, {"stageStatus", {0, 1}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
        ProgramRun run(folder);
        continueFirstSlot(run);
        ASSERT_TRUE(run.runUntil([] { return gTalkWindowExists != 0; }, kTalkLimit)) << run.topScene();
        run.runToPicture(run.frames() + kTyping);
        EXPECT_TRUE(textframes::textShownInWindow(run, int32_t(cHudTalkWindow::kWindowPass),
                                                  int32_t(cHudTalkWindow::kTextPass)));
        EXPECT_TRUE(textframes::textsInFrames(run, int32_t(cHudTalkWindow::kWindowPass)));
        EXPECT_TRUE(textframes::matchesAt(run, scale, "talk_window_warp", kGoldenScale));
    }
}

} // namespace talkwindowrun

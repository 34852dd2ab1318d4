// The stages' talk window in the real program, at the smallest window and a large one: it stands
// on the screen wherever the camera looks, and its line is typed inside it. The third episode's
// warp scene talks far from the world's origin, where a window that moved with the camera was
// drawn off the screen.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"

#include "game/framework/cTalkLinks.h"
#include "game/framework/cWorkLinks.h"
#include "game/hud/talk/cHudTalkWindow.h"

#include <gtest/gtest.h>

#include <string>

using namespace programrun;

namespace talkwindowrun {

// Long enough for the window's opening and a few words of its first line.
constexpr unsigned kTyping = 90;
constexpr unsigned kTalkLimit = 3000;
constexpr int kSmallest = 0;
constexpr int kThreeTimes = 2;

void useResolution(const ProgramFolder& folder, int resolution) {
    const std::string config = "[Display]\nResolution=" + std::to_string(resolution) + "\n";
    writeBytes(folder.bin() / "config.ini", {config.begin(), config.end()});
}

TEST(TalkWindowRun, TheWarpScenesTalkShowsItsWindowOnTheScreenWithItsLineInsideAtScalesOneAndThree) {
    for (const int resolution : {kSmallest, kThreeTimes}) {
        SCOPED_TRACE("window scale " + std::to_string(resolution + 1));
        ProgramFolder folder;
        useResolution(folder, resolution);
        prepareReturningFolder(folder);
        writeGameSlot(folder, 0,
                      {{"recordVersion", 1}, {"episode", 2}, {"difficulty", 1}, {"stage", 1}, {"lives", 3},
                       {"flags", {0, 0, 1, 0}}, {"stageStatus", {0, 1}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
        ProgramRun run(folder);
        continueFirstSlot(run);
        ASSERT_TRUE(run.runUntil([] { return cWorkLinks::talk().isTalkWindowOpen(); }, kTalkLimit)) << run.topScene();
        run.runToPicture(run.frames() + kTyping);
        EXPECT_TRUE(textframes::textShownInWindow(run, int32_t(cHudTalkWindow::kWindowPass),
                                                  int32_t(cHudTalkWindow::kTextPass)));
        EXPECT_TRUE(textframes::textsInFrames(run, int32_t(cHudTalkWindow::kWindowPass)));
        if (resolution == kSmallest) {
            EXPECT_TRUE(run.matches("talk_window_warp"));
        }
    }
}

} // namespace talkwindowrun

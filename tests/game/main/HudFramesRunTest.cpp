// The main game's HUD in the real program at each window scale: every text lies inside its frames,
// clear of the gauges, and the empty second slot's join notice shows through its window, from its
// first letter to its last, however large the window is.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"

#include <gtest/gtest.h>

#include <string>

using namespace programrun;

namespace {

// The HUD is drawn over the stage's layers.
constexpr int32_t kHudLayer = 32;
// Longer than one round of the notice's ticker: its hold at the start, its scroll and its hold at
// the end.
constexpr unsigned kTickerRound = 420;
constexpr unsigned kSampleStep = 10;
constexpr float kSlack = 0.01f;
const std::string kJoinNotice = "2P: press Start to join";

TEST(HudFramesRun, AtEveryWindowScaleTheHudsTextsLieInTheirFramesAndTheJoinNoticeShowsWhole) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        textframes::useWindowScale(folder, scale);
        prepareReturningFolder(folder);
        ProgramRun run(folder);
        startFirstStage(run);
        ASSERT_EQ(run.topScene(), "cSceneMainGame");
        // The first frame whose texts leave their frames, if any.
        ::testing::AssertionResult framed = ::testing::AssertionSuccess();
        bool startShown = false;
        bool endShown = false;
        const unsigned until = run.frames() + kTickerRound;
        while (run.frames() < until) {
            run.runTo(run.frames() + kSampleStep);
            if (framed) {
                framed = textframes::textsInFrames(run, kHudLayer);
                if (!framed) framed << "\n  at frame " << run.frames();
            }
            for (const textframes::Drawn& d : textframes::drawnThings()) {
                if (!d.text || d.name != kJoinNotice || !d.windowed) continue;
                startShown = startShown || d.whole.left >= d.window.left - kSlack;
                endShown = endShown || d.whole.right <= d.window.right + kSlack;
            }
        }
        EXPECT_TRUE(framed);
        EXPECT_TRUE(startShown) << "the notice's first letter never shows";
        EXPECT_TRUE(endShown) << "the notice's last letter never shows";
    }
}

} // namespace

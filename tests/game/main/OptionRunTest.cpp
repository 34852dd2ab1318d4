// The program from the title into the option screen, its pad page and the pad calibration, with
// the keyboard; and the boss-rush menu and the game-over menu, whose scenes the title or the
// stage would push, pushed over the title directly.
#include "game/app/SceneFunctions.h"
#include "game/app/cSceneBossRushMenu.h"
#include "game/app/cSceneGameOver.h"
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace programrun;

namespace {

// From the title's prompt down to the menu row and into it.
void chooseTitleRow(ProgramRun& run, int row) {
    run.runTo(187);
    run.press(kEnterCode);
    run.runTo(run.frames() + 10);
    for (int i = 0; i < row; ++i) {
        run.press(kDownCode);
        run.runTo(run.frames() + 10);
    }
    run.press(kEnterCode);
}

// A folder at the window scale, ready for its runs.
void prepareAtScale(const ProgramFolder& folder, int scale) {
    textframes::useWindowScale(folder, scale);
    prepareReturningFolder(folder);
}

void visitTheOptionPages(int scale) {
    ProgramFolder folder;
    prepareAtScale(folder, scale);
    ProgramRun run(folder);
    chooseTitleRow(run, 1);
    run.runToPicture(run.frames() + 120);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "option_page"));
    EXPECT_TRUE(textframes::textsInFrames(run));
    // The keyboard page, with its key names in their cells, and back.
    run.press(kEnterCode);
    run.runTo(run.frames() + 60);
    EXPECT_TRUE(textframes::textsInFrames(run)) << "the keyboard page";
    run.press(kEscapeCode);
    run.runTo(run.frames() + 60);
    // The pad page, its first row waiting for a button.
    run.press(kDownCode);
    run.runTo(run.frames() + 10);
    run.press(kEnterCode);
    run.runTo(run.frames() + 60);
    run.press(kEnterCode);
    run.runToPicture(run.frames() + 5);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "option_pad_capture"));
    EXPECT_TRUE(textframes::textsInFrames(run));
}

TEST(OptionRun, TheOptionPageTheKeyboardPageAndThePadPage) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        visitTheOptionPages(scale);
    }
}

TEST(OptionRun, TheCalibrationShowsEachButtonOnTheController) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        prepareAtScale(folder, scale);
        ProgramRun run(folder);
        chooseTitleRow(run, 2);
        run.runTo(run.frames() + 240);
        // Two buttons skipped: the third, left, is asked for.
        run.press(kEnterCode);
        run.runTo(run.frames() + 30);
        run.press(kEnterCode);
        run.runToPicture(run.frames() + 30);
        EXPECT_TRUE(textframes::matchesAt(run, scale, "calibration_step"));
        EXPECT_TRUE(textframes::textsInFrames(run));
    }
}

TEST(OptionRun, TheBossRushMenu) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        prepareAtScale(folder, scale);
        ProgramRun run(folder);
        run.runTo(187);
        pushScene(SceneBossRushMenu::createSceneBossRushMenu(), false);
        run.runTo(run.frames() + 120);
        // The second row, the style, with the cursor on it.
        run.press(kDownCode);
        run.runToPicture(run.frames() + 20);
        EXPECT_TRUE(textframes::matchesAt(run, scale, "bossrush_menu_screen"));
        EXPECT_TRUE(textframes::textsInFrames(run));
    }
}

TEST(OptionRun, TheGameOverMenu) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        prepareAtScale(folder, scale);
        ProgramRun run(folder);
        run.runTo(187);
        auto answer = std::make_shared<SceneGameOver::Params>();
        pushScene(new SceneGameOver::cSceneGameOver(answer), false);
        run.runToPicture(run.frames() + 150);
        EXPECT_TRUE(textframes::matchesAt(run, scale, "gameover_menu_screen"));
        EXPECT_TRUE(textframes::textsInFrames(run));
        EXPECT_EQ(answer->answer, SceneGameOver::kAsking);
        // Down past the style change to the end, which gives up.
        for (int row = 0; row < 2; ++row) {
            run.press(kDownCode);
            run.runTo(run.frames() + 10);
        }
        run.press(kEnterCode);
        run.runTo(run.frames() + 120);
        EXPECT_EQ(answer->answer, SceneGameOver::kGiveUp);
    }
}

} // namespace

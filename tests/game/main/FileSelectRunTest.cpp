// The title menu and the file select of the real program: the menu on "GAME START", the file
// select previewing a slot that a played game has saved, and the questions of a new game.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"

#include "game/app/GameData.h"

#include <gtest/gtest.h>

#include <string>

using namespace programrun;

namespace {

void visitTheFileSelect(int scale) {
    ProgramFolder folder;
    textframes::useWindowScale(folder, scale);
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    openTitleMenu(run);
    run.runToPicture(run.frames() + 30);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "title_menu"));
    EXPECT_TRUE(textframes::textsInFrames(run));
    playNewGameFromTitleMenu(run);

    // Leaving the first stage through the pause menu saves slot 1, which the file select
    // previews under its cursor.
    quitToFileSelect(run);
    // The slot was stamped with the machine's clock: a fixed stamp, shown once the cursor has
    // left the row and come back, keeps the picture the same on every run.
    GameData::SaveTime& stamp = GameData::gameDataTable().entries[0].params().saveTime;
    stamp.year = QorKEMString("2026");
    stamp.month = QorKEMString("12");
    stamp.day = QorKEMString("16");
    stamp.hour = QorKEMString("4");
    stamp.minute = QorKEMString("5");
    stamp.second = QorKEMString("6");
    run.press(kDownCode);
    run.runTo(run.frames() + 10);
    run.press(kUpCode);
    run.runToPicture(run.frames() + 10);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "file_select_filled"));
    EXPECT_TRUE(textframes::textsInFrames(run));
    // The empty second slot asks the first question of a new game.
    run.press(kDownCode);
    run.runTo(run.frames() + 10);
    run.press(kEnterCode);
    run.runToPicture(run.frames() + 60);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "episode_question"));
    EXPECT_TRUE(textframes::textsInFrames(run));
    // The first episode, then the style question (its one answer on a blue button under a white
    // label) and the number of players.
    run.press(kEnterCode);
    run.runToPicture(run.frames() + 40);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "style_question"));
    EXPECT_TRUE(textframes::textsInFrames(run));
    run.press(kEnterCode);
    run.runToPicture(run.frames() + 40);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "players_question"));
    EXPECT_TRUE(textframes::textsInFrames(run));
}

TEST(FileSelectRun, TheMenuTheFilledSlotsPreviewAndTheNewGamesQuestions) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        visitTheFileSelect(scale);
    }
}

} // namespace

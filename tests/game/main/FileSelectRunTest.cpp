// The title menu and the file select of the real program: the menu on "GAME START", the file
// select previewing a slot that a played game has saved, and the questions of a new game, each
// drawn over the list without cutting through its page tabs.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"

#include "game/app/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace programrun;

namespace {

// The list's page tabs: the numbers "1" to "4", the marks beside them and the mark under the page
// shown, which lies half a number's height below them.
bool inFileSelectTabRow(const textframes::Drawn& d, float bottom, float top) {
    const float below = (top - bottom) / 2.0f;
    return d.box.bottom >= bottom - below && d.box.top <= top;
}

bool fileSelectBoxesOverlap(const textframes::Box& a, const textframes::Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

bool fileSelectBoxWithin(const textframes::Box& inner, const textframes::Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom && inner.top <= outer.top;
}

// A question's window either hides each page tab or leaves it whole: its top edge ran through the
// tab row, whose numbers and blinking marks stood out above it, cut.
::testing::AssertionResult pageTabsWholeBesideTheQuestion() {
    const std::vector<textframes::Drawn> drawn = textframes::drawnThings();
    // The question's window: the largest picture of the topmost layer.
    const textframes::Drawn* window = nullptr;
    const auto area = [](const textframes::Box& b) { return (b.right - b.left) * (b.top - b.bottom); };
    for (const textframes::Drawn& d : drawn) {
        if (d.text) continue;
        if (window == nullptr || d.layer > window->layer || (d.layer == window->layer && area(d.box) > area(window->box)))
            window = &d;
    }
    float bottom = 0.0f, top = 0.0f;
    bool tabs = false;
    for (const textframes::Drawn& d : drawn) {
        if (!d.text || d.name.size() != 1 || d.name[0] < '1' || d.name[0] > '4') continue;
        bottom = tabs ? std::min(bottom, d.box.bottom) : d.box.bottom;
        top = tabs ? std::max(top, d.box.top) : d.box.top;
        tabs = true;
    }
    if (window == nullptr || !tabs) return ::testing::AssertionFailure() << "no question window or no page tabs";
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    bool cut = false;
    for (const textframes::Drawn& d : drawn) {
        if (d.layer >= window->layer || !inFileSelectTabRow(d, bottom, top)) continue;
        if (!fileSelectBoxesOverlap(d.box, window->box) || fileSelectBoxWithin(d.box, window->box)) continue;
        if (!cut) result = ::testing::AssertionFailure() << "the question's window at its top " << window->box.top;
        cut = true;
        result << "\n  cuts " << (d.text ? "\"" + d.name + "\"" : std::string("a mark")) << " from " << d.box.bottom << " to "
               << d.box.top;
    }
    return result;
}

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
    EXPECT_TRUE(pageTabsWholeBesideTheQuestion());
    // The first episode, then the style question (its one answer on a blue button under a white
    // label) and the number of players.
    run.press(kEnterCode);
    run.runToPicture(run.frames() + 40);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "style_question"));
    EXPECT_TRUE(textframes::textsInFrames(run));
    EXPECT_TRUE(pageTabsWholeBesideTheQuestion());
    run.press(kEnterCode);
    run.runToPicture(run.frames() + 40);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "players_question"));
    EXPECT_TRUE(textframes::textsInFrames(run));
    EXPECT_TRUE(pageTabsWholeBesideTheQuestion());
}

TEST(FileSelectRun, TheMenuTheFilledSlotsPreviewAndTheNewGamesQuestions) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        visitTheFileSelect(scale);
    }
}

} // namespace

// The title menu and the file select of the real program driven the same way by every input a
// player may use: W/S/A/D, the arrow keys, a pad's d-pad and its left stick. One run walks the
// menu down and up, pages the file list right and left, backs out to the title menu, starts a new
// game in the second slot and steps back from the style question before it answers every
// question; the answers become the new game. Another copies a saved slot and clears one, each
// behind its yes/no question, and after a restart continues the copy, asked only its style.
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/hud/popup/HudPopupBase.h"
#include "game/hud/popup/HudPopupYesNo.h"
#include "game/hud/popup/HudSizeFitCursor.h"
#include "game/menu/SubFileList.h"
#include "game/menu/SubFileSelect.h"
#include "game/menu/SubTitle.h"
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/VirtualPad.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace programrun;

namespace {

enum Move { kMoveUp, kMoveDown, kMoveLeft, kMoveRight, kMoveDecide, kMoveCancel };

// Keyboard codes of the letters.
constexpr uint32_t kKeyW = 23, kKeyS = 19, kKeyA = 1, kKeyD = 4;

// The title's sub-screens live on the menu layer.
constexpr int32_t kMenuLayer = 22;

template <class T>
T* findOnMenuLayer() {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    const QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(kMenuLayer) : nullptr;
    if (root == nullptr) return nullptr;
    for (const auto& child : root->childList()) {
        if (auto* found = dynamic_cast<T*>(child.get()); found != nullptr && found->endRequested == 0) return found;
    }
    return nullptr;
}

SubTitle::cSubTitle* titleMenu() { return findOnMenuLayer<SubTitle::cSubTitle>(); }
SubFileSelect::cSubFileSelect* fileSelect() { return findOnMenuLayer<SubFileSelect::cSubFileSelect>(); }
SubFileSelect::cSubFileList* fileList() {
    SubFileSelect::cSubFileSelect* screen = fileSelect();
    return screen != nullptr ? screen->fileList.get() : nullptr;
}
// The pop-up among the owner's children that reads the pad.
template <class T>
T* readingPopupOf(const QorWorkBase* owner) {
    if (owner == nullptr) return nullptr;
    for (const auto& child : owner->childList()) {
        auto* popup = dynamic_cast<T*>(child.get());
        if (popup != nullptr && popup->endRequested == 0 && holdsInputFocus(popup, 0)) return popup;
    }
    return nullptr;
}
// The question the file select asks, once it reads the pad.
HudPopup::cBase* question() { return readingPopupOf<HudPopup::cBase>(fileSelect()); }
bool listReads() {
    SubFileSelect::cSubFileList* list = fileList();
    return list != nullptr && holdsInputFocus(list, 0);
}
// The title menu past its prompt, its cursor on an item.
bool titleItemsRead() {
    SubTitle::cSubTitle* menu = titleMenu();
    const HudSizeFitCursor::cBody* frame = menu != nullptr ? menu->cursorWidget.get() : nullptr;
    return frame != nullptr && frame->visible != 0 && frame->busy == 0 && holdsInputFocus(menu, 0);
}
std::string guideKey() {
    SubFileSelect::cSubFileSelect* screen = fileSelect();
    return screen != nullptr ? screen->guideKey : std::string();
}
bool asking(const char* help) { return question() != nullptr && guideKey() == help; }
// The yes/no question the file list asks before a copy or a clear, once it reads the pad.
HudPopup::cYesNo* listQuestion() { return readingPopupOf<HudPopup::cYesNo>(fileList()); }
// The list reading rows in `mode`, with no question open and no slot being written.
bool listIn(uint32_t mode) {
    SubFileSelect::cSubFileList* list = fileList();
    return listReads() && listQuestion() == nullptr && list->mode == mode && list->writing == 0;
}
bool onRow(uint32_t row) { return fileList() != nullptr && fileList()->row == row; }
bool holdsGame(uint32_t slot) { return GameData::gameDataTable().entries[slot].params().episode != 5; }

struct Driver {
    const char* name;
    bool pad;
    std::function<void(ProgramRun&, VirtualPad*, Move)> move;
};

void pressKey(ProgramRun& run, const uint32_t (&codes)[6], Move m) { run.press(codes[m]); }

const Driver kDrivers[] = {
    {"letters", false,
     [](ProgramRun& run, VirtualPad*, Move m) {
         pressKey(run, {kKeyW, kKeyS, kKeyA, kKeyD, kEnterCode, kEscapeCode}, m);
     }},
    {"arrows", false,
     [](ProgramRun& run, VirtualPad*, Move m) {
         pressKey(run, {kUpCode, kDownCode, kLeftCode, kRightCode, kEnterCode, kEscapeCode}, m);
     }},
    // The calibration names the pad's B the decide and its A the cancel.
    {"dpad", true,
     [](ProgramRun& run, VirtualPad* pad, Move m) {
         static constexpr int kButtons[6] = {kDpadUp, kDpadDown, kDpadLeft, kDpadRight, kB, kA};
         pad->press(run, kButtons[m]);
     }},
    {"stick", true,
     [](ProgramRun& run, VirtualPad* pad, Move m) {
         if (m == kMoveDecide || m == kMoveCancel) {
             pad->press(run, m == kMoveDecide ? kB : kA);
         } else {
             pad->push(run, m == kMoveUp || m == kMoveDown ? kLeftY : kLeftX, m == kMoveDown || m == kMoveRight);
         }
     }},
};

class MenuPathsRun : public testing::TestWithParam<Driver> {
protected:
    // A run of the program in the folder, with the pad attached first when the driver uses one.
    void start(const ProgramFolder& folder) {
        run.reset();
        pad.reset();
        if (GetParam().pad) {
            calibrateFirstPad(folder);
            pad = std::make_unique<VirtualPad>();
            ASSERT_TRUE(pad->attached()) << SDL_GetError();
        }
        run = std::make_unique<ProgramRun>(folder);
    }
    // From the start of a run: the prompt, "GAME START" and the file list reading its rows.
    ::testing::AssertionResult openFileList() {
        if (auto menu = repeat(kMoveDecide, titleItemsRead, "the title menu", 600); !menu) return menu;
        return step(kMoveDecide, listReads, "the file list", 400);
    }
    // The same move until the list's cursor is on `row`.
    ::testing::AssertionResult moveTo(Move m, uint32_t row, const char* what) {
        for (uint32_t n = 0; n < SubFileSelect::cSubFileList::kRowCount && !onRow(row); ++n) {
            if (auto moved = step(m, listReads, what); !moved) return moved;
        }
        return onRow(row) ? ::testing::AssertionSuccess() : failed(what);
    }
    // One input, then frames until `done` holds.
    ::testing::AssertionResult step(Move m, const std::function<bool()>& done, const char* what, unsigned limit = 60) {
        GetParam().move(*run, pad.get(), m);
        if (run->runUntil(done, limit)) return ::testing::AssertionSuccess();
        return failed(what);
    }
    // The same input again every few frames until `done` holds: for a screen that does not read
    // the input until its opening has ended.
    ::testing::AssertionResult repeat(Move m, const std::function<bool()>& done, const char* what, unsigned limit) {
        const unsigned last = run->frames() + limit;
        while (run->frames() < last) {
            GetParam().move(*run, pad.get(), m);
            if (run->runUntil(done, 8)) return ::testing::AssertionSuccess();
        }
        return failed(what);
    }
    ::testing::AssertionResult failed(const char* what) const {
        return ::testing::AssertionFailure() << GetParam().name << ": " << what << " at frame " << run->frames();
    }
    std::unique_ptr<VirtualPad> pad;
    std::unique_ptr<ProgramRun> run;
};

TEST_P(MenuPathsRun, TheTitleMenuAndTheFileSelectAnswerEveryInputAndTheAnswersMakeTheNewGame) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    ASSERT_NO_FATAL_FAILURE(start(folder));

    // The prompt, then down and up the title menu.
    ASSERT_TRUE(repeat(kMoveDecide, titleItemsRead, "the title menu", 600));
    ASSERT_TRUE(step(kMoveDown, [] { return titleMenu()->cursor == 1; }, "down the title menu"));
    ASSERT_TRUE(step(kMoveUp, [] { return titleMenu()->cursor == 0; }, "up the title menu"));

    // "GAME START": down the list, a page right and back left, then out to the title menu.
    ASSERT_TRUE(step(kMoveDecide, listReads, "the file list", 400));
    ASSERT_TRUE(step(kMoveDown, [] { return fileList()->row == 1; }, "down the list"));
    ASSERT_TRUE(step(kMoveRight, [] { return fileList()->page == 1 && listReads(); }, "a page right"));
    ASSERT_TRUE(step(kMoveLeft, [] { return fileList()->page == 0 && listReads(); }, "a page left"));
    ASSERT_TRUE(step(kMoveUp, [] { return fileList()->row == 0; }, "up the list"));
    ASSERT_TRUE(step(kMoveCancel, [] { return fileSelect() == nullptr && titleMenu() != nullptr; },
                     "back to the title", 400));
    ASSERT_TRUE(repeat(kMoveDecide, titleItemsRead, "the title menu again", 600));

    // The empty second slot: the episode question, whose second line is not open yet.
    ASSERT_TRUE(step(kMoveDecide, listReads, "the file list again", 400));
    ASSERT_TRUE(step(kMoveDown, [] { return fileList()->row == 1; }, "down to the second slot"));
    ASSERT_TRUE(step(kMoveDecide, [] { return asking("HELP_MODEEP1"); }, "the episode question", 200));
    ASSERT_TRUE(step(kMoveDown, [] { return guideKey() == "HELP_MODEDISABLE"; }, "the closed second episode"));
    ASSERT_TRUE(step(kMoveUp, [] { return guideKey() == "HELP_MODEEP1"; }, "back on the first episode"));
    // The style question, from "STYLEVETERAN"; Cancel steps back to the episode.
    // The style question shows its help before it opens; its cursor starts once it reads.
    const auto styleAsked = [] { return asking("HELP_STYLESELECT") && question()->cursor == 1; };
    ASSERT_TRUE(step(kMoveDecide, styleAsked, "the style question", 200));
    ASSERT_TRUE(step(kMoveCancel, [] { return asking("HELP_MODEEP1"); }, "back to the episode question", 200));
    ASSERT_TRUE(step(kMoveDecide, styleAsked, "the style question again", 200));
    ASSERT_TRUE(step(kMoveLeft, [] { return question()->cursor == 0; }, "the casual style"));
    ASSERT_TRUE(step(kMoveRight, [] { return question()->cursor == 1; }, "the veteran style"));
    ASSERT_TRUE(step(kMoveLeft, [] { return question()->cursor == 0; }, "the casual style again"));
    // The players: two, then one.
    ASSERT_TRUE(step(kMoveDecide, [] { return asking("HELP_NUMOFPLAYER"); }, "the players question", 200));
    ASSERT_TRUE(step(kMoveDown, [] { return question()->cursor == 1; }, "two players"));
    ASSERT_TRUE(step(kMoveUp, [] { return question()->cursor == 0; }, "one player"));
    ASSERT_TRUE(step(kMoveDecide, [this] { return run->topScene() == "cSceneOpeningDemo"; }, "the opening", 600));

    // A new game of the first episode in the casual style, in the second slot.
    EXPECT_EQ(SystemData::cSystemData::instance()->params().currentSlot, 1u);
    const GameData::cGameData& game = GameData::gameDataTable().entries[1];
    EXPECT_EQ(game.getEpisode(), 0u);
    EXPECT_EQ(game.getDifficulty(), 2u);
}

// A saved game of the first episode on its first stage, its opening seen.
nlohmann::json savedGame(uint32_t difficulty, uint32_t lives) {
    return {{"recordVersion", 1}, {"episode", 0}, {"difficulty", difficulty}, {"stage", 1}, {"lives", lives},
            {"flags", {0, 2, 1, 0}}, {"stageStatus", {0, 1}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}};
}

TEST_P(MenuPathsRun, ACopyAndAClearAreWrittenAtOnceAndTheCopyContinuesAfterARestart) {
    using List = SubFileSelect::cSubFileList;
    ProgramFolder folder;
    prepareReturningFolder(folder);
    writeGameSlot(folder, 0, savedGame(2, 7));
    writeGameSlot(folder, 1, savedGame(1, 3));
    ASSERT_NO_FATAL_FAILURE(start(folder));
    ASSERT_TRUE(openFileList());

    // "COPY" is above the first row past "DELETE"; the first slot is the source, the fifth the
    // destination. The question starts on "No"; backing out of it keeps the source.
    ASSERT_TRUE(moveTo(kMoveUp, List::kCopyRow, "up to COPY"));
    ASSERT_TRUE(step(kMoveDecide, [] { return listIn(List::kModeCopyFrom); }, "the copy mode"));
    ASSERT_TRUE(moveTo(kMoveDown, 0, "down to the first slot"));
    ASSERT_TRUE(step(kMoveDecide, [] { return listIn(List::kModeCopyTo) && fileList()->copySource == 0; },
                     "the copy source"));
    ASSERT_TRUE(moveTo(kMoveDown, 4, "down to the fifth slot"));
    const auto asked = [] { return listQuestion() != nullptr && listQuestion()->cursor == int32_t(List::kNo); };
    ASSERT_TRUE(step(kMoveDecide, asked, "the overwrite question", 200));
    ASSERT_TRUE(step(kMoveCancel, [] { return listIn(List::kModeCopyTo) && fileList()->copySource == 0; },
                     "backed out of the overwrite question", 200));
    ASSERT_TRUE(step(kMoveDecide, asked, "the overwrite question again", 200));
    ASSERT_TRUE(step(kMoveLeft, [] { return listQuestion()->cursor == int32_t(List::kYes); }, "yes"));
    ASSERT_TRUE(step(kMoveDecide, [] { return listIn(List::kModeChoose); }, "the copy written", 600));
    EXPECT_TRUE(holdsGame(4));

    // Down past the page's last row to "DELETE", then on round to the second slot, cleared with
    // "Yes".
    ASSERT_TRUE(moveTo(kMoveDown, List::kDeleteRow, "down to DELETE"));
    ASSERT_TRUE(step(kMoveDecide, [] { return listIn(List::kModeDelete); }, "the delete mode"));
    ASSERT_TRUE(moveTo(kMoveDown, 1, "down to the second slot"));
    ASSERT_TRUE(step(kMoveDecide, asked, "the delete question", 200));
    ASSERT_TRUE(step(kMoveRight, [] { return listQuestion()->cursor == int32_t(List::kYes); }, "yes"));
    ASSERT_TRUE(step(kMoveDecide, [] { return listIn(List::kModeChoose); }, "the slot cleared", 600));
    EXPECT_FALSE(holdsGame(1));

    // The next run finds both writes in the save files.
    ASSERT_NO_FATAL_FAILURE(start(folder));
    ASSERT_TRUE(openFileList());
    EXPECT_TRUE(holdsGame(0));
    EXPECT_FALSE(holdsGame(1));
    ASSERT_TRUE(holdsGame(4));
    EXPECT_EQ(GameData::gameDataTable().entries[4].params().player.lives, 7u);
    EXPECT_EQ(GameData::gameDataTable().entries[4].getDifficulty(), 2u);

    // Continuing the copy asks its style, from "STYLEVETERAN" whatever the slot held; Cancel goes
    // back to the list. Then the number of players, and the main game.
    ASSERT_TRUE(moveTo(kMoveDown, 4, "down to the copy"));
    const auto styleAsked = [] { return asking("HELP_STYLESELECT") && question()->cursor == 1; };
    ASSERT_TRUE(step(kMoveDecide, styleAsked, "the style question", 200));
    ASSERT_TRUE(step(kMoveCancel, [] { return listIn(List::kModeChoose) && onRow(4); }, "back to the list", 200));
    ASSERT_TRUE(step(kMoveDecide, styleAsked, "the style question again", 200));
    ASSERT_TRUE(step(kMoveLeft, [] { return question()->cursor == 0; }, "the casual style"));
    ASSERT_TRUE(step(kMoveRight, [] { return question()->cursor == 1; }, "the veteran style"));
    ASSERT_TRUE(step(kMoveDecide, [] { return asking("HELP_NUMOFPLAYER"); }, "the players question", 200));
    ASSERT_TRUE(step(kMoveDecide, [this] { return run->topScene() == "cSceneMainGame"; }, "the main game", 600));
    EXPECT_EQ(SystemData::cSystemData::instance()->params().currentSlot, 4u);
    EXPECT_EQ(GameData::gameDataTable().entries[4].getDifficulty(), 1u);
    EXPECT_EQ(GameData::gameDataTable().entries[4].params().player.lives, 7u);
}

INSTANTIATE_TEST_SUITE_P(Inputs, MenuPathsRun, testing::ValuesIn(kDrivers),
                         [](const testing::TestParamInfo<Driver>& info) { return std::string(info.param.name); });

} // namespace

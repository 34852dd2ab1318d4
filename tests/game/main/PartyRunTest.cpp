// The sample slot continued in the real program: its party of four plays the first stage, the
// character keys go through the party in the switch order, and the pause of a character whose
// sub-weapon costs points shows that cost under the tip.
#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cScenePauseMenu.h"
#include "game/menu/SubPauseMenu.h"
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"
#include "tools/sampledata/SampleSave.h"

#include <gtest/gtest.h>

#include <string>

using namespace programrun;

namespace {

// The first player's default keys of the two character changes, E (forward) and Q (back).
constexpr uint32_t kCharaChangeForwardCode = 5;
constexpr uint32_t kCharaChangeBackCode = 17;
// Frames from the pause scene's start until its menu is open, and until the picture taken of it,
// before the tip's text begins to scroll.
constexpr unsigned kPauseOpen = 36;
constexpr unsigned kPauseShown = 90;

bool inPlayParty(const ProgramRun& run) {
    const auto* game = dynamic_cast<const SceneMainGame::cSceneMainGame*>(run.top());
    return game != nullptr && game->inPlay;
}

uint32_t characterInPlay() {
    const GameData::cGameData* slot = GameData::getCurrentGameData();
    return slot != nullptr ? slot->getPlayerCharacter(0) : GameData::kNoCharacter;
}

// The key pressed every few frames until the first player's character is `character`: a press
// during the stage's intro or a change under way is not taken.
bool switchTo(ProgramRun& run, uint32_t code, uint32_t character) {
    for (int attempt = 0; attempt < 40 && characterInPlay() != character; ++attempt) {
        run.press(code);
        run.runUntil([character] { return characterInPlay() == character; }, 20);
    }
    return characterInPlay() == character;
}

SubPauseMenu::cSubPauseMenu* pauseMenu(const ProgramRun& run) {
    auto* scene = dynamic_cast<ScenePauseMenu::cScenePauseMenu*>(run.top());
    return scene != nullptr ? dynamic_cast<SubPauseMenu::cSubPauseMenu*>(scene->subScreen()) : nullptr;
}

TEST(PartyRun, TheSampleSlotPlaysWithItsPartyAndThePauseShowsTheTipsCost) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        textframes::useWindowScale(folder, scale);
        prepareReturningFolder(folder);
        std::string error;
        ASSERT_TRUE(sampledata::writeSampleSave(QOR_SAMPLE_SLOT, (folder.bin() / "fenwoxagd00").string(), error)) << error;
        ProgramRun run(folder);
        run.setDrawing(scale == textframes::kDefaultWindowScale);
        continueFirstSlot(run);
        ASSERT_TRUE(run.runUntil([&run] { return inPlayParty(run); }, 1500)) << run.topScene();
        EXPECT_EQ(characterInPlay(), 0u) << "a continued story starts with Kessrin";

        // Forward from Kessrin the order passes the absent second sword user and the companions of
        // other stories; back from him it wraps round to Drevan.
        ASSERT_TRUE(switchTo(run, kCharaChangeForwardCode, 1));
        ASSERT_TRUE(switchTo(run, kCharaChangeForwardCode, 2));
        ASSERT_TRUE(switchTo(run, kCharaChangeBackCode, 1));
        ASSERT_TRUE(switchTo(run, kCharaChangeBackCode, 0));
        ASSERT_TRUE(switchTo(run, kCharaChangeBackCode, 3));
        run.runTo(run.frames() + 60);

        run.press(kPauseCode);
        ASSERT_TRUE(run.runUntilTop("cScenePauseMenu", 60));
        const unsigned paused = run.frames();
        // The menu is open from here on and its tip rests for a second before its text scrolls:
        // meanwhile every tip the table holds is put in the panel as the menu lays it out when the
        // tip is chosen (the cost as the character in play pays it), a frame each.
        run.runTo(paused + kPauseOpen);
        SubPauseMenu::cSubPauseMenu* menu = pauseMenu(run);
        ASSERT_NE(menu, nullptr);
        const uint32_t shown = menu->tipIndex;
        for (uint32_t tip = 0; tip < SubPauseMenu::cSubPauseMenu::kNoTip; ++tip) {
            menu->tipIndex = tip;
            menu->refreshTipTexts();
            run.runTo(run.frames() + 1);
            EXPECT_TRUE(textframes::textsInFrames(run)) << "tip " << tip;
        }
        menu->tipIndex = shown;
        menu->refreshTipTexts();
        run.runToPicture(paused + kPauseShown);
        // The tip is a random choice, which falls otherwise in the runs at other window scales; at
        // the default scale it is a tip with a cost.
        if (scale == textframes::kDefaultWindowScale) {
            EXPECT_GT(menu->tipCost, 0) << "tip " << menu->tipIndex;
        }
        EXPECT_TRUE(textframes::matchesAt(run, scale, "pause_party_cost"));
        EXPECT_TRUE(textframes::textsInFrames(run));
    }
}

} // namespace

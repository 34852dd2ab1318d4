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

const SubPauseMenu::cSubPauseMenu* pauseMenu(const ProgramRun& run) {
    const auto* scene = dynamic_cast<const ScenePauseMenu::cScenePauseMenu*>(run.top());
    return scene != nullptr ? dynamic_cast<const SubPauseMenu::cSubPauseMenu*>(scene->subScreen()) : nullptr;
}

TEST(PartyRun, TheSampleSlotPlaysWithItsPartyAndThePauseShowsTheTipsCost) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    std::string error;
    ASSERT_TRUE(sampledata::writeSampleSave(QOR_SAMPLE_SLOT, (folder.bin() / "fenwoxagd00").string(), error)) << error;
    ProgramRun run(folder);
    run.setDrawing(true);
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
    run.runTo(run.frames() + 90);
    const SubPauseMenu::cSubPauseMenu* menu = pauseMenu(run);
    ASSERT_NE(menu, nullptr);
    EXPECT_GT(menu->tipCost, 0) << "tip " << menu->tipIndex;
    EXPECT_TRUE(run.matches("pause_party_cost"));
    EXPECT_TRUE(textframes::textsInFrames(run));
}

} // namespace

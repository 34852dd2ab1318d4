// The boss-rush menu and clear screen in the real program, driven with the keys and with a pad.
// The menu's rows wrap and repeat, each press moves a value once and stops at the ends, a row not
// yet released keeps its first value, Decide asks only on the start row, both questions open on
// "No", and a confirmed start hands the chosen settings, the player count and the two-player flag
// to the play. The clear screen ignores Decide at first, then tells what the clear released and
// leaves, and the system file keeps the clear.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"
#include "tests/game/main/VirtualPad.h"

#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cSceneBossRushClear.h"
#include "game/app/cSceneBossRushMenu.h"
#include "game/app/sGameManager.h"
#include "game/menu/SubBossRushClear.h"
#include "game/menu/SubBossRushMenu.h"
#include "tools/QordataSave.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace programrun;

namespace {

using SceneBossRushMenu::cSceneBossRushMenu;

const cSubBossRushMenu* menu(const ProgramRun& run) {
    const auto* scene = dynamic_cast<const cSceneBossRushMenu*>(run.top());
    return scene != nullptr ? dynamic_cast<const cSubBossRushMenu*>(scene->subScreen()) : nullptr;
}

int32_t row(const ProgramRun& run) {
    const cSubBossRushMenu* screen = menu(run);
    return screen != nullptr ? screen->row : -1;
}

int32_t value(const ProgramRun& run, int32_t settingRow) {
    const cSubBossRushMenu* screen = menu(run);
    return screen != nullptr ? screen->values[settingRow] : -1;
}

// The menu's question, while it waits for an answer.
const HudPopup::cYesNo* openQuestion(const ProgramRun& run) {
    const cSubBossRushMenu* screen = menu(run);
    const HudPopup::cYesNo* question = screen != nullptr ? screen->popup.get() : nullptr;
    return question != nullptr && question->isBusy() ? question : nullptr;
}

// One way of driving the menu: a step in each direction, Decide and Cancel, right held for some
// frames and down held until a state is reached.
struct Controls {
    std::function<void(ProgramRun&)> up, down, left, right, decide, cancel;
    std::function<void(ProgramRun&, unsigned)> holdRight;
    std::function<bool(ProgramRun&, const std::function<bool()>&)> holdDown;
};

// The settings chosen by the same steps whichever way the menu is driven, with the difficulty
// row released and the three rows below it not: two players, the third style, the second
// difficulty. Both questions are answered "No" once before the start is confirmed.
void chooseSettingsAndStart(ProgramRun& run, const Controls& controls) {
    ASSERT_EQ(row(run), 0);
    controls.up(run);
    EXPECT_EQ(row(run), cSubBossRushMenu::kStartRow) << "up from the first row wraps to the start";
    controls.down(run);
    EXPECT_EQ(row(run), 0) << "down from the start wraps to the first row";

    controls.right(run);
    controls.right(run);
    EXPECT_EQ(value(run, 0), 1) << "two players, and no further";
    controls.down(run);
    controls.holdRight(run, 60);
    EXPECT_EQ(value(run, 1), 1) << "a held direction moves the value once";
    controls.right(run);
    controls.right(run);
    EXPECT_EQ(value(run, 1), 2);
    controls.down(run);
    controls.right(run);
    EXPECT_EQ(value(run, 2), 1) << "the released difficulty row";
    controls.down(run);
    controls.right(run);
    EXPECT_EQ(value(run, 3), 0) << "a row not yet released keeps its first value";
    controls.decide(run);
    EXPECT_EQ(openQuestion(run), nullptr) << "Decide asks only on the start row";

    // Held down, the rows repeat from the fourth round to the first.
    EXPECT_TRUE(controls.holdDown(run, [&run] { return row(run) == 0; }));
    controls.up(run);
    ASSERT_EQ(row(run), cSubBossRushMenu::kStartRow);

    controls.cancel(run);
    run.runTo(run.frames() + 30);
    const HudPopup::cYesNo* question = openQuestion(run);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->cursor, 1) << "the return question opens on \"No\"";
    controls.decide(run);
    ASSERT_TRUE(run.runUntil([&run] { return openQuestion(run) == nullptr; }, 60));
    EXPECT_EQ(run.topScene(), "cSceneBossRushMenu");

    controls.decide(run);
    run.runTo(run.frames() + 30);
    question = openQuestion(run);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->cursor, 1) << "the start question opens on \"No\"";
    controls.decide(run);
    ASSERT_TRUE(run.runUntil([&run] { return openQuestion(run) == nullptr; }, 60));
    EXPECT_FALSE(menu(run)->startChosen);

    controls.decide(run);
    run.runTo(run.frames() + 30);
    controls.left(run);
    controls.decide(run);
    ASSERT_TRUE(run.runUntil([&run] { return run.topScene() == "cSceneMainGame"; }, 300)) << run.topScene();
}

// What the start handed on: the style, the difficulty, the first values of the rows not
// released, two players, and the second player's character in slot 32 with its flag.
void expectTheChosenSettings() {
    const SystemData::cSystemData::LocalParams& system = SystemData::cSystemData::instance()->params();
    EXPECT_EQ(system.bossRushDifficulty, 2u);
    EXPECT_EQ(system.bossRushBossDifficulty, 1u);
    EXPECT_EQ(system.bossRushOption, 0u);
    EXPECT_EQ(system.bossRushOption2, 0u);
    EXPECT_EQ(system.bossRushOption3, 0u);
    EXPECT_EQ(system.bossRushOption4, 1u);
    EXPECT_EQ(sGameManager::instance()->localParams->playerCount, 2u);
    const GameData::cGameData& slot = GameData::gameDataTable().entries[cSceneBossRushMenu::kBossRushSlot];
    EXPECT_TRUE(slot.isFlagSet(cSceneBossRushMenu::kTwoPlayerFlag));
    EXPECT_EQ(slot.getPlayerCharacter(1), cSceneBossRushMenu::kSecondPlayerCharacter);
}

// The difficulty row is released by its system flag, the next three are not.
void releaseTheDifficultyRow() {
    SystemData::cSystemData::instance()->params().flags |= 1u << cSceneBossRushMenu::kFirstReleaseFlag;
}

TEST(BossRushScreensRun, TheKeysChooseTheSettingsAndStartTheBossRushWithThem) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    run.runTo(187);
    releaseTheDifficultyRow();
    ASSERT_NO_FATAL_FAILURE(openBossRushMenu(run));
    const auto step = [](uint32_t code) {
        return [code](ProgramRun& r) {
            r.press(code);
            r.runTo(r.frames() + 4);
        };
    };
    const Controls keys{step(kUpCode),   step(kDownCode),   step(kLeftCode),
                        step(kRightCode), step(kEnterCode), step(kEscapeCode),
                        [](ProgramRun& r, unsigned frames) {
                            r.hold(kRightCode, frames);
                            r.runTo(r.frames() + 4);
                        },
                        [](ProgramRun& r, const std::function<bool()>& done) { return r.holdUntil(kDownCode, done, 120); }};
    ASSERT_NO_FATAL_FAILURE(chooseSettingsAndStart(run, keys));
    expectTheChosenSettings();
}

TEST(BossRushScreensRun, ThePadDoesTheSameWithItsCrossAndStick) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    calibrateFirstPad(folder);
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    ProgramRun run(folder);
    run.runTo(187);
    releaseTheDifficultyRow();
    ASSERT_NO_FATAL_FAILURE(openBossRushMenu(run));
    const auto button = [&pad](int code) { return [&pad, code](ProgramRun& r) { pad.press(r, code, 4); }; };
    const auto stick = [&pad](int axis, bool positive) {
        return [&pad, axis, positive](ProgramRun& r) {
            pad.push(r, axis, positive);
            r.runTo(r.frames() + 3);
        };
    };
    // Up and left on the stick, down and right on the cross; the pad's B decides, its A cancels.
    const Controls buttons{stick(kLeftY, false), button(kDpadDown), stick(kLeftX, false), button(kDpadRight),
                           button(kB),           button(kA),
                           [&pad](ProgramRun& r, unsigned frames) {
                               const unsigned until = r.frames() + frames;
                               pad.holdUntil(r, kDpadRight, [&r, until] { return r.frames() >= until; }, frames);
                               r.runTo(r.frames() + 3);
                           },
                           [&pad](ProgramRun& r, const std::function<bool()>& done) {
                               return pad.holdUntil(r, kDpadDown, done, 120);
                           }};
    ASSERT_NO_FATAL_FAILURE(chooseSettingsAndStart(run, buttons));
    expectTheChosenSettings();
}

const cSubBossRushClear* clearScreen(const ProgramRun& run) {
    const auto* scene = dynamic_cast<const SceneBossRushClear::cSceneBossRushClear*>(run.top());
    return scene != nullptr ? dynamic_cast<const cSubBossRushClear*>(scene->subScreen()) : nullptr;
}

// The clear screen pushed over the boss-rush menu, as the end of a boss rush played with `style`
// leaves it; `decide` is the one button the screen reads. Decide is not taken in its first 150
// frames; after them the screen waits while its jingle plays, then a clear that released rows
// shows the message until Decide again, and the menu below comes back.
void clearABossRush(ProgramRun& run, uint32_t style, bool releases, const std::function<void(ProgramRun&)>& decide) {
    SystemData::cSystemData::instance()->params().bossRushDifficulty = style;
    pushScene(SceneBossRushClear::createSceneBossRushClear(), false);
    ASSERT_TRUE(run.runUntil([&run] { return clearScreen(run) != nullptr && clearScreen(run)->running; }, 300))
        << run.topScene();
    const unsigned started = run.frames();
    decide(run);
    run.runToPicture(started + 200);
    ASSERT_NE(clearScreen(run), nullptr);
    EXPECT_TRUE(textframes::textsInFrames(run)) << "the guide line lies inside the window";
    EXPECT_TRUE(clearScreen(run)->running) << "an early Decide is not taken, and the jingle is waited for";
    EXPECT_EQ(music(), 36) << "the clear jingle";
    EXPECT_EQ(clearScreen(run)->message.get(), nullptr);
    decide(run);
    if (releases) {
        ASSERT_TRUE(run.runUntil([&run] { return clearScreen(run) != nullptr && clearScreen(run)->message.get() != nullptr; }, 10));
        run.runTo(run.frames() + 40);
        EXPECT_EQ(run.topScene(), "cSceneBossRushClear") << "the message waits for Decide";
        decide(run);
    }
    ASSERT_TRUE(run.runUntilTop("cSceneBossRushMenu", 300)) << run.topScene();
}

uint32_t savedSystemFlags(const ProgramFolder& folder) {
    return qordata::dumpSaveImage(readBytes(folder.systemFile()), qordata::SaveKind::kSystem)["record"]["flags"];
}

TEST(BossRushScreensRun, AClearWithTheVeteranStyleReleasesThreeRowsOnceWithTheKeysAndWithAPad) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        textframes::useWindowScale(folder, scale);
        prepareReturningFolder(folder);
        calibrateFirstPad(folder);
        VirtualPad pad;
        ASSERT_TRUE(pad.attached()) << SDL_GetError();
        ProgramRun run(folder);
        ASSERT_NO_FATAL_FAILURE(openBossRushMenu(run));
        const auto enter = [](ProgramRun& r) { r.press(kEnterCode); };
        const auto padDecide = [&pad](ProgramRun& r) { pad.press(r, kB); };
        ASSERT_NO_FATAL_FAILURE(clearABossRush(run, 1, true, enter));
        run.runTo(run.frames() + 30);
        // Cleared with the veteran style: its clear bit and the difficulty, player-type and
        // item-mode rows.
        const uint32_t cleared = (1u << 14) | (1u << 16) | (1u << 17) | (1u << 18);
        EXPECT_EQ(savedSystemFlags(folder) & (0x7fu << 13), cleared);
        // The same clear again, with the pad, releases nothing and shows no message.
        ASSERT_NO_FATAL_FAILURE(clearABossRush(run, 1, false, padDecide));
        // A first legend-hunter clear, with the pad, releases the last row.
        ASSERT_NO_FATAL_FAILURE(clearABossRush(run, 2, true, padDecide));
        run.runTo(run.frames() + 30);
        EXPECT_EQ(savedSystemFlags(folder) & (0x7fu << 13), cleared | (1u << 15) | (1u << 19));
    }
}

} // namespace

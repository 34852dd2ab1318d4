// The game-over menu in the real program, driven with the keys and with a pad: after the last
// life of a saved play the change of style is asked, cancelled, refused and then accepted, which
// lowers the style and plays on; and over the title the pad continues and gives up.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/VirtualPad.h"

#include "game/app/GameData.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cSceneGameOver.h"
#include "game/app/cSceneMainGame.h"
#include "game/hud/popup/HudSizeFitCursor.h"
#include "game/menu/SubGameOver.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace programrun;

namespace {

using SubGameOver::cSubGameOver;

uint32_t menuRow(const ProgramRun& run) {
    const cSubGameOver* screen = gameOverScreen(run);
    const HudGameOver::cManager* menu = screen != nullptr ? screen->menu.get() : nullptr;
    return menu != nullptr ? menu->selected : 99u;
}

// The style question, once its window has opened.
const HudPopup::cYesNo* styleQuestion(ProgramRun& run) {
    if (!run.runUntil([&run] { return gameOverScreen(run) != nullptr && gameOverScreen(run)->popup.get() != nullptr; }, 60)) {
        return nullptr;
    }
    run.runTo(run.frames() + 30);
    const cSubGameOver* screen = gameOverScreen(run);
    return screen != nullptr ? screen->popup.get() : nullptr;
}

bool inPlay(const ProgramRun& run) {
    const auto* game = dynamic_cast<const SceneMainGame::cSceneMainGame*>(run.top());
    return game != nullptr && game->inPlay;
}

// One way of driving the menus: a step down and right, Decide and Cancel, and left held until a
// state is reached.
struct GameOverControls {
    std::function<void(ProgramRun&)> down, right, decide, cancel;
    std::function<bool(ProgramRun&, const std::function<bool()>&)> holdLeft;
};

// The first stage of a saved veteran play: held left, the player walks into the spikes at its
// left end life after life, through the resurrections, until the game-over menu waits.
void loseTheLastLife(ProgramRun& run, const GameOverControls& controls) {
    continueFirstSlot(run);
    ASSERT_TRUE(run.runUntil([&run] { return inPlay(run); }, 1200)) << run.topScene();
    ASSERT_TRUE(controls.holdLeft(run, [&run] { return run.topScene() == "cSceneGameOver"; })) << run.topScene();
    ASSERT_TRUE(run.runUntil([&run] { return gameOverMenuChoosing(run); }, 300));
}

void prepareVeteranSlot(const ProgramFolder& folder) {
    prepareReturningFolder(folder);
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", 1}, {"stage", 1}, {"lives", 3},
                   {"flags", {0, 2, 1, 0}}, {"stageStatus", {0, 1}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

// The style change asked three times: cancelled, answered "No", then accepted; the first two
// lead back to the menu, the last lowers the style from veteran to casual and plays on.
void changeTheStyle(ProgramRun& run, const GameOverControls& controls) {
    controls.down(run);
    ASSERT_EQ(menuRow(run), 1u);
    for (int ask = 0; ask < 3; ++ask) {
        SCOPED_TRACE(ask);
        controls.decide(run);
        const HudPopup::cYesNo* question = styleQuestion(run);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->cursor, 0) << "the style question opens on \"Yes\"";
        if (ask == 0) {
            controls.cancel(run);
        } else if (ask == 1) {
            controls.right(run);
            controls.decide(run);
        } else {
            controls.decide(run);
            break;
        }
        ASSERT_TRUE(run.runUntil([&run] { return gameOverMenuChoosing(run); }, 120)) << "back to the menu";
        EXPECT_EQ(gameOverScreen(run)->result, cSubGameOver::kUndecided);
        EXPECT_EQ(GameData::getCurrentGameData()->getDifficulty(), 1u);
        EXPECT_EQ(menuRow(run), 1u);
    }
    ASSERT_TRUE(run.runUntil([&run] { return inPlay(run); }, 600)) << run.topScene();
    const auto* game = dynamic_cast<const SceneMainGame::cSceneMainGame*>(run.top());
    EXPECT_EQ(game->lastPlayResult, SceneMainGame::cSceneMainGame::kGameOver);
    EXPECT_EQ(GameData::getCurrentGameData()->getDifficulty(), 2u) << "veteran lowered to casual";
}

const auto kStep = [](uint32_t code) {
    return [code](ProgramRun& r) {
        r.press(code);
        r.runTo(r.frames() + 4);
    };
};

TEST(GameOverRun, TheKeysAskForTheChangeOfStyleCancelRefuseAndAcceptIt) {
    ProgramFolder folder;
    ASSERT_NO_FATAL_FAILURE(prepareVeteranSlot(folder));
    ProgramRun run(folder);
    const GameOverControls keys{kStep(kDownCode), kStep(kRightCode), kStep(kEnterCode), kStep(kEscapeCode),
                        [](ProgramRun& r, const std::function<bool()>& done) { return r.holdUntil(kLeftCode, done, 3000); }};
    ASSERT_NO_FATAL_FAILURE(loseTheLastLife(run, keys));
    changeTheStyle(run, keys);
}

// The pad: its cross, its B deciding and its A cancelling.
GameOverControls padControls(VirtualPad& pad) {
    const auto button = [&pad](int code) { return [&pad, code](ProgramRun& r) { pad.press(r, code, 4); }; };
    return {button(kDpadDown), button(kDpadRight), button(kB), button(kA),
            [&pad](ProgramRun& r, const std::function<bool()>& done) { return pad.holdUntil(r, kDpadLeft, done, 3000); }};
}

TEST(GameOverRun, ThePadDoesTheSame) {
    ProgramFolder folder;
    ASSERT_NO_FATAL_FAILURE(prepareVeteranSlot(folder));
    calibrateFirstPad(folder);
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    ProgramRun run(folder);
    const GameOverControls buttons = padControls(pad);
    ASSERT_NO_FATAL_FAILURE(loseTheLastLife(run, buttons));
    changeTheStyle(run, buttons);
}

TEST(GameOverRun, OverTheTitleThePadContinuesFromTheFirstRowAndGivesUpFromTheLast) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    calibrateFirstPad(folder);
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    ProgramRun run(folder);
    run.runTo(187);
    const GameOverControls buttons = padControls(pad);
    for (const auto& [rowsDown, expected] : {std::pair{0, SceneGameOver::kContinue}, {2, SceneGameOver::kGiveUp}}) {
        SCOPED_TRACE(rowsDown);
        auto answer = std::make_shared<SceneGameOver::Params>();
        pushScene(new SceneGameOver::cSceneGameOver(answer), false);
        ASSERT_TRUE(run.runUntil([&run] { return gameOverMenuChoosing(run); }, 300)) << run.topScene();
        for (int row = 0; row < rowsDown; ++row) buttons.down(run);
        buttons.decide(run);
        ASSERT_TRUE(run.runUntilTop("cSceneTitle", 300)) << run.topScene();
        EXPECT_EQ(answer->answer, expected);
    }
}

} // namespace

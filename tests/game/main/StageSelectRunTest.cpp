// The final episode's stage select in the real program, driven with the keys and with a pad: the
// selection moves along the seven stages and the base camp, stops at both ends, and the stage
// decided is the one the main game goes on to.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/VirtualPad.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cSceneStageSelect.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/menu/cSubStageSelect.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>

using namespace programrun;

namespace {

// The final episode on its second stage, the first and third cleared, its camp-fire talk (flag 33)
// seen so that its base camp goes straight to play.
void prepareFinalEpisode(const ProgramFolder& folder) {
    prepareReturningFolder(folder);
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 3}, {"difficulty", 1}, {"stage", 2}, {"lives", 3},
                   {"flags", {0, 2, 0x7f, 0}}, {"stageStatus", {0, 3, 1, 3}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

const cSubStageSelect* stageSelect(const ProgramRun& run) {
    const auto* scene = dynamic_cast<const SceneStageSelect::cSceneStageSelect*>(run.top());
    return scene != nullptr ? dynamic_cast<const cSubStageSelect*>(scene->subScreen()) : nullptr;
}

// Continues the slot and waits until the stage select takes input.
void openStageSelect(ProgramRun& run) {
    continueFirstSlot(run);
    ASSERT_TRUE(run.runUntil(
        [&run] {
            const cSubStageSelect* screen = stageSelect(run);
            return screen != nullptr && SubScreen::word(screen, SubScreen::kRouteRunning) != 0;
        },
        600))
        << run.topScene();
    run.runTo(run.frames() + 2);
}

int32_t selected(const ProgramRun& run) {
    const cSubStageSelect* screen = stageSelect(run);
    return screen != nullptr ? screen->selected : -1;
}

int32_t windowSlot(const ProgramRun& run) {
    const cSubStageSelect* screen = stageSelect(run);
    return screen != nullptr ? screen->windowSlot : -1;
}

// The stage the main game plays once the stage select has closed: the current slot's stage.
uint32_t stageAfterTheSelect(ProgramRun& run) {
    const auto inPlay = [&run] {
        const auto* game = dynamic_cast<const SceneMainGame::cSceneMainGame*>(run.top());
        return game != nullptr && game->inPlay;
    };
    if (!run.runUntil(inPlay, 1000)) return 0;
    const GameData::cGameData* slot = GameData::getCurrentGameData();
    return slot != nullptr ? slot->params().stage : 0;
}

// One way of driving the screen: a step each way and right held.
struct SelectControls {
    std::function<void(ProgramRun&)> left, right;
    std::function<bool(ProgramRun&, const std::function<bool()>&)> holdRight;
};

// The selection starts on the slot's stage (map 1); a step left reaches map 0 and another stays
// there; held right it repeats up to the base camp (map 7), whose window slot stays at the
// strip's last column; then back two, to the sixth stage.
void moveAlongTheRoute(ProgramRun& run, const SelectControls& controls) {
    ASSERT_EQ(selected(run), 1);
    ASSERT_EQ(windowSlot(run), 1);
    controls.left(run);
    EXPECT_EQ(selected(run), 0);
    controls.left(run);
    EXPECT_EQ(selected(run), 0) << "no move past the first stage";
    EXPECT_EQ(windowSlot(run), 0);
    EXPECT_TRUE(controls.holdRight(run, [&run] { return selected(run) == cSubStageSelect::kLastMap; }));
    EXPECT_EQ(windowSlot(run), cSubStageSelect::kLastSlot);
    controls.right(run);
    EXPECT_EQ(selected(run), cSubStageSelect::kLastMap) << "no move past the base camp";
    controls.left(run);
    controls.left(run);
    EXPECT_EQ(selected(run), 5);
    EXPECT_EQ(windowSlot(run), 2);
}

TEST(StageSelectRun, TheKeysMoveAlongTheRouteStopAtItsEndsAndDecideTheStageThatIsPlayed) {
    ProgramFolder folder;
    ASSERT_NO_FATAL_FAILURE(prepareFinalEpisode(folder));
    ProgramRun run(folder);
    ASSERT_NO_FATAL_FAILURE(openStageSelect(run));
    const auto step = [](uint32_t code) {
        return [code](ProgramRun& r) {
            r.press(code);
            r.runTo(r.frames() + 4);
        };
    };
    const SelectControls keys{step(kLeftCode), step(kRightCode),
                        [](ProgramRun& r, const std::function<bool()>& done) {
                            return r.holdUntil(kRightCode, done, 120);
                        }};
    ASSERT_NO_FATAL_FAILURE(moveAlongTheRoute(run, keys));
    run.press(kEnterCode);
    EXPECT_EQ(stageAfterTheSelect(run), 6u);
}

TEST(StageSelectRun, ThePadDoesTheSameWithItsPadAndStickAndChoosesTheBaseCamp) {
    ProgramFolder folder;
    ASSERT_NO_FATAL_FAILURE(prepareFinalEpisode(folder));
    calibrateFirstPad(folder);
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    ProgramRun run(folder);
    ASSERT_NO_FATAL_FAILURE(openStageSelect(run));
    // Left on the stick, right on the pad's cross.
    const SelectControls buttons{[&pad](ProgramRun& r) { pad.push(r, kLeftX, false); },
                           [&pad](ProgramRun& r) { pad.press(r, kDpadRight, 3); },
                           [&pad](ProgramRun& r, const std::function<bool()>& done) {
                               return pad.holdUntil(r, kDpadRight, done, 120);
                           }};
    ASSERT_NO_FATAL_FAILURE(moveAlongTheRoute(run, buttons));
    // Back to the base camp, which leads to the final stage.
    ASSERT_TRUE(pad.holdUntil(run, kDpadRight, [&run] { return selected(run) == cSubStageSelect::kLastMap; }, 120));
    pad.press(run, kB);
    EXPECT_EQ(stageAfterTheSelect(run), 12u);
}

} // namespace

// The first episode's last stage and the final episode's base camp in the real program. Stage 8
// continued in the first episode plays its ending when the stage ends: the dark sphere over the
// party, the struggle and the burst, on the stage's last screen, until it marks the episode
// ended. The base camp, chosen on the final episode's stage select with its camp-fire talk not
// yet seen, opens with the party round the fire; its talk confirmed line by line gives the play
// back to the players on the camp's floor.
#include "tests/game/main/ProgramRun.h"

#include "game/app/cSceneStageSelect.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventStage08.h"
#include "game/event/EventStage12.h"
#include "game/framework/InputFocus.h"
#include "game/framework/SlotQueries.h"
#include "game/framework/SubScreenLink.h"
#include "game/menu/cSubStageSelect.h"

#include <gtest/gtest.h>

#include <functional>


using namespace programrun;

namespace {

bool eventIdle() { return stageEvent() != nullptr && !stageEvent()->isRunning(); }
bool playerHasControl() { return (gPlayerInputBlock & kGameFlowDemo) == 0; }

// Each line of a talk confirmed in turn until `done` holds.
bool confirmUntil(ProgramRun& run, const std::function<bool()>& done) {
    for (int i = 0; i < 80 && !done(); ++i) {
        run.press(kEnterCode);
        run.runTo(run.frames() + 30);
    }
    return done();
}

TEST(EpisodeEndsRun, StageEightsEndingPlaysOnItsLastScreenAndMarksTheEpisodeEnded) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", 1}, {"stage", 8}, {"lives", 3},
                   {"flags", {0, 0, 0x71, 0}}, {"stageStatus", {0, 3, 3, 3, 3, 3, 3, 3, 3}},
                   {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
    ProgramRun run(folder);
    continueFirstSlot(run);
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr; }, 1500)) << run.topScene();
    ASSERT_TRUE(run.runUntil(eventIdle, 1500)) << "the intro";
    EXPECT_EQ(getCurrentStageNo(), 8u);

    ASSERT_TRUE(run.runUntil([&run] { return run.endStagePlay(); }, 300));
    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage08::kModeEndEp1); }, 1500))
        << "the ending";
    EXPECT_FALSE(isGameDataFlagSet(EventStage::cStage08::kEndFlag));
    // The struggle: both actions have begun and the screen shakes.
    auto* stage = dynamic_cast<EventStage::cStage08*>(stageEvent());
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(run.runUntil([stage] { return stage->actionFlags == 3; }, 3000)) << "the struggle";
    run.runTo(run.frames() + 20);
    EXPECT_TRUE(run.matches("stage8_ending"));
    ASSERT_TRUE(run.runUntil([] { return isGameDataFlagSet(EventStage::cStage08::kEndFlag); }, 3000))
        << "the ending's end";
}

const cSubStageSelect* stageSelect(const ProgramRun& run) {
    const auto* scene = dynamic_cast<const SceneStageSelect::cSceneStageSelect*>(run.top());
    return scene != nullptr ? dynamic_cast<const cSubStageSelect*>(scene->subScreen()) : nullptr;
}

TEST(EpisodeEndsRun, TheBaseCampFromTheStageSelectOpensWithTheCampFireTalk) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    // The final episode with its first three stages cleared; flag 33 (the camp-fire talk seen) clear.
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 3}, {"difficulty", 1}, {"stage", 2}, {"lives", 3},
                   {"flags", {0, 0, 0x7f, 0}}, {"stageStatus", {0, 3, 1, 3}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
    ProgramRun run(folder);
    continueFirstSlot(run);
    ASSERT_TRUE(run.runUntil(
        [&run] {
            const cSubStageSelect* screen = stageSelect(run);
            return screen != nullptr && SubScreen::word(screen, SubScreen::kRouteRunning) != 0;
        },
        600))
        << run.topScene();
    run.runTo(run.frames() + 2);
    ASSERT_TRUE(run.holdUntil(
        kRightCode,
        [&run] {
            const cSubStageSelect* screen = stageSelect(run);
            return screen != nullptr && screen->selected == cSubStageSelect::kLastMap;
        },
        120));
    run.press(kEnterCode);

    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage12::kModeStartEpFinal); }, 1500))
        << run.topScene();
    EXPECT_EQ(getCurrentStageNo(), 12u);
    // The talk is still to come once the fade-in and the pause before it are over.
    run.runTo(run.frames() + 240);
    EXPECT_FALSE(isGameDataFlagSet(EventStage::cStage12::kCampFireFlag));
    ASSERT_TRUE(confirmUntil(run, [] { return isGameDataFlagSet(EventStage::cStage12::kCampFireFlag); }))
        << "the talk's lines";
    ASSERT_TRUE(run.runUntil([] { return eventIdle() && playerHasControl(); }, 1500)) << "the entry";
}

} // namespace

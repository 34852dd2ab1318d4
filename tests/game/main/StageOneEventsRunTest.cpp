// Stage 1's own scenes in the real program: a fresh first-episode slot opens with the sequence
// opening and then the intro; the end of the stage plays the meeting with the exorcist. A slot
// of the third episode that has not seen its opening opens with the warp scene.
#include "tests/game/main/ProgramRun.h"

#include "game/app/cSceneMainGame.h"
#include "game/app/sApplication.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage01.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cDemoWork.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"

#include <gtest/gtest.h>

using namespace programrun;

namespace {

// A cut-scene actor standing in the scene with the given stay animation.
bool actorStays(const char* label) {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(cDemoWork::kLayer) : nullptr;
    if (root == nullptr) return false;
    for (const auto& child : root->childList()) {
        const auto* actor = dynamic_cast<const cDemoWork*>(child.get());
        if (actor != nullptr && actor->endRequested == 0 && actor->stayLabel == hashName(label)) return true;
    }
    return false;
}

TEST(StageOneEventsRun, AThirdEpisodeSlotThatHasNotSeenItsOpeningOpensWithTheWarpScene) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 2}, {"difficulty", 1}, {"stage", 1}, {"lives", 3},
                   {"flags", {0, 0, 1, 0}}, {"stageStatus", {0, 1}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
    ProgramRun run(folder);
    continueFirstSlot(run);
    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage01::kModeStartEpEx); }, 1500)) << run.topScene();
    // The party walks in, then the warp opens where the alchemist appears.
    ASSERT_TRUE(run.runUntil([] { return actorStays("Warp_Eff"); }, 1500));
    EXPECT_FALSE(isGameDataFlagSet(EventStage::cStage01::kOpeningShownFlag));
    run.runToPicture(run.frames() + 40);
    EXPECT_TRUE(run.matches("stage1_warp"));
    // Each line of the talks is confirmed in turn; the scene goes on into the titled intro and
    // leaves the play to the player.
    for (int i = 0; i < 80 && stageEvent() != nullptr && stageEvent()->isRunning(); ++i) {
        run.press(kEnterCode);
        run.runTo(run.frames() + 30);
    }
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && !stageEvent()->isRunning(); }, 1500));
    EXPECT_TRUE(isGameDataFlagSet(EventStage::cStage01::kOpeningShownFlag));
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u) << "the player has control after the warp scene";
}

TEST(StageOneEventsRun, AFreshSlotOpensWithTheSequenceAndTheStagesEndPlaysTheMeeting) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    openTitleMenu(run);
    run.press(kEnterCode);  // game start
    run.runTo(run.frames() + 150);
    for (int answer = 0; answer < 4; ++answer) {
        run.press(kEnterCode);
        run.runTo(run.frames() + 40);
    }
    // The opening text runs to its end: skipping it would count as having seen the opening.
    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage01::kModeStartEp1); }, 8000));
    EXPECT_FALSE(isGameDataFlagSet(EventStage::cStage01::kOpeningShownFlag));
    run.runToPicture(run.frames() + 300);
    EXPECT_TRUE(run.matches("stage1_opening"));
    // The opening goes on into the titled intro within the same script; the play is the
    // player's after it.
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && !stageEvent()->isRunning(); }, 1500));
    EXPECT_TRUE(isGameDataFlagSet(EventStage::cStage01::kOpeningShownFlag));
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u) << "the player has control after the opening";

    // The play ends as the stage exit ends it; the meeting follows the stage outro.
    ASSERT_TRUE(run.runUntil([&run] { return run.endStagePlay(); }, 300));
    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage01::kModeEndEp1); }, 1500));
    run.runToPicture(run.frames() + 400);
    EXPECT_TRUE(run.matches("stage1_ending"));
    // Each line of the conversation is confirmed in turn.
    for (int i = 0; i < 60 && !isGameDataFlagSet(EventStage::cStage01::kJoinedFlag); ++i) {
        run.press(kEnterCode);
        run.runTo(run.frames() + 30);
    }
    EXPECT_TRUE(isGameDataFlagSet(EventStage::cStage01::kJoinedFlag)) << "the meeting ends and the exorcist joins";
}

}  // namespace

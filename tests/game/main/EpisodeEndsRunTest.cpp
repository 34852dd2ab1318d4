// The first episode's last stage and the final episode's base camp in the real program. Stage 8
// continued in the first episode plays its ending when the stage ends: the dark sphere over the
// party, the struggle and the burst, on the stage's last screen, until it marks the episode
// ended. The base camp, chosen on the final episode's stage select with its camp-fire talk not
// yet seen, opens with the party round the fire; its talk confirmed line by line gives the play
// back to the players on the camp's floor. Left otherwise than on foot, the camp ends in the
// craft's take-off. The epilogue's bonfire scenes of two of the endings talk and close on their
// texts before the announcement.
#include "tests/game/main/ProgramRun.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "game/app/GameData.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SystemData.h"
#include "game/app/cSceneEpilogue.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cSceneStageSelect.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventStage08.h"
#include "game/event/EventStage12.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/work/cDemoWork.h"
#include "game/framework/work/cPlWork.h"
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
    run.runToPicture(run.frames() + 20);
    EXPECT_TRUE(run.matches("stage8_ending"));
    ASSERT_TRUE(run.runUntil([] { return isGameDataFlagSet(EventStage::cStage08::kEndFlag); }, 3000))
        << "the ending's end";
}

const cSubStageSelect* stageSelect(const ProgramRun& run) {
    const auto* scene = dynamic_cast<const SceneStageSelect::cSceneStageSelect*>(run.top());
    return scene != nullptr ? dynamic_cast<const cSubStageSelect*>(scene->subScreen()) : nullptr;
}

// From the continued slot's stage select, the base camp chosen.
void enterBaseCamp(ProgramRun& run) {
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
        120))
        << run.topScene();
    run.press(kEnterCode);
}

// Slot 0 in the final episode with its first three stages cleared, its second flag word given.
void writeFinalEpisodeSlot(const ProgramFolder& folder, uint32_t secondWord) {
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 3}, {"difficulty", 1}, {"stage", 2}, {"lives", 3},
                   {"flags", {0, secondWord, 0x7f, 0}}, {"stageStatus", {0, 3, 1, 3}},
                   {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

// The craft of the take-off, once it is on stage.
cDemoWork* craft() {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorSceneTaskRoot* layer = contexts != nullptr ? contexts->getLayerRoot(cDemoWork::kLayer) : nullptr;
    if (layer == nullptr) return nullptr;
    for (const auto& child : layer->childList()) {
        auto* actor = dynamic_cast<cDemoWork*>(child.get());
        if (actor != nullptr && actor->seq != nullptr && actor->seq->resourceHash == hashName("Scramble.osb")) return actor;
    }
    return nullptr;
}

uint32_t podLabel(const char* node) {
    cDemoWork* actor = craft();
    QorObjSeq::QorNode* n = actor != nullptr && actor->seq != nullptr ? actor->seq->findNode(hashName(node)) : nullptr;
    return n != nullptr && n->child ? n->child->currentLabel : 0;
}

TEST(EpisodeEndsRun, TheBaseCampFromTheStageSelectOpensWithTheCampFireTalk) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    // Flag 33 (the camp-fire talk seen) clear.
    writeFinalEpisodeSlot(folder, 0);
    ProgramRun run(folder);
    continueFirstSlot(run);
    enterBaseCamp(run);

    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage12::kModeStartEpFinal); }, 1500))
        << run.topScene();
    EXPECT_EQ(getCurrentStageNo(), 12u);
    // The players start on the "Start0" label, far from the map's left edge, with the camera.
    auto* scene = dynamic_cast<SceneMainGame::cSceneMainGame*>(sApplication::instance()->getCurrentScene());
    ASSERT_TRUE(scene != nullptr && scene->playerBodies[0] && scene->params().camera != nullptr);
    EXPECT_EQ(scene->playerBodies[0]->getPosition().x, 1800.0f);
    EXPECT_EQ(scene->params().camera->getPosition().x, 1800.0f);
    // After the fade-in and the pause the talk has begun: its first line in its window over the
    // party round the fire.
    run.runToPicture(run.frames() + 240);
    EXPECT_FALSE(isGameDataFlagSet(EventStage::cStage12::kCampFireFlag));
    EXPECT_TRUE(run.matches("stage12_camp_fire"));
    ASSERT_TRUE(confirmUntil(run, [] { return isGameDataFlagSet(EventStage::cStage12::kCampFireFlag); }))
        << "the talk's lines";
    ASSERT_TRUE(run.runUntil([] { return eventIdle() && playerHasControl(); }, 1500)) << "the entry";
}

TEST(EpisodeEndsRun, TheBaseCampLeftOtherwiseThanOnFootEndsInTheCraftsTakeOff) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    // The camp-fire talk seen: the stage opens with its entry alone.
    writeFinalEpisodeSlot(folder, 1u << 1);
    ProgramRun run(folder);
    continueFirstSlot(run);
    enterBaseCamp(run);
    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage12::kModeIntroEpFinal); }, 1500))
        << run.topScene();
    ASSERT_TRUE(run.runUntil([] { return eventIdle() && playerHasControl(); }, 1500)) << "the entry";

    ASSERT_TRUE(run.runUntil([&run] { return run.endStagePlay(); }, 300));
    ASSERT_TRUE(run.runUntil([] { return craft() != nullptr; }, 600)) << "the craft";
    // The sample craft's keys are all constant, so its animation counts as ended at once: the
    // take-off goes straight on to the boosts once the screen has opened on it.
    ASSERT_TRUE(run.runUntil([] { return podLabel("1P") == hashName("1p_boost_end"); }, 300)) << "the boost";
    EXPECT_EQ(podLabel("2P"), hashName("2p_boost_end"));
    run.runToPicture(run.frames() + 30);
    EXPECT_TRUE(run.matches("stage12_take_off"));
    ASSERT_TRUE(run.runUntil([] { return craft() == nullptr; }, 600)) << "the take-off's end";
}

// The epilogue scene opened over the title for a story's ending kind, as the credits would, with
// a game in slot 0 whose party includes the second sword user.
class EpilogueRun : public ::testing::TestWithParam<std::pair<int32_t, const char*>> {};

TEST_P(EpilogueRun, TheBonfireSceneTalksAndClosesOnItsTextsBeforeTheAnnouncement) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    run.runTo(187);
    SystemData::cSystemData::instance()->params().currentSlot = 0;
    GameData::cGameData& entry = GameData::gameDataTable().entries[0];
    entry.newGame(3, 1, 0, 0, 0);
    entry.setFlag(71);
    pushScene(new cSceneEpilogue(GetParam().first), false);
    ASSERT_TRUE(run.runUntilTop("cSceneEpilogue", 300)) << run.topScene();
    // Faded in on the party round the fire, its talk begun.
    run.runToPicture(run.frames() + 420);
    EXPECT_TRUE(run.matches(GetParam().second));
    // Each line, then each closing text, confirmed in turn.
    for (int i = 0; i < 200 && run.topScene() == "cSceneEpilogue"; ++i) {
        run.press(kEnterCode);
        run.runTo(run.frames() + 30);
    }
    EXPECT_EQ(run.topScene(), "cSceneAnnounce");
}

INSTANTIATE_TEST_SUITE_P(Kinds, EpilogueRun,
                         ::testing::Values(std::pair<int32_t, const char*>{2, "epilogue_kind2_bonfire"},
                                           std::pair<int32_t, const char*>{3, "epilogue_kind3_bonfire"}));

} // namespace

// The events of stages 2 to 4 in the real program: a first-episode slot continued on the stage
// plays its intro and leaves the play to the player; the end of the stage plays the meeting
// and then the character tutorial, which the player walks through to its end. Stage 3 keeps its
// freezing cells, over its water and ice, for as long as its event lives; stage 4's ending goes
// on to its talk once the sword that falls in front of the player is taken, and lets the
// character change from then on.
#include "tests/game/main/ProgramRun.h"

#include "game/app/sGameManager.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage02.h"
#include "game/event/EventStage03.h"
#include "game/event/EventStage04.h"
#include "game/event/EventStageShort.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/stage/GmkFreezeCell.h"
#include "game/gimmick/stage/GmkFreezeCellManager.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace programrun;

namespace {

bool eventIdle() { return stageEvent() != nullptr && !stageEvent()->isRunning(); }
bool playerHasControl() { return (gPlayerInputBlock & kGameFlowDemo) == 0; }
float playerX() {
    const cHitWork* body = cWorkLinks::players().playerBody(0);
    return body != nullptr ? body->getPosition().x : 0.0f;
}
uint32_t playOptions() { return sGameManager::instance()->localParams->flags; }

// Every box of the stage's freezing-cell managers lies over the map's water, which freezes, or
// its ice, which breaks; the map holds some of each.
void liesOverWaterAndIce(std::initializer_list<const cWork*> managers) {
    int water = 0, ice = 0;
    for (const cWork* manager : managers) {
        const auto* cells = dynamic_cast<const GmkFreezeCell::cManager*>(manager);
        ASSERT_NE(cells, nullptr);
        ASSERT_FALSE(cells->boxes().empty());
        for (const QorSHitEng::QorHitBox& box : cells->boxes()) {
            const QorVec3 centre(float(box.centerX), float(box.centerY), 0.0f);
            const bool freezes = GmkFreezeCell::isFreezeTargetCellAt(centre);
            const bool breaks = GmkFreezeCell::isFreezableCellAt(centre);
            water += freezes ? 1 : 0;
            ice += breaks ? 1 : 0;
            EXPECT_TRUE(freezes || breaks) << "variant " << cells->variant() << " at " << box.centerX << ", "
                                           << box.centerY;
        }
    }
    EXPECT_GT(water, 0);
    EXPECT_GT(ice, 0);
}

struct StageCase {
    uint32_t stage;
    // Flags word 2: the characters who have joined by the stage (bit n: character n).
    uint32_t joined;
    int32_t endMode;
    // The flag the ending's clean-up sets.
    uint32_t endFlag;
};

const StageCase kStages[] = {
    {2, 0x11, EventStage::cStage02::kModeEndEp1, EventStage::cStage02::kJoinedFlag},
    {3, 0x31, EventStage::cStage03::kModeEndEp1, EventStage::cStage03::kJoinedFlag},
    {4, 0x71, EventStage::cStage04::kModeEndEp1, EventStage::cStage04::kWeaponFlag},
};

class StageEventsRun : public testing::TestWithParam<StageCase> {};

// Each line of the talks confirmed in turn until `done` holds.
bool confirmUntil(ProgramRun& run, const std::function<bool()>& done) {
    for (int i = 0; i < 80 && !done(); ++i) {
        run.press(kEnterCode);
        run.runTo(run.frames() + 30);
    }
    return done();
}

TEST_P(StageEventsRun, TheIntroThenTheEndingAndItsTutorialWalkedThrough) {
    const StageCase& c = GetParam();
    ProgramFolder folder;
    prepareReturningFolder(folder);
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", 1}, {"stage", c.stage}, {"lives", 3},
                   {"flags", {0, 2, c.joined, 0}}, {"stageStatus", {0, 3, 3, 3}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
    ProgramRun run(folder);
    continueFirstSlot(run);
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && stageEvent()->isRunning(); }, 1500))
        << run.topScene();
    ASSERT_TRUE(run.runUntil(eventIdle, 1500)) << "the intro";
    EXPECT_TRUE(playerHasControl());
    EXPECT_EQ(getCurrentStageNo(), c.stage);
    if (c.stage == 3) {
        auto* stage = dynamic_cast<EventStage::cStage03*>(stageEvent());
        ASSERT_NE(stage, nullptr);
        ASSERT_TRUE(stage->freezeCells && stage->freezeCells->endRequested == 0) << "the freezing cells live";
        liesOverWaterAndIce({stage->freezeCells.get()});
    }

    ASSERT_TRUE(run.runUntil([&run] { return run.endStagePlay(); }, 300));
    ASSERT_TRUE(run.runUntil([&c] { return runsStageEventMode(c.endMode); }, 1500)) << "the ending";
    if (c.stage == 4) {
        // The sword falls in front of the players; the one who walks up to it and presses Up
        // takes it.
        const float item = EventStage::cStage04::stageEndFloorPoint().x;
        ASSERT_TRUE(run.runUntil(playerHasControl, 1500)) << "the sword landed";
        ASSERT_TRUE(run.holdUntil(kRightCode, [item] { return playerX() >= item - 8.0f; }, 600));
        ASSERT_TRUE(run.holdUntil(kUpCode, [] { return !playerHasControl(); }, 120)) << "the sword taken";
    }
    EXPECT_FALSE(isGameDataFlagSet(c.endFlag));
    ASSERT_TRUE(confirmUntil(run, [&c] { return isGameDataFlagSet(c.endFlag); })) << "the ending's talks";
    if (c.stage == 4) {
        EXPECT_NE(playOptions() & EventStage::cScriptBase::kCharacterChangeOption, 0u);
    }

    // The tutorial: the play is given back with costs off until the player passes its line.
    ASSERT_TRUE(run.runUntil([] { return stageEvent()->isRunning() && playerHasControl(); }, 1500))
        << "the tutorial";
    EXPECT_NE(playOptions() & EventStage::cScriptBase::kNoCostOption, 0u);
    const float line = EventStage::cScriptBase::tutorialOf(int32_t(c.stage)).lineX;
    EXPECT_LT(playerX(), line);
    ASSERT_TRUE(run.holdUntil(kRightCode, [line] { return playerX() >= line || !playerHasControl(); }, 900))
        << "walked to the line from x " << playerX();
    ASSERT_TRUE(run.runUntil(eventIdle, 1500)) << "the tutorial's walk-out";
    EXPECT_EQ(playOptions() & EventStage::cScriptBase::kNoCostOption, 0u);
    EXPECT_TRUE(playerHasControl());
}

// Stage 5's two freezing-cell managers, over the water and ice of the map's back layer.
TEST(StageFiveEventRun, BothFreezingCellManagersLieOverTheBackLayersWaterAndIce) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", 1}, {"stage", 5}, {"lives", 3},
                   {"flags", {0, 2, 0x71, 0}}, {"stageStatus", {0, 3, 3, 3, 3, 3}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
    ProgramRun run(folder);
    continueFirstSlot(run);
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && stageEvent()->isRunning(); }, 1500))
        << run.topScene();
    ASSERT_TRUE(run.runUntil(eventIdle, 1500)) << "the intro";
    EXPECT_EQ(getCurrentStageNo(), 5u);
    auto* stage = dynamic_cast<EventStage::cStage05*>(stageEvent());
    ASSERT_NE(stage, nullptr);
    liesOverWaterAndIce({stage->freezeCells[0].get(), stage->freezeCells[1].get()});
}

INSTANTIATE_TEST_SUITE_P(Stages, StageEventsRun, testing::ValuesIn(kStages),
                         [](const testing::TestParamInfo<StageCase>& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });

} // namespace

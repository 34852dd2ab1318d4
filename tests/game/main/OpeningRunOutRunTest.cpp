// A new game whose opening text is left to run out: the first stage opens with its sequence
// opening, then its intro, and hands the play to the player where the stage starts, without a
// key pressed and without the player losing anything on the way.
#include "tests/game/main/ProgramRun.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventStage01.h"
#include "game/framework/InputFocus.h"
#include "game/framework/cPlWork.h"
#include "game/framework/cStageEventLink.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace programrun;

namespace {

// The opening text of the first episode scrolls for some 1500 frames.
constexpr unsigned kOpeningTextFrames = 3000;
// The sequence opening and the titled intro after it.
constexpr unsigned kOpeningFrames = 1500;
// Long enough for any enemy within reach of the start to have struck.
constexpr unsigned kIdleFrames = 600;
// How far the body may stand from its start once it has landed there.
constexpr float kStartReach = 16.0f;

float firstPlayerLife() {
    const GameData::cGameData* slot = GameData::getCurrentGameData();
    return slot != nullptr ? slot->getCharacterLife(slot->getPlayerCharacter(0)) : -1.0f;
}

TEST(OpeningRunOutRun, TheOpeningLeftToRunOutHandsTheFirstStageToThePlayerAtItsStartWithNothingLost) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    openTitleMenu(run);
    run.press(kEnterCode);  // game start
    run.runTo(run.frames() + 150);
    run.press(kEnterCode);  // the first slot
    run.runTo(run.frames() + 40);
    run.press(kEnterCode);  // the first episode
    run.runTo(run.frames() + 40);
    run.press(kLeftCode);  // the casual style
    run.runTo(run.frames() + 20);
    run.press(kEnterCode);
    run.runTo(run.frames() + 40);
    run.press(kEnterCode);  // one player
    // From here on no key is pressed.
    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage01::kModeStartEp1); }, kOpeningTextFrames))
        << run.topScene();
    SceneMainGame::cSceneMainGame* game = mainGame();
    ASSERT_NE(game, nullptr);
    cPlWork* body = game->playerBodies[0].get();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(game->eventManager, nullptr);
    const QorVec3 start = game->eventManager->getPlayerStartPosition(0);
    const float fullLife = firstPlayerLife();
    ASSERT_GT(fullLife, 0.0f);

    float lowestLife = fullLife;
    float farthest = 0.0f;
    const auto watch = [&] {
        lowestLife = std::min(lowestLife, firstPlayerLife());
        farthest = std::max(farthest, std::fabs(body->getPosition().x - start.x));
        return false;
    };
    ASSERT_TRUE(run.runUntil(
        [&] {
            watch();
            return stageEvent() != nullptr && !stageEvent()->isRunning();
        },
        kOpeningFrames));
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u) << "the player has control after the opening";
    run.runUntil(watch, kIdleFrames);

    EXPECT_EQ(lowestLife, fullLife) << "the first player lost life with no key pressed";
    EXPECT_LE(farthest, kStartReach) << "the body was moved away from its start";
    EXPECT_EQ(run.topScene(), "cSceneMainGame");
    EXPECT_TRUE(game->inPlay) << "the play ended, last result " << game->lastPlayResult;
    EXPECT_EQ(game->lastPlayResult, SceneMainGame::cSceneMainGame::kPlaying);
}

}  // namespace

// The first stage's first door as the real program shows it, however the play came to the player:
// after the opening text was skipped, after the opening ran out on its own, from a saved game
// continued, and after a RETRY. A door is a wall of the camera as well as of the body: walking up
// to it, the view stops with the door at its right edge and never shows the room behind it.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/StageWalk.h"

#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/event/EventStage.h"
#include "game/framework/InputFocus.h"
#include "game/framework/cPlWork.h"

#include <gtest/gtest.h>

#include <functional>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace camerawallsrun {

// The first door of stage 1 (entered from the left) and the view's half width: the view stops
// with its right edge on the door.
constexpr float kDoorX = 856.0f;
constexpr float kViewHalfWidth = 216.0f;
// Close to the door, but short of the window in which the door takes the player through.
constexpr float kBeforeTheDoor = 800.0f;
constexpr unsigned kToTheDoorFrames = 900;
// Long enough for a following camera to have caught up with the player.
constexpr unsigned kSettleFrames = 120;
// The play coming to the player: from the title's answers, and again after a RETRY.
constexpr unsigned kPlayFrames = 3000;
constexpr unsigned kMenuFrames = 90;
constexpr unsigned kAnswerFrames = 40;

// The play is the player's: the main game plays, no event runs and nothing blocks the keys.
bool playersOwn() {
    SceneMainGame::cSceneMainGame* game = mainGame();
    const cPlWork* body = game != nullptr ? game->playerBodies[0].get() : nullptr;
    return body != nullptr && game->inPlay && stageEvent() != nullptr && !stageEvent()->isRunning() &&
           gPlayerInputBlock == 0 && body->isOnGround();
}

cPlWork* awaitPlayersOwn(ProgramRun& run) {
    if (!run.runUntil(playersOwn, kPlayFrames)) {
        ADD_FAILURE() << "the stage never became the player's; the top scene is " << run.topScene();
        return nullptr;
    }
    return mainGame()->playerBodies[0].get();
}

// The pause menu's second row, RETRY, answered "yes".
void retry(ProgramRun& run) {
    run.press(kPauseCode);
    run.runTo(run.frames() + kMenuFrames);
    run.press(kDownCode);
    run.runTo(run.frames() + 10);
    run.press(kEnterCode);
    run.runTo(run.frames() + kAnswerFrames);
    run.press(kLeftCode);
    run.runTo(run.frames() + 10);
    run.press(kEnterCode);
    run.runTo(run.frames() + kAnswerFrames);
}

struct Way {
    const char* name;
    // Sets up the folder before the run starts.
    std::function<void(const ProgramFolder&)> prepare;
    // From the program's start to the first stage in the player's hands: the first body.
    std::function<cPlWork*(ProgramRun&)> play;
};

const Way kWays[] = {
    {"the opening text skipped", [](const ProgramFolder&) {},
     [](ProgramRun& run) {
         startFirstStage(run);
         return awaitPlayersOwn(run);
     }},
    {"the opening left to run out", [](const ProgramFolder&) {},
     [](ProgramRun& run) {
         openTitleMenu(run);
         return playNewCasualGameThroughItsOpening(
             run, {stagewalk::kStageOneStartX, stagewalk::kStageOneStartFloor, 0.0f});
     }},
    {"a saved game continued", [](const ProgramFolder& folder) { writeStageSlot(folder, 1); },
     [](ProgramRun& run) {
         continueFirstSlot(run);
         return awaitPlayersOwn(run);
     }},
    {"a RETRY after the opening text was skipped", [](const ProgramFolder&) {},
     [](ProgramRun& run) -> cPlWork* {
         startFirstStage(run);
         if (awaitPlayersOwn(run) == nullptr) return nullptr;
         retry(run);
         return awaitPlayersOwn(run);
     }},
};

TEST(CameraWallsRun, TheFirstDoorHoldsTheViewHoweverThePlayCameToThePlayer) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        ProgramFolder folder;
        prepareReturningFolder(folder);
        way.prepare(folder);
        ProgramRun run(folder);
        cPlWork* body = way.play(run);
        ASSERT_NE(body, nullptr);
        ASSERT_NEAR(body->getPosition().x, stagewalk::kStageOneStartX, 1.0f) << "the play starts at the stage's start";

        ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kBeforeTheDoor; },
                                  kToTheDoorFrames))
            << "the walk stopped at " << body->getPosition().x;
        run.runTo(run.frames() + kSettleFrames);
        const cTaskCamera* camera = sceneCamera();
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(camera->params().limitsEnabled) << "the camera's walls are off";
        EXPECT_LE(camera->getPosition().x + kViewHalfWidth, kDoorX) << "the view shows the room behind the door";
        EXPECT_TRUE(cameraShows(body->getPosition())) << "the player in the view";
    }
}

}  // namespace camerawallsrun

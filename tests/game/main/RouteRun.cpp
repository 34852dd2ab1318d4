/*
 * Steers a program run by key presses and frame waits, and reads the live game's state to tell
 * when a step has taken effect. The menu helpers press a key, wait a fixed number of frames for
 * the screen to be ready, then press the next, so the order of presses and waits is the path
 * through the menus. The stage's return is awaited by a condition with a frame limit instead,
 * since its length is not fixed. The lookups go through the game's global instances, so they
 * describe whatever scene is current at the call.
 */
#include "tests/game/main/RouteRun.h"

#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cPlWork.h"
#include "game/framework/work/cBsWork.h"
#include "game/player/item/ItmStd.h"

#include <string>

namespace routerun {

void useSmallestWindow(const programrun::ProgramFolder& folder) {
    const std::string config = "[Display]\nResolution=0\n";
    // The braces build the byte vector from the iterator pair, so the 23 characters are written
    // without a terminating null.
    programrun::writeBytes(folder.bin() / "config.ini", {config.begin(), config.end()});
}

namespace {
// The scene's layer where placed and dropped items stand.
constexpr int32_t kItemLayer = 18;
// The pause menu's opening, a cursor's step, the question's wait, and the stage coming up again.
constexpr unsigned kMenuFrames = 90;
constexpr unsigned kCursorFrames = 10;
constexpr unsigned kAnswerFrames = 40;
// A limit, not a wait: the run goes on as soon as the condition holds. At 17 ms a frame, 3000
// frames are 51 seconds of the virtual clock.
constexpr unsigned kRestartFrames = 3000;
}  // namespace

// The first match in the layer's child order; children of other classes fail the cast and are
// passed over. The layer keeps ownership, so the pointer must not be used after the item has left
// it.
ItmStd::cBody* itemOfKind(uint32_t kind) {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorSceneTaskRoot* layer = contexts != nullptr ? contexts->getLayerRoot(kItemLayer) : nullptr;
    if (layer == nullptr) return nullptr;
    for (const auto& child : layer->childList()) {
        auto* item = dynamic_cast<ItmStd::cBody*>(child.get());
        if (item != nullptr && item->getKind() == kind) return item;
    }
    return nullptr;
}

// -1 means that there is no event manager to ask.
int32_t startPointInUse() {
    const Event::cManager* manager = Event::cManager::getInstance();
    return manager != nullptr ? manager->currentStartIndex : -1;
}

bool playIsThePlayers() {
    using namespace programrun;
    SceneMainGame::cSceneMainGame* game = mainGame();
    const cPlWork* body = game != nullptr ? game->playerBodies[0].get() : nullptr;
    EventBoss::cManager* fight = bossEventInSlot(0);
    // The body is tested first because a body implies a main game, which makes reading inPlay
    // valid. A body still in the air does not count, nor does a stage script or a fight in slot 0
    // that is running.
    return body != nullptr && game->inPlay && stageEvent() != nullptr && !stageEvent()->isRunning() &&
           gPlayerInputBlock == 0 && body->isOnGround() && (fight == nullptr || !fight->isRunning());
}

cPlWork* retryFromThePause(programrun::ProgramRun& run) {
    using namespace programrun;
    run.press(kPauseCode);
    run.runTo(run.frames() + kMenuFrames);
    run.press(kDownCode);  // "RETRY"
    run.runTo(run.frames() + kCursorFrames);
    run.press(kEnterCode);
    run.runTo(run.frames() + kAnswerFrames);
    run.press(kLeftCode);  // "yes"
    run.runTo(run.frames() + kCursorFrames);
    run.press(kEnterCode);
    run.runTo(run.frames() + kAnswerFrames);
    if (!run.runUntil(playIsThePlayers, kRestartFrames)) {
        ADD_FAILURE() << "the retry did not give the stage back; the top scene is " << run.topScene();
        return nullptr;
    }
    // The condition that ended the wait has just found both the main game and its first body, so
    // neither is null here.
    return mainGame()->playerBodies[0].get();
}

namespace {
// The file select's steps: the list's opening and a question's opening (a cursor step is the
// pause menu's). The pause menu's opening, and the frames a retry may take to give the play back.
constexpr unsigned kFileSelectFrames = 150;
constexpr unsigned kQuestionFrames = 40;
constexpr unsigned kPauseFrames = 90;
constexpr unsigned kRetryFrames = 3000;
}  // namespace

void continueFirstSlotOnCasual(programrun::ProgramRun& run) {
    using namespace programrun;
    openTitleMenu(run);
    run.press(kEnterCode);  // game start
    run.runTo(run.frames() + kFileSelectFrames);
    run.press(kEnterCode);  // the slot
    run.runTo(run.frames() + kQuestionFrames);
    // The question starts on the veteran style, so one step left reaches the casual one.
    run.press(kLeftCode);
    run.runTo(run.frames() + kCursorFrames);
    run.press(kEnterCode);  // the style
    run.runTo(run.frames() + kQuestionFrames);
    run.press(kEnterCode);  // one player
    run.runTo(run.frames() + kQuestionFrames);
}

cPlWork* playStageFromSlotOnCasual(programrun::ProgramRun& run) {
    continueFirstSlotOnCasual(run);
    return programrun::awaitStagePlay(run);
}

cPlWork* retryFromThePauseMenu(programrun::ProgramRun& run) {
    using namespace programrun;
    run.press(kPauseCode);
    run.runTo(run.frames() + kPauseFrames);
    run.press(kDownCode);
    run.runTo(run.frames() + kCursorFrames);
    run.press(kEnterCode);
    run.runTo(run.frames() + kQuestionFrames);
    run.press(kLeftCode);
    run.runTo(run.frames() + kCursorFrames);
    run.press(kEnterCode);
    const auto playing = [] { return mainGame() != nullptr && mainGame()->inPlay; };
    // Play must first be seen to stop: the old stage may still be in play after the answer, and
    // waiting only for play would then end at once on it. Each wait has its own limit, so both
    // together may take 6000 frames.
    if (!run.runUntil([&playing] { return !playing(); }, kRetryFrames) || !run.runUntil(playing, kRetryFrames)) {
        ADD_FAILURE() << "the retry did not give the play back; the top scene is " << run.topScene();
        return nullptr;
    }
    cPlWork* body = mainGame()->playerBodies[0].get();
    // The wait looked only at inPlay, so the body needs its own test.
    if (body == nullptr) ADD_FAILURE() << "no player's body after the retry";
    return body;
}

::testing::AssertionResult foughtToItsDefeat(EventBoss::cManager& fight, const std::vector<int32_t>& states,
                                             bool fromBattle) {
    if (fight.isRunning()) return ::testing::AssertionFailure() << "the fight is still at state " << fight.battleState;
    if (states.empty()) return ::testing::AssertionFailure() << "no battle state was seen";
    // The empty list is refused above, which makes front and back valid. With fromBattle false,
    // the list may begin at an earlier state, such as one of the entrance, but must still end at
    // the death.
    if (fromBattle && states.front() != static_cast<int32_t>(cBsWork::kStateBattle)) {
        return ::testing::AssertionFailure() << "the states begin at " << states.front() << ", not at the battle";
    }
    if (states.back() != static_cast<int32_t>(cBsWork::kStateDead)) {
        return ::testing::AssertionFailure() << "the states end at " << states.back() << ", not at the death";
    }
    if (!fight.concluded) return ::testing::AssertionFailure() << "the fight has not concluded";
    return ::testing::AssertionSuccess();
}

}  // namespace routerun

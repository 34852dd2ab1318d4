#include "tests/game/main/RouteRun.h"

#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventBossManager.h"
#include "game/framework/cBsWork.h"
#include "game/player/item/ItmStd.h"

#include <string>

namespace routerun {

void useSmallestWindow(const programrun::ProgramFolder& folder) {
    const std::string config = "[Display]\nResolution=0\n";
    programrun::writeBytes(folder.bin() / "config.ini", {config.begin(), config.end()});
}

namespace {
// The scene's layer where placed and dropped items stand.
constexpr int32_t kItemLayer = 18;
}  // namespace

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

namespace {
// The file select's steps: the list's opening, a question's opening, a cursor step. The pause
// menu's opening, its row step and its question's opening; the frames a retry may take to give
// the play back.
constexpr unsigned kFileSelectFrames = 150;
constexpr unsigned kQuestionFrames = 40;
constexpr unsigned kCursorFrames = 10;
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
    if (!run.runUntil([&playing] { return !playing(); }, kRetryFrames) || !run.runUntil(playing, kRetryFrames)) {
        ADD_FAILURE() << "the retry did not give the play back; the top scene is " << run.topScene();
        return nullptr;
    }
    cPlWork* body = mainGame()->playerBodies[0].get();
    if (body == nullptr) ADD_FAILURE() << "no player's body after the retry";
    return body;
}

::testing::AssertionResult foughtToItsDefeat(EventBoss::cManager& fight, const std::vector<int32_t>& states,
                                             bool fromBattle) {
    if (fight.isRunning()) return ::testing::AssertionFailure() << "the fight is still at state " << fight.battleState;
    if (states.empty()) return ::testing::AssertionFailure() << "no battle state was seen";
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

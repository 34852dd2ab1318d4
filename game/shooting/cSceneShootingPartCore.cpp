/*
 * Carries one attempt from loading to its end. Initialisation comes first, because the main
 * coroutine then sets the scrolling and running flags on the manager and script it built. From
 * there the play state decides: while it is playing, the loop polls for a pause, and any other
 * state ends the loop. The pause and game-over coroutines push a scene, wait for it and write its
 * answer back as the new state. The cleanup pops this scene and leaves that state for the outer
 * scene.
 */
#include "game/shooting/cSceneShootingPartCore.h"

#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorSScrollEng.h"
#include "game/app/InputManager.h"
#include "game/app/SceneFunctions.h"
#include "game/framework/links/cShootingLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/app/cTaskBGM.h"
#include "game/app/cTaskCamera.h"
#include "game/framework/helpers/SoundHelpers.h"
#include "game/gimmick/stage/Gmk40.h"
#include "game/shooting/cShootingCommandManager.h"
#include "game/shooting/cShootingHud.h"

namespace {

constexpr int32_t kPauseAction = 0;
constexpr int32_t kVerticalAxis = 1;
constexpr int32_t kManagerRoot = 0;
constexpr int32_t kBackgroundLayer = 4;
constexpr float kMusicFade = 30.0f;

} // namespace

int32_t shootingStateAfterPause(int32_t result, int32_t state) {
    if (result == ScenePauseMenu::kResultRetry) return kShootingRetry;
    if (result == ScenePauseMenu::kResultExitGame) return kShootingQuit;
    // Other results keep the state as it is, so closing the menu does not undo a state set
    // elsewhere.
    return state;
}

int32_t shootingStateAfterGameOver(uint32_t answer, int32_t state) {
    // Any other answer leaves the game-over state standing, which the outer scene then keeps as
    // the result.
    return answer == SceneGameOver::kContinue ? kShootingRetry : state;
}

cSceneShootingPartCore::cSceneShootingPartCore() : record_(std::make_unique<Record>()) {}

cSceneShootingPartCore::~cSceneShootingPartCore() = default;

void cSceneShootingPartCore::onStart() {
    if ((record_->flags & kFlagMainRunning) != 0) return;
    startCo<&cSceneShootingPartCore::co_main>(this, 0);
    record_->flags |= kFlagMainRunning;
}

QorCo cSceneShootingPartCore::co_main(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] {
        record_->flags &= ~kFlagMainRunning;
        // The screen stays black between attempts; co_cmd_playGameStartSet clears this colour just
        // before its wipe.
        setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 1.0f});
        popScene(false);
    });
    // Separate from the running flag, which the cleanup clears: a main coroutine started again
    // would not initialise twice.
    if ((record_->flags & kFlagInitialised) == 0) {
        co_await qorCall<&cSceneShootingPartCore::co_initialize>(this);
        record_->flags |= kFlagInitialised;
    }
    context().updateFlags |= cSceneContext::kUpdateHit | cSceneContext::kUpdateVibration;

    QorWorkBase::SPtr background = Gmk40::cBody::create(QorVec3(), 0, 0, 0, 0, 0, 0);
    // The camera's own transform is the view (it moves the world against the camera); the sky
    // keeps its place on the screen, so it hangs from the camera's screen-fixed transform.
    QorObjParams* skyParent = params().camera;
    if (cTaskCamera* camera = params().camera; camera != nullptr && camera->getScreenFixedParams() != nullptr) {
        skyParent = camera->getScreenFixedParams();
    }
    if (background) QorWorkBase::addToSceneLayer(background.get(), kBackgroundLayer, skyParent);

    if (cShootingManager* manager = record_->manager.get()) {
        manager->param().flags |= cShootingManagerParam::kFlagScrolling;
        if (cShootingCommandManager* script = manager->param().commandManager.get()) {
            // dispatchCommands waits for this flag as well as kFlagLoaded, so no command of the
            // script runs while the stage loads and the background is built.
            script->data().flags |= cShootingCommandManager::kFlagRunning;
        }
    }

    for (;;) {
        // Read afresh each round, since the script and the two coroutines below change it between
        // frames.
        const int32_t state = cWorkLinks::shooting().shootingPlayState();
        if (state == kShootingPlaying) {
            // Either player may pause; the menu always opens for player 0.
            const Input::cManager* input = Input::cManager::instance();
            bool pausing = false;
            for (int32_t player = 0; player < 2 && input != nullptr && !pausing; ++player) {
                // The trigger is ignored while that player's vertical axis is negative. The loop
                // stops at the first player who pauses, and without an input manager nobody can.
                pausing = input->isActionTriggered(kPauseAction, player) &&
                          !(input->getAxisDirection(kVerticalAxis, player) < 0.0f);
            }
            // The menu's answer is not handled here: the next round reads the changed state and a
            // retry or quit takes the last branch.
            if (pausing) co_await qorCall<&cSceneShootingPartCore::coPause>(this);
            co_await qorNextFrame();
        } else if (state == kShootingGameOver) {
            // Going on or not, the attempt ends on the game-over screen's black, without a wipe of
            // its own: a retry builds its new playing scene from there.
            co_await qorCall<&cSceneShootingPartCore::coGameOver>(this);
            co_await qorNextFrame();
            stopBGM(kMusicFade, 0.0f);
            break;
        } else {
            // Cleared, quit and retry all end here. The wipe is waited for first, and only then
            // does the music begin to fade.
            fadeOutTate();
            while (isFading()) co_await qorNextFrame();
            stopBGM(kMusicFade, 0.0f);
            break;
        }
    }
    co_return;
}

QorCo cSceneShootingPartCore::coPause(QorTask::QorCoArgs&) {
    QorSSoundEng::PlayerPtr handle;
    playSound(handle, 0x10F65412u, 0x8002);
    playSound(handle, 0x10F6549Fu, 0x8003);
    // Lets the last sound's handle go now; the coroutine would otherwise hold it for as long as
    // the menu is open.
    handle = QorSSoundEng::PlayerPtr();
    // Shared with the menu, whose choice is read from it after the wait, so it must live until
    // then.
    record_->pauseParams = std::make_shared<ScenePauseMenu::Params>();
    record_->pauseParams->player = 0;
    cScene::SPtr pause(new ScenePauseMenu::cScenePauseMenu(record_->pauseParams));
    pushScene(pause.get(), true);
    do {
        co_await qorNextFrame();
    } while (pause->endRequested == 0);
    cShootingLinks& shooting = cWorkLinks::shooting();
    // The state is read after the wait, not before the menu opened, so a change made meanwhile is
    // respected.
    shooting.setShootingPlayState(shootingStateAfterPause(record_->pauseParams->choice, shooting.shootingPlayState()));
    record_->pauseParams.reset();
    co_return;
}

QorCo cSceneShootingPartCore::coGameOver(QorTask::QorCoArgs&) {
    record_->gameOverParams = std::make_shared<SceneGameOver::Params>();
    cScene::SPtr gameOver(new SceneGameOver::cSceneGameOver(record_->gameOverParams));
    pushScene(gameOver.get(), true);
    do {
        co_await qorNextFrame();
    } while (gameOver->endRequested == 0);
    cShootingLinks& shooting = cWorkLinks::shooting();
    // Runs while the state is still game over; only the continue answer turns it into a retry.
    shooting.setShootingPlayState(shootingStateAfterGameOver(record_->gameOverParams->answer, shooting.shootingPlayState()));
    record_->gameOverParams.reset();
    co_return;
}

QorCo cSceneShootingPartCore::co_initialize(QorTask::QorCoArgs&) {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    if (scrolls != nullptr && scrolls->getStageRecord() != nullptr) {
        const ShootingStageInfo* stage = getShootingStageInfo(cWorkLinks::shooting().shootingPlayInfo().stageIndex);
        // An index without a stage falls back to stage 0, which has to exist because its entry is
        // used without another check.
        if (stage == nullptr) stage = getShootingStageInfo(0);
        scrolls->loadScrollData(stage->scrollFile);
        QorTSharedPointer<QorResUpdaterLoadSCB> loader(
            dynamic_cast<QorResUpdaterLoadSCB*>(scrolls->getStageRecord()[QorSScrollEng::kLoaderSlot].get()));
        while (loader && loader->resource && loader->resource->ready == 0) co_await qorNextFrame();
    }
    if (!record_->manager) {
        record_->manager = cShootingManager::SPtr(new cShootingManager(this));
        if (QorSceneTaskRoot* root = this->root(kManagerRoot)) root->addChild(record_->manager.get());
        // Made current before setupStage, so that helpers which look up the current manager find
        // this one during the setup.
        setShootingManager(record_->manager.get());
        record_->manager->setupStage();
    }
    createShootingHud();
    co_return;
}

/*
 * Runs the pause menu as a loop in sceneMain: show the selection, wait, act on the code that comes
 * back, and either ask again or settle on a result. The options and the stage rewind are scenes of
 * their own, pushed on top and waited for from here, with the menu closed in the meantime. The
 * answer travels through the shared Params record, which is written before the pop. onRemove ends
 * the sub-screen, which sceneMain itself only closes.
 */
#include "game/app/cScenePauseMenu.h"

#include "engine/storage/QorSSoundEngPlayer.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cSceneOption.h"
#include "game/app/cSceneStageRewind.h"
#include "game/app/cTaskBGM.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SoundHelpers.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/work/cSubWork.h"

namespace ScenePauseMenu {

namespace {

constexpr uint32_t kMainCoroutines = 0;
constexpr int32_t kScreenRoot = 20;
constexpr float kMusicStagger = 30.0f;
const QorColor4 kTransparent{0.0f, 0.0f, 0.0f, 0.0f};
const QorColor4 kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace

void cScenePauseMenu::playPauseSounds() {
    // Nobody waits for them to end: the handles go at once.
    for (auto [cue, bank] : {std::pair{kSoundInCue, kSoundInBank}, std::pair{kSoundOutCue, kSoundOutBank}}) {
        QorSSoundEng::PlayerPtr handle;
        playSound(handle, cue, bank);
    }
}

cScenePauseMenu::cScenePauseMenu(std::shared_ptr<Params> params) : params_(std::move(params)) {}

cScenePauseMenu::~cScenePauseMenu() {
    subScreen_ = nullptr;
    params_ = nullptr;
}

void cScenePauseMenu::setupScene(cSceneManager* manager, QorWndView* view, cScene* previousTop) {
    cScene::setupScene(manager, view, previousTop);
    startCo<&cScenePauseMenu::sceneMain>(this, kMainCoroutines);
}

// Lets go of everything the pause held: the sub-screen, the loaded resources, the object sequences
// and its slow-motion and vibration requests.
void cScenePauseMenu::onRemove() {
    if (subScreen_) subScreen_->requestEnd();
    subScreen_ = nullptr;
    releaseSceneResources();
    clearObjSeqs();
    params().slowRequests.clear();
    params().vibrations.clear();
}

QorCo cScenePauseMenu::sceneMain(QorTask::QorCoArgs&) {
    co_await qorCall<&cScenePauseMenu::coLoad>(this);
    setFadeColorNow(kTransparent);
    const uint32_t player = params_ ? params_->player : 0;
    subScreen_ = SubScreen::create(SubScreen::kPauseMenu, static_cast<int32_t>(player));
    if (subScreen_) QorWorkBase::addToSceneLayer(subScreen_.get(), kScreenRoot, nullptr);
    // The old value is put back once the choice stands. Until then the block is lifted, also when
    // the options or the rewind scene are pushed from inside the loop.
    const uint32_t savedBlock = gPlayerInputBlock;
    gPlayerInputBlock = 0;
    SubScreen::start(subScreen_.get(), SubScreen::kOpen);
    while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();

    int32_t result = kResultResume;
    bool withWipe = false;
    bool closeSounds = true;
    // Each turn clears choosing after the selection, so a case ends the loop unless it sets the
    // flag again.
    for (bool choosing = true; choosing;) {
        SubScreen::start(subScreen_.get(), SubScreen::kSelect);
        while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
        // Without a menu there is nothing to choose: the pause counts as left.
        const int32_t selection =
            subScreen_ ? SubScreen::word(subScreen_.get(), SubScreen::kPauseChoice) : kSelectNone;
        choosing = false;
        switch (selection) {
        case kSelectNone:
            result = kResultResume;
            // Leaving the menu is the one result that pops with a wipe, and so the one that skips
            // the black cover below.
            withWipe = true;
            break;
        case kSelectOptions:
            co_await qorCall<&cScenePauseMenu::coActionOption>(this);
            choosing = true;
            break;
        case kSelectRetry:
            co_await qorCall<&cScenePauseMenu::coActionRetry>(this);
            result = kResultRetry;
            break;
        case kSelectStageRewind: {
            // The callee writes through this pointer. The local stays valid because this coroutine
            // is suspended until the callee ends. 0 means the rewind was left without a decision
            // and the menu is shown again.
            uint8_t decided = 0;
            co_await qorCall<&cScenePauseMenu::coActionStageRewind>(this, &decided);
            if (decided == 0) {
                choosing = true;
            } else {
                result = kResultStageRewind;
                // A decided rewind is the one choice that ends the pause without the pause sounds.
                closeSounds = false;
            }
            break;
        }
        case kSelectStageSelect:
            result = kResultStageSelect;
            break;
        case kSelectExitGame:
            result = kResultExitGame;
            break;
        // An unknown code asks again and leaves the result untouched.
        default:
            choosing = true;
            break;
        }
    }
    // Written before the close and the pop, so the answer is in place when the scene below runs
    // again.
    if (params_) params_->choice = result;

    gPlayerInputBlock = savedBlock;
    if (closeSounds) playPauseSounds();
    SubScreen::start(subScreen_.get(), SubScreen::kClose);
    while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    // Whatever follows the pause but the resume starts from a covered screen.
    if (!withWipe) setFadeColorNow(kOpaqueBlack);
    // For example, kSelectNone arrives here uncovered and pops with the wipe, while kSelectRetry
    // has just set opaque black and pops without one.
    popScene(withWipe);
    co_return;
}

QorCo cScenePauseMenu::coLoad(QorTask::QorCoArgs&) {
    co_await qorCall<&cScene::coLoadSoundList>(this, 0, std::vector<QorKEMString>());
    co_await qorCall<&cScene::coLoadOSBList>(this, 0, nameList("Sub.osb/WallPaper.osb/Hint.osb"));
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, nameList("PauseMenu.ttb"));
    co_return;
}

QorCo cScenePauseMenu::coActionOption(QorTask::QorCoArgs&) {
    // The menu is closed but not ended, so the same sub-screen can be opened again after the
    // options.
    SubScreen::start(subScreen_.get(), SubScreen::kClose);
    while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    const uint32_t player = params_ ? params_->player : 0;
    // This pointer keeps the options scene alive past its own pop, so that endRequested can still
    // be read in the loop below.
    cScene::SPtr options(new SceneOption::cSceneOption(SceneOption::kFromPause, static_cast<int32_t>(player)));
    pushScene(options.get(), false);
    // This scene sleeps while the options are on top; it steps again once they are popped.
    do {
        co_await qorNextFrame();
    } while (options->endRequested == 0);
    // The language may have changed.
    SubScreen::start(subScreen_.get(), SubScreen::kRefreshTips);
    SubScreen::start(subScreen_.get(), SubScreen::kOpen);
    while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    co_return;
}

QorCo cScenePauseMenu::coActionRetry(QorTask::QorCoArgs&) {
    // The scene below restarts the stage on the result alone.
    co_return;
}

// Closes the menu, covers the screen and runs the rewind scene on top. With a decision the screen
// stays black, the music is stopped and the chosen stage goes into the pause's record; without one
// the screen is uncovered and the menu opened again.
QorCo cScenePauseMenu::coActionStageRewind(QorCoArgscoActionStageRewind& args) {
    SubScreen::start(subScreen_.get(), SubScreen::kClose);
    while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    setFadeColorNow(kOpaqueBlack);
    // Shared with the rewind scene, so the decision and the stage can be read here after that
    // scene has popped.
    auto record = std::make_shared<SceneStageRewind::Params>();
    const uint32_t player = params_ ? params_->player : 0;
    cScene::SPtr rewind(new SceneStageRewind::cSceneStageRewind(record, static_cast<int32_t>(player)));
    pushScene(rewind.get(), false);
    do {
        co_await qorNextFrame();
    } while (rewind->endRequested == 0);
    if (args.decided != nullptr) *args.decided = record->decided;
    if (record->decided != 0) {
        stopBGM(kMusicStagger, 0.0f);
        if (params_) params_->stage = record->stage;
    } else {
        setFadeColorNow(kTransparent);
        SubScreen::start(subScreen_.get(), SubScreen::kOpen);
        while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    }
    co_return;
}

} // namespace ScenePauseMenu

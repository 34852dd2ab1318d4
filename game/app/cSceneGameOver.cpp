/*
 * Drives one sub-screen through opening, choosing and closing in a single coroutine that
 * setupScene starts. The choice is read after the selection and stored in the shared record before
 * the screen closes, so the scene underneath finds it when this one pops. Without a record the
 * screen runs just the same and the answer is dropped.
 */
#include "game/app/cSceneGameOver.h"

#include "game/app/SceneFunctions.h"
#include "game/app/cTaskBGM.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/work/cSubWork.h"

namespace SceneGameOver {

namespace {

constexpr uint32_t kMainCoroutines = 0;
constexpr int32_t kScreenRoot = 21;
constexpr float kMusicStagger = 30.0f;
// The screen's own answer word: going on, directly or after a confirmed change of style.
constexpr int32_t kScreenGoOn = 1;

} // namespace

cSceneGameOver::cSceneGameOver(std::shared_ptr<Params> params) : params_(std::move(params)) {
    // Overwrites the default of kContinue, so an unfinished question cannot be read as a wish to
    // go on.
    if (params_) params_->answer = kAsking;
}

cSceneGameOver::~cSceneGameOver() {
    subScreen_ = nullptr;
    params_ = nullptr;
}

void cSceneGameOver::setupScene(cSceneManager* manager, QorWndView* view, cScene* previousTop) {
    cScene::setupScene(manager, view, previousTop);
    startCo<&cSceneGameOver::sceneMain>(this, kMainCoroutines);
}

QorCo cSceneGameOver::sceneMain(QorTask::QorCoArgs&) {
    co_await qorCall<&cSceneGameOver::coLoad>(this);
    setFadeColorNow({0.0f, 0.0f, 0.0f, 0.0f});
    subScreen_ = SubScreen::create(SubScreen::kGameOver);
    if (subScreen_) QorWorkBase::addToSceneLayer(subScreen_.get(), kScreenRoot, this);
    // Clears every block on player input, including one the scene underneath had set, so that the
    // menu can be used.
    gPlayerInputBlock = 0;
    playBGM(kMusic, 0.0f);
    // Selecting starts only when the opening is no longer busy, and the result is read only when
    // selecting has ended.
    for (SubScreen::Action action : {SubScreen::kOpen, SubScreen::kSelect}) {
        SubScreen::start(subScreen_.get(), action);
        while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    }
    // Any answer but going on gives up.
    const int32_t answer = SubScreen::word(subScreen_.get(), SubScreen::kGameOverResult);
    if (params_) params_->answer = answer == kScreenGoOn ? kContinue : kGiveUp;
    stopBGM(kMusicStagger, 0.0f);
    SubScreen::start(subScreen_.get(), SubScreen::kClose);
    while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    // Set before the pop, so the scene underneath comes back behind a black screen.
    setFadeColorNow({0.0f, 0.0f, 0.0f, 1.0f});
    popScene(false);
    co_return;
}

QorCo cSceneGameOver::coLoad(QorTask::QorCoArgs&) {
    co_await qorCall<&cScene::coLoadOSBList>(this, 0, nameList("Sub.osb/WallPaper.osb/GraphicText.osb"));
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, nameList("GameOver.ttb"));
    co_return;
}

} // namespace SceneGameOver

/*
 * Runs the calibration sub-screen for the player given to the constructor, then pops the scene.
 * The coroutines are nested, each awaited by its caller, so the phases cannot overlap. The screen
 * is held by a strong link until the scene is destroyed, so its phases can be polled throughout.
 */
#include "game/app/cSceneCalibration.h"

#include "game/app/SceneFunctions.h"
#include "game/app/cTaskBGM.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/work/cSubWork.h"

namespace {
constexpr uint32_t kMainCoroutines = 0;
constexpr int32_t kScreenRoot = 20;
constexpr float kMusicStagger = 30.0f;
} // namespace

cSceneCalibration::cSceneCalibration(int32_t player) : player_(player) {}

cSceneCalibration::~cSceneCalibration() { subScreen_ = nullptr; }

void cSceneCalibration::onStart() { startCo<&cSceneCalibration::coMain>(this, kMainCoroutines); }

QorCo cSceneCalibration::coMain(QorTask::QorCoArgs&) {
    co_await qorCall<&cSceneCalibration::coLoading>(this);
    // Created only after coLoading has returned, so the files it asked for come first.
    subScreen_ = SubScreen::create(SubScreen::kCalibration, player_);
    if (subScreen_) QorWorkBase::addToSceneLayer(subScreen_.get(), kScreenRoot, nullptr);
    co_await qorCall<&cSceneCalibration::coRun>(this);
    popScene(false);
    co_return;
}

QorCo cSceneCalibration::coLoading(QorTask::QorCoArgs&) {
    // All four names go in as one string with slashes between them.
    co_await qorCall<&cScene::coLoadOSBList>(
        this, 0, nameList("Calibration.osb/Sub.osb/Sub02.osb/WallPaper.osb"));
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, nameList("Calibration.ttb"));
    co_return;
}

QorCo cSceneCalibration::coRun(QorTask::QorCoArgs&) {
    co_await qorCall<&cSceneCalibration::coFadeIn>(this);
    co_await qorCall<&cSceneCalibration::coCalibration>(this);
    co_await qorCall<&cSceneCalibration::coFadeOut>(this);
    // The music goes on through the fade-out and is told to stop only after it; the pop follows
    // without waiting for silence.
    stopBGM(kMusicStagger, 0.0f);
    co_return;
}

QorCo cSceneCalibration::coFadeIn(QorTask::QorCoArgs&) {
    // The scene's own fade layer is cleared first, because the visible fade is the sub-screen's
    // and would lie hidden under black.
    setFadeColorNow({0.0f, 0.0f, 0.0f, 0.0f});
    SubScreen::start(subScreen_.get(), SubScreen::kFadeIn);
    while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    co_return;
}

QorCo cSceneCalibration::coCalibration(QorTask::QorCoArgs&) {
    SubScreen::start(subScreen_.get(), SubScreen::kCalibrate);
    while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    co_return;
}

QorCo cSceneCalibration::coFadeOut(QorTask::QorCoArgs&) {
    SubScreen::start(subScreen_.get(), SubScreen::kFadeOut);
    while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    co_return;
}

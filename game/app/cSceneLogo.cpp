/*
 * Loads the logo files, shows the logo sub-screen through opening, a hold and closing, and
 * replaces itself with the title. One coroutine does it all in order.
 */
#include "game/app/cSceneLogo.h"

#include "game/app/SceneFunctions.h"
#include "game/app/cSceneTitle.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/work/cSubWork.h"

namespace SceneLogo {

namespace {
constexpr uint32_t kMainCoroutines = 0;
constexpr int32_t kLogoRoot = 23;
} // namespace

// Started from the constructor, so the scene needs no further call to get going.
cSceneLogo::cSceneLogo() { startCo<&cSceneLogo::sceneMain>(this, kMainCoroutines); }

cSceneLogo::~cSceneLogo() = default;

QorCo cSceneLogo::sceneMain(QorTask::QorCoArgs&) {
    co_await qorCall<&cScene::coLoadOSBList>(this, 0,
                                             nameList("Logo_Brisel_Jp.osb/Logo_Brisel_En.osb"));
    co_await qorCall<&cSceneLogo::coDispLogo>(this);
    // Released only after coDispLogo has returned, when the sub-screen that draws from these files
    // has been asked to end.
    releaseSceneResources();
    replaceScene(SceneTitle::createSceneTitle());
    co_return;
}

QorCo cSceneLogo::coDispLogo(QorTask::QorCoArgs&) {
    setFadeColorNow({0.0f, 0.0f, 0.0f, 0.0f});
    cSubWork::SPtr logo(SubScreen::create(SubScreen::kLogo, 0));
    if (logo) QorWorkBase::addToSceneLayer(logo.get(), kLogoRoot, nullptr);
    SubScreen::start(logo.get(), SubScreen::kOpen);
    while (SubScreen::isBusy(logo.get())) co_await qorNextFrame();
    co_await qorCall<&cScene::coWaitProc>(this, kHoldFrames);
    SubScreen::start(logo.get(), SubScreen::kClose);
    while (SubScreen::isBusy(logo.get())) co_await qorNextFrame();
    // The logo's end is requested before the handle is dropped, since the scene layer may still
    // hold it.
    if (logo) logo->requestEnd();
    logo = nullptr;
    setFadeColorNow({0.0f, 0.0f, 0.0f, 1.0f});
    co_return;
}

} // namespace SceneLogo

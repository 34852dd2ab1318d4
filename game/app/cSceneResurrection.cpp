/*
 * Plays a fixed sequence on two HUD widgets, the display and the wallpaper, from one coroutine
 * that setupScene starts. Opening and closing run on both at once, while the resurrection runs on
 * one after the other. The scene uncovers the screen after loading and covers it again before it
 * pops.
 */
#include "game/app/cSceneResurrection.h"

#include "game/app/SceneFunctions.h"
#include "game/framework/links/HudWidgetControl.h"
#include "game/framework/work/cHudWork.h"

namespace SceneResurrection {

namespace {

constexpr uint32_t kMainCoroutines = 0;
constexpr int32_t kWidgetRoot = 21;

} // namespace

cSceneResurrection::cSceneResurrection() = default;

cSceneResurrection::~cSceneResurrection() = default;

void cSceneResurrection::setupScene(cSceneManager* manager, QorWndView* view, cScene* previousTop) {
    cScene::setupScene(manager, view, previousTop);
    startCo<&cSceneResurrection::sceneMain>(this, kMainCoroutines);
}

QorCo cSceneResurrection::sceneMain(QorTask::QorCoArgs&) {
    co_await qorCall<&cSceneResurrection::coLoad>(this);
    setFadeColorNow({0.0f, 0.0f, 0.0f, 0.0f});
    // Both pointers are locals of the coroutine, so the scene holds the widgets until sceneMain
    // ends.
    const cHudWork::SPtr display(HudWidget::create(HudWidget::kResurrection));
    const cHudWork::SPtr paper(HudWidget::create(HudWidget::kWallPaper, kWallPaperKind, kWallPaperPriority));
    for (const cHudWork::SPtr& widget : {display, paper}) {
        // A widget that could not be created is not added to the layer.
        if (widget) QorWorkBase::addToSceneLayer(widget.get(), kWidgetRoot, nullptr);
    }

    // Both are started before either is waited for, so they open together and the two waits last
    // as long as the slower one.
    HudWidget::start(display.get(), HudWidget::kOpen);
    HudWidget::start(paper.get(), HudWidget::kOpen);
    while (HudWidget::isBusy(display.get())) co_await qorNextFrame();
    while (HudWidget::isBusy(paper.get())) co_await qorNextFrame();
    co_await qorCall<&cScene::coWaitProc>(this, kPause);

    // Here each start has its own wait: the display begins only when the wallpaper has finished.
    HudWidget::start(paper.get(), HudWidget::kResurrect);
    while (HudWidget::isBusy(paper.get())) co_await qorNextFrame();
    HudWidget::start(display.get(), HudWidget::kResurrect);
    while (HudWidget::isBusy(display.get())) co_await qorNextFrame();
    co_await qorCall<&cScene::coWaitProc>(this, kPause);

    HudWidget::start(display.get(), HudWidget::kClose);
    HudWidget::start(paper.get(), HudWidget::kClose);
    while (HudWidget::isBusy(display.get())) co_await qorNextFrame();
    while (HudWidget::isBusy(paper.get())) co_await qorNextFrame();
    // Black is set only after both closings are done, so neither is cut off from view.
    setFadeColorNow({0.0f, 0.0f, 0.0f, 1.0f});
    popScene(false);
    co_return;
}

QorCo cSceneResurrection::coLoad(QorTask::QorCoArgs&) {
    co_await qorCall<&cScene::coLoadSoundList>(this, 0, std::vector<QorKEMString>());
    co_await qorCall<&cScene::coLoadOSBList>(this, 0, nameList("Sub.osb", "WallPaper.osb"));
    // No text table is named.
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, nameList(""));
    co_return;
}

} // namespace SceneResurrection

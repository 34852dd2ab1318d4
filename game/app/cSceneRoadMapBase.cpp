/*
 * Moves the sub-screen through its actions by starting each one and polling its state words once a
 * frame. The derived scene adopts a sub-screen first, then waits for readiness, shows and hides.
 */
#include "game/app/cSceneRoadMapBase.h"

#include "engine/core/QorWorkBase.h"
#include "game/app/SceneFunctions.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/work/cSubWork.h"

cSceneRoadMapBase::~cSceneRoadMapBase() { subScreen_.reset(); }

void cSceneRoadMapBase::adoptSubScreen(cSubWork* screen) {
    // The link kept below is weak and does not keep the screen alive. A null screen just leaves
    // the link empty.
    if (screen != nullptr) QorWorkBase::addToSceneLayer(screen, kScreenRoot, nullptr);
    subScreen_ = screen;
}

QorCo cSceneRoadMapBase::coWaitReady(QorTask::QorCoArgs&) {
    while (subScreen_ && SubScreen::word(subScreen_.get(), SubScreen::kRouteReady) == 0) co_await qorNextFrame();
    co_return;
}

QorCo cSceneRoadMapBase::coShowAndRun(QorTask::QorCoArgs&) {
    queueFadeDefault(0.0f);
    SubScreen::start(subScreen_.get(), SubScreen::kFadeIn);
    while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    // The end of the run is read from the kRouteRunning word, not from isBusy as for the two
    // fades.
    SubScreen::start(subScreen_.get(), SubScreen::kRun);
    while (SubScreen::word(subScreen_.get(), SubScreen::kRouteRunning) != 0) co_await qorNextFrame();
    co_return;
}

QorCo cSceneRoadMapBase::coHide(QorTask::QorCoArgs&) {
    SubScreen::start(subScreen_.get(), SubScreen::kFadeOut);
    while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    queueFade({0.0f, 0.0f, 0.0f, 1.0f}, 0.0f);
    co_return;
}

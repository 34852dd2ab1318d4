/*
 * Starts one phase of the sub-screen at a time and polls it each frame until it is no longer busy.
 * A derived scene first hands over its screen, then awaits open, run and close in that order.
 */
#include "game/app/cSceneBossRushBase.h"

#include "engine/core/QorWorkBase.h"
#include "game/app/SceneFunctions.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/work/cSubWork.h"

cSceneBossRushBase::~cSceneBossRushBase() { subScreen_.reset(); }

// The link is weak and does not keep the screen alive, so the scene layer takes it first. Null
// leaves the link empty.
void cSceneBossRushBase::adoptSubScreen(cSubWork* screen) {
    if (screen != nullptr) QorWorkBase::addToSceneLayer(screen, kScreenRoot, nullptr);
    subScreen_ = screen;
}

QorCo cSceneBossRushBase::coOpen(QorTask::QorCoArgs&) {
    queueFadeDefault(0.0f);
    SubScreen::start(subScreen_.get(), SubScreen::kOpen);
    while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    co_return;
}

QorCo cSceneBossRushBase::coRunScreen(QorTask::QorCoArgs&) {
    SubScreen::start(subScreen_.get(), SubScreen::kSelect);
    while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    co_return;
}

QorCo cSceneBossRushBase::coClose(QorTask::QorCoArgs&) {
    SubScreen::start(subScreen_.get(), SubScreen::kClose);
    while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    queueFade({0.0f, 0.0f, 0.0f, 1.0f}, 0.0f);
    co_return;
}

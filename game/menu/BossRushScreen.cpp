/*
 * Runs the open, select and close protocol as coroutines that wait a frame at a time and call
 * endAction() last. A derived screen supplies the middle through startRun(), while setUp and
 * running are the flags the waits poll.
 */
#include "game/menu/BossRushScreen.h"

cBossRushScreen::cBossRushScreen() = default;
cBossRushScreen::~cBossRushScreen() = default;

void cBossRushScreen::startActionOpen() { startAction<&cBossRushScreen::coActionOpen>(this); }
void cBossRushScreen::startActionSelect() { startAction<&cBossRushScreen::coActionSelect>(this); }
void cBossRushScreen::startActionClose() { startAction<&cBossRushScreen::coActionClose>(this); }

bool cBossRushScreen::isFading() { return FadeComponent::isAnyBusy(fades) || (guide && guide->isBusy()); }

QorCo cBossRushScreen::coActionOpen(QorCoArgs&) {
    while (!setUp) co_await qorNextFrame();
    FadeComponent::fadeInAll(fades, false);
    if (guide) guide->open(false);
    while (isFading()) co_await qorNextFrame();
    endAction();
    co_return;
}

QorCo cBossRushScreen::coActionSelect(QorCoArgs&) {
    // startRun() has to set running before it returns: if the flag is still false here, the loop
    // is skipped and the action ends at once.
    startRun();
    while (running) co_await qorNextFrame();
    endAction();
    co_return;
}

QorCo cBossRushScreen::coActionClose(QorCoArgs&) {
    FadeComponent::fadeOutAll(fades, false);
    if (guide) guide->close(false);
    while (isFading()) co_await qorNextFrame();
    endAction();
    co_return;
}

/*
 * Drives one message pop-up through open, select and close, each as an action of the screen. Every
 * action starts a coroutine that gives the pop-up its command and then waits in coWhilePopupBusy,
 * which also ends the action.
 */
#include "game/menu/SubBoot.h"

namespace SubBoot {

cSubBoot::cSubBoot() {
    auto* popup = new HudPopup::cInitializeSystemData(kPopupPass, 0);
    addChildWork(popup, this);
    popup_ = popup;
}

// The pointer is weak, so the pop-up may already be gone here.
cSubBoot::~cSubBoot() {
    if (HudPopup::cInitializeSystemData* popup = popup_.get()) popup->requestEnd();
    popup_.reset();
}

void cSubBoot::startActionOpen() {
    if (HudPopup::cInitializeSystemData* popup = popup_.get()) {
        popup->setMessageText("BootReady.ttb", "PREPARE_SYSTEMDATA");
        popup->createCaptionText();
    }
    startAction<&cSubBoot::coActionOpen>(this);
}

void cSubBoot::startActionSelect() { startAction<&cSubBoot::coActionSelect>(this); }

void cSubBoot::startActionClose() { startAction<&cSubBoot::coActionClose>(this); }

// The shared tail of the three actions. It calls endAction itself, so an action that awaits it
// must not do so again.
QorCo cSubBoot::coWhilePopupBusy(QorCoArgs&) {
    for (;;) {
        HudPopup::cInitializeSystemData* popup = popup_.get();
        if (popup == nullptr || !popup->isBusy()) break;
        co_await qorNextFrame();
    }
    endAction();
    co_return;
}

QorCo cSubBoot::coActionOpen(QorCoArgs&) {
    if (HudPopup::cInitializeSystemData* popup = popup_.get()) popup->open();
    co_await qorCall<&cSubBoot::coWhilePopupBusy>(this);
    co_return;
}

QorCo cSubBoot::coActionSelect(QorCoArgs&) {
    if (HudPopup::cInitializeSystemData* popup = popup_.get()) popup->select(0);
    co_await qorCall<&cSubBoot::coWhilePopupBusy>(this);
    co_return;
}

QorCo cSubBoot::coActionClose(QorCoArgs&) {
    if (HudPopup::cInitializeSystemData* popup = popup_.get()) popup->close();
    co_await qorCall<&cSubBoot::coWhilePopupBusy>(this);
    co_return;
}

} // namespace SubBoot

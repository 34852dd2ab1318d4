#include "game/menu/SubBoot.h"

namespace SubBoot {

namespace {
constexpr uint32_t kMessagePass = 21;
} // namespace

cSubBoot::cSubBoot() {
    if (createTextSprite("BMPFont.bfb", kMessagePass, kMessagePart) != nullptr) {
        setTextTable("BootReady.ttb", kMessagePart);
        setTextVisible(false, kMessagePart);
    }
}

cSubBoot::~cSubBoot() = default;

void cSubBoot::startActionOpen() {
    setTableText(1, 1, "PREPARE_SYSTEMDATA", kMessagePart);
    startAction<&cSubBoot::coActionOpen>(this);
}

void cSubBoot::startActionSelect() { startAction<&cSubBoot::coActionSelect>(this); }

void cSubBoot::startActionClose() { startAction<&cSubBoot::coActionClose>(this); }

QorCo cSubBoot::coActionOpen(QorCoArgs&) {
    setTextVisible(true, kMessagePart);
    endAction();
    co_return;
}

QorCo cSubBoot::coActionSelect(QorCoArgs&) {
    endAction();
    co_return;
}

QorCo cSubBoot::coActionClose(QorCoArgs&) {
    setTextVisible(false, kMessagePart);
    endAction();
    co_return;
}

} // namespace SubBoot

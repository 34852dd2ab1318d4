#include "game/menu/SubBoot.h"

namespace SubBoot {

namespace {
constexpr uint32_t kMessagePass = 3;
} // namespace

cSubBoot::cSubBoot() {
    if (createTextSprite("BMPFont.bfb", kMessagePass, kMessagePart) != nullptr) {
        setTextTable("BootReady.ttb", kMessagePart);
        setTextVisible(false, kMessagePart);
    }
}

cSubBoot::~cSubBoot() = default;

void cSubBoot::open() {
    setTableText(1, 1, "PREPARE_SYSTEMDATA", kMessagePart);
    setTextVisible(true, kMessagePart);
    startAction<&cSubBoot::coActionOpen>(this);
}

void cSubBoot::select() { startAction<&cSubBoot::coActionSelect>(this); }

void cSubBoot::close() { startAction<&cSubBoot::coActionClose>(this); }

QorCo cSubBoot::coActionOpen(QorCoArgs&) {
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

#include "game/menu/SubGameOver.h"

namespace SubGameOver {

cSubGameOver::cSubGameOver() = default;
cSubGameOver::~cSubGameOver() = default;

void cSubGameOver::startActionOpen() { startAction<&cSubGameOver::coActionOpen>(this); }
void cSubGameOver::startActionSelect() { startAction<&cSubGameOver::coActionSelect>(this); }
void cSubGameOver::startActionClose() { startAction<&cSubGameOver::coActionClose>(this); }

QorCo cSubGameOver::coActionOpen(QorCoArgs&) {
    endAction();
    co_return;
}

QorCo cSubGameOver::coActionSelect(QorCoArgs&) {
    result = kEnd;
    endAction();
    co_return;
}

QorCo cSubGameOver::coActionClose(QorCoArgs&) {
    endAction();
    co_return;
}

} // namespace SubGameOver

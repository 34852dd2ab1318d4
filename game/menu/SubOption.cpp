#include "game/menu/SubOption.h"

namespace SubOption {

cSubOption::cSubOption(int32_t fromPause, int32_t player) {
    createWord0 = fromPause;
    createWord1 = player;
}

cSubOption::~cSubOption() = default;

void cSubOption::startActionOpen() { startAction<&cSubOption::coActionOpen>(this); }
void cSubOption::startActionSelect() { startAction<&cSubOption::coActionSelect>(this); }
void cSubOption::startActionClose() { startAction<&cSubOption::coActionClose>(this); }

QorCo cSubOption::coActionOpen(QorCoArgs&) {
    endAction();
    co_return;
}

QorCo cSubOption::coActionSelect(QorCoArgs&) {
    endAction();
    co_return;
}

QorCo cSubOption::coActionClose(QorCoArgs&) {
    endAction();
    co_return;
}

} // namespace SubOption

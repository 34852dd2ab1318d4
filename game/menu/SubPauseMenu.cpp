#include "game/menu/SubPauseMenu.h"

namespace SubPauseMenu {

namespace {

constexpr PauseMenuItem kItems[5] = {
    {"OPTIONS", "HELP_OPTIONS", kOptions},
    {"RETRY", "HELP_RETRY", kRetry},
    {"STAGE_REWIND", "HELP_STAGE_REWIND", kStageRewind},
    {"STAGE_SELECT", "HELP_STAGE_SELECT", kStageSelect},
    {"EXIT_GAME", "HELP_EXIT_GAME", kExitGame},
};

} // namespace

uint32_t getPauseItemCount() { return 4; }
const PauseMenuItem& getPauseItem(int32_t) { return kItems[0]; }
uint32_t getPauseItemAction(int32_t row) { return getPauseItem(row).action; }
bool isPauseItemEnabled(int32_t) { return true; }
int32_t getTipCost(uint32_t, uint32_t) { return -1; }

cSubPauseMenu::cSubPauseMenu(int32_t player) : owner(uint32_t(player)) {}

cSubPauseMenu::~cSubPauseMenu() = default;

void cSubPauseMenu::startActionOpen() { startAction<&cSubPauseMenu::coActionOpen>(this); }
void cSubPauseMenu::startActionSelect() { startAction<&cSubPauseMenu::coActionSelect>(this); }
void cSubPauseMenu::startActionClose() { startAction<&cSubPauseMenu::coActionClose>(this); }
void cSubPauseMenu::refreshTipTexts() {}
void cSubPauseMenu::updateCursor() {}
void cSubPauseMenu::updateItemColors() {}

QorCo cSubPauseMenu::coActionOpen(QorCoArgs&) {
    endAction();
    co_return;
}

QorCo cSubPauseMenu::coActionSelect(QorCoArgs&) {
    choice = kLeave;
    endAction();
    co_return;
}

QorCo cSubPauseMenu::coActionClose(QorCoArgs&) {
    endAction();
    co_return;
}

QorCo cSubPauseMenu::coCursorPush(QorCoArgs&) { co_return; }
QorCo cSubPauseMenu::coTipsTextScroll(QorCoArgs&) { co_return; }
QorCo cSubPauseMenu::coConfirm(QorCoArgs&) { co_return; }
void cSubPauseMenu::buildLayout() {}
void cSubPauseMenu::buildRows() {}
void cSubPauseMenu::buildTip() {}
void cSubPauseMenu::layoutTip() {}
void cSubPauseMenu::buildCounters() {}
void cSubPauseMenu::buildItems() {}
void cSubPauseMenu::buildStatus() {}
void cSubPauseMenu::buildWidgets() {}

} // namespace SubPauseMenu

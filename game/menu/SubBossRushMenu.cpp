#include "game/menu/SubBossRushMenu.h"

cSubBossRushMenu::cSubBossRushMenu(const BossRushMenuRecord& menuRecord) : record(menuRecord) {}
cSubBossRushMenu::~cSubBossRushMenu() = default;

cSubBossRushMenu* cSubBossRushMenu::create(const BossRushMenuRecord* menuRecord) {
    return new cSubBossRushMenu(menuRecord != nullptr ? *menuRecord : BossRushMenuRecord{});
}

int32_t cSubBossRushMenu::valueCount(int32_t menuRow) { return menuRow == 1 ? 3 : 2; }

bool cSubBossRushMenu::isReleased(int32_t menuRow) const {
    return menuRow >= kStartRow || (menuRow >= 0 && record.released[menuRow] != 0);
}

bool cSubBossRushMenu::isFading() const { return false; }

void cSubBossRushMenu::startRun() { running = false; }

void cSubBossRushMenu::startActionOpen() { startAction<&cSubBossRushMenu::coActionOpen>(this); }
void cSubBossRushMenu::startActionSelect() { startAction<&cSubBossRushMenu::coActionSelect>(this); }
void cSubBossRushMenu::startActionClose() { startAction<&cSubBossRushMenu::coActionClose>(this); }

QorCo cSubBossRushMenu::coSetup(QorCoArgs&) { co_return; }
QorCo cSubBossRushMenu::coRun(QorCoArgs&) { co_return; }

QorCo cSubBossRushMenu::coActionOpen(QorCoArgs&) {
    endAction();
    co_return;
}

QorCo cSubBossRushMenu::coActionSelect(QorCoArgs&) {
    returnChosen = true;
    endAction();
    co_return;
}

QorCo cSubBossRushMenu::coActionClose(QorCoArgs&) {
    endAction();
    co_return;
}

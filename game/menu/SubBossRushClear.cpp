#include "game/menu/SubBossRushClear.h"

cSubBossRushClear::cSubBossRushClear() = default;
cSubBossRushClear::~cSubBossRushClear() = default;

cSubBossRushClear* cSubBossRushClear::create() { return new cSubBossRushClear(); }

bool cSubBossRushClear::recordClear() { return false; }

void cSubBossRushClear::startRun() { running = false; }

void cSubBossRushClear::startActionOpen() { startAction<&cSubBossRushClear::coActionOpen>(this); }
void cSubBossRushClear::startActionSelect() { startAction<&cSubBossRushClear::coActionSelect>(this); }
void cSubBossRushClear::startActionClose() { startAction<&cSubBossRushClear::coActionClose>(this); }

QorCo cSubBossRushClear::coSetup(QorCoArgs&) { co_return; }
QorCo cSubBossRushClear::coRun(QorCoArgs&) { co_return; }

QorCo cSubBossRushClear::coActionOpen(QorCoArgs&) {
    endAction();
    co_return;
}

QorCo cSubBossRushClear::coActionSelect(QorCoArgs&) {
    endAction();
    co_return;
}

QorCo cSubBossRushClear::coActionClose(QorCoArgs&) {
    endAction();
    co_return;
}

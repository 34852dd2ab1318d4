/*
 * Starts an enemy shell's two background tasks and handles its answer to a strong guard. coMain
 * only launches the owner watch and the joining of the work group, each as its own coroutine, and
 * ends. The link to the owner is weak, and the hooks for a lost owner and a breaking guard do
 * nothing until a derived shell overrides them.
 */
#include "game/framework/work/cEshWork.h"

#include "engine/core/QorHashName.h"
#include "game/framework/work/cEmWork.h"
#include "game/framework/work/cWorkGroup.h"

cEshWork::cEshWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t groupLabel) : cActWork(p0, p1, p2, p3) {
    setEnemyDefaults(kKindEnemyShell, groupLabel != 0 ? groupLabel : defaultGroupLabel());
}

cEshWork::~cEshWork() { owner = nullptr; }

uint32_t cEshWork::defaultGroupLabel() {
    static const uint32_t label = hashName("ESHWORK_DEFAULT");
    return label;
}

bool cEshWork::main(QorContext& context, Stack& entry) { return qorCoRun<&cEshWork::coMain>(this, context, entry); }

QorCo cEshWork::coMain(QorTask::QorCoArgs&) {
    startCo<&cEshWork::coCheck>(this, kGroupOwnerCheck);
    startCo<&cEshWork::coAddToWorkGroup>(this, kGroupPost);
    co_return;
}

QorCo cEshWork::coCheck(QorTask::QorCoArgs&) {
    // No strong reference may live across the wait: it would keep the owner alive for as long
    // as the shell watches it, and the shell would never see it go.
    while (owner.get() != nullptr) co_await qorNextFrame();
    // Called once. An empty link looks like a dead owner, so a shell whose owner is not set before
    // the watch first runs gets here at once.
    onOwnerLost();
    co_return;
}

QorCo cEshWork::coAddToWorkGroup(QorTask::QorCoArgs&) {
    addToWorkGroup();
    co_return;
}

bool cEshWork::isHurtBySpike(uint32_t) { return false; }

void cEshWork::onHitGuard(AttackInfo& info) {
    // Without a life record no guard breaks the shell.
    const HitParam::LifeRecord* record = hits().params->lifeRecord;
    if (record != nullptr && isGuardStrongerThan(info.other, record->maxLife)) onBrokenByGuard();
}

void cEshWork::addToWorkGroup() { Work::getWorkGroup(Work::cWorkGroup::kEnemyShells)->add(this); }

void cEshWork::onOwnerLost() {}

void cEshWork::onBrokenByGuard() {}

void cEshWork::setOwner(cWork* work) { owner = work; }

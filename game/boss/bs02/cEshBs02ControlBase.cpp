/*
 * Drives a controller from one coroutine that the constructor starts: boot, watch the boss frame
 * by frame, wind up, request the end; the boot and wind-up steps are empty here and virtual, for a
 * derived controller to fill.
 */
#include "game/boss/bs02/cEshBs02ControlBase.h"

namespace EshBs02 {

cEshBs02ControlBase::cEshBs02ControlBase(int32_t p0, int32_t p1, int32_t p2, int32_t p3, int32_t layer,
                                         QorTWeakPointer<Bs02::cBs02> boss, bool isHard)
    : cEshWork(p0, p1, p2, p3, static_cast<uint32_t>(layer)), hard(isHard) {
    master = boss;
    readParam();
    startCo<&cEshBs02ControlBase::coControlMain>(this, kGroupMain);
}

cEshBs02ControlBase::~cEshBs02ControlBase() = default;

void cEshBs02ControlBase::readParam() { param.read(hard); }

QorCo cEshBs02ControlBase::coControlMain(QorTask::QorCoArgs&) {
    // Without a boss the control ends once its boot has run.
    if (master.get() == nullptr) requestEnd();
    co_await qorCall<&cEshBs02ControlBase::coControlBootShell>(this);
    while (master.get() != nullptr && master->actionState != Bs02::cBs02::kActionLast) co_await qorNextFrame();
    // This coroutine runs in kGroupMain, so it survives the stop, and nothing left in the action
    // group runs on beside the wind-up.
    stopCoroutines(kGroupAction);
    co_await qorCall<&cEshBs02ControlBase::coControlMasterDead>(this);
    requestEnd();
    co_return;
}

QorCo cEshBs02ControlBase::coControlBootShell(QorTask::QorCoArgs&) { co_return; }

QorCo cEshBs02ControlBase::coControlMasterDead(QorTask::QorCoArgs&) { co_return; }

}  // namespace EshBs02

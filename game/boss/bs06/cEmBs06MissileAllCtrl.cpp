#include "game/boss/bs06/cEmBs06MissileAllCtrl.h"

#include "game/boss/common/BossShared.h"

namespace Bs06 {

cEmBs06MissileAllCtrl* cEmBs06MissileAllCtrl::create(QorTWeakPointer<cWork> owner, const QorVec3& pos, bool hard) {
    if (!BossShared::hasSceneLayer(kLayer)) return nullptr;
    SPtr ctrl(new cEmBs06MissileAllCtrl(owner, pos, hard));
    addToSceneLayer(ctrl.get(), kLayer, nullptr);
    return ctrl.get();
}

cEmBs06MissileAllCtrl::cEmBs06MissileAllCtrl(QorTWeakPointer<cWork> o, const QorVec3& pos, bool h)
    : cWork(0, 0, 0, 0), hard(h ? 1 : 0), owner(o) {
    setPosition(pos);
    startCo<&cEmBs06MissileAllCtrl::coActMain>(this, kGroupAction);
}

void cEmBs06MissileAllCtrl::jumpMissilesInRect(float left, float top, float right, float bottom) {
    jumpRects.push_back({left, top, right, bottom});
}

QorCo cEmBs06MissileAllCtrl::coActMain(QorTask::QorCoArgs&) {
    // Ends when asked, or with its owner.
    while ((stateFlags & 0x04u) == 0 && owner.get() != nullptr) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs06

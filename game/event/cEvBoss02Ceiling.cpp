/*
 * Registers one solid box in the constructor and then asks Boss02Room every frame whether the
 * watched boss has ended or been released; when it has, the ceiling ends itself without a call
 * from the fight.
 */
#include "game/event/cEvBoss02Ceiling.h"

#include "game/event/cEvBoss02Room.h"

namespace EventBoss {

CeilingAdjustTemporary::CeilingAdjustTemporary(const QorTWeakPointer<cWork>& bossWork, const QorVec3& position,
                                               int32_t p0, int32_t p1, int32_t p2, int32_t p3)
    : cActWork(p0, p1, p2, p3), boss(bossWork) {
    setPosition(position);
    addObjAdjust(kBox, kBoxFlags, kBoxKey);
    switchAction<&CeilingAdjustTemporary::coActMain>(this);
}

CeilingAdjustTemporary::~CeilingAdjustTemporary() = default;

QorCo CeilingAdjustTemporary::coActMain(QorTask::QorCoArgs&) {
    while (!Boss02Room::isBossGone(boss)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace EventBoss

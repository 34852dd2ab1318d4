/*
 * Holds the common behaviour of the missile's two segments. The constructor leaves one zeroed flag
 * byte, so hasFlag and setFlag have something to work on until the destructor empties it. The
 * freeze hooks work as a pair on part 0: the start saves label and time, and the end replays from
 * them.
 */
#include "game/boss/bs06/cEmBs06MissileSegment.h"

#include "game/boss/bs06/cEmBs06MissileCtrl.h"
#include "game/boss/common/BossShared.h"

namespace Bs06 {

cEmBs06MissileSegment::cEmBs06MissileSegment(QorTWeakPointer<cEmBs06MissileCtrl> o, const QorVec3& pos)
    : cEmWork(0, 0, 0, 0, 0), owner(o), creationPos(pos) {
    stateFlags.assign(1, 0);
    setPosition(pos);
}

cEmBs06MissileSegment::~cEmBs06MissileSegment() {
    owner = {};
    stateFlags.clear();
}

int32_t cEmBs06MissileSegment::getFrozenRenderPass() { return kRenderPass; }

void cEmBs06MissileSegment::onFreezeStart() {
    savedLabel = getObjSeqLabel(0);
    savedTime = BossShared::partTime(*this, 0);
}

void cEmBs06MissileSegment::onFreezeEnd() { playObjSeqEx(savedLabel, true, 0, savedTime); }

float cEmBs06MissileSegment::getMaxSpeedY() { return 16.0f; }
int32_t cEmBs06MissileSegment::getHitEffectIndex() { return kHitSpark; }
int32_t cEmBs06MissileSegment::getDeathEffectIndex() { return kDeadSpark; }

bool cEmBs06MissileSegment::stateIs(int32_t value) const {
    const cEmBs06MissileCtrl* ctrl = owner.get();
    // The null test comes first, so missileState is not read through a controller that has gone.
    return ctrl == nullptr || ctrl->missileState == value;
}

void cEmBs06MissileSegment::breakFreeze() {
    stopCoroutines(kGroupFreeze);
    setCoroutineGroupPaused(kGroupAction, false);
    setCoroutineGroupPaused(kGroupSubAction, false);
}

void cEmBs06MissileSegment::stopAction() {
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupAction2);
}

}  // namespace Bs06

/*
 * Plays one label once at a given place and then ends itself, so a holder can wait for it by
 * polling a weak pointer.
 */
#include "game/boss/bs01/cBs01EffOneShot.h"

#include "game/boss/common/BossShared.h"

namespace EffBs01 {

cBs01EffOneShot::cBs01EffOneShot(cBs01EffOneShotParam param) : cEffWork(0, 0, 0, 0), label(param.label) {
    subKind = kEffectSubKind;
    setPosition(param.pos);
    movement().directionFlags = 1;
    createObjSeq("Bs_11.osb", static_cast<uint32_t>(param.renderPass), 0);
    visible = 1;
    param.owner = nullptr;
    switchAction<&cBs01EffOneShot::coActMove>(this);
}

cBs01EffOneShot::~cBs01EffOneShot() = default;

QorCo cBs01EffOneShot::coActMove(QorTask::QorCoArgs&) {
    // The loop takes a stopped sequence as finished, so the label must start first.
    playObjSeq(label, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace EffBs01

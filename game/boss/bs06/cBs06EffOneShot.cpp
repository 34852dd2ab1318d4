/*
 * Plays one animation from the boss's sprite file at a given point and asks for its own end when
 * the animation stops, which lets a caller time itself by watching a weak pointer to it.
 */
#include "game/boss/bs06/cBs06EffOneShot.h"

#include "game/boss/common/BossShared.h"

namespace Bs06 {

cBs06EffOneShot* cBs06EffOneShot::create(Bs06EffArgs args) {
    if (!BossShared::hasSceneLayer(kEffectLayer)) return nullptr;
    SPtr eff(new cBs06EffOneShot(static_cast<Bs06EffArgs&&>(args)));
    addToSceneLayer(eff.get(), kEffectLayer, nullptr);
    return eff.get();
}

cBs06EffOneShot::cBs06EffOneShot(Bs06EffArgs a) : cEffWork(0, 0, 0, 0), args(static_cast<Bs06EffArgs&&>(a)) {
    subKind = kEffectSubKind;
    setPosition(args.pos);
    // Only bit 0 is passed on, so the laser can hand over its side bit directly.
    movement().directionFlags = args.directionFlags & 1u;
    createObjSeq("Bs_16.osb", static_cast<uint32_t>(args.renderPass), 0);
    visible = 1;
    startCo<&cBs06EffOneShot::coMain>(this, kGroupAction);
}

QorCo cBs06EffOneShot::coMain(QorTask::QorCoArgs&) {
    playObjSeq(args.label, 0);
    // A missing label has no player and ends at once.
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs06

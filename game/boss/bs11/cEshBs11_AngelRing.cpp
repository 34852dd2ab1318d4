/*
 * Runs a loop of three pictures steered by the attack byte, which is polled once a frame. Any
 * value but 0 leaves the idle ring; the attack picture then holds while the byte is exactly 1, and
 * the return picture plays to its end before the idle action is started again.
 */
#include "game/boss/bs11/cEshBs11_AngelRing.h"

#include "game/boss/bs11/Bs11Labels.h"

namespace {

constexpr uint32_t kRenderPass = 7;
constexpr cLabelWord kRing{"ring"};
constexpr cLabelWord kRingAttack{"ring_attack"};
constexpr cLabelWord kRingAttackBack{"ring_attack_back"};

}  // namespace

cEshBs11_AngelRing::cEshBs11_AngelRing(const cCreateParam& param) : cEshBs11_Base(param) {
    createObjSeq(Bs11Label::kBossOsb, kRenderPass, 0);
    attachHitParamsToObjSeq(0);
    hits().flags |= kHitActive;
}

cEshBs11_AngelRing* cEshBs11_AngelRing::create(const cCreateParam& param) {
    auto* owner = dynamic_cast<QorWorkBase*>(param.master);
    if (owner == nullptr) return nullptr;
    SPtr ring(new cEshBs11_AngelRing(param));
    // The local pointer lets go on return, so the raw pointer handed back relies on the owner
    // having taken the child.
    owner->addChildWork(ring.get(), nullptr);
    return ring.get();
}

QorCo cEshBs11_AngelRing::coActStart(QorTask::QorCoArgs&) {
    playObjSeq(kRing, 0);
    while (attack == 0) co_await qorNextFrame();
    switchAction<&cEshBs11_AngelRing::coActAttack>(this);
    co_return;
}

QorCo cEshBs11_AngelRing::coActAttack(QorTask::QorCoArgs&) {
    playObjSeq(kRingAttack, 0);
    while (attack == 1) co_await qorNextFrame();
    playObjSeq(kRingAttackBack, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    // Back to idling through the virtual start, which plays the ring again.
    switchAction<&cEshBs11_AngelRing::coActStart>(this);
    co_return;
}

/*
 * Shows a camel's break animation as a work of its own, so that it can outlast the camel. The
 * constructor takes the group label and centre from the camel, and the coroutine then waits for
 * the animation and requests the end without needing the camel again.
 */
#include "game/boss/bs07/cEffBs07CamelGDead.h"

#include "game/boss/bs07/cBs07.h"
#include "game/boss/common/BossShared.h"

namespace Bs07 {

cEffBs07CamelGDead::cEffBs07CamelGDead(cHitWork& source, uint32_t label) : cEffWork(0, 0, 0, 0) {
    if (source.getGroupLabel() != 0) setGroupLabel(source.getGroupLabel());
    QorVec3 at;
    source.getCenter(at);
    setPosition(at);
    createObjSeq(cBs07::kOsbName, kRenderPass, 0);
    playObjSeq(label, 0);
}

cEffBs07CamelGDead* cEffBs07CamelGDead::create(cHitWork& source, uint32_t label) {
    // Tested before the object is built, so a missing layer costs no allocation.
    if (!BossShared::hasSceneLayer(kEffectLayer)) return nullptr;
    SPtr effect(new cEffBs07CamelGDead(source, label));
    addToSceneLayer(effect.get(), kEffectLayer, nullptr);
    return effect.get();
}

bool cEffBs07CamelGDead::main(QorContext& context, Stack& entry) {
    return qorCoRun<&cEffBs07CamelGDead::coMain>(this, context, entry);
}

QorCo cEffBs07CamelGDead::coMain(QorTask::QorCoArgs&) {
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs07

/*
 * Builds a still copy of one sprite part of the owner and plays it through a tint list. The
 * constructor creates the own sprite and sets the coroutine as the action. The coroutine copies
 * the pose once, waits a frame, becomes visible, freezes the sprite, then holds each tint for its
 * duration before ending the work.
 */
#include "game/framework/effects/EffAfterShadow.h"

#include "game/framework/work/cHitWork.h"

namespace EffAfterShadow {
namespace {

const TintStep kWarm[] = {{0.8f, 0.5f, 0.2f, 0.5f, 6.0f}, {}};
const TintStep kCool[] = {{0.2f, 0.5f, 0.8f, 0.5f, 6.0f}, {}};
const TintStep kNone[] = {{}};

} // namespace

const TintStep* getTintTable(int32_t index) {
    switch (index) {
    case 0: return kWarm;
    case 1: return kCool;
    default: return kNone;
    }
}

cEffAfterShadow::cEffAfterShadow(cWork* ownerWork, uint32_t partKey, const char* osbName, int32_t tintIndex,
                                 uint32_t groupLabel)
    : cEffWork(tintIndex, static_cast<int32_t>(partKey), 0, 0), owner(ownerWork), tints(getTintTable(tintIndex)) {
    subKind = kSubKind;
    setGroupLabel(groupLabel != 0 ? groupLabel : defaultGroupLabel());
    createObjSeq(osbName, kRenderPass, 0);
    switchAction<&cEffAfterShadow::coActionAfterShadow>(this);
}

void cEffAfterShadow::copyOwnerPose() {
    cWork* source = owner.get();
    // The owner may be gone by the first run; the pose is then skipped, but the tints still run
    // and the work still ends.
    if (source == nullptr) return;
    const uint32_t key = static_cast<uint32_t>(createWord1);
    // The part key comes back from the create word it was passed in as in the constructor.
    setPosition(source->getPosition());
    if (auto* hitOwner = dynamic_cast<cHitWork*>(source)) movement().directionFlags = hitOwner->movement().directionFlags;
    // A key without a part has no pose to copy.
    if (source->getObjSeq(key) == nullptr) return;
    const uint32_t label = source->getObjSeqLabel(key);
    // A part that never played anything stands at time 0.
    const QorObjSeq::QorPlayer* player = source->getObjSeqPlayer(key);
    const float time = player != nullptr ? player->time : 0.0f;
    QorObjSeq* own = getObjSeq(0);
    if (own == nullptr) return;
    if (const QorMatrix* transform = source->getObjSeqParams(key)) own->localMatrix = *transform;
    own->sleeping = 0;
    if (QorObjSeq::QorPlayer* played = playObjSeqEx(label, true, 0, time)) played->seek(time);
}

QorCo cEffAfterShadow::coActionAfterShadow(QorTask::QorCoArgs&) {
    copyOwnerPose();
    co_await qorNextFrame();
    visible = 1;
    // The pose no longer changes.
    if (QorObjSeq* own = getObjSeq(0)) own->sleeping = 1;
    // The end step is tested before use, so the empty list never enters the loop: tint index 5
    // shows the work and ends it in the same pass.
    for (const TintStep* step = tints; step->duration != 0.0f; ++step) {
        if (QorObjSeq* own = getObjSeq(0)) own->modColor = QorColor4{step->red, step->green, step->blue, step->alpha};
        co_await qorCall<&cEffAfterShadow::waitProc>(this, step->duration);
    }
    visible = 0;
    requestEnd();
    co_return;
}

} // namespace EffAfterShadow

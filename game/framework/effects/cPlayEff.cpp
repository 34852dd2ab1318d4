/*
 * Looks up file, label and duration by kind, starts the animation in the constructor and leaves
 * one action to wait and end the effect. The end follows the duration, not the animation's own
 * length.
 */
#include "game/framework/effects/cPlayEff.h"

#include "engine/core/QorHashName.h"

namespace EffPl {
namespace {

struct Kind {
    const char* osbName;
    const char* label;
    float duration;
};

const Kind kKinds[cPlayEff::kKindCount] = {
    {"PlPalvena.osb", "rezurrection_angel", 60.0f},
    {"PlPumble.osb", "explosion", 60.0f},
};

uint32_t labelOf(int32_t kind) {
    // Each kind needs an entry here: raising kKindCount alone would leave the new label 0.
    static const uint32_t labels[cPlayEff::kKindCount] = {hashName(kKinds[0].label), hashName(kKinds[1].label)};
    return labels[kind];
}

} // namespace

cPlayEff::cPlayEff(const QorVec3& position, uint32_t dirFlags, int32_t p0, int32_t kind) : cEffWork(p0, 0, 0, 0) {
    duration = kKinds[kind].duration;
    setPosition(position);
    movement().directionFlags = dirFlags;
    createObjSeq(kKinds[kind].osbName, kRenderPass, 0);
    playObjSeq(labelOf(kind), 0);
    switchAction<&cPlayEff::coActionPlay>(this);
}

QorCo cPlayEff::coActionPlay(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, duration);
    requestEnd();
    co_return;
}

} // namespace EffPl

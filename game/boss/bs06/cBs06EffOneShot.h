#pragma once
// The pharaoh's effects: a one-shot animation of its sprite file (the move's sand smoke, the
// laser's start and sweep), and the sand that boils around it while it rises. Both follow their
// owner's freeze and end with it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

namespace Bs06 {

inline constexpr int32_t kEffectLayer = 16;
inline constexpr uint32_t kEffectSubKind = 11;

// What the pharaoh hands to one of its effects.
struct Bs06EffArgs {
    QorTWeakPointer<cHitWork> owner;
    QorVec3 pos;
    uint32_t label = 0;  // 0 = none
    int32_t renderPass = 20;
    uint32_t directionFlags = 1;  // bit 0 mirrors x
};

class cBs06EffOneShot : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cBs06EffOneShot>;

    // Made and put in the effect layer; null without that layer.
    static cBs06EffOneShot* create(Bs06EffArgs args);

    explicit cBs06EffOneShot(Bs06EffArgs args);

    Bs06EffArgs args;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
};

}  // namespace Bs06

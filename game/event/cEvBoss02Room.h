#pragma once
// What the mushroom's room objects share: the room's fixed points, and when the boss they
// watch counts as gone.
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cWork.h"

namespace EventBoss::Boss02Room {

inline const QorVec3 kIvyPoint{20088.0f, 2520.0f, 0.0f};
inline const QorVec3 kCeilingPoint{20088.0f, 728.0f, 0.0f};
inline const QorVec3 kAllyOffset{248.0f, 16.0f, 0.0f};

// The fight keeps its own counted reference to the boss after the boss has ended, so an ended
// boss is gone as much as a released one.
inline bool isBossGone(const QorTWeakPointer<cWork>& boss) {
    const cWork* work = boss.get();
    return work == nullptr || work->hasEnded();
}

}  // namespace EventBoss::Boss02Room

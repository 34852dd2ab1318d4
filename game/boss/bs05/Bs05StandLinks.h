#pragma once
// What boss 05 asks of its room's stand and of the stand's debris, which belong to the room's
// gimmicks above the bosses: the gimmicks install these when they register, and until then the
// boss makes no stand and throws no debris.
#include <functional>

#include "engine/core/QorVec3.h"

class cWork;

namespace Bs05 {

struct Bs05StandLinks {
    // The stand at the position, on scene layer 4; null when none could be made.
    std::function<cWork*(const QorVec3& position)> createStand;
    std::function<void(cWork& stand, bool shaking)> setShaking;
    // At its next frame it bursts into debris and ends.
    std::function<void(cWork& stand)> requestBreak;
    std::function<void(const QorVec3& position)> spawnDebris;
};

// The one set of links, owned by the boss library.
Bs05StandLinks& standLinks();

}  // namespace Bs05

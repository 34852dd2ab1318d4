#pragma once
// What boss 05 asks of its room's stand and of the stand's debris, which belong to the room's
// gimmicks above the bosses: the gimmicks install these through the framework's links holder,
// and until then the boss makes no stand and throws no debris.
#include "engine/core/QorVec3.h"

class cWork;

namespace Bs05 {

class cBs05StandLinks {
public:
    // The stand at the position, on scene layer 4; null when none could be made.
    virtual cWork* createStand(const QorVec3& position) = 0;
    virtual void setShaking(cWork& stand, bool shaking) = 0;
    // At its next frame it bursts into debris and ends.
    virtual void requestBreak(cWork& stand) = 0;
    virtual void spawnDebris(const QorVec3& position) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cBs05StandLinks() = default;
};

class cNullBs05StandLinks : public cBs05StandLinks {
public:
    cWork* createStand(const QorVec3&) override { return nullptr; }
    void setShaking(cWork&, bool) override {}
    void requestBreak(cWork&) override {}
    void spawnDebris(const QorVec3&) override {}
};

// The installed stand, or the null one.
cBs05StandLinks& standLinks();

}  // namespace Bs05

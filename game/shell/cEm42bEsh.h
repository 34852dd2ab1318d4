#pragma once
// The lantern goblin's frost lantern: it rises to its side, hangs, drops straight down and, when
// it lands on the floor, spreads ice there in rings (under it, then 16 and 32 pixels to each
// side) from the five ice floors it made with itself. A placed floor stays; a second landing
// places only the floors still unplaced. Ending, the lantern takes its unplaced floors with it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/shell/cEm42LanternEsh.h"
#include "game/shell/cEm42QorEsh.h"

namespace Em42Esh {

class cEm42bEsh : public cEm42LanternEsh {
public:
    using SPtr = QorTSharedPointer<cEm42bEsh>;
    static constexpr int32_t kFloorLayer = 4;
    static constexpr uint32_t kFloorCount = 5;

    cEm42bEsh(const QorVec3& pos, bool flip);
    ~cEm42bEsh() override;

    // The flight: the rise time is given, the fall time follows from the fall acceleration.
    void setup(float horizontal, float rise, float fall, float riseFrames, float acceleration, const QorVec3& start);
    // Ring 0 under the point, ring 1 or 2 to both sides of it; false when nothing was placed.
    bool placeFloorRing(int32_t ring, const QorVec3& pos);
    // Ice may lie dx beside pos: the spot is free and stands on something solid.
    bool isFreeFloorSpot(const QorVec3& pos, float dx);
    cEm42QorEsh* iceFloor(uint32_t index) const { return iceFloors[index].get(); }

    QorTWeakPointer<cEm42QorEsh> iceFloors[kFloorCount];

protected:
    void startFlight() override;

private:
    void playIceCue();
    QorCo coUpdateShell(QorTask::QorCoArgs& args);
};

}  // namespace Em42Esh

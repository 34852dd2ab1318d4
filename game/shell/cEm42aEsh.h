#pragma once
// The lantern goblin's burning lantern: it flies a parabola to its side and bursts where it
// lands; the goblin sets fire there when it landed on the floor. One that leaves the screen
// without landing ends its flight there, unlanded, so that its goblin can throw again.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/shell/cEm42LanternEsh.h"

namespace Em42Esh {

class cEm42aEsh : public cEm42LanternEsh {
public:
    using SPtr = QorTSharedPointer<cEm42aEsh>;

    cEm42aEsh(const QorVec3& pos, bool flip);

    // The flight: rise and fall times from the fall acceleration.
    void setup(float horizontal, float rise, float fall, float acceleration, const QorVec3& start);

protected:
    void startFlight() override;

private:
    QorCo coUpdateShell(QorTask::QorCoArgs& args);
};

}  // namespace Em42Esh

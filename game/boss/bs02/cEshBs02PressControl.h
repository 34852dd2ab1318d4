#pragma once
// Boss 02's press attack: the controller that the boss makes when it lands. On hard it covers
// the floor from wall to wall with short landing gases; once the boss has changed into its poison
// body it places nine aimed shells in two arcs above it, fires them one by one after the boss
// starts to rise, and puffs small gases to both sides meanwhile. The boss goes on once the gas
// has stopped (gasActDone).
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs02/cEshBs02ControlBase.h"
#include "game/boss/bs02/cEshBs02PoisonGasLarge.h"
#include "game/boss/bs02/cEshBs02PoisonGasSmall.h"

namespace EshBs02 {

class cEshBs02PressControl : public cEshBs02ControlBase {
public:
    using SPtr = QorTSharedPointer<cEshBs02PressControl>;
    static constexpr int32_t kShellCount = 9;
    // Shells 0-3 form the inner arc, 4-8 the outer one.
    static constexpr int32_t kInnerArc = 4;
    static constexpr float kArcHeight = 64.0f;
    static constexpr float kShotInterval = 10.0f;
    static constexpr float kLandingGasHalfSpacing = 8.0f;
    static constexpr float kSeEvery = 25.0f;

    cEshBs02PressControl(QorTWeakPointer<Bs02::cBs02> master, bool hard);
    ~cEshBs02PressControl() override;

    QorCo coControlBootShell(QorTask::QorCoArgs& args) override;
    QorCo coControlMasterDead(QorTask::QorCoArgs& args) override;

    QorCo coPressControlMain(QorTask::QorCoArgs& args);
    QorCo coPressControlActAimPlShell(QorTask::QorCoArgs& args);
    QorCo coPressControlActGasSmall(QorTask::QorCoArgs& args);
    QorCo coBootPoisonGasLarge(QorTask::QorCoArgs& args);
    QorCo coBootAimPlSmall(QorTask::QorCoArgs& args);
    QorCo coBootPoisonGasSmall(QorTask::QorCoArgs& args);

    // With the target left of the boss each arc fires from its other end.
    void mirrorShellOrder();
    void playGasSe();

    QorTWeakPointer<cEshBs02PoisonGasSmall> smallGas;
    QorTWeakPointer<cEshBs02PoisonGasLarge> largeGas;
    QorTWeakPointer<cEshWork> aimPlShells[kShellCount];
    bool aimActDone = false;
    bool gasActDone = false;
    bool transformed = false;
    bool rising = false;

private:
    bool bossFrozen() const;
};

}  // namespace EshBs02

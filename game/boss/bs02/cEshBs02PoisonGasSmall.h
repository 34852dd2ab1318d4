#pragma once
// Boss 02's small poison gas: it puffs out of the press body and swings down to one side in an
// S; a hit breaks it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs02/cBs02.h"
#include "game/framework/work/cEshWork.h"

namespace EshBs02 {

class cEshBs02PoisonGasSmall : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs02PoisonGasSmall>;
    static constexpr uint32_t kSubKind = 45;
    static constexpr uint32_t kRenderPass = 16;
    // The S path: each half moves this far sideways and half as far down.
    static constexpr float kHalfSwing = 24.0f;
    static constexpr float kHalfDrop = 16.0f;
    static constexpr float kDefaultSpeed = 2.0f;

    // Direction bit 0 set moves left.
    cEshBs02PoisonGasSmall(float x, float y, float z, int32_t direction, QorTWeakPointer<Bs02::cBs02> master,
                           float speed, int32_t p0 = 0, int32_t p1 = 0, int32_t p2 = 0, int32_t p3 = 0,
                           int32_t p4 = 0);
    ~cEshBs02PoisonGasSmall() override;

    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;
    void startCoDisappear();

    QorCo coGasMain(QorTask::QorCoArgs& args);
    QorCo coApp(QorTask::QorCoArgs& args);
    QorCo coMove(QorTask::QorCoArgs& args);
    QorCo coDisappear(QorTask::QorCoArgs& args);

    QorTWeakPointer<Bs02::cBs02> master;
    float speed = 0.0f;

private:
    void breakUp();
};

}  // namespace EshBs02

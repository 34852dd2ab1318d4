#pragma once
// A ball of lava thrown out of a splash: it flies by its launch pattern under gravity and, once
// below its landing level, lands with a wave. A hit it gives or takes breaks it where it is.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs05 {

class cEshBs05_Magma : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs05_Magma>;

    cEshBs05_Magma(const QorVec3& position, uint32_t directionFlags, int32_t material, int32_t pattern, int32_t side,
                   float landLevel, float speedScale);
    ~cEshBs05_Magma() override;

    void onHitTarget(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;
    void launch(int32_t pattern, int32_t side);

    float landLevel = 0.0f;
    float speedScale = 1.0f;
    int32_t works[3] = {0, 0, 0};  // material, pattern, side
    bool broken = false;

private:
    void breakNow();
    QorCo coAction(QorTask::QorCoArgs& args);
    QorCo coBreak(QorTask::QorCoArgs& args);
};

}  // namespace Bs05

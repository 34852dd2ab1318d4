#pragma once
// The mages' spell: a magic circle on the floor as a warning, then a wall that stands for a set
// time. Attacks wear the wall down; called off during the circle, no wall follows.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/shell/cEshLaunched.h"

namespace Em54Esh {

class cEm54Esh : public cEshLaunched {
public:
    using SPtr = QorTSharedPointer<cEm54Esh>;

    cEm54Esh(const QorVec3& pos, uint32_t spare, int32_t variant);

    bool startCircle(const QorVec3& pos);

    void onHitTarget(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;
    void onBrokenByGuard() override;

    uint8_t cancel = 0;
    float circleTime = 0.0f;
    float wallTime = 0.0f;
    QorVec3 centre;

private:
    QorCo coUpdateCircle(QorTask::QorCoArgs& args);
    QorCo coUpdateShell(QorTask::QorCoArgs& args);
};

}  // namespace Em54Esh

#pragma once
// The statue turret's shot: fired down at 45 degrees, it hops along the floor a set number of
// times and ends at the next landing, at a wall or when it hits.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/shell/cEshLaunched.h"

namespace Em50Esh {

class cEm50Esh : public cEshLaunched {
public:
    using SPtr = QorTSharedPointer<cEm50Esh>;

    cEm50Esh(const QorVec3& pos, uint32_t dirFlags);

    bool launch(const QorVec3& pos, uint32_t dirFlags);

    float getMaxSpeedX() override;
    float getMaxSpeedY() override;
    void onHitTarget(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;
    void onBrokenByGuard() override;

    float speed = 0.0f;
    float bounceSpeed = 0.0f;
    float bounceGravity = 0.0f;
    float bounceHeight = 0.0f;
    uint32_t bounceCount = 0;
    QorVec3 launchPos;
    // Hops started in the current flight.
    uint32_t bounces = 0;

private:
    void startBounce();
    QorCo coUpdateShell(QorTask::QorCoArgs& args);
};

}  // namespace Em50Esh

#pragma once
// The hidden bomber's bomb: thrown in a parabola of a set height and time, it bursts where it
// lands or what it touches, and comes back to rest at its launch point for the next throw.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/shell/cEshLaunched.h"

namespace Em43Esh {

class cEm43Esh : public cEshLaunched {
public:
    using SPtr = QorTSharedPointer<cEm43Esh>;

    cEm43Esh(const QorVec3& pos, uint32_t dirFlags, int32_t variant, int32_t w1, int32_t w2, int32_t w3, int32_t w4);

    // dx is the side to throw towards (its sign); false during a flight.
    bool launch(const QorVec3& pos, float throwDistance, float dx);

    float getMaxSpeedX() override;
    float getMaxSpeedY() override;
    void onHitTarget(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;
    void onBrokenByGuard() override;

    uint8_t onFloor = 0;
    uint8_t burst = 0;
    float distance = 0.0f;
    float height = 0.0f;
    float flightTime = 0.0f;
    QorVec3 launchPos;

private:
    QorCo coUpdateShell(QorTask::QorCoArgs& args);
};

}  // namespace Em43Esh

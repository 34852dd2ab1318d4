#pragma once
// The large carriers' bomb: built idle and hidden at the first throw, launched on a parabola of
// a set distance, apex height and time, it bursts on whatever it touches (shaking the screen)
// and its carrier turns the burst into blasts along the floor. Struck in flight it is defused
// with a spark and no burst. Either way it hides and waits at its launch point for the next
// throw; its carrier ends it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/shell/cEshLaunched.h"

namespace Em57Esh {

class cEm57Esh : public cEshLaunched {
public:
    using SPtr = QorTSharedPointer<cEm57Esh>;

    cEm57Esh(const QorVec3& pos, uint32_t dirFlags, int32_t variant);

    // False during a flight.
    bool launch(const QorVec3& pos, float distance);
    // The point the blasts start from: under a floor burst, the floor itself.
    QorVec3 getHoldPosition() const;
    bool isLaunched() const { return active != 0; }

    float getMaxSpeedX() override;
    float getMaxSpeedY() override;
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
    void defuse();
    QorCo coUpdateShell(QorTask::QorCoArgs& args);
};

}  // namespace Em57Esh

#pragma once
// One piece of the ground fire that a candle's fireball leaves: it burns for a while and goes
// out, and, while more pieces are due, lights the next piece a step further along the floor
// after a delay, unless a wall stands there or the floor ends.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Em04Esh {

class cEm04FireEsh : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEm04FireEsh>;

    // The distance between two pieces.
    static constexpr float kStep = 8.0f;

    cEm04FireEsh(const QorVec3& pos, uint32_t dirFlags, int32_t count, float burnTime, float spreadDelay,
                 int32_t layer);

    void onHitInvincible(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void onBrokenByGuard() override;
    void onDamage(DamageInfo& info) override;

    // The further pieces still to light after this one.
    int32_t count() const { return createWord0; }

    float burnTime = 0.0f;
    float spreadDelay = 0.0f;
    bool damaged = false;

private:
    QorCo coActionMain(QorTask::QorCoArgs& args);
    QorCo coActionNext(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
    void goOut();
};

// Lights a piece in the shells' scene layer; nothing without that layer.
void lightFire(const QorVec3& pos, uint32_t dirFlags, int32_t count, float burnTime, float spreadDelay,
               int32_t layer);

}  // namespace Em04Esh

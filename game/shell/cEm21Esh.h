#pragma once
// The leaper's lobbed shell: it flies a fixed distance ahead while rising 25 pixels and falling
// again, and ends with its burst animation on the first contact with the map, a hit it lands,
// a guard, a freezing attack or its destruction.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Em21Esh {

class cEm21Esh : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEm21Esh>;

    // The lob reaches its top after kRiseTime frames and has gone its distance after
    // kFlightTime, 1.56 times its height below the launch point.
    static const float kRiseTime;
    static const float kFlightTime;
    static constexpr float kLobHeight = 25.0f;

    // The shell's distance and height are written by the firing enemy before its first frame.
    cEm21Esh(const QorVec3& pos, uint32_t dirFlags, int32_t layer);

    void onHitTarget(AttackInfo& info) override;
    void onGuard(DamageInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    float distance = 0.0f;
    float height = 0.0f;
    bool done = false;

private:
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em21Esh

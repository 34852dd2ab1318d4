#pragma once
// The shells the underfloor clinger scatters: each glides a given distance sideways while it
// rises a given height out from under the floor, and disappears when its time is up or when it
// hits, is guarded or takes any damage.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

class cWork;

namespace Esh32 {

class cEsh32 : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEsh32>;
    static constexpr uint32_t kSubKind = 21;

    // distance is signed and not mirrored by the facing; time counts frames.
    cEsh32(const QorVec3& position, cWork* link, float distance, float time, float height, uint32_t dirFlags,
           int32_t layer);

    void onHitTarget(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    QorTWeakPointer<cWork> link;
    float height = 0.0f;
    float time = 0.0f;
    float distance = 0.0f;

private:
    void disappear();
    void showBreak();
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coAttack(QorTask::QorCoArgs& args);
    QorCo coAttackMove(QorTask::QorCoArgs& args);
    QorCo coDisappear(QorTask::QorCoArgs& args);
};

}  // namespace Esh32

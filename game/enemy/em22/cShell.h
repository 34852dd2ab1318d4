#pragma once
// The neck turret's shell: it flies straight at 2.5 a frame towards a point just above the
// strongest player's feet, never steeper than 75 degrees and never backwards, through walls, and
// ends with its end animation at any hit, given or taken.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Em22 {

class cShell : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cShell>;

    static constexpr float kSpeed = 2.5f;

    cShell(const QorVec3& pos, uint32_t dirFlags, int32_t layer);

    void onHitTarget(AttackInfo& info) override;
    void onHitInvincible(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void onHitFrozen(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onDamageInvincible(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onBrokenByGuard() override;

private:
    void startDeadState();
    QorCo deadState(QorTask::QorCoArgs& args);
};

}  // namespace Em22

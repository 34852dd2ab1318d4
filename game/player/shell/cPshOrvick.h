#pragma once
// The gunner's shells: the bullet (kind 33), a hit line drawn as a stretched sprite that stops at
// its first target or wall; the one-frame ricochet (34) it leaves on a frozen target; the hand
// grenade thrown or rolled (35, 36), which the players' freezing attacks can encase; the two
// partisans (37, 38) and the cannon shell (39), which pass through what they hit. No hit or
// spike hurts any of them.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/player/shell/cPshBase.h"

namespace PshStd {

class cPshOrvick : public cPshBase {
public:
    using SPtr = QorTSharedPointer<cPshOrvick>;

    static constexpr uint32_t kBullet = 33;
    static constexpr uint32_t kRicochet = 34;
    static constexpr uint32_t kGrenadeThrown = 35;
    static constexpr uint32_t kGrenadeRolled = 36;
    static constexpr uint32_t kPartisanUpper = 37;
    static constexpr uint32_t kPartisanLower = 38;
    static constexpr uint32_t kCannon = 39;
    // How far past the camera a bullet reaches with no wall ahead.
    static constexpr float kBulletReach = 220.0f;

    cPshOrvick(const ShellSetup& setup, const QorVec3& position);
    ~cPshOrvick() override;

    bool isHurtBySpike(uint32_t spikeFlags) override;
    void onHitTarget(AttackInfo& info) override;
    void onHitInvincible(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void onHitFrozen(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    void onOutOfRange() override;

    bool isGrenade() const { return getShellKind() == kGrenadeThrown || getShellKind() == kGrenadeRolled; }

    bool hitFrozen = false;
    // Where the bullet's line began and where it stopped (its start when nothing was drawn).
    QorVec3 lineStart;
    QorVec3 lineStop;
    // The ricochet a bullet left on a frozen target, for whoever wants to watch it.
    QorTWeakPointer<cPshOrvick> ricochet;
    float lifetime = 0.0f;
    float rollSpeed = 0.0f;

private:
    QorCo coActionShot(QorTask::QorCoArgs& args);
    QorCo coActionShotReflect(QorTask::QorCoArgs& args);
    QorCo coActionW1(QorTask::QorCoArgs& args);
    QorCo coActionW2(QorTask::QorCoArgs& args);
    QorCo coActionW3(QorTask::QorCoArgs& args);
    // The bullet stops at its first hit, whatever that hit was.
    void stopBullet();
    // Spike cells of the second kind under or beside the grenade.
    bool touchesBlastSpikes();
};

// The gunner's shell tuning: 0 the bullet's start offset from the muzzle, 1-5 the grenade's jump
// speed, initial, lost and least horizontal speed and lifetime, 6-7 the partisans' speeds, 8-9
// the cannon shell's speed and lifetime.
float getOrvickShellParam(int index);

}  // namespace PshStd

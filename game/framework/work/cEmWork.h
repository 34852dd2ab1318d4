#pragma once
// The base of every stage enemy (and, through the boss base, of every boss body and part). An
// enemy is made asleep: in its first frame it joins the enemy work group, and it starts acting
// only when the camera reaches the area of its home position. Its hits end in one death path with
// the hit, guard and death sparks; a placed enemy that was defeated stays so unless its placement
// is reset; and it keeps its standard shells by key, one live shell per key.
#include <cstdint>
#include <map>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cActWork.h"

class cEshWork;
struct cEshStdParam;

class cEmWork : public cActWork {
public:
    using SPtr = QorTSharedPointer<cEmWork>;

    // Common-effect indices of the sparks.
    static constexpr int32_t kHitBlood = 0;
    static constexpr int32_t kHitSpark = 1;
    static constexpr int32_t kDeadBlood = 2;
    static constexpr int32_t kDeadSpark = 3;
    static constexpr int32_t kGuardSpark = 17;
    static constexpr int32_t kSparkRenderPass = 20;
    static constexpr int32_t kShellLayer = 14;

    // A label of 0 gives the enemies' default label.
    cEmWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t groupLabel);
    ~cEmWork() override;

    static uint32_t defaultGroupLabel();
    // The name under which the sparks are kept.
    static uint32_t damageEffectLabel();

    bool isHurtBySpike(uint32_t spikeFlags) override;
    void onHitGuard(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onDamageInvincible(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    bool onSpawnFromSet(bool reset, uint32_t word) override;

    virtual void addToWorkGroup();
    virtual int32_t getHitEffectIndex();
    virtual int32_t getDeathEffectIndex();
    virtual void onDead();
    virtual void onDeadFrozen();
    // The camera has reached the enemy's area: enemies start their action here.
    virtual void onStartAction();

    // Ends the live shell kept under key and keeps a new standard shell of this enemy there, in
    // layer 14. Null, making nothing, without a current scene or while no shell factory is
    // installed: a shell outside the tree would never step, never die, and keep isShellAlive
    // true for ever.
    cEshWork* fireStdShell(uint32_t key, const cEshStdParam& params, const QorVec3& position, uint32_t dirFlags);
    // False without an entry; the entry of a shell that died is erased.
    bool isShellAlive(uint32_t key);
    void eraseShellEntry(uint32_t key);
    // True without a scroll map (every point is area 0); false without the scroll engine.
    bool isHomeInCameraRoom();

    QorVec3 homePosition;
    std::map<uint32_t, QorTWeakPointer<cEshWork>> stdShells;

protected:
    // The work's body box, standing on its bottom centre, is within the screen range.
    bool isOnScreen();
    void showDeathSpark();

private:
    QorCo coActionWaitToFloor(QorTask::QorCoArgs& args);
    QorCo coAddToWorkGroup(QorTask::QorCoArgs& args);
};

// Whether a guarding work (the other side of an attack that met a guard) is the player whose
// guard destroys whatever has at most maxLife.
bool isGuardStrongerThan(const cHitWork* guard, float maxLife);

#pragma once
// Boss 03's shell in four kinds: the cannon shell, which flies straight through guards until it
// leaves the screen; the flame, which dips and then climbs; the lava drop the soldier calls down,
// which leaves an ember where it lands; and that ember, which burns until the machine rolls over
// it or its time runs out.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs03 {

class cBs03;

class cEshBs03 : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs03>;

    enum Kind : int32_t { kKindCannon = 0, kKindFlame = 1, kKindLava = 2, kKindEmber = 3 };
    static constexpr uint32_t kTypeWord = 46;
    static constexpr int32_t kShellLayer = 14;
    // An ember this close to the machine's x (ends included) goes out.
    static constexpr float kPutOutRange = 24.0f;

    // Built, placed at the position, linked to the owner (none for null) and put into layer 14.
    static cEshBs03* spawnShell(cBs03* owner, int32_t kind, int32_t hard, QorVec3 position, float spawnParam);

    cEshBs03(int32_t kind, int32_t hard, int32_t p2, int32_t p3, int32_t p4, uint32_t drawLayer);
    ~cEshBs03() override;

    bool isClipToPlayArea() override { return true; }
    void onHitTarget(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    float getMaxSpeedX() override { return 16.0f; }
    void onBrokenByGuard() override;

    float getShellParam(uint8_t id) const;
    bool isNearOwnerX() const;
    int32_t kind() const { return createWord0; }

    float spawnParam = 0.0f;

    QorCo coActBullet(QorTask::QorCoArgs& args);
    QorCo coActFlame(QorTask::QorCoArgs& args);
    QorCo coActLava(QorTask::QorCoArgs& args);
    QorCo coActEmber(QorTask::QorCoArgs& args);
    QorCo coActDisappear(QorTask::QorCoArgs& args);

private:
    void fallAgain();
    bool isInside(float rangeX, float rangeY) const;
};

}  // namespace Bs03

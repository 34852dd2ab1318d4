#pragma once
// The swelling flyer: it waits at its placement until a player comes near in front of it (or, for
// two placements, is in front but not near), then drifts after the player with momentum,
// stepping up or down towards the player's height. The first blow that does not kill it throws
// it back, after which it swells and takes later hits without reacting. Dying, it flashes for a
// second and explodes with a shake of the camera, hurting players close by.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em07 {

class cBody : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    cBody(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onHitTarget(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onFreezeEnd() override;
    void onDead() override;
    void onDeadFrozen() override;
    void onStartAction() override;

    // The appearing rule of p0 holds this frame.
    bool isAppearRuleMet();

    float appearRange = 88.0f;
    float maxSpeedX = 1.3f;
    float accelX = 0.05f;
    float speedY = 0.5f;
    float turnDistance = 50.0f;
    int32_t contactStunTime = 30;
    int32_t blowAwayTime = 40;
    float blowAwaySpeed = 24.0f;
    uint8_t isFat = 0;
    uint8_t isDying = 0;

protected:
    void startFirstAction() override {}

private:
    // Both position tracks end at the next motion update.
    void stopTracks();
    float facing() const { return (movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f; }
    void burst();
    QorCo coActionAppear(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);
    QorCo coActionAttackStop(QorTask::QorCoArgs& args);
    QorCo coActionDamage(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
};

}  // namespace Em07

// The nearest qualifying player lies in front of the position, closer than range (height aside);
// with no such player the test runs against the origin.
bool isNearestPlayerAhead(float range, QorVec3 position, uint32_t directionFlags);

inline constexpr EnemyFactory createEm07 = &createEnemy<Em07::cBody>;
void registerEm07ParamSheet();

#pragma once
// The third test enemy, a flyer: hidden until player 0 comes in front of it, it shows itself and
// flies after player 0 through walls, overshooting and turning back once the player has come
// within reach and left again. The first hit that does not kill it throws it back and it swells;
// swollen it only loses life. It dies flashing, then leaves an explosion (the larger one when
// swollen) and debris. No sheet, no score, and no camera wait. Only player 0 counts.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/framework/work/cEmWork.h"

namespace EmDebugTamsel3 {

class cBody : public cEmWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    static constexpr uint32_t kSubKind = 139;
    static constexpr float kAppearRange = 88.0f;
    static constexpr int32_t kAppearWait = 40;
    static constexpr float kTurnDistance = 50.0f;
    static constexpr float kCruiseRate = 0.5f;
    static constexpr float kTopRate = 0.9f;
    static constexpr float kRateStep = 0.1f;
    static constexpr float kRateToSpeed = 0.9f;
    static constexpr float kClimbSpeed = 0.5f;
    static constexpr int32_t kKnockBackEnd = 40;
    static constexpr float kKnockBack = 8.0f;
    static constexpr int32_t kPauseFrames = 30;
    static constexpr int32_t kDyingFrames = 60;

    cBody(const QorVec3& position, int32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);

    // Player 0's centre lies ahead of pos by more than 0 and less than range, ahead as the
    // direction flags face.
    bool isPlayer0InFront(const QorVec3& pos, uint32_t dirFlags, float range);

    void onHitTarget(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onFreezeEnd() override;
    void onDead() override;

    uint8_t damaged = 0;
    // Set once the death has begun: nothing may call it back to life.
    bool dying = false;

private:
    void setSpeeds(float x, float y);
    // Climbs or sinks towards player 0's centre.
    void stepVertical();
    void burstIntoPieces();
    QorCo coActionAppear(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);
    QorCo coActionAttackStop(QorTask::QorCoArgs& args);
    QorCo coActionDamage(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
};

}  // namespace EmDebugTamsel3

inline constexpr EnemyFactory createEmDebugTamsel3 = &createEnemy<EmDebugTamsel3::cBody>;

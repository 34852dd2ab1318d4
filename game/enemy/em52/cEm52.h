#pragma once
// The hovering brutes, Em52: they wait high above the floor until a player comes within their
// sensing distance, follow that player sideways and drop onto the ground, sending short shock
// shells to both sides where the floor goes on. The blood bringer (a) then stays as a platform
// and sends waves along the floor for ever; the curse borg (b) rises back and starts over. Both
// break into pieces when killed.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em52 {

class cEm52 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm52>;
    static constexpr int32_t kVariantA = 0;
    static constexpr int32_t kVariantB = 1;

    cEm52(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          int32_t variantIndex);

    void onStartAction() override;
    void onDamage(DamageInfo& info) override;
    void onDead() override;
    void onFreezeEnd() override;
    int32_t getFrozenRenderPass() override;
    int32_t getHitEffectIndex() override { return 1; }
    int32_t getDeathEffectIndex() override { return 3; }

    bool isAnimationDone() const;
    // The placement's sensing test between the centres.
    bool isTargetInRange(uint32_t player);
    // One pair of ground waves n (from 1), on the sides whose floor goes on; false when none
    // was fired.
    bool fireGroundShells(int32_t n);

    bool airborne = true;
    bool debris = true;
    int32_t variant = 0;
    uint32_t target = 0;
    float senseMin = 0.0f, senseMax = 0.0f;
    float appearWait = 0.0f, hoverHeight = 0.0f, trackTime = 0.0f, nearDistance = 0.0f, nearFactor = 0.0f;
    float accel = 0.0f, maxSpeed = 0.0f, recoilDistance = 0.0f, recoilTime = 0.0f;
    float warningTime = 0.0f, stiffTime = 0.0f, fallAccel = 0.0f, maxFall = 0.0f, riseSpeed = 0.0f;
    float shotWarning = 0.0f, shotStiff = 0.0f, shotOffset = 0.0f, shotInterval = 0.0f;
    int32_t shotCount = 0;
    QorVec3 hitDirection;

protected:
    void startFirstAction() override {}

private:
    void fireLandingShells();
    void breakIntoPieces();
    // A recoil off a wall on the moving side; true when one started.
    bool recoilAtWall(float s, float v);
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coAppear(QorTask::QorCoArgs& args);
    QorCo coMove(QorTask::QorCoArgs& args);
    QorCo coAttack(QorTask::QorCoArgs& args);
    QorCo coShoot(QorTask::QorCoArgs& args);
    // Between two volleys on the ground: the next one begins at once.
    QorCo coStayGround(QorTask::QorCoArgs& args);
    QorCo coBack(QorTask::QorCoArgs& args);
    QorCo coDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em52

inline constexpr EnemyFactory createEm52a = &createEnemy<Em52::cEm52, Em52::cEm52::kVariantA>;
inline constexpr EnemyFactory createEm52b = &createEnemy<Em52::cEm52, Em52::cEm52::kVariantB>;
void registerEm52aParamSheet();
void registerEm52bParamSheet();

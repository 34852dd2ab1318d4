#pragma once
// The chasing spirits, four variants of one behaviour: each waits unseen at its placement until
// a player comes into its trigger zone, appears, and then chases a player through the air,
// through walls, turning slowly sideways and stepping up or down towards a point a little above
// the player's feet. Touching a player makes it vanish without score; any hit kills it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/framework/links/cPlayerLinks.h"

class cEmWork;

namespace Em06 {

class cBody : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    cBody(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          uint32_t variantIndex);

    void onHitTarget(AttackInfo& info) override;
    void onFreezeEnd() override;
    int32_t getHitEffectIndex() override { return kHitSpark; }
    int32_t getDeathEffectIndex() override { return kDeadSpark; }
    void onDead() override;
    void onDeadFrozen() override;
    void onStartAction() override;

    virtual uint32_t getParamSheetHash();
    virtual float getHoverHeight();

    // A qualifying player, nearest first, inside the trigger zone of p0 becomes the target.
    bool findTrigger();
    // The height to chase: above the target's feet by the hover height, or just below its
    // centre when the target is smaller than that; its own height without a target.
    float getAimY();

    uint32_t variant = 0;
    float appearRange = 0.0f;
    float maxSpeedX = 0.0f;
    float accelX = 0.0f;
    float speedY = 0.0f;
    float turnDistance = 0.0f;
    int32_t contactStunTime = 0;
    cPlayerOrder target;

protected:
    void startFirstAction() override {}

private:
    void readParams();
    // Defeat flag, score and drop: what a kill gives.
    void giveDefeat();
    QorCo coActionAppear(QorTask::QorCoArgs& args);
    QorCo coActionChase(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
};

class cEm06A : public cBody {
public:
    cEm06A(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
        : cBody(position, p0, p1, p2, p3, drawLayer, 0) {}
};
class cEm06B : public cBody {
public:
    cEm06B(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
        : cBody(position, p0, p1, p2, p3, drawLayer, 1) {}
};
class cEm06C : public cBody {
public:
    cEm06C(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
        : cBody(position, p0, p1, p2, p3, drawLayer, 2) {}
};
class cEm06D : public cBody {
public:
    cEm06D(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
        : cBody(position, p0, p1, p2, p3, drawLayer, 3) {}
};

}  // namespace Em06

inline constexpr EnemyFactory createEm06a = &createEnemy<Em06::cEm06A>;
inline constexpr EnemyFactory createEm06b = &createEnemy<Em06::cEm06B>;
inline constexpr EnemyFactory createEm06c = &createEnemy<Em06::cEm06C>;
inline constexpr EnemyFactory createEm06d = &createEnemy<Em06::cEm06D>;
void registerEm06aParamSheet();
void registerEm06bParamSheet();
void registerEm06cParamSheet();
void registerEm06dParamSheet();

#pragma once
// The refracting homing flyers, Em38: hidden until a player comes within a distance band on the
// side they watch, they show themselves and hunt the healthiest player in straight dashes of a
// fixed length whose angle keeps 10 degrees off the vertical and the horizontal, resting after
// each. The normal one (a) vanishes when it touches a player; the defending one (b) dashes
// farther with a sound; the attacking one (c) fires one shot in every rest.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em38 {

class cEm38 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm38>;
    static constexpr int32_t kVariantA = 0;
    static constexpr int32_t kVariantB = 1;
    static constexpr int32_t kVariantC = 2;
    // Shown at once, by the generators.
    static constexpr int32_t kShownOption = 4;

    cEm38(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          int32_t variantIndex);

    void onStartAction() override;
    void onHitTarget(AttackInfo& info) override;
    void onFreezeEnd() override;
    void onDead() override;
    int32_t getHitEffectIndex() override { return kHitSpark; }
    int32_t getDeathEffectIndex() override { return kDeadSpark; }

    // The player's centre lies within the band on the watched side, on that one axis.
    bool isTargetInRange(uint32_t player);
    // The unit vector towards the player, its angle snapped 10 degrees off both axes.
    QorVec3 getAimDirection(uint32_t player);
    bool isAnimationDone() const;
    // The dash's length in frames.
    float dashFrames() const;

    int32_t variant = 0;
    float bandMin = 0.0f;
    float bandMax = 0.0f;
    float showTime = 0.0f;
    float moveSpeed = 0.0f;
    float moveDistance = 0.0f;
    float restTime = 0.0f;
    uint32_t shotCounter = 0;
    float shotOmenTime = 0.0f;
    float shotSpeed = 0.0f;
    uint32_t target = 0;

protected:
    void startFirstAction() override {}

private:
    void readParams();
    void fireShot(uint32_t key, const QorVec3& aim);
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coAppear(QorTask::QorCoArgs& args);
    QorCo coSearching(QorTask::QorCoArgs& args);
    QorCo coMove(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em38

inline constexpr EnemyFactory createEm38a = &createEnemy<Em38::cEm38, Em38::cEm38::kVariantA>;
inline constexpr EnemyFactory createEm38b = &createEnemy<Em38::cEm38, Em38::cEm38::kVariantB>;
inline constexpr EnemyFactory createEm38c = &createEnemy<Em38::cEm38, Em38::cEm38::kVariantC>;
void registerEm38aParamSheet();
void registerEm38bParamSheet();
void registerEm38cParamSheet();

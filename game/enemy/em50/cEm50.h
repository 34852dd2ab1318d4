#pragma once
// The statue turret, Em50: a stone statue that drops onto its floor and stands there as a block
// players can stand on. It watches a rectangle beside it and shoots when a player enters it or
// when it is hit; once hit it keeps attacking after every stiffness. a and b fire one straight
// shot; c throws its three bouncing shells, which it keeps for its whole life. It bursts into
// stone pieces when destroyed, unless it dies in ice.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/shell/cEm50Esh.h"

class cEmWork;

namespace Em50 {

class cEm50 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm50>;
    static constexpr int32_t kVariantA = 0;
    static constexpr int32_t kVariantB = 1;
    static constexpr int32_t kVariantC = 2;
    static constexpr uint32_t kShellCount = 3;

    cEm50(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          int32_t variantIndex);
    ~cEm50() override;

    void onStartAction() override;
    void onDamage(DamageInfo& info) override;
    void onFreezeEnd() override;
    int32_t getHitEffectIndex() override { return kHitSpark; }
    int32_t getDeathEffectIndex() override { return kDeadSpark; }
    void onDead() override;

    bool isAnimationDone() const;
    void fireShell(uint32_t key, const QorVec3& muzzle);
    bool launchShell(uint32_t index, const QorVec3& muzzle);
    void breakIntoPieces(const QorVec3& away);
    Em50Esh::cEm50Esh* shell(uint32_t index) const { return shells[index].get(); }
    // Whether any of the three bouncing shells is still out.
    bool isAnyShellActive() const;

    int32_t variant = 0;
    float rangeX = 0.0f;
    float rangeY = 0.0f;
    QorVec3 firstAttackerCentre;
    bool attacked = false;
    bool breakOnDeath = true;
    float warningTime = 0.0f;
    float stiffnessTime = 0.0f;
    float rapidInterval = 0.0f;
    QorVec3 awayVector;
    float shellSpeed = 0.0f;
    bool shellsInFlight = false;
    QorTWeakPointer<Em50Esh::cEm50Esh> shells[kShellCount];

protected:
    void startFirstAction() override {}

private:
    void readParams();
    // 0 front, 1 behind, 2 both sides.
    int32_t watchedSide() const;
    bool turns() const;
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coAttackAB(QorTask::QorCoArgs& args);
    QorCo coAttackC(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em50

inline constexpr EnemyFactory createEm50a = &createEnemy<Em50::cEm50, Em50::cEm50::kVariantA>;
inline constexpr EnemyFactory createEm50b = &createEnemy<Em50::cEm50, Em50::cEm50::kVariantB>;
inline constexpr EnemyFactory createEm50c = &createEnemy<Em50::cEm50, Em50::cEm50::kVariantC>;
void registerEm50aParamSheet();
void registerEm50bParamSheet();
void registerEm50cParamSheet();

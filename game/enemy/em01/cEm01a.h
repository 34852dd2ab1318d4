#pragma once
// The walking bones that walk straight on: Em01a, its newer look Em01d and the gold Em01g. Each
// lies still until a player comes into its detection range, rises and walks at one speed,
// falling off ledges and turning only at walls. The gold one dies from any hit, is worth far
// more and bursts into coins, unless it is shattered in its ice.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em01::TypeA {

class cEm01a : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm01a>;

    static constexpr uint32_t kVariantA = 0;
    static constexpr uint32_t kVariantD = 1;
    static constexpr uint32_t kVariantGold = 2;

    class QorCoArgscoOnDestroy : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoOnDestroy(bool frozen) : diedFrozen(frozen) {}
        bool diedFrozen;
    };

    cEm01a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
           uint32_t variantIndex);

    void onFreezeEnd() override;
    int32_t getHitEffectIndex() override;
    int32_t getDeathEffectIndex() override;
    void onDead() override;
    void onDeadFrozen() override;

    float walkSpeed = 0.0f;
    uint32_t variant = 0;

protected:
    void startFirstAction() override;
    void startWalk() override;

private:
    QorCo coWalk(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorCoArgscoOnDestroy& args);
    void burstIntoCoins();
};

}  // namespace Em01::TypeA

inline constexpr EnemyFactory createEm01a = &createEnemy<Em01::TypeA::cEm01a, Em01::TypeA::cEm01a::kVariantA>;
inline constexpr EnemyFactory createEm01d = &createEnemy<Em01::TypeA::cEm01a, Em01::TypeA::cEm01a::kVariantD>;
inline constexpr EnemyFactory createEm01g = &createEnemy<Em01::TypeA::cEm01a, Em01::TypeA::cEm01a::kVariantGold>;
void registerEm01aParamSheet();
void registerEm01dParamSheet();
void registerEm01gParamSheet();

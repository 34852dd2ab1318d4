#pragma once
// The candle shooters: a lantern (Em04a) that waits for a player close by sideways, and two
// candles (Em04b, Em04c) that fire at once. Each hangs still in the air, faces its target, shows
// a short warning, fires one shell of its kind, recovers and waits for that shell to be gone
// before the next round. Any hit breaks it into fragments thrown away from the blow, unless it
// was frozen.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/framework/links/cPlayerLinks.h"

class cEmWork;
class cEshWork;

namespace Em04 {

class cEm04 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm04>;

    static constexpr uint32_t kVariantA = 0;
    static constexpr uint32_t kVariantB = 1;
    static constexpr uint32_t kVariantC = 2;

    cEm04(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          uint32_t variantIndex);

    void onDamage(DamageInfo& info) override;
    void onFreezeEnd() override;
    int32_t getHitEffectIndex() override { return kHitSpark; }
    int32_t getDeathEffectIndex() override { return kDeadSpark; }
    void onDead() override;
    void onStartAction() override;

    // The player's centre lies less than the search range to either side of the position.
    bool isPlayerInSearchRange(uint32_t player);
    // Fires the variant's shell unless one is still out; false when nothing was fired.
    bool fireShell();

    uint32_t variant = 0;
    bool waitsForPlayer = false;
    bool flameLit = true;
    float warnTime = 0.0f;
    float recoverTime = 0.0f;
    float searchRangeX = 0.0f;
    cPlayerOrder playerOrder;
    QorVec3 hitDirection;
    bool shellOut = false;
    QorTWeakPointer<cEshWork> shell;

protected:
    void startFirstAction() override {}

private:
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coAttack(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
    bool isTargetable(uint32_t player);
    void breakIntoFragments();
};

}  // namespace Em04

inline constexpr EnemyFactory createEm04a = &createEnemy<Em04::cEm04, Em04::cEm04::kVariantA>;
inline constexpr EnemyFactory createEm04b = &createEnemy<Em04::cEm04, Em04::cEm04::kVariantB>;
inline constexpr EnemyFactory createEm04c = &createEnemy<Em04::cEm04, Em04::cEm04::kVariantC>;
void registerEm04aParamSheet();
void registerEm04bParamSheet();
void registerEm04cParamSheet();

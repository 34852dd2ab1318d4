#pragma once
// The armoured walkers: a knight (Em09a) and a lancer (Em09b) that pace in front of the player:
// turn to the nearest player, step forward a little, stand, step back without turning, stand,
// keeping a distance that depends on where the player is, and never stepping off their floor.
// The lancer thrusts at the end of every step; the knight guards with its shield.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em09 {

class cBody : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    static constexpr uint32_t kVariantKnight = 0;
    static constexpr uint32_t kVariantLancer = 1;

    cBody(const QorVec3& position, int32_t p0, int32_t variantIndex, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onFreezeEnd() override;
    void onStartAction() override;

    uint32_t variant() const { return static_cast<uint32_t>(createWord1); }

    float moveSpeed = 1.7f;
    int32_t waitTime = 30;
    float moveDistance = 20.0f;
    float fastMoveDistance = 35.0f;
    float frontSearchRange = 80.0f;
    float rearSearchRange = 48.0f;

protected:
    void startFirstAction() override {}

private:
    // The nearest player's centre, or the origin with none.
    QorVec3 nearestCentre();
    void faceNearest();
    QorCo coActionWait(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);
};

}  // namespace Em09

inline constexpr EnemyFactory createEm09a = &createEnemyWithVariantWord<Em09::cBody, Em09::cBody::kVariantKnight>;
inline constexpr EnemyFactory createEm09b = &createEnemyWithVariantWord<Em09::cBody, Em09::cBody::kVariantLancer>;
void registerEm09aParamSheet();
void registerEm09bParamSheet();

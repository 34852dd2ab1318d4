#pragma once
// The skeletons, Em53. The lancer (a) waits until it sights a player, then charges a fixed
// distance again and again, reversing at walls and at the end of its patrol range and running
// off ledges. The armoured skeleton (b) turns with a step back to a player behind it, charges
// twice, steps back and starts over, and never leaves its floor.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em53 {

class cEm53 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm53>;
    static constexpr int32_t kVariantA = 0;
    static constexpr int32_t kVariantB = 1;
    static constexpr int32_t kGeneratorOption = 4;

    cEm53(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          int32_t variantIndex);

    void onStartAction() override;
    void onFreezeEnd() override;

    // Part 0 stands or steps back, or nothing plays there.
    bool isAnimationDone() const;
    // The armoured skeleton always; the lancer by its placement's sighting test.
    bool isPlayerSighted() const;

    bool charging = false;
    int32_t variant = 0;
    float sightRange = 0.0f;
    float warningTime = 0.0f;
    float waitTime = 0.0f;
    float chargeDistance = 0.0f;
    float moveSpeed = 0.0f;
    float backSpeed = 0.0f;
    float waitAfterFirst = 0.0f;
    QorVec3 home;
    float moveRange = 0.0f;

protected:
    void startFirstAction() override;

private:
    bool isWallAhead() const;
    // Stops the step back when the floor ends behind the feet or a wall stands in its way.
    void stopBackStepAtEdges(float speed);
    QorCo coAppear(QorTask::QorCoArgs& args);
    QorCo coMoveA(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coMoveB(QorTask::QorCoArgs& args);
    QorCo coBackWalk(QorTask::QorCoArgs& args);
    // The charge's opening: stand-by animation and the warning.
    QorCo coWindUp(QorTask::QorCoArgs& args);
    // The charge's close: end animation, charging cleared.
    QorCo coWindDown(QorTask::QorCoArgs& args);
    // One step back of twice the charge distance.
    QorCo coStepBack(QorTask::QorCoArgs& args);
};

}  // namespace Em53

inline constexpr EnemyFactory createEm53a = &createEnemy<Em53::cEm53, Em53::cEm53::kVariantA>;
inline constexpr EnemyFactory createEm53b = &createEnemy<Em53::cEm53, Em53::cEm53::kVariantB>;
void registerEm53aParamSheet();
void registerEm53bParamSheet();

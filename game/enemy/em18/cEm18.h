#pragma once
// The volcanic bomb: it erupts from a fixed point when a player comes near, straight up (or,
// placed upside down, straight down), slows towards its turning point, hangs there a moment and
// comes back at growing speed, vanishes at its launch point and after a pause waits to erupt
// again. It passes through the map. A hit knocks it out without score; it comes back whole.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em18 {

class cBody : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    // The direction-flags word while it moves: upright, or mirrored in y.
    static constexpr uint32_t kUpright = 0;
    static constexpr uint32_t kMirroredY = 2;

    cBody(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onStartAction() override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    int32_t getHitEffectIndex() override { return kHitSpark; }
    int32_t getDeathEffectIndex() override { return kDeadSpark; }
    void onDead() override;

    uint32_t interval = 55;
    float appearRange = 88.0f;
    QorVec3 launchPoint;
    // How far it rises (or falls) to its turning point.
    float height = 16.0f;
    uint32_t savedDirection = 0;

protected:
    void startFirstAction() override {}

private:
    QorCo coActionAppear(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);
    QorCo coActionDelete(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
};

}  // namespace Em18

inline constexpr EnemyFactory createEm18 = &createEnemy<Em18::cBody>;
void registerEm18ParamSheet();

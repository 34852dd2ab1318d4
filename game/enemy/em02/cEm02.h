#pragma once
// The charging walker: it lies still until a player is in range, rises in two animations and
// then runs, speeding up from standstill to its top speed and turning back at walls and ledges,
// so it never leaves its floor.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em02 {

class cEm02 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm02>;

    cEm02(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onFreezeEnd() override;

    float accelDistance = 0.0f;
    float accelTime = 0.0f;
    float topSpeed = 0.0f;

protected:
    void startFirstAction() override;

private:
    QorCo coAppear(QorTask::QorCoArgs& args);
    QorCo coWalk(QorTask::QorCoArgs& args);
};

}  // namespace Em02

inline constexpr EnemyFactory createEm02 = &createEnemy<Em02::cEm02>;
void registerEm02ParamSheet();

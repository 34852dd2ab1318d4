#pragma once
// A patch of ice that the frost lantern spreads on the floor: a hidden gimmick until it is
// placed, then it appears and stays, hurting the players that touch it, until its scene ends.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Em42Esh {

class cEm42QorEsh : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cEm42QorEsh>;

    explicit cEm42QorEsh(const QorVec3& pos);

    // False once placed; otherwise the floor appears at pos.
    bool place(const QorVec3& pos);
    virtual void startDestroy();

    uint8_t placed = 0;

private:
    QorCo coUpdateShell(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em42Esh

#pragma once
// One blast of the pharaoh's laser on the floor: it plays its explosion and ends.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/cEshWork.h"

namespace Bs06 {

class cBs06;

class cEshBs06Bomb : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs06Bomb>;
    static constexpr int32_t kShellLayer = 14;

    cEshBs06Bomb(QorTWeakPointer<cBs06> boss, const QorVec3& pos, bool h);

    QorTWeakPointer<cBs06> boss;
    uint8_t hard = 0;

private:
    QorCo coActMain(QorTask::QorCoArgs& args);
};

// Made and put in the shell layer; null without that layer.
cEshBs06Bomb* createBs06Bomb(QorTWeakPointer<cBs06> boss, const QorVec3& pos, bool hard);

}  // namespace Bs06

#pragma once
// A spider poured out of the pharaoh's broken face: it plays its leap and ends.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/cEshWork.h"

namespace Bs06 {

class cBs06;

class cEshBs06Spider : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs06Spider>;
    static constexpr int32_t kShellLayer = 14;

    cEshBs06Spider(QorTWeakPointer<cBs06> boss, const QorVec3& pos, float s);

    QorTWeakPointer<cBs06> boss;
    float spread = 0.0f;

private:
    QorCo coActMain(QorTask::QorCoArgs& args);
};

// Made and put in the shell layer; null without that layer.
cEshBs06Spider* createBs06Spider(QorTWeakPointer<cBs06> boss, const QorVec3& pos, float spread);

}  // namespace Bs06

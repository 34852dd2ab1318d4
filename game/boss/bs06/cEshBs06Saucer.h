#pragma once
// A saucer the pharaoh throws: it waits, then flies straight on at its speed and angle, and ends
// off screen, when the pharaoh dies or goes.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/cEshWork.h"

namespace Bs06 {

class cBs06;

class cEshBs06Saucer : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs06Saucer>;
    static constexpr int32_t kShellLayer = 14;

    cEshBs06Saucer(QorTWeakPointer<cBs06> boss, const QorVec3& pos, float s, float a, float w);

    QorTWeakPointer<cBs06> boss;
    float speed = 0.0f;
    float angle = 0.0f;
    float wait = 0.0f;

private:
    QorCo coActMain(QorTask::QorCoArgs& args);
};

// Made and put in the shell layer; null without that layer.
cEshBs06Saucer* createBs06Saucer(QorTWeakPointer<cBs06> boss, const QorVec3& pos, float speed, float angle, float wait);

}  // namespace Bs06

#pragma once
// The explosion that the flying test enemy leaves where it dies: it stands still, plays the
// medium burst of the common effects (the large one after the enemy swelled), hurts the players
// its burst touches and ends with it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace EshEmDebugTamsel3 {

class cEshEmDebugTamsel3 : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshEmDebugTamsel3>;

    // Size 1 is the large burst; any other size the medium one.
    cEshEmDebugTamsel3(const QorVec3& position, int32_t size);

    uint8_t large = 0;

private:
    QorCo coActionBomb(QorTask::QorCoArgs& args);
};

}  // namespace EshEmDebugTamsel3

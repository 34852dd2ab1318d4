#pragma once
// The wall reliefs beside the pharaoh's room. The pharaoh sets bit 0x01 of the state byte to ask
// for a wave of reliefs and bit 0x04 to end them.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/cWork.h"

namespace Bs06 {

class cEmBs06ReliefCtrl : public cWork {
public:
    using SPtr = QorTSharedPointer<cEmBs06ReliefCtrl>;
    static constexpr int32_t kLayer = 10;

    // Made and put in layer 10 of the scene context; null without that layer.
    static cEmBs06ReliefCtrl* create(QorTWeakPointer<cWork> owner, const QorVec3& pos, bool hard);

    cEmBs06ReliefCtrl(QorTWeakPointer<cWork> owner, const QorVec3& pos, bool hard);

    uint8_t stateFlags = 0;
    uint8_t hard = 0;
    QorTWeakPointer<cWork> owner;

private:
    QorCo coActMain(QorTask::QorCoArgs& args);
};

}  // namespace Bs06

#pragma once
// The pharaoh's set of seven missiles. The pharaoh reads bit 0x02 of the state byte (the set is
// complete) and clears it after its laser, and sets bit 0x04 to end the set.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/cWork.h"

namespace Bs06 {

class cEmBs06MissileAllCtrl : public cWork {
public:
    using SPtr = QorTSharedPointer<cEmBs06MissileAllCtrl>;
    static constexpr int32_t kLayer = 10;

    // Made and put in layer 10 of the scene context; null without that layer.
    static cEmBs06MissileAllCtrl* create(QorTWeakPointer<cWork> owner, const QorVec3& pos, bool hard);

    cEmBs06MissileAllCtrl(QorTWeakPointer<cWork> owner, const QorVec3& pos, bool hard);

    // Asks the missiles inside the rectangle (y up) to jump. The set holds no missiles of its own
    // yet: it keeps the rectangles it was asked for, latest last.
    void jumpMissilesInRect(float left, float top, float right, float bottom);

    struct Rect {
        float left, top, right, bottom;
    };
    std::vector<Rect> jumpRects;
    uint8_t stateFlags = 0;
    uint8_t hard = 0;
    QorTWeakPointer<cWork> owner;

private:
    QorCo coActMain(QorTask::QorCoArgs& args);
};

}  // namespace Bs06

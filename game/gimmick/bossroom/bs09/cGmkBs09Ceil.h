#pragma once
// Boss 09's invisible ceiling: a screen-wide solid block that keeps to the camera just above the
// top of the screen, so that no player jumps out of the room, and ends with the boss.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cGmkWork.h"

namespace BS09 {
class cBs09;
}

namespace GmkBs09 {

class cGmkBs09Ceil : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmkBs09Ceil>;
    static constexpr int32_t kLayer = 4;

    explicit cGmkBs09Ceil(BS09::cBs09* boss);

    QorTWeakPointer<cWork> boss;

    QorCo coActStay(QorTask::QorCoArgs& args);
};

// Made at the boss on scene layer 4; null without that layer.
cGmkBs09Ceil* createBs09Ceil(BS09::cBs09* boss);

}  // namespace GmkBs09

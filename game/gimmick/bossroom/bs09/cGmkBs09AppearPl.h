#pragma once
// A player's figure in boss 09's opening: it hangs in a falling pose below the screen centre,
// then drops to the floor, tells the event it has landed and ends.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkBs09 {

class cGmkBs09AppearPl : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmkBs09AppearPl>;
    static constexpr int32_t kLayer = 4;
    static constexpr uint8_t kNoCharacter = 0xff;

    cGmkBs09AppearPl(uint8_t character, int32_t player);

    bool landed = false;

    QorCo coActFloat(QorTask::QorCoArgs& args);
    QorCo coActFall(QorTask::QorCoArgs& args);
};

// Made on scene layer 4; null without that layer.
cGmkBs09AppearPl* createBs09AppearPl(uint8_t character, int32_t player);

}  // namespace GmkBs09

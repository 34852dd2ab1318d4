#pragma once
// Sand boiling at the foot of something rising out of the floor: it sprays puffs and rumbles
// until its owner tells it to stop or goes, and holds still while its owner is frozen.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/boss/bs06/cBs06EffOneShot.h"
#include "game/framework/work/cEffWork.h"

namespace Bs06 {

class cBs06EffSand : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cBs06EffSand>;

    // Made and put in the effect layer; null without that layer.
    static cBs06EffSand* create(Bs06EffArgs args);

    explicit cBs06EffSand(Bs06EffArgs args);

    uint8_t stopRequested = 0;
    uint8_t pausedByFreeze = 0;
    uint8_t isRunning = 0;
    QorTWeakPointer<cHitWork> owner;
    int32_t renderPass = 20;

private:
    QorCo coActMove(QorTask::QorCoArgs& args);
    QorCo coPlaySandSE(QorTask::QorCoArgs& args);
    QorCo coChkMove(QorTask::QorCoArgs& args);
};

}  // namespace Bs06

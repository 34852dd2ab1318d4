#pragma once
// The exorcist in boss 10's room. She has no will of her own: the boss floats her up and takes
// her, shows her held in its last attack, and in the endings she falls and is caught. Each of her
// actions is started from outside and the busy flag tells the caller when it is over.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkBsWork.h"

namespace GmkBs10 {

class cGmkBs10Palvena : public cGmkBsWork {
public:
    using SPtr = QorTSharedPointer<cGmkBs10Palvena>;
    static constexpr int32_t kLayer = 5;
    static constexpr uint32_t kCharacter = 4;

    enum Action : int32_t {
        kFloat = 0,
        kCaptured = 1,
        kHeld = 2,
        kFallingEp2 = 3,
        kFallingEpEx = 4,
        kCaughtEpEx = 5,
        kStay = 6,
    };

    explicit cGmkBs10Palvena(const QorVec3& position);

    bool isClipToPlayArea() override { return true; }

    // Every kind marks her busy and shows her; kinds 0-5 replace the running action, kind 6 only
    // poses her (and leaves her busy).
    void startAction(int32_t kind);

    QorCo coActFloat(QorTask::QorCoArgs& args);
    QorCo coActCatured(QorTask::QorCoArgs& args);
    QorCo coActAppear(QorTask::QorCoArgs& args);
    QorCo coActFallingEp2(QorTask::QorCoArgs& args);
    QorCo coActFallingEpEX(QorTask::QorCoArgs& args);
    QorCo coActFalling2EpEX(QorTask::QorCoArgs& args);

    bool busy = false;

private:
    QorCo coWaitMoveY(QorTask::QorCoArgs& args);
    // The fall of both endings: down to 32 above the floor below her in 25 frames.
    void startFall();
};

// Made on scene layer 5; null without that layer.
cGmkBs10Palvena* createBs10Palvena(const QorVec3& position);

}  // namespace GmkBs10

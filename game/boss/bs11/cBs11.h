#pragma once
// The final boss in its fourth battle: the shared body with two rabbit heads, one at each edge of
// the screen. It brings the heads in and lets them roar as it enters, takes its turns in a fixed
// cycle of right head, body, left head, body, and when it falls it shudders, lets the heads
// revive or reel and watch, sinks, and splits once the sword user's last slash has landed.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/boss/bs11/cBs11_Base.h"

class cBs11 : public cBs11_Base {
public:
    using SPtr = QorTSharedPointer<cBs11>;

    // The selectors of the cycle.
    enum Selector : int32_t { kSelectRightHead = 0, kSelectBodyA = 1, kSelectLeftHead = 2, kSelectBodyB = 3 };
    static constexpr int32_t kSelectorCount = 4;
    // eventFlags: the sword user's last slash has landed.
    static constexpr uint32_t kEventLastSlash = 0x10;
    // requestFlags of a fourth-battle head: its death leads to the revival wait.
    static constexpr uint32_t kHeadRevivalWait = 1u << 21;
    static constexpr uint32_t kGroupQuake = 130;
    // Where the heads come out: the screen edges, 32 above the heads' base height.
    static constexpr float kHeadRise = 32.0f;
    // The death's sink: a y speed for at most this many frames.
    static constexpr float kSinkSpeed = -0.05f;
    static constexpr float kSinkFrames = 256.0f;
    static constexpr float kDeathShudder = 60.0f;

    explicit cBs11(const cCreateParam& param);
    ~cBs11() override;

    QorCo coAct_Dead(QorTask::QorCoArgs& args) override;
    QorCo coCreateEmRabbitHead_App(QorTask::QorCoArgs& args) override;
    bool selectNextAction(cNextActionData& out) override;
    bool areHeadsReady() override;

    int32_t selectIndex = kSelectRightHead;
    QorTWeakPointer<cEmBs11> rightHead;
    QorTWeakPointer<cEmBs11> leftHead;

private:
    // The head at the edge of the screen, or null when it could not be made.
    cEmBs11* createHead(float x, int32_t direction);
    // Both heads' requests, the right one first; absent heads are left out.
    void requestHeads(int32_t command);
    // One selector's turn on the record.
    void runSelector(int32_t selector, cNextActionData& out);
};

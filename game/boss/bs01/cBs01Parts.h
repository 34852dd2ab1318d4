#pragma once
// The works that draw and take the hits of boss 01 besides its body: the head, which follows
// an offset that the body writes and forwards its hits to the body; two neck segments, placed by
// the body; and the tail of the tail-arrow attack, which comes out, attacks, goes back and
// leaves on the body's commands. Every part ends as soon as the body is gone.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs01/cBs01.h"
#include "game/boss/common/BossShared.h"

namespace Bs01 {

// What the three parts share: the body by weak reference, the part's sprite from the body's
// file, no map collision, no aim point, and the end of the task once the body is gone.
class cBs01Part : public cBsWork {
public:
    static constexpr uint32_t kRenderPass = 15;

    cBs01Part(cBs01* body, const QorVec3& pos, int32_t index, uint32_t startLabel, bool hard);

    cBs01* getBody() const { return owner.get(); }
    QorCo coChkDead(QorTask::QorCoArgs& args);

    QorTWeakPointer<cBs01> owner;
};

class cBs01::cBs01Head : public cBs01Part {
public:
    using SPtr = QorTSharedPointer<cBs01Head>;
    static constexpr float kSwayStep = 0.05f;
    static constexpr float kSwayHeight = 2.5f;
    // The head stays this far inside the screen's left edge, whatever offset the body writes.
    static constexpr float kLeftMargin = 16.0f;

    cBs01Head(cBs01* body, const QorVec3& pos);

    // The offset held on the screen: its x moved in to the left bound of the current camera.
    static QorVec3 shownOffset(const QorVec3& bodyPos, const QorVec3& offset);

    int32_t getFrozenRenderPass() override { return 20; }
    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    float getMaxSpeedX() override { return 16.0f; }
    void onDead() override;

    QorCo coActMove(QorTask::QorCoArgs& args);

    QorVec3 offset;
    uint32_t frozenLabel = 0;
    float frozenTime = 0.0f;
    uint8_t sway = 0;
    float swayPhase = 0.0f;
    float swaySpeed = kSwayStep;

private:
    // Whether the hit goes on to the head's life: not without the body, and not in the split
    // window without the finishing flag (the flash alone goes).
    bool passesHit(const DamageInfo& info);
    BossShared::cOncePerLife death_;
};

class cBs01::cBs01Neck : public cBs01Part {
public:
    using SPtr = QorTSharedPointer<cBs01Neck>;
    cBs01Neck(cBs01* body, const QorVec3& pos, int32_t index);
    QorCo coActMove(QorTask::QorCoArgs& args);
};

class cBs01::cBs01Tail : public cBs01Part {
public:
    using SPtr = QorTSharedPointer<cBs01Tail>;
    // Commands of the body, as the command word holds them.
    enum Command : int32_t { kIdle = 0, kComeOut = 1, kAttack = 2, kGoBack = 3 };

    cBs01Tail(cBs01* body, const QorVec3& pos);

    QorCo coActApp(QorTask::QorCoArgs& args) override;
    QorVec3* getShotPos(QorVec3* out);
    void pause();
    void resume();

    QorCo coChkAct(QorTask::QorCoArgs& args);
    QorCo coActStay(QorTask::QorCoArgs& args);
    QorCo coActAttack(QorTask::QorCoArgs& args);
    QorCo coActOut(QorTask::QorCoArgs& args);
    QorCo coActEnd(QorTask::QorCoArgs& args);

    int32_t command = kIdle;
    uint8_t isOut = 0;
    uint8_t endRequest = 0;
    float timer = 0.0f;
    QorVec3 home;

private:
    // The come-out and the go-back: x by dx over frames, y by rise over riseFrames and then by
    // fall over the last fallFrames, the timer counting the frames left.
    class QorCoArgscoTimedMove : public QorTask::QorCoArgs {
    public:
        QorCoArgscoTimedMove(float moveX, float moveFrames, float moveRise, float moveRiseFrames, float moveFall,
                             float moveFallFrames)
            : dx(moveX), frames(moveFrames), rise(moveRise), riseFrames(moveRiseFrames), fall(moveFall),
              fallFrames(moveFallFrames) {}
        float dx, frames, rise, riseFrames, fall, fallFrames;
    };
    QorCo coTimedMove(QorCoArgscoTimedMove& args);
    void playMoveSounds();
};

}  // namespace Bs01

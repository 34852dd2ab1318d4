#pragma once
// The party of boss 10's finale: scripted figures of the other characters that jump into the
// room, attack beside the sword users until the event cues them, turn round, play the act of the
// ending the story has reached and leave on the next cue. The base holds the cue protocol and an
// arc jump; each character its sprite, facing and three acts.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkBsWork.h"

namespace GmkBs10 {

class cGmkBs10CharBase : public cGmkBsWork {
public:
    using SPtr = QorTSharedPointer<cGmkBs10CharBase>;
    static constexpr int32_t kLayer = 4;

    class QorCoArgscoActJump : public QorTask::QorCoArgs {
    public:
        QorCoArgscoActJump(float x, float t, float h, uint32_t riseLabel, uint32_t fallLabel, uint32_t landLabel)
            : dx(x), frames(t), height(h), rise(riseLabel), fall(fallLabel), landing(landLabel) {}
        float dx;
        float frames;
        float height;
        uint32_t rise;
        uint32_t fall;
        uint32_t landing;
    };

    cGmkBs10CharBase(const QorVec3& position, uint32_t directionFlags, const char* osbName);

    virtual QorCo coActBegin(QorTask::QorCoArgs& args);
    virtual QorCo coActBadEnd(QorTask::QorCoArgs& args);
    virtual QorCo coActGoodEnd(QorTask::QorCoArgs& args);
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coActJump(QorCoArgscoActJump& args);

    QorCo coWaitCue(QorTask::QorCoArgs& args);
    QorCo coWaitAnim(QorTask::QorCoArgs& args);
    QorCo coWaitGround(QorTask::QorCoArgs& args);
    QorCo coWaitFalling(QorTask::QorCoArgs& args);

    // Set by the event to move the figure on; cleared by the figure as it takes it.
    bool cue = false;

protected:
    float facing() const { return (movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f; }
    // A jump: x at constant speed, y on the jump curve (up by the height at half the time).
    void startJump(float dx, float frames, float height);
};

// The gunner: fires power-0 shots every 8 frames from alternating stances; in the good endings
// it catches the falling exorcist.
class cGmkBs10Orvick : public cGmkBs10CharBase {
public:
    cGmkBs10Orvick(const QorVec3& position, int32_t, int32_t);
    ~cGmkBs10Orvick() override;
    QorCo coActBegin(QorTask::QorCoArgs& args) override;
    QorCo coActBadEnd(QorTask::QorCoArgs& args) override;
    QorCo coActGoodEnd(QorTask::QorCoArgs& args) override;
    void setTarget(QorObject* target);
    void fireShot(const QorVec3& position, uint32_t directionFlags);

    QorTWeakPointer<QorObject> exorcist;
    uint32_t shots = 0;
};

// The mech dog: holds its attack stance trembling.
class cGmkBs10Pumble : public cGmkBs10CharBase {
public:
    cGmkBs10Pumble(const QorVec3& position, int32_t, int32_t);
    QorCo coActBegin(QorTask::QorCoArgs& args) override;
    QorCo coActBadEnd(QorTask::QorCoArgs& args) override;
    QorCo coActGoodEnd(QorTask::QorCoArgs& args) override;
};

// The whip user, the alchemist and the bat user: their good ending stands after 90 frames;
// their bad ending is the base's.
class cGmkBs10Luvira : public cGmkBs10CharBase {
public:
    cGmkBs10Luvira(const QorVec3& position, int32_t, int32_t);
    QorCo coActBegin(QorTask::QorCoArgs& args) override;
    QorCo coActGoodEnd(QorTask::QorCoArgs& args) override;
};

class cGmkBs10Temrick : public cGmkBs10CharBase {
public:
    class QorCoArgscoSubActBurningSphere : public QorTask::QorCoArgs {
    public:
        bool stop = false;
    };
    cGmkBs10Temrick(const QorVec3& position, int32_t, int32_t);
    QorCo coActBegin(QorTask::QorCoArgs& args) override;
    QorCo coActGoodEnd(QorTask::QorCoArgs& args) override;
    QorCo coSubActBurningSphere(QorCoArgscoSubActBurningSphere& args);
};

class cGmkBs10Drevan : public cGmkBs10CharBase {
public:
    cGmkBs10Drevan(const QorVec3& position, int32_t, int32_t);
    QorCo coActBegin(QorTask::QorCoArgs& args) override;
    QorCo coActGoodEnd(QorTask::QorCoArgs& args) override;
    void fireShot(const QorVec3& position, uint32_t directionFlags, int32_t number);
    uint32_t bats = 0;
};

// The party of the episode at a place, on layer 4: the gunner and the mech dog in the episode
// whose word is 1, else the alchemist, the whip user and the bat user. Figures that could not
// join the layer are left out (null).
void createBs10Party(uint32_t episode, const QorVec3& position, cGmkBs10CharBase* out[3]);

}  // namespace GmkBs10

#pragma once
// The base of the standard enemy shell: its whole life is one coroutine that makes the sprite,
// plays an optional start animation, runs one of six movements chosen by number (none, aimed,
// straight, lobbed, homing, accelerating), then plays an optional end animation and ends. What
// it looks like and how it reacts to running out of time and to touching the map belong to the
// subclass; this base answers with nothing to show and no reaction.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cEshWork.h"

class cEshStdBase : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshStdBase>;

    enum Action : int32_t {
        kActionNone = 0,
        kActionSniping = 1,   // speed, half width of the random spread
        kActionLinear = 2,    // x speed, y speed
        kActionGravity = 3,   // distance of the arc, frames until back at the launch height
        kActionHoming = 4,    // minimum speed, maximum (start) speed, speed change, turn, stop distance
        kActionAccel = 5,     // x speed, start y speed, y acceleration
    };
    static constexpr uint32_t kSubKind = 1;

    // A layer of 0 takes the shell default. The movement starts in the next walk of the tree.
    explicit cEshStdBase(uint32_t drawLayer);

    virtual const char* getOsbName();
    virtual int32_t getRenderPass();
    // Label hashes; 0 for none.
    virtual uint32_t getStartAnim();
    virtual uint32_t getMoveAnim();
    virtual uint32_t getEndAnim();
    virtual void onTimeUp();
    virtual void onMapContact();

    int32_t action = kActionNone;
    float param[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // The movement runs while it is set; a clearing is seen at the next frame.
    bool active = true;
    // Frames; counted down while above 0, so 0 or less never runs out.
    float lifeTime = 120.0f;

private:
    QorCo coActionEntry(QorTask::QorCoArgs& args);
    QorCo coActionNone(QorTask::QorCoArgs& args);
    QorCo coActionSniping(QorTask::QorCoArgs& args);
    QorCo coActionLinear(QorTask::QorCoArgs& args);
    QorCo coActionGravity(QorTask::QorCoArgs& args);
    QorCo coActionHoming(QorTask::QorCoArgs& args);
    QorCo coActionAccel(QorTask::QorCoArgs& args);
    // The end of every movement frame: the life time, then (unless mapTest is false) a floor or
    // wall met by the map collision.
    void frameTail(bool mapTest);
    // Flies on with the velocity set until the movement is ended.
    QorCo coFlyUntilEnded(QorTask::QorCoArgs& args);
};

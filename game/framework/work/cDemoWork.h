#pragma once
// The actor of scripted scenes: one sprite sequence that stands playing an animation or walks
// to a target x at a given speed, facing the way it walks, and then stands again. Facing shows
// as the sign of the work's x scale (y scale for the vertical mirror); the sizes stay.
#include <cstdint>

#include "engine/core/QorKEMString.h"
#include "game/framework/work/cWork.h"

class cDemoWork : public cWork {
public:
    using SPtr = QorTSharedPointer<cDemoWork>;

    static constexpr uint32_t kFacingLeft = 0x1;
    static constexpr uint32_t kMirroredY = 0x2;
    static constexpr int32_t kLayer = 16;

    class QorCoArgscoWalk : public QorTask::QorCoArgs {
    public:
        QorCoArgscoWalk(float target, float walkSpeed, uint32_t walkLabel)
            : targetX(target), speed(walkSpeed), label(walkLabel) {}
        float targetX;
        float speed;  // pixels a frame
        uint32_t label;
    };

    // Joins layer 16 of the current scene context facing right, standing still.
    cDemoWork(const char* osbName, uint32_t renderPass);
    ~cDemoWork() override;

    void startStay();
    // A speed of 0 or below turns toward the target and stands: there would be no end to wait for.
    void startWalk(float targetX, float speed, uint32_t walkLabel);
    void setDirection(uint32_t flags);
    QorObjSeq::QorPlayer* playSeq(uint32_t label);

    uint32_t directionFlags = 0;
    QorObjSeq* seq = nullptr;  // part 0
    QorObjSeq::QorPlayer::SPtr currentPlayer;
    QorKEMString nameString{"main"};
    // Played by the stay; 0 keeps whatever plays.
    uint32_t stayLabel = 0;
    QorTSharedPointer<QorCoArgscoWalk> walkRequest;

private:
    QorCo coPostProc(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coWalk(QorCoArgscoWalk& args);
};

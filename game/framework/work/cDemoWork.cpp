/*
 * Drives a scene actor with two coroutines side by side: coPostProc moves the work every frame,
 * while the current action, stay or walk, picks the animation and starts the moves. A walk hands
 * over to the stay when its position track has ended. Starting either action replaces the one in
 * progress.
 */
#include "game/framework/work/cDemoWork.h"

#include <cmath>

cDemoWork::cDemoWork(const char* osbName, uint32_t renderPass) : cWork(0, 0, 0, 0) {
    seq = createObjSeq(osbName, renderPass, 0);
    addToSceneLayer(this, kLayer, nullptr);
    motion.setComponent(QorObjMotion::kScaleX, std::fabs(motion.component(QorObjMotion::kScaleX)));
    motion.setComponent(QorObjMotion::kScaleY, std::fabs(motion.component(QorObjMotion::kScaleY)));
    startCo<&cDemoWork::coPostProc>(this, kGroupUpdate);
}

cDemoWork::~cDemoWork() {
    walkRequest = nullptr;
    currentPlayer = nullptr;
}

void cDemoWork::startStay() {
    switchAction<&cDemoWork::coStay>(this);
}

void cDemoWork::startWalk(float targetX, float speed, uint32_t walkLabel) {
    walkRequest = switchAction<&cDemoWork::coWalk>(this, targetX, speed, walkLabel);
}

void cDemoWork::setDirection(uint32_t flags) {
    // Sizes are taken without their sign first, so repeated calls don't flip back: an x scale of
    // -2 stays -2 with kFacingLeft and becomes 2 without it.
    directionFlags = flags;
    const float sx = std::fabs(motion.component(QorObjMotion::kScaleX));
    const float sy = std::fabs(motion.component(QorObjMotion::kScaleY));
    motion.setComponent(QorObjMotion::kScaleX, (flags & kFacingLeft) != 0 ? -sx : sx);
    motion.setComponent(QorObjMotion::kScaleY, (flags & kMirroredY) != 0 ? -sy : sy);
}

// The result is null without a sequence. currentPlayer holds the reference, and the next call
// replaces it.
QorObjSeq::QorPlayer* cDemoWork::playSeq(uint32_t label) {
    if (seq == nullptr) return nullptr;
    currentPlayer = seq->play(label, &nameString, 1, 0.0f);
    return currentPlayer.get();
}

QorCo cDemoWork::coPostProc(QorTask::QorCoArgs&) {
    for (;;) {
        // The tracks advance before the displacement is added, so the position uses this frame's
        // values.
        motion.update(QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f);
        motion.setPosition(motion.position() + motion.displacement());
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cDemoWork::coStay(QorTask::QorCoArgs&) {
    if (stayLabel != 0) playSeq(stayLabel);
    co_return;
}

QorCo cDemoWork::coWalk(QorCoArgscoWalk& args) {
    // From x 100 to 40 at speed 2, dx is -60: the actor faces left and the move lasts 30 frames. A
    // dx of 0 faces right.
    const float dx = args.targetX - motion.component(QorObjMotion::kPositionX);
    setDirection(dx < 0.0f ? kFacingLeft : 0u);
    if (args.speed > 0.0f) {
        playSeq(args.label);
        motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinear, 0, dx, std::fabs(dx) / args.speed);
        // The walk starts in this frame and is watched from the next, even when it has no way
        // to go.
        do {
            co_await qorNextFrame();
        } while (motion.hasTrack(QorObjMotion::kPositionX));
    }
    // With stayLabel 0 the walk's animation goes on playing after the arrival.
    switchAction<&cDemoWork::coStay>(this);
    co_return;
}

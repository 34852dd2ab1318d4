/*
 * Carries one half of the split body out to the left. The constructor takes over the body's
 * horizontal speed and acceleration, and coActMove adjusts them, starts both motions and polls the
 * position until the limit is passed. The boss's split action waits for this work to end through a
 * weak pointer.
 */
#include "game/boss/bs01/cBs01EffSpritBody.h"

#include "engine/core/QorObjMotion.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01EffOneShot.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace EffBs01 {

cBs01EffSpritBody::cBs01EffSpritBody(QorTWeakPointer<cWork> owner, const QorVec3& pos, const QorVec3&,
                                     const QorVec3&, const QorVec3&, float speed, float accel)
    : cEffWork(0, 0, 0, 0), speedX(speed), accelX(accel) {
    subKind = kEffectSubKind;
    setPosition(pos);
    movement().directionFlags = 1;
    for (uint32_t key = 0; key < 4; ++key) createObjSeq("Bs_11.osb", 7, key);
    playObjSeq(Bs01Label::kSplitBody2, 0);
    visible = 1;
    owner = nullptr;
    switchAction<&cBs01EffSpritBody::coActMove>(this);
}

cBs01EffSpritBody::~cBs01EffSpritBody() = default;

QorCo cBs01EffSpritBody::coActMove(QorTask::QorCoArgs&) {
    // The half always leaves to the left, from rest when the body was not already going that way.
    if (speedX >= 0.0f && accelX >= 0.0f) {
        // Covers a body with no horizontal motion too: with 0 and 0 kept, the half would never
        // reach the left limit.
        speedX = 0.0f;
        accelX = -0.2f;
    }
    setSpeedAccel(QorObjMotion::kPositionX, speedX, accelX, QorObjMotion::kNeverEnds);
    setSpeedAccel(QorObjMotion::kPositionY, 2.0f, -0.1f, QorObjMotion::kNeverEnds);
    QorVec3 camera;
    getCameraPosition(camera);
    // Read once, so later camera movement does not shift the limit.
    const float left = camera.x - kScreenRangeX;
    while (getPosition().x + kScreenRangeX > left) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace EffBs01

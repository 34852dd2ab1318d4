/*
 * Moves a shell along a curve with one start, control and end point by setting its speed anew each
 * frame. The constructor starts the coroutine, which reads hasHit to learn of a contact and ends
 * the shell itself.
 */
#include "game/player/shell/cPshDrevan.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/GameGeometry.h"

namespace PshStd {

namespace {

constexpr float kDrevanMargin = 32.0f;
constexpr float kDrevanForever = QorObjMotion::kNeverEnds;

}  // namespace

cPshDrevan::cPshDrevan(const ShellSetup& setup) : cPshBase(setup, kDrevanMargin, kDrevanMargin) {
    const uint32_t kind = getShellKind();
    // A kind outside the range starts no action.
    if (kind >= kFirstKind && kind <= kLastKind) startAction<&cPshDrevan::coActionShot>(this);
}

cPshDrevan::~cPshDrevan() = default;

QorCo cPshDrevan::coActionShot(QorTask::QorCoArgs&) {
    const float s = mirrorX();
    const QorVec3 start = getPosition();
    QorVec3 offset(56.0f * s, 8.0f, 0.0f);
    float bend = -4.0f;
    switch (getShellKind()) {
    case 20: offset = QorVec3(16.0f * s, 40.0f, 0.0f); bend = -8.0f; break;
    case 21: offset = QorVec3(0.70710677f * 56.0f * s, 0.70710677f * 40.0f, 0.0f); bend = -8.0f; break;
    default: break;
    }
    // The control point is the midpoint pushed 8 forward and shifted by bend. For kind 22 facing s
    // = 1 from the origin, the end is (56, 8) and the control (28 + 8, 4 - 4) = (36, 0).
    const QorVec3 control(start.x + offset.x / 2.0f + 8.0f * s, start.y + offset.y / 2.0f + bend, start.z + offset.z / 2.0f);
    const QorVec3 end(start.x + offset.x, start.y + offset.y, start.z + offset.z);
    playObjSeq(hashName("drevan_shell"), 0);
    float elapsed = 0.0f;
    while (!hasHit) {
        const float lastElapsed = elapsed;
        elapsed += getDeltaTime();
        QorVec3 now, before;
        bezierPoint(now, start, control, end, elapsed / kFlightFrames, false);
        bezierPoint(before, start, control, end, lastElapsed / kFlightFrames, false);
        setSpeed(QorObjMotion::kPositionX, now.x - before.x, kDrevanForever);
        setSpeed(QorObjMotion::kPositionY, now.y - before.y, kDrevanForever);
        if (elapsed >= kFlightFrames) {
            // Stops the shell from hitting while its end sequence plays.
            hits().flags &= static_cast<uint8_t>(~kHitActive);
            break;
        }
        co_await qorNextFrame();
    }
    playObjSeq(hashName("drevan_shellend"), 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace PshStd

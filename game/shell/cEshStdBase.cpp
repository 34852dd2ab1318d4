/*
 * Runs a shell as nested coroutines: the entry coroutine awaits the chosen movement, which sets
 * its velocity and then loops for as long as `active` is set. Each movement frame passes through
 * frameTail, which calls the virtual onTimeUp and onMapContact, and a subclass ends the flight by
 * clearing `active` there. `action` and `param` must be filled before the entry coroutine first
 * runs, since it reads them to choose and set up the movement.
 */
#include "game/shell/cEshStdBase.h"

#include <cmath>

#include "engine/core/QorObjMotion.h"
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "platform/os/Assert.h"

namespace {

// Speeds set with this duration last until they are replaced or stopPositionMoves is called.
constexpr float kForever = QorObjMotion::kNeverEnds;
// 2^-32: a raw 32-bit draw as a share of one.
constexpr float kDrawScale = 2.3283064e-10f;

}  // namespace

cEshStdBase::cEshStdBase(uint32_t drawLayer) : cEshWork(0, 0, 0, 0, drawLayer) {
    subKind = kSubKind;
    // The coroutine starts after construction, so its calls to getOsbName and the other virtuals
    // reach the subclass. Run directly from this constructor, they would get this class's own
    // answers.
    switchAction<&cEshStdBase::coActionEntry>(this);
}

const char* cEshStdBase::getOsbName() { return nullptr; }
int32_t cEshStdBase::getRenderPass() { return 16; }
uint32_t cEshStdBase::getStartAnim() { return 0; }
uint32_t cEshStdBase::getMoveAnim() { return 0; }
uint32_t cEshStdBase::getEndAnim() { return 0; }
void cEshStdBase::onTimeUp() {}
void cEshStdBase::onMapContact() {}

QorCo cEshStdBase::coActionEntry(QorTask::QorCoArgs&) {
    createObjSeq(getOsbName(), static_cast<uint32_t>(getRenderPass()), 0);
    attachHitParamsToObjSeq(0);
    if (const uint32_t start = getStartAnim(); start != 0) {
        playObjSeq(start, 0);
        while (isObjSeqPlaying(0)) co_await qorNextFrame();
    }
    if (const uint32_t move = getMoveAnim(); move != 0) playObjSeq(move, 0);
    switch (action) {
    case kActionNone: co_await qorCall<&cEshStdBase::coActionNone>(this); break;
    case kActionSniping: co_await qorCall<&cEshStdBase::coActionSniping>(this); break;
    case kActionLinear: co_await qorCall<&cEshStdBase::coActionLinear>(this); break;
    case kActionGravity: co_await qorCall<&cEshStdBase::coActionGravity>(this); break;
    case kActionHoming: co_await qorCall<&cEshStdBase::coActionHoming>(this); break;
    case kActionAccel: co_await qorCall<&cEshStdBase::coActionAccel>(this); break;
    default: break;  // another number only shows the animations
    }
    // The velocity tracks have no end of their own and would carry the shell on through its end
    // animation.
    motion.stopPositionMoves();
    if (const uint32_t end = getEndAnim(); end != 0) {
        playObjSeq(end, 0);
        while (isObjSeqPlaying(0)) co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

void cEshStdBase::frameTail(bool mapTest) {
    if (lifeTime > 0.0f) {
        lifeTime -= getDeltaTime();
        // Resetting to 0 makes onTimeUp fire once: with 1.5 left and steps of 1, the first frame
        // leaves 0.5, the second reaches -0.5, stores 0 and calls it, and from then on the outer
        // test fails.
        if (lifeTime <= 0.0f) {
            lifeTime = 0.0f;
            onTimeUp();
        }
    }
    // A ceiling does not stop a shell.
    if (mapTest && (movement().flags & (kMoveFloor | kMoveWallLeft | kMoveWallRight)) != 0) onMapContact();
}

QorCo cEshStdBase::coFlyUntilEnded(QorTask::QorCoArgs&) {
    while (active) {
        frameTail(true);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEshStdBase::coActionNone(QorTask::QorCoArgs&) {
    while (active) {
        // No map test: touching a floor or wall does not end this movement.
        frameTail(false);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEshStdBase::coActionSniping(QorTask::QorCoArgs&) {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    QorVec3 aim;
    cWorkLinks::players().playerPosition(aim, order.count != 0 ? order.player[0] : 2);
    const QorVec3 p = getPosition();
    float dx = aim.x - p.x;
    float dy = aim.y - p.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f) {
        // Nothing to aim at: along the facing.
        dx = mirrorX();
        dy = 0.0f;
    } else {
        dx /= length;
        dy /= length;
    }
    // The spread angle in radians: a share of 0 gives -param[1], 0.5 gives 0, and a share near 1
    // gives almost +param[1].
    const float a = (static_cast<float>(randomInt(0)) * kDrawScale * 2.0f - 1.0f) * param[1];
    // Rotates the unit direction by that angle; rotation keeps its length, so the speed stays
    // param[0] whatever the draw.
    setSpeed(QorObjMotion::kPositionX, (std::cos(a) * dx - std::sin(a) * dy) * param[0], kForever);
    setSpeed(QorObjMotion::kPositionY, (std::sin(a) * dx + std::cos(a) * dy) * param[0], kForever);
    co_await qorCall<&cEshStdBase::coFlyUntilEnded>(this);
    co_return;
}

QorCo cEshStdBase::coActionLinear(QorTask::QorCoArgs&) {
    setSpeed(QorObjMotion::kPositionX, param[0] * mirrorX(), kForever);
    setSpeed(QorObjMotion::kPositionY, param[1] * mirrorY(), kForever);
    co_await qorCall<&cEshStdBase::coFlyUntilEnded>(this);
    co_return;
}

QorCo cEshStdBase::coActionGravity(QorTask::QorCoArgs&) {
    // The arc's time comes compiled into the firing code: a time of 0 or less is a mistake there.
    QOR_ASSERT(param[1] > 0.0f && "a lobbed shell needs a positive flight time");
    // Tested again besides the assert, because the division below needs a time above 0; otherwise
    // no speed is set and the shell waits for its end in place.
    if (param[1] > 0.0f) {
        const float g = getGravityValue(0);
        setSpeed(QorObjMotion::kPositionX, param[0] / param[1] * mirrorX(), kForever);
        // The start speed cancels gravity over the whole time: y = v*t + g*t*t/2 is 0 again at t =
        // param[1]. With g = -0.5 and 60 frames, v is 15 and the peak of 225 comes at frame 30; a
        // distance of 120 gives an x speed of 2.
        setSpeedAccel(QorObjMotion::kPositionY, -(param[1] * g * 0.5f), g, kForever);
    }
    co_await qorCall<&cEshStdBase::coFlyUntilEnded>(this);
    co_return;
}

QorCo cEshStdBase::coActionAccel(QorTask::QorCoArgs&) {
    // The tracks alone move it: neither gravity nor friction of the map collision touch them.
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    setSpeed(QorObjMotion::kPositionX, param[0] * mirrorX(), kForever);
    // Unlike the x speed, the vertical values are not mirrored.
    setSpeedAccel(QorObjMotion::kPositionY, param[1], param[2], kForever);
    co_await qorCall<&cEshStdBase::coFlyUntilEnded>(this);
    co_return;
}

QorCo cEshStdBase::coActionHoming(QorTask::QorCoArgs&) {
    QorVec3 aim;
    cWorkLinks::players().playerPosition(aim, 0);
    QorVec3 p = getPosition();
    float hx = aim.x - p.x;
    float hy = aim.y - p.y;
    float length = std::sqrt(hx * hx + hy * hy);
    if (length == 0.0f) {
        // Straight up when it starts on its target.
        hx = 0.0f;
        hy = 1.0f;
    } else {
        hx /= length;
        hy /= length;
    }
    float speed = param[1];
    bool homing = true;
    while (active) {
        // Once homing is off, the speeds set last stay in force and the shell flies straight on.
        if (homing) {
            cWorkLinks::players().playerPosition(aim, 0);
            p = getPosition();
            const float dx = aim.x - p.x;
            const float dy = aim.y - p.y;
            const float dist = std::sqrt(dx * dx + dy * dy);
            if (dist <= param[4]) {
                homing = false;  // for good, even if the target moves off again
            } else if (dist != 0.0f) {
                const float ux = dx / dist;
                const float uy = dy / dist;
                // Both vectors have length 1, so dot is the cosine of the angle to the target, and
                // the sign of cross tells the side: positive is counterclockwise.
                const float dot = hx * ux + hy * uy;
                const float cross = hx * uy - hy * ux;
                const float t = getDeltaTime();
                // With t = 1 and param[3] = 0.05 the threshold is 0.2: a target more than about 78
                // degrees off the heading raises the speed, one nearer to it lowers the speed.
                if (t * param[3] * 4.0f >= dot)
                    speed = std::min(speed + t * param[2], param[1]);
                else
                    speed = std::max(speed - t * param[2], param[0]);
                // The turn is a full step whatever the remaining angle. A cross of 0 takes the
                // negative side, so a target exactly behind still turns the shell.
                const float b = cross > 0.0f ? t * param[3] : -(t * param[3]);
                // Both results go through temporaries because the second line still needs the old
                // hx.
                const float nx = std::cos(b) * hx - std::sin(b) * hy;
                const float ny = std::sin(b) * hx + std::cos(b) * hy;
                hx = nx;
                hy = ny;
            }
            setSpeed(QorObjMotion::kPositionX, hx * speed, kForever);
            setSpeed(QorObjMotion::kPositionY, hy * speed, kForever);
        }
        frameTail(true);
        co_await qorNextFrame();
    }
    co_return;
}

#include "game/shell/cEm42aEsh.h"

#include <cmath>

#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Em42Esh {

namespace {

constexpr uint32_t kEm42aSubKind = 27;
constexpr uint32_t kLaunchCue = 0x353b9aafu;

}  // namespace

cEm42aEsh::cEm42aEsh(const QorVec3& pos, bool flip) : cEm42LanternEsh(pos, flip, "Em_42_a.osb", kEm42aSubKind) {
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    movement().flags &= ~kMoveGravity;
}

void cEm42aEsh::setup(float horizontal, float rise, float fall, float acceleration, const QorVec3& start) {
    distance = horizontal;
    riseHeight = rise;
    fallHeight = fall;
    riseTime = std::sqrt(2.0f * rise / acceleration);
    fallTime = std::sqrt(2.0f * fall / acceleration);
    setHome(start);
}

void cEm42aEsh::startFlight() { startCo<&cEm42aEsh::coUpdateShell>(this, kGroupAction); }

QorCo cEm42aEsh::coUpdateShell(QorTask::QorCoArgs&) {
    beginFlight(kLaunchCue);
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinear, 0, distance * facingSign(), 2.0f * riseTime);
    // The rise slows to the top and, never expiring, turns into the fall.
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerateEndless, 0, riseHeight, riseTime);
    for (;;) {
        if (active == 0) {
            motion.stopPositionMoves();
            landed = 0;
            break;
        }
        if (isOnGround()) {
            motion.stopPositionMoves();
            landed = 1;
            break;
        }
        // The fall never runs out by itself: a lantern that misses every floor would fall for
        // ever and its goblin never throw again. It ends, unlanded, once it leaves the screen.
        if ((!hasSpeed(QorObjMotion::kPositionX) && !hasSpeed(QorObjMotion::kPositionY)) ||
            !isInScreenRange(getPosition())) {
            motion.stopPositionMoves();
            landed = 0;
            break;
        }
        co_await qorNextFrame();
    }
    co_await qorNextFrame();
    playObjSeq(shellEndLabel(), 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    endFlight();
    co_await qorNextFrame();
    returnHome();
    co_return;
}

}  // namespace Em42Esh

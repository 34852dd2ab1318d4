/*
 * Runs a leaper as a chain of coroutines, of which one at a time is the current action: each loops
 * a frame at a time until its condition holds, names its successor through switchAction and
 * returns. Height comes from motion tracks rather than gravity, so a fall runs on an endless track
 * that the landing has to stop. The target and the action timer are shared with the derived types,
 * whose attacks start from standing and must lead back into this chain.
 */
#include "game/enemy/em21/cBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/em21/Em21Shared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em21::Common {

namespace {

constexpr uint32_t kLandingCue = 0x161ad216u;
constexpr uint32_t kCueBank = 0x8003u;

const Shared::Labels& labels() { return Shared::labels(); }

}  // namespace

cBase::cBase(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    // Every move comes from the motion's tracks.
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    Shared::setBody(*this);
    if (p0 == kNeverLeaps) {
        movement().outOfRangeX = 64.0f;
        movement().outOfRangeY = 96.0f;
    }
}

void cBase::chooseSearchRect(const float (&table)[5][4]) {
    // A p0 outside the table, such as 7 or -1, reads row 4 instead of running past the end.
    const int32_t row = createWord0 >= 0 && createWord0 < 5 ? createWord0 : kNeverLeaps;
    std::copy(std::begin(table[row]), std::end(table[row]), searchRect);
}

void cBase::onStartAction() {
    if (createWord0 == kStandsAtOnce) {
        // It has not moved yet: ask the floor now, or it would take a first fall.
        updateGroundFlag();
        switchAction<&cBase::coActionStay>(this);
        return;
    }
    QorVec3 camera;
    getCameraPosition(camera);
    // The height comes from the camera at this moment, while x and z stay those of the placed
    // spot, so the later rise is straight up.
    setPosition(QorVec3(homePosition.x, camera.y - kScreenRangeY - kHiddenBelowScreen, homePosition.z));
    switchAction<&cBase::coActionAppear>(this);
}

void cBase::onFreezeEnd() { playObjSeq(labels().stay, 0); }

// The standing label counts as done because onFreezeEnd puts it in place of the animation an
// action may be waiting for. A missing player also counts as done, so the wait cannot hang on it.
bool cBase::isActionAnimDone() {
    if (getObjSeqLabel(0) == labels().stay) return true;
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
    return player == nullptr || player->ended != 0;
}

// Uses target as it stands, so callers make sure beforehand that it names a player.
void cBase::faceTarget(float x) {
    QorVec3 feet;
    cWorkLinks::players().playerPosition(feet, target);
    movement().directionFlags = feet.x <= x ? 1u : 0u;
}

// On true the fall is already the current action, so the calling coroutine must return at once
// without choosing another.
bool cBase::fallIfOffFloor() {
    if (isOnGround()) return false;
    switchAction<&cBase::coActionFall>(this);
    return true;
}

QorCo cBase::coActionAppear(QorTask::QorCoArgs&) {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    while ((target = EmShared::nearestPlayer(homePosition)) >= 2) co_await qorNextFrame();
    // The side is chosen once, before the search, and the rectangle keeps to it even if the player
    // later crosses over.
    faceTarget(homePosition.x);
    for (;;) {
        float minX = searchRect[0], maxX = searchRect[2];
        // Mirroring negates and swaps the x limits. With 0 to 128 and a spot at x 200, facing left
        // gives 72 to 200; a row of -128 to -32 lies behind the leaper and becomes 232 to 328.
        if ((movement().directionFlags & 1u) != 0) {
            minX = -searchRect[2];
            maxX = -searchRect[0];
        }
        minX += homePosition.x;
        maxX += homePosition.x;
        const float minY = searchRect[1] + homePosition.y;
        const float maxY = searchRect[3] + homePosition.y;
        target = EmShared::nearestPlayer(homePosition);
        if (target < 2) {
            QorVec3 c;
            cWorkLinks::players().playerCenter(c, target);
            if (c.x > minX && c.x < maxX && c.y > minY && c.y < maxY) {
                switchAction<&cBase::coActionJump>(this);
                co_return;
            }
        }
        co_await qorNextFrame();
    }
}

QorCo cBase::coActionJump(QorTask::QorCoArgs&) {
    // With collision off the leaper can pass up through the floor it is hidden under.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    if (!cWorkLinks::players().isPlayerAlive(target)) {
        // The search may pick a player and come straight back here, so a frame is let pass on each
        // round.
        co_await qorNextFrame();
        switchAction<&cBase::coActionAppear>(this);
        co_return;
    }
    faceTarget(homePosition.x);
    playObjSeq(labels().jump, 0);
    // The time follows from height and pull: a rise of 80 takes sqrt(2 * 80 / 0.4) = 20 frames. If
    // the body is already above the top, the height is 0, no track starts and the fall follows
    // directly.
    const float d = std::max(homePosition.y + kRiseAboveSpot - getPosition().y, 0.0f);
    // A rise of no height ends where it began.
    if (d > 0.0f) motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, d, std::sqrt(2.0f * d / kPull));
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    // Only at the top, clear of the floor, do hits and collision come back, so that the fall can
    // end on that floor.
    hits().flags |= kHitActive;
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    switchAction<&cBase::coActionFall>(this);
    co_return;
}

QorCo cBase::coActionFall(QorTask::QorCoArgs&) {
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    // After a rise the jump animation is already on and runs on instead of starting over.
    if (getObjSeqLabel(0) != labels().jump) playObjSeq(labels().jump, 0);
    // Half the pull in the first frame is the start of a steady acceleration: 0.2 after 1 frame,
    // 20 after 10. The track has no end of its own.
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerateEndless, 0, -kPull / 2.0f, 1.0f);
    while (!isOnGround()) co_await qorNextFrame();
    switchAction<&cBase::coActionLanding>(this);
    co_return;
}

QorCo cBase::coActionLanding(QorTask::QorCoArgs&) {
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    // Ends the endless fall, and the sideways track of a leap too; otherwise they would go on
    // moving the body after it landed.
    motion.stopPositionMoves();
    SePlayer se;
    playSe(se, kLandingCue, kCueBank, 0.0f);
    playObjSeq(labels().jumpEnd, 0);
    for (;;) {
        if (!isOnGround()) {
            co_await qorNextFrame();
            switchAction<&cBase::coActionFall>(this);
            co_return;
        }
        if (isActionAnimDone()) {
            switchAction<&cBase::coActionStay>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

// The checks run in order: floor, pause, target, attack. While the pause counts down the leaper
// neither turns nor picks a new target, and a frame spent on picking one starts no attack.
QorCo cBase::coActionStay(QorTask::QorCoArgs&) {
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    playObjSeq(labels().stay, 0);
    for (;;) {
        if (fallIfOffFloor()) co_return;
        if (actionTimer > 0.0f) {
            actionTimer -= getDeltaTime();
        } else if (!cWorkLinks::players().isPlayerAlive(target)) {
            const cPlayerOrder order = EmShared::playersByLife();
            target = order.count > 0 ? order.player[0] : 2u;
        } else {
            faceTarget(getPosition().x);
            if (canStartAttack()) {
                startAttack();
                co_return;
            }
        }
        co_await qorNextFrame();
    }
}

}  // namespace Em21::Common

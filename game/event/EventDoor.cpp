/*
 * Runs the door transition as a chain of coroutines over state shared by both variants. startMove
 * marks the event running and picks the variant by door kind; each variant calls beginTransition,
 * waits a frame, calls enterTransition, then pans and walks until endTransition gives everything
 * back. What beginTransition and enterTransition switch must be switched back in endTransition,
 * since the coroutines themselves undo nothing on the way.
 */
#include "game/event/EventDoor.h"

#include <algorithm>
#include <cmath>

#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/work/cWork.h"
#include "game/framework/work/cWorkGroup.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/body/cBody.h"

namespace EventDoor {

namespace {

// Only the one bit changes, so a body's other movement flags survive. A transition runs with the
// bit cleared and gets it set again at its end or in reset.
void setMoveFlag(bool on) {
    for (uint32_t player = 0; player < 2; ++player) {
        cPlWork* body = getEventPlayerBody(player);
        if (body == nullptr) continue;
        if (on) body->movement().flags |= cManager::kDemoClearedMoveFlag;
        else body->movement().flags &= ~cManager::kDemoClearedMoveFlag;
    }
}

void setEventRootsPaused(bool paused) {
    if (cScene* scene = getCurrentScene()) scene->setEventRootsPaused(paused);
}

// The players' actions end: the transition takes them over standing.
void cancelPlayerActions() {
    // A missing body needs no test of its own: the cast of a null pointer gives null and the
    // player is passed over.
    for (uint32_t player = 0; player < 2; ++player) {
        if (cWorkLinks::players().isPlayerNotAlive(player)) continue;
        if (auto* body = dynamic_cast<PlBase::cBody*>(getEventPlayerBody(player))) body->changeAction(PlBase::cBody::kActionStay);
    }
}

void placeAt(uint32_t player, const QorVec3& position) {
    if (cPlWork* body = getEventPlayerBody(player)) body->setPosition(position);
}

}  // namespace

cManager::QorCoArgscoActionMove::QorCoArgscoActionMove(cDoorLink* doorLink, int32_t playerIndex)
    : work(doorLink != nullptr ? &doorLink->doorWork() : nullptr), door(doorLink), player(playerIndex) {}

// Input is blocked and running is set before the coroutine starts, so isRunning already answers
// true when this returns. A null door leaves all state as it was.
void cManager::startMove(cDoorLink* door, int32_t player) {
    if (door == nullptr) return;
    gPlayerInputBlock |= kGameFlowDemo;
    running = true;
    if (door->getDoorKind() != 0) startCo<&cManager::coActionMove>(this, kMoveGroup, door, player);
    else startCo<&cManager::coActionMoveNoDoor>(this, kMoveGroup, door, player);
}

// A stopped coroutine never reaches endTransition, so a transition under way has its camera, move
// flag and demo mode restored here. That part depends on running and therefore comes before
// running is cleared.
void cManager::reset(bool enableDoors) {
    if (running) {
        releaseCamera(false);
        setMoveFlag(true);
        setDemoMode(false);
    }
    running = false;
    doorsEnabled = enableDoors;
    stopCoroutines(kMoveGroup);
    stopCoroutines(kWalkGroup);
}

// Takes the camera position first, because the side d is judged from where the camera stood before
// any pan. With the camera at x 200, a door at 320 gives d = 1 and one at 80 gives -1; later
// offsets are multiplied by d so one path serves both directions. The player index must be 0 or 1,
// as the other player is found as 1 minus it.
cManager::Transition cManager::beginTransition(const QorCoArgscoActionMove& args) {
    Transition t;
    getSceneCameraPosition(&t.camera);
    t.door = args.work->getPosition();
    t.d = t.door.x > t.camera.x ? 1.0f : -1.0f;
    t.entering = static_cast<uint32_t>(args.player);
    t.other = 1u - t.entering;
    if (cTaskCamera* camera = getCurrentSceneCamera()) camera->clearFixedPoint();
    endWorksOnScreen();
    cancelPlayerActions();
    setDemoMode(true);
    setMoveFlag(false);
    return t;
}

// The camera goes back to following with its limits on, but without a snap, so it carries on from
// where the pan ended. Clearing running is what tells isRunning that the transition is over.
void cManager::endTransition() {
    setEventRootsPaused(false);
    gPlayerInputBlock &= ~kGameFlowDemo;
    releaseCamera(false);
    setDemoMode(false);
    setMoveFlag(true);
    running = false;
}

bool cManager::panStep(const QorCoArgscoActionCameraMove& args, int axis) {
    cTaskCamera* camera = getCurrentSceneCamera();
    // Without a camera there is nothing to pan.
    if (camera == nullptr) return true;
    const QorVec3 p = camera->getPosition();
    const float from = axis == 0 ? p.x : p.y;
    const float to = axis == 0 ? args.target.x : args.target.y;
    const float step = std::clamp((to - from) * args.factor, -args.maxStep, args.maxStep);
    // The factor is also the arrival threshold, so the pan ends once less than one unit is left,
    // whatever the factor: 0.5 left times 0.125 is 0.0625, below 0.125. Setting the exact target
    // then ends an approach that would otherwise only get ever closer.
    if (std::fabs(step) < args.factor) {
        camera->setFocus(axis == 0 ? QorVec3(to, p.y, p.z) : QorVec3(p.x, to, p.z));
        return true;
    }
    camera->setFocus(axis == 0 ? QorVec3(p.x + step, p.y, p.z) : QorVec3(p.x, p.y + step, p.z));
    return false;
}

QorCo cManager::coActionCameraMoveX(QorCoArgscoActionCameraMoveX& args) {
    while (!panStep(args, 0)) co_await qorNextFrame();
    // Releases coActionMoveNoDoor, which starts this pan on its own and polls the flag.
    // coActionMove awaits the pan directly and does not read it.
    cameraMoving = false;
    co_return;
}

QorCo cManager::coActionCameraMoveY(QorCoArgscoActionCameraMoveY& args) {
    while (!panStep(args, 1)) co_await qorNextFrame();
    co_return;
}

// Centres on the door, opens it, walks the entering player through, then pans to the next screen.
// The number of alive players is fixed in enterTransition and decides when the door closes and
// whether a partner follows.
QorCo cManager::coActionMove(QorCoArgscoActionMove& args) {
    Transition t = beginTransition(args);
    co_await qorNextFrame();
    enterTransition(t);
    // Only the y of this target is used by the Y pan, and only the x by the X pans below; the
    // zeros in the other components have no effect.
    if (t.players == 2) co_await qorCall<&cManager::coActionCameraMoveY>(this, rowTarget(t), 5.0f, 0.125f);
    co_await qorCall<&cManager::coActionCameraMoveX>(this, QorVec3(t.door.x, 0.0f, 0.0f), 5.0f, 0.125f);
    args.door->requestOpen();
    while (args.work->isObjSeqPlaying(kDoorPart)) co_await qorNextFrame();
    // The player stops 64 units past the door on the far side: for a door at 320 that is 384 with
    // d = 1 and 256 with d = -1. The last argument has just the entering player's bit set.
    co_await qorCall<&cManager::coWalkPlayer>(this, t.door.x + t.d * 64.0f, 0u, 0.0f, t.entering == 1, 1u << t.entering);
    // A lone player's door closes before the camera moves on. With two players it stays open until
    // the partner has walked through.
    if (t.players != 2) co_await qorCall<&cManager::coCloseDoor>(this, args.door, args.player);
    co_await qorCall<&cManager::coActionCameraMoveX>(this, QorVec3(t.door.x + t.d * kScreenRangeX, 0.0f, 0.0f), 5.0f,
                                                     0.125f);
    if (t.players == 2) {
        // The partner stops at 48 units, 16 short of the first player's 64, so the two do not end
        // on the same spot.
        co_await qorCall<&cManager::coWalkPartner>(this, partnerStart(t), t.door.x + t.d * 48.0f, t.other);
        co_await qorCall<&cManager::coCloseDoor>(this, args.door, args.player);
    }
    endTransition();
    co_return;
}

QorCo cManager::coActionMoveNoDoor(QorCoArgscoActionMoveNoDoor& args) {
    Transition t = beginTransition(args);
    co_await qorNextFrame();
    enterTransition(t);
    if (t.players == 2) co_await qorCall<&cManager::coActionCameraMoveY>(this, rowTarget(t), 8.0f, 0.25f);
    // Walk and pan run side by side here, as there is no door to wait for. They sit in separate
    // groups, and reset stops both.
    startCo<&cManager::coWalkPlayer>(this, kWalkGroup, t.door.x + t.d * 16.0f, 0u, 0.0f, t.entering == 1, 1u << t.entering);
    startCo<&cManager::coActionCameraMoveX>(this, kMoveGroup, QorVec3(t.door.x + t.d * kScreenRangeX, 0.0f, 0.0f), 8.0f,
                                            0.25f);
    // The wait below covers the pan alone; nothing here waits for the entering player's walk to
    // finish.
    cameraMoving = true;
    while (cameraMoving) co_await qorNextFrame();
    if (t.players == 2) co_await qorCall<&cManager::coWalkPartner>(this, partnerStart(t), t.door.x + t.d * 32.0f, t.other);
    endTransition();
    co_return;
}

// Returns only when the door part's sequence has ended, so the callers do not go on while the leaf
// is still closing.
QorCo cManager::coCloseDoor(QorCoArgscoActionMove& args) {
    args.door->requestClose();
    while (args.work->isObjSeqPlaying(kDoorPart)) co_await qorNextFrame();
    co_return;
}

QorCo cManager::coWalkPartner(QorCoArgscoWalkPartner& args) {
    placeAt(args.player, args.start);
    co_await qorCall<&cManager::coWalkPlayer>(this, args.targetX, 0u, 0.0f, false, 1u << args.player);
    co_return;
}

void cManager::enterTransition(Transition& t) {
    setEventRootsPaused(true);
    t.players = alivePlayerCount();
}

QorVec3 cManager::rowTarget(const Transition& t) { return QorVec3(0.0f, rowMiddle(t.door.y), 0.0f); }

// 32 units on the near side: a door at 320 with d = 1 puts the partner at 288.
QorVec3 cManager::partnerStart(const Transition& t) { return QorVec3(t.door.x - t.d * 32.0f, t.door.y, t.door.z); }

// Truncation picks the row: a y of one and a half picture heights becomes 1, giving one picture
// height plus 121.
float cManager::rowMiddle(float y) { return std::trunc(y / kPictureHeight) * kPictureHeight + kRowMiddle; }

int cManager::alivePlayerCount() {
    return (cWorkLinks::players().isPlayerNotAlive(0) ? 0 : 1) + (cWorkLinks::players().isPlayerNotAlive(1) ? 0 : 1);
}

}  // namespace EventDoor

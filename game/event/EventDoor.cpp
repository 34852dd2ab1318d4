#include "game/event/EventDoor.h"

#include <algorithm>
#include <cmath>

#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/event/EventFunctions.h"
#include "game/framework/InputFocus.h"
#include "game/framework/cWork.h"
#include "game/framework/cWorkGroup.h"
#include "game/framework/cWorkLinks.h"
#include "game/player/body/cBody.h"

namespace EventDoor {

namespace {

void setMoveFlag(bool on) {
    for (uint32_t player = 0; player < 2; ++player) {
        cPlWork* body = getEventPlayerBody(player);
        if (body == nullptr) continue;
        if (on) body->moveFlags |= cManager::kDemoClearedMoveFlag;
        else body->moveFlags &= ~cManager::kDemoClearedMoveFlag;
    }
}

void setEventRootsPaused(bool paused) {
    if (cScene* scene = getCurrentScene()) scene->setEventRootsPaused(paused);
}

// The players' actions end: the transition takes them over standing.
void cancelPlayerActions() {
    for (uint32_t player = 0; player < 2; ++player) {
        if (cWorkLinks::instance().isPlayerNotAlive(player)) continue;
        if (auto* body = dynamic_cast<PlBase::cBody*>(getEventPlayerBody(player))) body->changeAction(PlBase::cBody::kActionStay);
    }
}

void placeAt(uint32_t player, const QorVec3& position) {
    if (cPlWork* body = getEventPlayerBody(player)) body->setPosition(position);
}

}  // namespace

cManager::QorCoArgscoActionMove::QorCoArgscoActionMove(cDoorLink* doorLink, int32_t playerIndex)
    : work(doorLink != nullptr ? &doorLink->doorWork() : nullptr), door(doorLink), player(playerIndex) {}

void cManager::startMove(cDoorLink* door, int32_t player) {
    if (door == nullptr) return;
    gPlayerInputBlock |= kGameFlowDemo;
    running = true;
    if (door->getDoorKind() != 0) startCo<&cManager::coActionMove>(this, kMoveGroup, door, player);
    else startCo<&cManager::coActionMoveNoDoor>(this, kMoveGroup, door, player);
}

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

cManager::Transition cManager::beginTransition(const cWork& door) {
    Transition t;
    getSceneCameraPosition(&t.camera);
    t.d = door.getPosition().x > t.camera.x ? 1.0f : -1.0f;
    if (cTaskCamera* camera = getCurrentSceneCamera()) camera->clearFixedPoint();
    endWorksOnScreen();
    cancelPlayerActions();
    setDemoMode(true);
    setMoveFlag(false);
    return t;
}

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
    if (std::fabs(step) < args.factor) {
        camera->setFocus(axis == 0 ? QorVec3(to, p.y, p.z) : QorVec3(p.x, to, p.z));
        return true;
    }
    camera->setFocus(axis == 0 ? QorVec3(p.x + step, p.y, p.z) : QorVec3(p.x, p.y + step, p.z));
    return false;
}

QorCo cManager::coActionCameraMoveX(QorCoArgscoActionCameraMoveX& args) {
    while (!panStep(args, 0)) co_await qorNextFrame();
    cameraMoving = false;
    co_return;
}

QorCo cManager::coActionCameraMoveY(QorCoArgscoActionCameraMoveY& args) {
    while (!panStep(args, 1)) co_await qorNextFrame();
    co_return;
}

QorCo cManager::coActionMove(QorCoArgscoActionMove& args) {
    const QorVec3 door = args.work->getPosition();
    const Transition t = beginTransition(*args.work);
    co_await qorNextFrame();
    setEventRootsPaused(true);
    const int players = alivePlayerCount();
    const auto entering = static_cast<uint32_t>(args.player);
    const uint32_t other = 1u - entering;
    if (players == 2) co_await qorCall<&cManager::coActionCameraMoveY>(this, QorVec3(0.0f, rowMiddle(door.y), 0.0f), 5.0f, 0.125f);
    co_await qorCall<&cManager::coActionCameraMoveX>(this, QorVec3(door.x, 0.0f, 0.0f), 5.0f, 0.125f);
    args.door->requestOpen();
    while (args.work->isObjSeqPlaying(kDoorPart)) co_await qorNextFrame();
    co_await qorCall<&cManager::coWalkPlayer>(this, door.x + t.d * 64.0f, 0u, 0.0f, entering == 1, 1u << entering);
    if (players != 2) {
        args.door->requestClose();
        while (args.work->isObjSeqPlaying(kDoorPart)) co_await qorNextFrame();
    }
    co_await qorCall<&cManager::coActionCameraMoveX>(this, QorVec3(door.x + t.d * kNextScreen, 0.0f, 0.0f), 5.0f, 0.125f);
    if (players == 2) {
        placeAt(other, QorVec3(door.x - t.d * 32.0f, door.y, door.z));
        co_await qorCall<&cManager::coWalkPlayer>(this, door.x + t.d * 48.0f, 0u, 0.0f, false, 1u << other);
        args.door->requestClose();
        while (args.work->isObjSeqPlaying(kDoorPart)) co_await qorNextFrame();
    }
    endTransition();
    co_return;
}

QorCo cManager::coActionMoveNoDoor(QorCoArgscoActionMoveNoDoor& args) {
    const QorVec3 door = args.work->getPosition();
    const Transition t = beginTransition(*args.work);
    co_await qorNextFrame();
    setEventRootsPaused(true);
    const int players = alivePlayerCount();
    const auto entering = static_cast<uint32_t>(args.player);
    const uint32_t other = 1u - entering;
    if (players == 2) co_await qorCall<&cManager::coActionCameraMoveY>(this, QorVec3(0.0f, rowMiddle(door.y), 0.0f), 8.0f, 0.25f);
    startCo<&cManager::coWalkPlayer>(this, kWalkGroup, door.x + t.d * 16.0f, 0u, 0.0f, entering == 1, 1u << entering);
    startCo<&cManager::coActionCameraMoveX>(this, kMoveGroup, QorVec3(door.x + t.d * kNextScreen, 0.0f, 0.0f), 8.0f, 0.25f);
    cameraMoving = true;
    while (cameraMoving) co_await qorNextFrame();
    if (players == 2) {
        placeAt(other, QorVec3(door.x - t.d * 32.0f, door.y, door.z));
        co_await qorCall<&cManager::coWalkPlayer>(this, door.x + t.d * 32.0f, 0u, 0.0f, false, 1u << other);
    }
    endTransition();
    co_return;
}

float cManager::rowMiddle(float y) { return std::trunc(y / kScreenHeight) * kScreenHeight + kRowMiddle; }

int cManager::alivePlayerCount() {
    const cWorkLinks& links = cWorkLinks::instance();
    return (links.isPlayerNotAlive(0) ? 0 : 1) + (links.isPlayerNotAlive(1) ? 0 : 1);
}

}  // namespace EventDoor

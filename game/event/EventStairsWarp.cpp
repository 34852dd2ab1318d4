/*
 * Moves the active players to a stairs end, starts them walking there and puts the camera on the
 * spot. startWarp raises the input block and the running flag, then starts the coroutine that does
 * the work. That coroutine lowers both after its closing hold, so isRunning() covers the whole
 * warp.
 */
#include "game/event/EventStairsWarp.h"

#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SoundHelpers.h"
#include "game/player/body/cBody.h"

namespace EventStairsWarp {

namespace {

constexpr uint32_t kWarpCue = 0x4ab13177u;
constexpr uint16_t kWarpBank = 0x8003;
constexpr uint32_t kArriveCue = 0x4ab279bbu;
constexpr uint16_t kArriveBank = 0x8004;

// Whatever effects, shots and debris were on the old screen go with the warp.
void clearTransientRoots() {
    cScene* scene = getCurrentScene();
    if (scene == nullptr) return;
    // A scene without one of these roots just skips it.
    for (int32_t index : {10, 11, 14, 15}) {
        if (QorSceneTaskRoot* root = scene->root(index)) root->removeAllChildren();
    }
}

}  // namespace

void cManager::startWarp(const QorVec3& target, int32_t direction) {
    // Set before the coroutine starts, so input is blocked and isRunning() is true whenever its
    // first step comes.
    gPlayerInputBlock |= kGameFlowDemo;
    running = true;
    startCo<&cManager::coActionWarp>(this, kWarpGroup, target, direction);
}

QorCo cManager::coActionWarp(QorCoArgscoActionWarp& args) {
    const float h = (args.direction & 1) != 0 ? -1.0f : 1.0f;
    const float v = (args.direction & 2) != 0 ? -1.0f : 1.0f;
    clearTransientRoots();
    QorSSoundEng::PlayerPtr sound;
    playSound(sound, kWarpCue, kWarpBank);
    sound = nullptr;
    playSound(sound, kArriveCue, kArriveBank);
    sound = nullptr;
    int handled = 0;
    for (uint32_t player = 0; player < 2; ++player) {
        if (isEventPlayerInactive(player)) continue;
        cPlWork* body = getEventPlayerBody(player);
        if (body == nullptr) continue;
        body->setPosition(args.target);
        body->movement().directionFlags = h < 0.0f ? 0u : 1u;
        if (auto* real = dynamic_cast<PlBase::cBody*>(body)) {
            real->tryEnterStairs(v);
            real->changeAction(PlBase::cBody::kActionStay);
            real->onStairs = 1;
        }
        // The walk sign is the reverse of the direction flag: direction 1 gives h = -1, flag 0 and
        // a walk of +1.
        const float walk = (body->movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f;
        // Both bodies start on the same point, so unequal walks draw them apart. The count is of
        // bodies handled: if player 0 is skipped, player 1 gets the long walk.
        body->postRequest(walk, handled == 0 ? kFirstWalk : kSecondWalk);
        ++handled;
    }
    if (handled > 0) {
        if (cTaskCamera* camera = getCurrentSceneCamera()) {
            // With target.y at 100, bit 1 set makes v -1 and the camera y 132; clear, it is 68.
            // The position must be written before the snap.
            camera->params().position = QorVec3(args.target.x, args.target.y - v * kCameraOffset, args.target.z);
            camera->snapToTarget();
        }
    }
    co_await qorCall<&cManager::coWaitProc>(this, kHoldFrames);
    gPlayerInputBlock &= ~kGameFlowDemo;
    running = false;
    co_return;
}

}  // namespace EventStairsWarp

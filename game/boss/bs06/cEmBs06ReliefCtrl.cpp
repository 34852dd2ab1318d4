/*
 * Runs one coroutine that polls the state byte every frame and turns its request bits into
 * spawning or killing reliefs. A spawn goes through needsReliefSpawn, probes the room, and fills
 * the empty entries of the weak pointer array. A kill, or the loss of the owner, ends every relief
 * still there, waits until they are all gone or ending, and then ends the controller. The array
 * holds no ownership, so a relief that dies elsewhere simply leaves its slot empty for the next
 * wave.
 */
#include "game/boss/bs06/cEmBs06ReliefCtrl.h"

#include <cfloat>

#include "engine/core/QorHashName.h"
#include "game/boss/common/BossShared.h"
#include "game/enemy/em55/cEm55.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Bs06 {

namespace {
constexpr uint32_t kWorkDefeated = 0x1;
}  // namespace

cEmBs06ReliefCtrl* cEmBs06ReliefCtrl::create(QorTWeakPointer<cWork> owner, const QorVec3& pos, bool hard) {
    if (!BossShared::hasSceneLayer(kLayer)) return nullptr;
    SPtr ctrl(new cEmBs06ReliefCtrl(owner, pos, hard));
    addToSceneLayer(ctrl.get(), kLayer, nullptr);
    return ctrl.get();
}

cEmBs06ReliefCtrl::cEmBs06ReliefCtrl(QorTWeakPointer<cWork> o, const QorVec3& pos, bool hard)
    : cEmWork(0, 0, 0, 0, 0), owner(o) {
    // An invisible controller like the missiles' ones: nothing to aim at, no map, no fall.
    movement().centerOffset = QorVec3();
    getOffsetPoint(0) = {FLT_MAX, FLT_MAX, 0};
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity | kMoveFriction);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    setPosition(pos);
    if (hard) stateFlags |= kHard;
    startCo<&cEmBs06ReliefCtrl::coActStay>(this, kGroupAction);
}

// Only y is offset: a floor at 40 puts the lowest relief at 72, and spawnReliefs then steps by 64
// to 136 and 200. A probe result of exactly 0 counts as found.
cEmBs06ReliefCtrl::Placement cEmBs06ReliefCtrl::placeReliefs(float leftWall, float rightWall, float floorY,
                                                             float screenLeft, float screenRight, float ownY) {
    // A probe that finds nothing answers -1; reliefs put there would stand far from the room.
    return {leftWall < 0.0f ? screenLeft : leftWall, rightWall < 0.0f ? screenRight : rightWall,
            (floorY < 0.0f ? ownY : floorY) + 32.0f};
}

bool cEmBs06ReliefCtrl::needsReliefSpawn() const {
    if (!everPlaced) return true;
    for (const auto& r : reliefs)
        if (r.get() == nullptr) return true;
    return false;
}

void cEmBs06ReliefCtrl::spawnReliefs() {
    QorVec3 camera;
    getCameraPosition(camera);
    const Placement at = placeReliefs(findWallLeftX(), findWallRightX(), findFloorY(), camera.x - kPictureHalfWidth,
                                      camera.x + kPictureHalfWidth, getPosition().y);
    for (uint32_t side = 0; side < 2; ++side) {
        float y = at.firstY;
        for (uint32_t k = 0; k < 3; ++k) {
            QorTWeakPointer<cEmWork>& slot = reliefs[3 * side + k];
            if (slot.get() == nullptr) {
                // The bits add up per relief: the top one of a hard refill gets 0x10101, a lower
                // one of the first normal wave gets 0.
                const uint32_t option = ((stateFlags & kHard) != 0 ? 0x1u : 0u) |
                                        ((stateFlags & kSpawnedBefore) != 0 ? 0x100u : 0u) | (k == 2 ? 0x10000u : 0u);
                cEmWork* relief = createEm55PharaohRelief(this, QorVec3(side == 0 ? at.leftX : at.rightX, y, 0.0f),
                                                          side == 0 ? 3u : 2u, option);
                slot = QorTWeakPointer<cEmWork>(relief);
            }
            // The height advances for occupied slots too, so a refilled relief returns to its own
            // row.
            y += 64.0f;
        }
    }
    everPlaced = true;
    // Set after the loops, so no relief of the first wave carries the 0x100 bit.
    stateFlags |= kSpawnedBefore;
}

void cEmBs06ReliefCtrl::killAllReliefs() {
    for (auto& r : reliefs) {
        cEmWork* relief = r.get();
        if (relief == nullptr) continue;
        QorVec3 c;
        relief->getCenter(c);
        relief->createCommonEffect(hashName("DeadEffect"), c, relief->movement().directionFlags, 0, relief->getDeathEffectIndex(),
                                   20);
        relief->workFlags |= kWorkDefeated;
        // Its item falls where the relief's own death would drop it.
        const auto* pharaoh = dynamic_cast<const Em55::cEm55*>(relief);
        const QorVec3 drop = pharaoh != nullptr ? pharaoh->dropOffset : QorVec3();
        relief->dropItem(drop.x, drop.y);
        relief->requestEnd();
    }
}

bool cEmBs06ReliefCtrl::areAllReliefsGone() const {
    for (const auto& r : reliefs) {
        const cEmWork* relief = r.get();
        // A relief that has asked to end counts as gone even while its object still exists.
        if (relief != nullptr && relief->endRequested == 0) return false;
    }
    return true;
}

QorCo cEmBs06ReliefCtrl::coActStay(QorTask::QorCoArgs&) {
    for (;;) {
        // With the pharaoh gone its reliefs go as at its death.
        if ((stateFlags & kKill) != 0 || owner.get() == nullptr) {
            killAllReliefs();
            while (!areAllReliefsGone()) co_await qorNextFrame();
            requestEnd();
            co_return;
        }
        if ((stateFlags & kSpawnRequest) != 0) {
            if (needsReliefSpawn()) spawnReliefs();
            // Cleared even when all six stand, so the request is dropped and not kept until one
            // dies.
            stateFlags &= static_cast<uint8_t>(~kSpawnRequest);
        }
        co_await qorNextFrame();
    }
}

}  // namespace Bs06

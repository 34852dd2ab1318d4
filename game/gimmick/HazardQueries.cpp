/*
 * Tests player centres against boxes given relative to a point, and holds the defences, rumble and
 * start-up check that hazards share. Both box tests measure playerCenter minus the origin, but one
 * admits dead players and the other asks isActivePlayer first.
 */
#include "game/gimmick/HazardQueries.h"

#include <cmath>

#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "engine/core/QorWorkBase.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cActWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickQueries.h"

namespace GmkQuery {

QorVec3 playerCenter(uint32_t player) {
    QorVec3 out;
    cWorkLinks::players().playerCenter(out, player);
    return out;
}

bool isPresentPlayerInRect(uint32_t player, const QorVec3& origin, float left, float low, float right, float high) {
    // An absent player's centre comes back as the zero vector, which could fall inside a box near
    // the world's origin, so absence is ruled out before measuring.
    if (cWorkLinks::players().isPlayerAbsent(player)) return false;
    const QorVec3 d = playerCenter(player) - origin;
    return left <= d.x && d.x <= right && low <= d.y && d.y <= high;
}

bool isActivePlayerInZone(uint32_t player, const QorVec3& origin, float left, float bottom, float right, float top) {
    if (!isActivePlayer(player)) return false;
    const QorVec3 c = playerCenter(player);
    const float dx = c.x - origin.x, dy = c.y - origin.y;
    // With origin x 100, left -32 and right 32, a centre at x 132 gives dx 32 and counts as
    // inside, while 133 does not.
    return dx >= left && dx <= right && dy >= bottom && dy <= top;
}

uint32_t healthiestPlayer() {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    // Callers must test for 2 before using the answer as a player index.
    return order.count > 0 ? order.player[0] : 2u;
}

bool keepBrokenAway(cActWork& work) {
    const cSetLayerCtrlData* record = work.getSetLayerCtrl();
    // A placement without a record counts as unbroken.
    if (record == nullptr || record->defeated == 0) return true;
    work.movement().flags &= ~cHitWork::kMoveGravity;
    work.setObjAdjustActive(false, 0);
    work.hits().flags &= static_cast<uint8_t>(~cHitWork::kHitActive);
    work.motion.stopPositionMoves();
    work.requestEnd();
    return false;
}

HitParam::DefenceEntry freezeGuardedDefence(float freezeTime) {
    HitParam::DefenceEntry d;
    d.defence = 100.0f;
    d.weakness = 1.0f;
    d.flags = 0x2c;
    d.freezeTime = freezeTime;
    d.hitStopFactor = 0.0f;
    return d;
}

void rumbleAlivePlayers(float power, float frames, uint32_t kind) {
    VibrationRequest request;
    request.power = power;
    request.frames = frames;
    request.kind = kind;
    request.playerMask = kAlivePlayers;
    requestVibration(request);
}

}  // namespace GmkQuery

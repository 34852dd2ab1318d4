/*
 * Turns a work's position, facing and anchor ratios into the points its move and targeting use,
 * and tests its distance from the camera.
 */
#include "game/framework/work/cMoveState.h"

#include <cfloat>
#include <cmath>
#include <iterator>

void cMoveState::setOnGround(bool onGround) {
    if (onGround) flags |= kMoveOnGround;
    else flags &= ~kMoveOnGround;
}

QorVec3 cMoveState::boxCenter(const QorVec3& position) const {
    // With anchorY -0.5, height 40 and no mirroring, a position at y 100 gives a centre at 120.
    return QorVec3(position.x - body.anchorX * body.width * mirrorX(),
                   position.y - body.anchorY * body.height * mirrorY(), position.z);
}

QorVec3 cMoveState::pointAt(const QorVec3& position, float dx, float dy) const {
    return QorVec3(position.x + dx * mirrorX(), position.y + dy * mirrorY(), 0.0f);
}

QorVec3 cMoveState::targetOffset(uint32_t index) const {
    if (index >= offsetPoints.size()) return QorVec3(centerOffset.x, centerOffset.y, 0.0f);
    // The index counts entries, not keys: with keys 0 and 5, index 1 gives the point under 5.
    const OffsetPoint& point = std::next(offsetPoints.begin(), index)->second;
    return QorVec3(point.x, point.y, 0.0f);
}

void cMoveState::clearOffsetPoint() { offsetPoints[0] = OffsetPoint{FLT_MAX, FLT_MAX, 0}; }

bool cMoveState::isOutOfRange(const QorVec3& position, const QorVec3& camera, float rangeX, float rangeY) const {
    // A margin of 0 on either axis switches off the test for both.
    if (outOfRangeX == 0.0f || outOfRangeY == 0.0f) return false;
    return std::fabs(position.x - camera.x) > outOfRangeX + rangeX ||
           std::fabs(position.y - camera.y) > outOfRangeY + rangeY;
}

#include "game/framework/work/cHitWorkPushOut.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorObjAdjust.h"
#include "game/framework/work/BoxSides.h"
#include "game/framework/work/cHitWorkMap.h"

namespace {

constexpr float kHitWorkPushOutNudge = cHitWorkMap::kNudge;

}  // namespace

cHitWorkPushOut::cHitWorkPushOut(const cHitWork::BodyBox& body, const QorVec3& centre, bool ceilings)
    : left_(centre.x - body.width / 2.0f), right_(centre.x + body.width / 2.0f),
      bottom_(centre.y - body.height / 2.0f), top_(centre.y + body.height / 2.0f), ceilings_(ceilings) {}

bool cHitWorkPushOut::meet(const QorObjAdjust& box, const QorVec3& out) {
    const float boxX = std::fabs(box.displacement.x) > kJumpX ? 0.0f : box.displacement.x;
    const float boxY = std::fabs(box.displacement.y) > kJumpY ? 0.0f : box.displacement.y;
    // A box with the one-way bit is one-way only.
    if ((box.kind & cHitWork::kCellOneWay) != 0) return meetOneWay(box, out, boxY);
    if ((box.kind & cHitWork::kCellAnySolid) != 0) return meetSolid(box, out, boxX, boxY);
    return false;
}

// Only the push up counts, and only for feet that were above the box before it moved.
bool cHitWorkPushOut::meetOneWay(const QorObjAdjust& box, const QorVec3& out, float boxY) {
    const cBoxSides sides = boxSidesOf(box);
    if (out.y > 0.0f && bottom_ + kHitWorkPushOutNudge >= sides.maxY - boxY) {
        up_ = std::max(up_, out.y - kHitWorkPushOutNudge);
        return true;
    }
    return false;
}

// Each correction counts only for the side of the body that was outside the box before the box
// moved.
bool cHitWorkPushOut::meetSolid(const QorObjAdjust& box, const QorVec3& out, float boxX, float boxY) {
    const cBoxSides sides = boxSidesOf(box);
    bool rides = false;
    if (out.x > 0.0f && left_ >= sides.maxX - boxX) {
        rightward_ = std::max(rightward_, out.x);
        results_ |= cHitWork::kMoveWallLeft;
    }
    if (out.x < 0.0f && sides.minX - boxX >= right_) {
        leftward_ = std::min(leftward_, out.x);
        results_ |= cHitWork::kMoveWallRight;
    }
    if (out.y > 0.0f && bottom_ + kHitWorkPushOutNudge >= sides.maxY - boxY - kLiftReach) {
        up_ = std::max(up_, out.y - kHitWorkPushOutNudge);
        rides = true;
    }
    if (ceilings_ && out.y < 0.0f && top_ <= sides.minY - boxY) {
        down_ = std::min(down_, out.y - kHitWorkPushOutNudge);
        results_ |= cHitWork::kMoveCeilingMet;
    }
    return rides;
}

void cHitWorkPushOut::apply(QorVec3& v) const {
    v.x += rightward_ + leftward_;
    v.y += up_ + down_;
}

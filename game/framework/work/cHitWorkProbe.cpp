/*
 * Searches outward from one side of a body at a fixed centre and returns the coordinate of the
 * nearest solid edge. Map cells come first, stepping one cell at a time, and their answer seeds a
 * walk along the ring of boxes, where a box can only supply a missing answer or a nearer one. The
 * vertical and horizontal searches share the box filter and the nearer-edge rule, and neither
 * changes the probe.
 */
#include "game/framework/work/cHitWorkProbe.h"

#include <algorithm>

#include "engine/core/QorObjAdjust.h"
#include "game/framework/work/BoxSides.h"
#include "game/framework/work/cHitWorkMove.h"

namespace {

constexpr float kHitWorkProbeCell = cHitWorkMap::kCell;

// The nearer of found and a box's edge that faces edge, from low to high along the axis, when
// it lies within reach ahead of edge in direction (-1.0 or 1.0). A found edge below 0 is none.
float hitWorkProbeNearerEdge(float found, float low, float high, float edge, float direction, float reach) {
    // Looking down or left, the nearer edge is the higher one, and a found of -1.0 loses the max
    // to it. With edge 100 and reach 50, a high side of 80 beats a found 70, one of 101 lies
    // behind the edge, and one of 50 is just out of reach.
    if (direction < 0.0f) {
        if (high > edge || high <= edge - reach) return found;
        return std::max(found, high);
    }
    if (low < edge || low >= edge + reach) return found;
    // Here -1.0 would win the min, so none found needs its own case.
    return found < 0.0f ? low : std::min(found, low);
}

}  // namespace

// The map is kept by reference and boxes by pointer, so both must outlive the probe; body and
// centre are copies.
cHitWorkProbe::cHitWorkProbe(const cHitWorkMap& map, const QorObjAdjustRoot* boxes, const QorObjectBase* owner,
                             const cHitWork::BodyBox& body, const QorVec3& centre)
    : map_(map), boxes_(boxes), owner_(owner), body_(body), centre_(centre) {}

bool cHitWorkProbe::isSweptBox(const QorObjAdjust& box) const {
    return box.owner != owner_ && (box.kind & body_.skipMask) == 0 && (box.kind & cHitWork::kCellAnySolid) != 0;
}

float cHitWorkProbe::findCellEdgeY(bool down, float edge) const {
    const float sign = down ? -1.0f : 1.0f;
    // An edge found below 0 counts as none found, and the search goes on beyond it.
    float found = kNothing;
    for (float depth = 0.0f; depth < kReachY && found < 0.0f; depth += kHitWorkProbeCell) {
        for (uint32_t i = 0; i < body_.probeColumns; ++i) {
            const float x = centre_.x - body_.width * cHitWorkMove::probeOffset(i, body_.probeColumns),
                        y = edge + sign * depth;
            if (cHitWorkMap::isSolid(map_.cellAt(x, y))) {
                found = down ? cHitWorkMap::cellHigh(y) : cHitWorkMap::cellLow(y);
                // The columns at one depth share y, so a further hit would give the same edge.
                break;
            }
        }
    }
    return found;
}

float cHitWorkProbe::findVerticalEdge(bool down) const {
    const float sign = down ? -1.0f : 1.0f;
    const float edge = centre_.y + sign * body_.height / 2.0f;
    float found = findCellEdgeY(down, edge);
    if (boxes_ == nullptr) return found;
    const float left = centre_.x - body_.width / 2.0f, right = centre_.x + body_.width / 2.0f;
    for (const QorObjAdjust* s = boxes_->first(); s != nullptr; s = boxes_->after(s)) {
        if (!isSweptBox(*s)) continue;
        const cBoxSides sides = boxSidesOf(*s);
        // Touching counts on one side only: for a box from 10 to 20, a body whose right side is at
        // 10 overlaps it, one whose left side is at 20 does not.
        if (right < sides.minX || left >= sides.maxX) continue;
        found = hitWorkProbeNearerEdge(found, sides.minY, sides.maxY, edge, sign, kReachY);
    }
    return found;
}

float cHitWorkProbe::findCellWallX(float direction, float side) const {
    float found = kNothing;
    for (float d = 0.0f; d < kReachX && found < 0.0f; d += kHitWorkProbeCell) {
        for (uint32_t j = 0; j < body_.probeRows; ++j) {
            const float x = side + direction * d,
                        y = centre_.y - body_.height * cHitWorkMove::probeOffset(j, body_.probeRows);
            const uint32_t a = map_.cellAt(x, y);
            // A one-way cell is no wall, so the search goes on past it.
            if (cHitWorkMap::isSolid(a) && (a & cHitWork::kCellOneWay) == 0) {
                found = direction < 0.0f ? cHitWorkMap::cellHigh(x) : cHitWorkMap::cellLow(x);
                break;
            }
        }
    }
    return found;
}

float cHitWorkProbe::findWallX(float direction) const {
    const float side = centre_.x + direction * body_.width / 2.0f;
    float found = findCellWallX(direction, side);
    if (boxes_ == nullptr) return found;
    const float bottom = centre_.y - body_.height / 2.0f, top = centre_.y + body_.height / 2.0f;
    for (const QorObjAdjust* s = boxes_->first(); s != nullptr; s = boxes_->after(s)) {
        if (!isSweptBox(*s) || (s->kind & cHitWork::kCellOneWay) != 0) continue;
        const cBoxSides sides = boxSidesOf(*s);
        if (top < sides.minY || bottom >= sides.maxY) continue;
        found = hitWorkProbeNearerEdge(found, sides.minX, sides.maxX, side, direction, kReachX);
    }
    return found;
}

/*
 * Settles one step of a body against the map by correcting a proposed end point, target, while
 * position and centre stay fixed as the start. The floor and ceiling stages come before the walls,
 * because the wall rows are placed at the height target.y has by then. settleOnGround comes after
 * a floor stage, whose kMoveFloor bit it reads. Floor, ceiling and wall snaps are refused when
 * they would carry the body back past its start. findLedgeGuard only returns its result;
 * stopAtWalls reads it from guard, which has to be filled first.
 */
#include "game/framework/cHitWorkMove.h"

#include <algorithm>
#include <cfloat>

#include "game/framework/CameraHelpers.h"

namespace {

constexpr float kHitWorkMoveCell = cHitWorkMap::kCell;
// Probes are set this far outside the body's edge, so that an edge lying exactly on a cell
// boundary reads the cell beyond it.
constexpr float kHitWorkMoveNudge = cHitWorkMap::kNudge;
// A spike cell's number sits in bits 29-30 of its attribute.
constexpr uint32_t kHitWorkMoveSpikeShift = 29;
constexpr uint32_t kHitWorkMoveSpikeMask = 3;

bool hitWorkMoveSolid(uint32_t attr) { return cHitWorkMap::isSolid(attr); }

}  // namespace

void cHitWorkMove::Spike::note(uint32_t attr, float x, float y) {
    if ((attr & cHitWork::kCellSpike) == 0) return;
    const uint32_t n = (attr >> kHitWorkMoveSpikeShift) & kHitWorkMoveSpikeMask;
    // kNoSpike is above every number, so the first spike met is taken; a later one replaces it
    // only with a strictly lower number. After spikes 2, 1 and 1 the second one's point stands.
    if (n < number) {
        number = n;
        point = QorVec3(x, y, 0.0f);
    }
}

cHitWorkMove::cHitWorkMove(const cHitWorkMap& map, const cHitWork::BodyBox& body, const QorVec3& position,
                           const QorVec3& centre, const QorVec3& v, uint32_t flags, bool player, bool iceMap)
    : map(map), body(body), position(position), centre(centre), player(player), iceMap(iceMap), v(v),
      target(position + v), flags(flags) {}

float cHitWorkMove::probeOffset(uint32_t i, uint32_t count) {
    // Three probes get -0.5, 0 and 0.5. Counts of 1 and 0 are caught first, since count - 1 would
    // be zero or wrap round.
    return count <= 1 ? -kEdgeOffset : -kEdgeOffset + static_cast<float>(i) / static_cast<float>(count - 1);
}

float cHitWorkMove::combine(float a, float b) {
    if (a < 0.0f && b < 0.0f) return std::min(a, b);
    // One expression covers both remaining cases: 2 and 3 give min(3, 5) = 3, while 2 and -3 give
    // min(2, -1) = -1.
    return std::min(std::max(a, b), a + b);
}

float cHitWorkMove::clampToCamera(float x, float vx, float cameraX, float inset) {
    const float to = x + vx;
    const float reach = kPictureHalfWidth - inset;
    // With a reach of 100 around camera 0, x 90 and vx 20 would end at 110, so 10 is returned. A
    // work already outside is pulled back: x 120 and vx 0 give -20.
    if (to < cameraX - reach) return vx + (cameraX - reach - to);
    if (to > cameraX + reach) return vx - (to - (cameraX + reach));
    return vx;
}

float cHitWorkMove::columnX(uint32_t i) const {
    return centre.x + (target.x - position.x) - body.width * probeOffset(i, body.probeColumns);
}

// ---------------------------------------------------------------------------------------------
// The ledge guard

float cHitWorkMove::findLedgeGuard(float cameraY) const {
    float y = bodyBottom();
    bool open = false;
    for (int i = 0; i < kSearchCells; ++i) {
        if ((map.cellAt(centre.x, y) & cHitWork::kCellSolid) == 0) {
            open = true;
            break;
        }
        y -= kHitWorkMoveCell;
        if (y < cameraY - kScreenRangeY) break;
    }
    if (!open) return 0.0f;
    const bool columns = (flags & cHitWork::kMoveWallColumns) != 0;
    const float step = v.x > 0.0f ? kHitWorkMoveCell : -kHitWorkMoveCell;
    float x = centre.x;
    for (int i = 0; i < kSearchCells; ++i) {
        const uint32_t a = map.cellAt(x, y);
        const bool column = columns && (map.cellAt(x, y + kHitWorkMoveCell) & cHitWork::kCellSolid) != 0 &&
                            (map.cellAt(x, y - kHitWorkMoveCell) & cHitWork::kCellSolid) != 0 &&
                            (map.cellAt(x, y + kHitWorkMoveCell) & cHitWork::kCellOneWay) == 0;
        // The side facing the work is returned: if the wall cell spans 64 to 80, moving right
        // gives 64 and moving left 80.
        if ((a & cHitWork::kCellSolid) != 0 || column)
            return cHitWorkMap::cellLow(x) + (v.x < 0.0f ? kHitWorkMoveCell : 0.0f);
        x += step;
    }
    return 0.0f;
}

// ---------------------------------------------------------------------------------------------
// The floor, or the sinking floor

bool cHitWorkMove::sinks(float sinkDepth) const {
    if ((flags & cHitWork::kMoveSink) == 0) return false;
    // A depth other than 0 keeps the work sinking even when its columns no longer all lie over
    // sinking cells.
    if (sinkDepth != 0.0f) return true;
    const float feet = feetAtTarget();
    bool sinking = true;
    for (uint32_t i = 0; i < body.probeColumns; ++i)
        sinking = sinking && (map.cellAt(columnX(i), feet) & cHitWork::kCellSinking) != 0;
    return sinking;
}

void cHitWorkMove::sinkIntoFloor(float& sinkDepth, float walkDeceleration) {
    // A work made where it stands still has the depth it starts with, above the surface; it
    // starts sinking from the surface rather than falling through the floor.
    if (sinkDepth > 0.0f) sinkDepth = 0.0f;
    v.x *= walkDeceleration;
    // The target is rebuilt from the slowed v, which drops any earlier correction to it, so this
    // stage has to come before the others that move it.
    target = position + v;
    const float feet = feetAtTarget();
    const float anchor = anchorDistance();
    auto sinkingAt = [&](float x, float y) { return (map.cellAt(x, y) & cHitWork::kCellSinking) != 0; };
    for (uint32_t i = 0; i < body.probeColumns; ++i) {
        const float x = columnX(i);
        float y = feet;
        if (!sinkingAt(x, y)) continue;
        // Finds the topmost sinking cell, since the depth is measured from its top: a surface at
        // 64, a depth of -3 and an anchor distance of 16 propose 77.
        for (int climb = 0; climb < kSearchCells && sinkingAt(x, y + kHitWorkMoveCell); ++climb) y += kHitWorkMoveCell;
        flags |= cHitWork::kMoveInSink;
        // The depth falls below 0 while the work sinks, so it lowers the proposal; the solid
        // floor under the sinking cells holds it.
        float proposal = cHitWorkMap::cellHigh(y) + sinkDepth + anchor;
        float below = feet;
        // Descends from the feet to the first cell that does not sink; if it is solid, its top
        // limits the sinking. With that top at 48, a surface at 64, depth -20 and anchor distance
        // 16, the proposal of 60 is raised to 64.
        for (int descent = 0; descent < kSearchCells && sinkingAt(x, below); ++descent) below -= kHitWorkMoveCell;
        const uint32_t under = map.cellAt(x, below);
        if ((under & cHitWork::kCellSinking) == 0 && hitWorkMoveSolid(under))
            proposal = std::max(proposal, cHitWorkMap::cellHigh(below) + anchor);
        if (proposal <= position.y) {
            flags |= cHitWork::kMoveFloor;
            target.y = proposal;
        }
    }
}

float cHitWorkMove::floorTopAt(float x, float y) const {
    cHitWorkSurface surface = map.surfaceAt(x, y);
    // A whole chip under a slope chip: a fall that passed the slope's thin edge at this column
    // within one move still rests on the slope.
    if (!surface.slope && hitWorkMoveSolid(map.cellAt(x, surface.top))) {
        const cHitWorkSurface above = map.surfaceAt(x, surface.top);
        if (above.slope) surface.top = above.top;
    }
    return surface.top;
}

// a: the cell just below the feet; b: the cell above it.
bool cHitWorkMove::isFloorAt(float x, float y, uint32_t a, uint32_t b) const {
    // A work that sinks stands on the floor under sinking cells, which are its medium.
    const uint32_t bSolid = (flags & cHitWork::kMoveSink) != 0 ? b & ~cHitWork::kCellSinking : b;
    // Only the top cell of a solid stack passes this test, so a work already inside the stack is
    // not lifted out by it.
    bool hit = hitWorkMoveSolid(a) && !hitWorkMoveSolid(bSolid);
    // On the ice map, solid ground under solid ice is a floor too, although the solid ice above it
    // fails the first test.
    if (!hit && iceMap && hitWorkMoveSolid(a) && hitWorkMoveSolid(b) && (a & cHitWork::kCellIce) == 0 &&
        (b & cHitWork::kCellIce) != 0)
        hit = true;
    // Only a cell with no attribute bits at all counts as a gap; an open cell with any bit set
    // keeps its floor.
    if (hit && (flags & cHitWork::kMoveWallColumns) != 0 && b == 0) {
        // An empty cell under a solid one is a gap in a wall column, not a floor.
        const uint32_t above = map.cellAt(x, y + 2.0f * kHitWorkMoveCell);
        if ((above & cHitWork::kCellSolid) != 0 && (above & cHitWork::kCellOneWay) == 0) hit = false;
    }
    // Comes last, so that a player-solid cell can still be a floor to a player after the tests
    // above have turned it down.
    if (!hit && player && (a & cHitWork::kCellPlayerSolid) != 0 && (b & cHitWork::kCellPlayerSolid) == 0) hit = true;
    return hit;
}

void cHitWorkMove::landOnFloor() {
    const float anchor = anchorDistance();
    float best = -FLT_MAX;
    for (uint32_t i = 0; i < body.probeColumns; ++i) {
        const float x = columnX(i);
        const float ay = target.y - anchor - kHitWorkMoveNudge;
        const uint32_t a = map.cellAt(x, ay), b = map.cellAt(x, ay + kHitWorkMoveCell);
        spike.note(a, x, ay);
        if (!isFloorAt(x, ay, a, b)) continue;
        const float proposal = floorTopAt(x, ay) + anchor;
        // With position.y at 82, proposals of 80 and 72 give 80; with position.y at 75 the 80
        // would lift the work, so 72 holds.
        if (proposal <= position.y) best = std::max(best, proposal);
    }
    if (best != -FLT_MAX) {
        flags |= cHitWork::kMoveFloor;
        target.y = best;
    }
}

// ---------------------------------------------------------------------------------------------
// The ceiling

void cHitWorkMove::stopAtCeiling() {
    const float head = headDistance();
    for (uint32_t i = 0; i < body.probeColumns; ++i) {
        const float x = columnX(i);
        // Worked out afresh for each column: once one has lowered target.y, the next probes at the
        // lowered head.
        const float ay = target.y + head + kHitWorkMoveNudge;
        const uint32_t a = map.cellAt(x, ay), b = map.cellAt(x, ay - kHitWorkMoveCell);
        spike.note(a, x, ay);
        // The cell below must be open, so a head already inside solid cells is not stopped; a
        // player-solid cell stops a player without that condition.
        const bool hit = ((a & cHitWork::kCellSolid) != 0 && (a & cHitWork::kCellOneWay) == 0 &&
                          (b & cHitWork::kCellSolid) == 0) ||
                         (player && (a & cHitWork::kCellPlayerSolid) != 0);
        if (!hit) continue;
        const float proposal = cHitWorkMap::cellLow(ay) - kHitWorkMoveNudge - head;
        if (proposal >= position.y) {
            flags |= cHitWork::kMoveCeilingMet;
            target.y = proposal;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The walls

bool cHitWorkMove::isWallAt(float x, float y, bool iceRule) const {
    const uint32_t a = map.cellAt(x, y);
    // Tested first, so a one-way cell is no wall even when it is also player-solid or lies within
    // a column.
    if ((a & cHitWork::kCellOneWay) != 0) return false;
    if ((a & cHitWork::kCellSolid) != 0 && !(iceRule && (a & cHitWork::kCellIce) != 0)) return true;
    if ((flags & cHitWork::kMoveWallColumns) != 0) {
        // A wall column: solid cells above and below the probe, the upper one not one-way.
        const uint32_t up = map.cellAt(x, y + kHitWorkMoveCell), down = map.cellAt(x, y - kHitWorkMoveCell);
        const bool ice = iceRule && ((up | down) & cHitWork::kCellIce) != 0;
        if ((up & cHitWork::kCellSolid) != 0 && (down & cHitWork::kCellSolid) != 0 &&
            (up & cHitWork::kCellOneWay) == 0 && !ice)
            return true;
    }
    return player && (a & cHitWork::kCellPlayerSolid) != 0;
}

// A probe already inside a wall (the probe a cell further in hits too) does not snap, nor does
// a snap that would move the work back past where it stood.
void cHitWorkMove::stopAtLeftWall(float y, bool iceRule) {
    const float halfW = halfWidth();
    const float boxX = target.x - position.x + centre.x;
    const float px = boxX - halfW - kHitWorkMoveNudge;
    spike.note(map.cellAt(px, y), px, y);
    if (!isWallAt(px, y, iceRule)) return;
    // Shifts the target by the overlap, so that the left edge lands on the wall's high side: an
    // edge at 30 against a side at 32 adds 2.
    const float snapped = target.x + (cHitWorkMap::cellHigh(px) - (boxX - halfW));
    if (!isWallAt(px + kHitWorkMoveCell, y, iceRule) && snapped <= position.x) {
        target.x = snapped;
        flags |= cHitWork::kMoveWallLeft;
    }
    // Measured again because the snap may have moved the edge. The guard applies even when the
    // snap was refused, but only once this row's probe has met a wall.
    const float left = target.x - position.x + centre.x - halfW;
    if (guard != 0.0f && guard >= left) {
        target.x += guard - left;
        flags |= cHitWork::kMoveWallLeft;
    }
}

void cHitWorkMove::stopAtRightWall(float y, bool iceRule) {
    const float halfW = halfWidth();
    const float bx = target.x - position.x + centre.x;
    const float px = bx + halfW + kHitWorkMoveNudge;
    spike.note(map.cellAt(px, y), px, y);
    if (!isWallAt(px, y, iceRule)) return;
    // Unlike the left edge, the right one stops a nudge short of the wall: with the wall's low
    // side at 64 and the edge at 66, the target goes back by 2 plus the nudge.
    const float snapped = target.x - ((bx + halfW) - (cHitWorkMap::cellLow(px) - kHitWorkMoveNudge));
    if (!isWallAt(px - kHitWorkMoveCell, y, iceRule) && snapped >= position.x) {
        target.x = snapped;
        flags |= cHitWork::kMoveWallRight;
    }
    const float right = target.x - position.x + centre.x + halfW;
    if (guard != 0.0f && guard <= right) {
        target.x -= right - guard + kHitWorkMoveNudge;
        flags |= cHitWork::kMoveWallRight;
    }
}

void cHitWorkMove::stopAtWalls() {
    const bool onGround = (flags & cHitWork::kMoveOnGround) != 0;
    // The cell at the start decides, not the one at the target, so one answer holds for all rows.
    const bool iceRule = iceMap && (map.cellAt(position.x, position.y) & cHitWork::kCellIce) != 0;
    if (iceRule && onGround) {
        target.x = position.x;
        return;
    }
    const float shiftY = target.y - position.y;
    for (uint32_t j = 0; j < body.probeRows; ++j) {
        const float y = centre.y + shiftY - body.height * probeOffset(j, body.probeRows);
        // With v.x at 0 both sides are probed, and each probe sees target.x as the earlier ones
        // left it.
        if (v.x <= 0.0f) stopAtLeftWall(y, iceRule);
        if (v.x >= 0.0f) stopAtRightWall(y, iceRule);
    }
}

// ---------------------------------------------------------------------------------------------
// Settling

bool cHitWorkMove::settleOnGround(float carriedY) {
    constexpr uint32_t kLeaving = cHitWork::kMoveOnGround | cHitWork::kMoveStopOnLeave;
    // Rising faster than carriedY ends the contact even if a floor was met, and false is returned,
    // so this case does not ask for the horizontal motion to stop.
    if (v.y > carriedY) {
        flags &= ~cHitWork::kMoveOnGround;
        return false;
    }
    if ((flags & cHitWork::kMoveFloor) != 0) {
        flags |= cHitWork::kMoveOnGround;
        return false;
    }
    // Has to be read before the on-ground bit is cleared, since both bits must be set for the work
    // to count as leaving.
    const bool leaves = (flags & kLeaving) == kLeaving;
    flags &= ~cHitWork::kMoveOnGround;
    return leaves;
}

/*
 * Moves a work through the tile map and the solid boxes and keeps up its hit state. postProc runs
 * hitWorkStep once a frame, which registers the hit parameters, advances the motion and calls
 * updateMove. That joins motion, carried displacement and conveyor push into one vector for
 * moveWithCollision, which corrects it and ends in afterMove, where gravity and friction prepare
 * the next speed. coObjAdjustUpdate runs objAdjustStep, which moves the work's own boxes and adds
 * their displacement to the riders' carried vector. moveFlags holds both the options and the
 * results of a move.
 */
#include "game/framework/cHitWork.h"

#include "game/framework/SlotQueries.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "platform/os/Assert.h"
#include "game/framework/BoxSides.h"
#include "game/framework/CameraHelpers.h"
#include "game/framework/CommonParamSheets.h"

cHitWork::cHitWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3)
    : cWork(p0, p1, p2, p3), hitParams(new HitParam::cHitParams(this)) {
    startCo<&cHitWork::postProc>(this, kGroupUpdate);
    startCo<&cHitWork::coObjAdjustUpdate>(this, kGroupSolid);
}

cHitWork::~cHitWork() = default;

// ---------------------------------------------------------------------------------------------
// Movement defaults

float cHitWork::getMaxSpeedX() { return 8.0f; }
float cHitWork::getMaxSpeedY() { return 8.0f; }
uint32_t cHitWork::getGravityType() { return 0; }
uint32_t cHitWork::getLowGravityType() { return 3; }
uint32_t cHitWork::getIcyFrictionType() { return 1; }
// Reads the kind of the solid box at the point, not the map cell; callers combine it with cellAt
// to cover both. It is 0 without a scroll engine or a box.
uint32_t cHitWork::getMapCellFlags(const QorVec3& pos) {
    QorSScrollEng* scroll = QorSScrollEng::instance();
    if (scroll == nullptr) return 0;
    QorObjAdjust* box = scroll->findAdjust(this, pos.x, pos.y, 0.0f, 0.0f);
    return box != nullptr ? box->kind : 0;
}

namespace {

// Carries a probe just across an edge: feet at 32 lie on the boundary, while 32 - 1/256 lies in
// the cell below. The value is a power of two, so floats hold it exactly.
constexpr float kEpsilon = 1.0f / 256.0f;
constexpr float kCell = 16.0f;

uint32_t cellAt(float x, float y) { return QorSScrollEng::chipAttrAt(QorVec3(x, y, 0.0f)); }

// Cell edges: the low side of the cell holding v, truncating towards zero as the map does.
float cellLow(float v) { return static_cast<float>(static_cast<int32_t>(v / kCell)) * kCell; }
// The high side is the low side of the next cell: 20 gives 32, and 32 itself gives 48, since an
// edge belongs to the cell above it.
float cellHigh(float v) { return static_cast<float>(static_cast<int32_t>(v / kCell) + 1) * kCell; }

bool isSolid(uint32_t a) { return (a & cHitWork::kCellAnySolid) != 0; }

// The height a floor proposal rests at for the cell that holds (x, y): the top of the solid part
// of a slope chip at that column, the cell top for whole chips. A landing work must see the
// same proposal from frame to frame, or later proposals lie above it and it sinks through.
float slopeSurface(const QorScroll& scroll, float x, float y, bool& slope) {
    const float bottom = cellLow(y);
    const uint32_t shape = scroll.getChipAttrAt(QorVec3(x, y, 0.0f)) & 0xffu;
    // Shapes 1-15 and 17-31 are slopes; 0, 16 and anything from 32 up rest at the cell top.
    slope = !(shape == 0 || shape == 16 || shape >= 32);
    if (!slope) return bottom + kCell;
    const uint32_t column = static_cast<uint32_t>(static_cast<int32_t>(x) & 15);
    // The added 1 turns the row into its upper edge: row 7 in a cell that starts at 32 gives a
    // surface at 40.
    return bottom + static_cast<float>(QorScroll::slopeTopRow(shape, column, 16, 16)) + 1.0f;
}

float floorTopAt(float x, float y) {
    QorSScrollEng* engine = QorSScrollEng::instance();
    const QorScroll* scroll = engine != nullptr ? engine->getScroll() : nullptr;
    if (scroll == nullptr) return cellLow(y) + kCell;
    bool slope = false;
    float top = slopeSurface(*scroll, x, y, slope);
    // A whole chip under a slope chip: a fall that passed the slope's thin edge at this column
    // within one move still rests on the slope.
    if (!slope && isSolid(cellAt(x, top))) {
        // The top of a whole chip is already the low edge of the next cell, so the same x and this
        // height probe the chip above.
        const float surface = slopeSurface(*scroll, x, top, slope);
        if (slope) top = surface;
    }
    return top;
}

// Conveyor pushes and carried displacements meet by this rule: two pushes the same way give the
// larger, opposite pushes their sum.
float combine(float a, float b) {
    // Two negative pushes need their own case: -2 and -3 give -3 here, where the line below would
    // give their sum, -5.
    if (a < 0.0f && b < 0.0f) return std::min(a, b);
    // 2 and 3 give min(3, 5) = 3; 2 and -3 give min(2, -1) = -1. Starting from 0, a first push of
    // -3 comes out unchanged.
    return std::min(std::max(a, b), a + b);
}

// Probe offsets across a body side: -0.5 .. 0.5 in count steps; one probe sits at -0.5.
float probeOffset(uint32_t i, uint32_t count) {
    // A single probe is handled apart because count - 1 would divide by zero. Three probes give
    // -0.5, 0 and 0.5; callers that subtract the scaled offset have probe 0 on the right or top
    // side.
    return count <= 1 ? -0.5f : -0.5f + static_cast<float>(i) / static_cast<float>(count - 1);
}

// Collects the spike cells that the probes of one move touch and keeps the lowest number; among
// equal numbers the first contact stays. The initial number lies above the range 0-3, so it marks
// that no spike was met.
struct SpikeRecord {
    uint32_t number = 0xffffffffu;
    QorVec3 point;
    void note(uint32_t attr, float x, float y) {
        if ((attr & cHitWork::kCellSpike) == 0) return;
        const uint32_t n = (attr >> 29) & 3u;
        if (n < number) {
            number = n;
            point = QorVec3(x, y, 0.0f);
        }
    }
};

}  // namespace

// One probe of the body's grid in a low-gravity cell or box is enough for the whole work. Map 11
// has low gravity throughout and needs no probes.
float cHitWork::getGravity() {
    if (currentMapNumber() == 11) return getGravityValue(getLowGravityType());
    const QorVec3 c = getBoxCenter();
    const uint32_t columns = body.probeColumns, rows = body.probeRows;
    for (uint32_t i = 0; i < columns; ++i) {
        for (uint32_t j = 0; j < rows; ++j) {
            const QorVec3 p(c.x - body.width * probeOffset(i, columns), c.y - body.height * probeOffset(j, rows), 0.0f);
            if (((getMapCellFlags(p) | cellAt(p.x, p.y)) & kCellLowGravity) != 0)
                return getGravityValue(getLowGravityType());
        }
    }
    return getGravityValue(getGravityType());
}

// Ice counts only while no other solid ground is under a probe: ice beside air gives the icy type,
// ice beside plain ground gives type 0.
float cHitWork::getFriction() {
    const QorVec3 c = getBoxCenter();
    const float y = c.y - body.height / 2.0f - kEpsilon;
    uint32_t type = 0;
    for (uint32_t i = 0; i < body.probeColumns; ++i) {
        const uint32_t a = cellAt(c.x - body.width * probeOffset(i, body.probeColumns), y);
        // Ice is tested before solid, since a cell can carry both bits and would otherwise end the
        // search as plain ground.
        if ((a & kCellIce) != 0) {
            type = getIcyFrictionType();
        } else if ((a & kCellSolid) != 0) {
            type = 0;
            break;
        }
    }
    return getFrictionValue(type);
}

void cHitWork::updateMove() {
    QorVec3 v = motion.displacement() + carried;
    if ((moveFlags & kMoveConveyor) != 0) {
        const QorVec3 c = getBoxCenter();
        const uint32_t map = currentMapNumber();
        // At least one step each way keeps the divisions below away from zero.
        const uint32_t columns = std::max<uint32_t>(body.probeColumns, 1), rows = std::max<uint32_t>(body.probeRows, 1);
        float push = 0.0f;
        // The loop includes its upper bound, so both sides of the body are probed: three columns
        // give four points, from -0.5 to 0.5.
        for (uint32_t i = 0; i <= columns; ++i) {
            for (uint32_t j = 0; j <= rows; ++j) {
                const QorVec3 p(c.x + body.width * (-0.5f + static_cast<float>(i) / columns),
                                c.y + body.height * (-0.5f + static_cast<float>(j) / rows), 0.0f);
                for (uint32_t a : {getMapCellFlags(p), cellAt(p.x, p.y)}) {
                    // Through combine, several probes on one belt push once instead of adding up.
                    // Bits 26-27 of the attribute pick the belt's speed.
                    if ((a & kCellConveyor) != 0) push = combine(push, getConveyorSpeed(map, (a >> 26) & 3u));
                }
            }
        }
        v.x += push;
    }
    // The limit holds for motion, carry and push together: 6 of motion and 3 of push give 8. With
    // the default limits this is half a cell, so such a move cannot step over a whole cell.
    v.x = std::clamp(v.x, -getMaxSpeedX(), getMaxSpeedX());
    v.y = std::clamp(v.y, -getMaxSpeedY(), getMaxSpeedY());
    moveWithCollision(v);
    // Cleared only after the move, because moveWithCollision still compares the vertical speed
    // with carried.y.
    carried = QorVec3();
}

QorVec3& cHitWork::getCenter(QorVec3& out) {
    const QorVec3 p = getPosition();
    out = QorVec3(p.x + centerOffset.x * mirrorX(), p.y + centerOffset.y * mirrorY(), 0.0f);
    return out;
}

void cHitWork::onOutOfRange() { requestEnd(); }

// Corrects the move in a fixed order: camera, solid boxes, floor, ceiling, walls. The position
// itself is set once, near the end, so until then the probes start from the old box centre plus a
// shift, and proposals are measured against the old position.
void cHitWork::moveWithCollision(QorVec3 v) {
    // Results of the last move must go first, since the steps below only add to them.
    moveFlags &= ~kMoveResults;
    const QorVec3 position = getPosition();
    const bool player = getWorkKind() == kKindPlayer;
    if ((moveFlags & kMoveCameraClamp) != 0) {
        QorVec3 camera;
        getCameraPosition(camera);
        const float x = position.x + v.x;
        // With the camera at 500 the left limit is 287; a move that would end at 280 gains 7 and
        // ends on the limit.
        if (x < camera.x - 213.0f) v.x += camera.x - 213.0f - x;
        else if (x > camera.x + 213.0f) v.x -= x - (camera.x + 213.0f);
    }
    // Without map collision the solid boxes are skipped too, but afterMove still has to run for
    // gravity and friction.
    if ((moveFlags & kMoveMap) == 0) {
        motion.setPosition(position + v);
        afterMove();
        return;
    }

    SpikeRecord spike;
    const QorVec3 centre = getBoxCenter();
    const float halfW = body.width / 2.0f, halfH = body.height / 2.0f;
    const float bodyBottom = centre.y - halfH, bodyTop = centre.y + halfH;

    // Boxes change v itself, so they come before the map probes; a push from a box is then checked
    // against the walls as well.
    if ((moveFlags & kMoveSolidBoxes) != 0) pushOutOfSolidBoxes(v, centre);

    // Ledge guard: the near side of the first wall at foot level in the direction of motion, so
    // that a wall the probe rows pass over still stops the work.
    float guard = 0.0f;
    if (v.x != 0.0f) {
        QorVec3 camera;
        getCameraPosition(camera);
        float y = bodyBottom;
        bool open = false;
        for (int i = 0; i < 16; ++i) {
            // Looks for the first level from the feet down, in the centre column, that is not
            // solid; the search for a wall runs along that level. It gives up after 16 cells or
            // 120 below the camera.
            if ((cellAt(centre.x, y) & kCellSolid) == 0) {
                open = true;
                break;
            }
            y -= kCell;
            if (y < camera.y - 120.0f) break;
        }
        if (open) {
            const float step = v.x > 0.0f ? kCell : -kCell;
            float x = centre.x;
            for (int i = 0; i < 16; ++i) {
                const uint32_t a = cellAt(x, y);
                // With kMoveWallColumns a gap one cell high between solid cells counts as wall,
                // unless the upper cell is one-way.
                const bool column = (moveFlags & kMoveWallColumns) != 0 && (cellAt(x, y + kCell) & kCellSolid) != 0 &&
                                    (cellAt(x, y - kCell) & kCellSolid) != 0 && (cellAt(x, y + kCell) & kCellOneWay) == 0;
                if ((a & kCellSolid) != 0 || column) {
                    // The near side depends on the direction: for a wall cell from 64 to 80 it is
                    // 64 when moving right and 80 when moving left.
                    guard = cellLow(x) + (v.x < 0.0f ? kCell : 0.0f);
                    break;
                }
                x += step;
            }
        }
    }

    QorVec3 target = position + v;
    // Surfaces are found for feet and head, but target is the work's position. These distances
    // convert between them: with the position at 50 and the feet at 42, a floor at 40 gives 48.
    const float anchorDistance = position.y - bodyBottom;
    const float headDistance = bodyTop - position.y;
    const float shiftX = target.x - position.x;
    // Probes stand where the sideways move will take them. The shift is fixed here and does not
    // follow later changes of target.
    auto columnX = [&](uint32_t i) { return centre.x + shiftX - body.width * probeOffset(i, body.probeColumns); };

    // Floors are looked for only when the work does not rise, so a jump passes up through a floor
    // without landing on it.
    if (v.y <= 0.0f) {
        bool sinking = false;
        if ((moveFlags & kMoveSink) != 0) {
            const float feet = target.y - anchorDistance - kEpsilon;
            // Sinking begins when all columns stand in sinking cells; once the depth has left 0 it
            // goes on without this test.
            if (sinkDepth == 0.0f) {
                sinking = true;
                for (uint32_t i = 0; i < body.probeColumns; ++i) sinking = sinking && (cellAt(columnX(i), feet) & kCellSinking) != 0;
            } else {
                sinking = true;
            }
        }
        if (sinking) {
            // A work made where it stands still has the depth it starts with, above the surface;
            // it starts sinking from the surface rather than falling through the floor.
            if (sinkDepth > 0.0f) sinkDepth = 0.0f;
            v.x *= getSinkWalkDeceleration();
            target = position + v;
            // The slowdown changed v.x, so the columns are worked out again; columnX still holds
            // the shift from before it.
            const float shift = target.x - position.x;
            const float feet = target.y - anchorDistance - kEpsilon;
            for (uint32_t i = 0; i < body.probeColumns; ++i) {
                const float x = centre.x + shift - body.width * probeOffset(i, body.probeColumns);
                float y = feet;
                if ((cellAt(x, y) & kCellSinking) == 0) continue;
                // Points above the map answer its top row, so a column that is sinking to the top
                // would climb for ever: it climbs at most a screen's worth of cells.
                for (int climb = 0; climb < 16 && (cellAt(x, y + kCell) & kCellSinking) != 0; ++climb) y += kCell;
                moveFlags |= kMoveInSink;
                // The depth falls below 0 while the work sinks, so it lowers the proposal; the
                // solid floor under the sinking cells holds it.
                float proposal = cellHigh(y) + sinkDepth + anchorDistance;
                float below = feet;
                for (int descent = 0; descent < 16 && (cellAt(x, below) & kCellSinking) != 0; ++descent) below -= kCell;
                const uint32_t under = cellAt(x, below);
                // The higher of the two wins: with the surface at 48 and a depth of -20 the feet
                // would be at 28, but a solid floor topping out at 32 holds them there.
                if ((under & kCellSinking) == 0 && isSolid(under))
                    proposal = std::max(proposal, cellHigh(below) + anchorDistance);
                // A proposal above the present position is dropped, so this step never lifts the
                // work.
                if (proposal <= position.y) {
                    moveFlags |= kMoveFloor;
                    target.y = proposal;
                }
            }
        } else {
            // The highest floor among the columns carries the body; -FLT_MAX stands for no floor
            // found.
            float best = -FLT_MAX;
            for (uint32_t i = 0; i < body.probeColumns; ++i) {
                const float x = columnX(i);
                const float ay = target.y - anchorDistance - kEpsilon;
                const uint32_t a = cellAt(x, ay), b = cellAt(x, ay + kCell);
                spike.note(a, x, ay);
                // A work that sinks stands on the floor under sinking cells, which are its medium.
                const uint32_t bSolid = (moveFlags & kMoveSink) != 0 ? b & ~kCellSinking : b;
                // A floor is a solid cell with an open cell above it. Feet deep inside a wall
                // therefore find none.
                bool hit = isSolid(a) && !isSolid(bSolid);
                // On map 3 the player also lands on a solid cell without ice when the solid cell
                // above it is ice.
                if (!hit && player && currentMapNumber() == 3 && isSolid(a) && isSolid(b) && (a & kCellIce) == 0 &&
                    (b & kCellIce) != 0)
                    hit = true;
                // Same rule as for walls: an empty cell with a solid one above it counts as
                // filled, so its bottom is no floor to land on.
                if (hit && (moveFlags & kMoveWallColumns) != 0 && b == 0) {
                    const uint32_t above = cellAt(x, ay + 2.0f * kCell);
                    if ((above & kCellSolid) != 0 && (above & kCellOneWay) == 0) hit = false;
                }
                // Cells solid for the player alone form floors of their own, again with an open
                // cell required above.
                if (!hit && player && (a & kCellPlayerSolid) != 0 && (b & kCellPlayerSolid) == 0) hit = true;
                if (!hit) continue;
                const float proposal = floorTopAt(x, ay) + anchorDistance;
                // Feet at 40 do not snap up to a floor top at 48: the proposal would lie above the
                // present position and is ignored.
                if (proposal <= position.y) best = std::max(best, proposal);
            }
            if (best != -FLT_MAX) {
                moveFlags |= kMoveFloor;
                target.y = best;
            }
        }
    }

    if ((moveFlags & kMoveCeiling) != 0 && v.y > 0.0f) {
        for (uint32_t i = 0; i < body.probeColumns; ++i) {
            const float x = columnX(i);
            const float ay = target.y + headDistance + kEpsilon;
            // The second cell lies below the probed one; if it is solid as well, the head is
            // already inside and an ordinary cell gives no ceiling.
            const uint32_t a = cellAt(x, ay), b = cellAt(x, ay - kCell);
            spike.note(a, x, ay);
            const bool hit = ((a & kCellSolid) != 0 && (a & kCellOneWay) == 0 && (b & kCellSolid) == 0) ||
                             (player && (a & kCellPlayerSolid) != 0);
            if (!hit) continue;
            // The head stops 1/256 short of the cell's low side, because the side itself already
            // belongs to the solid cell.
            const float proposal = cellLow(ay) - kEpsilon - headDistance;
            // The mirror of the floor rule: a ceiling may shorten the rise but not press the work
            // below where it was.
            if (proposal >= position.y) {
                moveFlags |= kMoveCeilingMet;
                target.y = proposal;
            }
        }
    }

    bool iceRule = false;
    // A player inside ice on map 3 cannot move sideways while on the ground, and in the air ice
    // does not stop it as a wall.
    if (player && currentMapNumber() == 3 && (cellAt(position.x, position.y) & kCellIce) != 0) {
        iceRule = true;
        if (isOnGround()) target.x = position.x;
    }

    if (!(iceRule && isOnGround())) {
        // One-way cells are ruled out first, since they may be solid too and must not stop
        // sideways motion.
        auto wallHit = [&](float x, float y) {
            const uint32_t a = cellAt(x, y);
            if ((a & kCellOneWay) != 0) return false;
            if ((a & kCellSolid) != 0 && !(iceRule && (a & kCellIce) != 0)) return true;
            if ((moveFlags & kMoveWallColumns) != 0) {
                const uint32_t up = cellAt(x, y + kCell), down = cellAt(x, y - kCell);
                const bool ice = iceRule && ((up | down) & kCellIce) != 0;
                if ((up & kCellSolid) != 0 && (down & kCellSolid) != 0 && (up & kCellOneWay) == 0 && !ice) return true;
            }
            return player && (a & kCellPlayerSolid) != 0;
        };
        // Taken after floor and ceiling have settled the height. With two or more rows the lowest
        // then lies exactly on a whole chip's top, which belongs to the open cell above, so the
        // floor is not met as a wall.
        const float shiftY = target.y - position.y;
        for (uint32_t j = 0; j < body.probeRows; ++j) {
            const float y = centre.y + shiftY - body.height * probeOffset(j, body.probeRows);
            const float boxX = target.x - position.x + centre.x;
            // A work without sideways motion is tested on both sides, as both conditions include
            // 0.
            if (v.x <= 0.0f) {
                const float px = boxX - halfW - kEpsilon;
                spike.note(cellAt(px, y), px, y);
                if (wallHit(px, y)) {
                    // With the left side at 30 in a wall cell from 16 to 32, the target moves
                    // right by 2. A side at exactly 32 already lies in the free cell.
                    const float snapped = target.x + (cellHigh(px) - (boxX - halfW));
                    // The cell on the body's side must be free, and the snap may not go beyond the
                    // old position: it takes back part of this move and does not push the work on.
                    if (!wallHit(px + kCell, y) && snapped <= position.x) {
                        target.x = snapped;
                        moveFlags |= kMoveWallLeft;
                    }
                    const float left = target.x - position.x + centre.x - halfW;
                    // Catches what the snap left over: when the side still reaches past the ledge
                    // guard, the work is set back to it.
                    if (guard != 0.0f && guard >= left) {
                        target.x += guard - left;
                        moveFlags |= kMoveWallLeft;
                    }
                }
            }
            if (v.x >= 0.0f) {
                // Worked out again because the left test may have moved the target in this same
                // row.
                const float bx = target.x - position.x + centre.x;
                const float px = bx + halfW + kEpsilon;
                spike.note(cellAt(px, y), px, y);
                if (wallHit(px, y)) {
                    // With the right side at 66 and a wall from 64, the target goes back by 2 +
                    // 1/256. The extra step is needed on this side because 64 itself belongs to
                    // the wall.
                    const float snapped = target.x - ((bx + halfW) - (cellLow(px) - kEpsilon));
                    if (!wallHit(px - kCell, y) && snapped >= position.x) {
                        target.x = snapped;
                        moveFlags |= kMoveWallRight;
                    }
                    const float right = target.x - position.x + centre.x + halfW;
                    if (guard != 0.0f && guard <= right) {
                        target.x -= right - guard + kEpsilon;
                        moveFlags |= kMoveWallRight;
                    }
                }
            }
        }
    }

    // The limit is carried.y rather than 0: a work lifted at 2 per frame has v.y 2 and may still
    // stand, while a jump adds to that and leaves the ground.
    if (v.y > carried.y) {
        moveFlags &= ~kMoveOnGround;
    } else if ((moveFlags & kMoveFloor) != 0) {
        moveFlags |= kMoveOnGround;
    } else {
        // Stepping off an edge stops the sideways motion if the work asks for it. The old ground
        // flag has to be read here, before the next line clears it.
        if ((moveFlags & (kMoveOnGround | kMoveStopOnLeave)) == (kMoveOnGround | kMoveStopOnLeave))
            motion.stopMove(QorObjMotion::kPositionX);
        moveFlags &= ~kMoveOnGround;
    }

    motion.setPosition(target);

    // Runs after the position is set, because the side of the hit is judged from it. A number
    // below 4 means a spike was noted; a work with no life left is spared.
    if (spike.number < 4 && hitParams->life != 0.0f) takeSpikeDamage(spike.number, spike.point);
    afterMove();
}

// Presents a spike as a damage event and hands it to at most one handler. Invincible is asked
// before frozen, and canTakeDamage only when neither holds.
void cHitWork::takeSpikeDamage(uint32_t number, const QorVec3& point) {
    const uint32_t map = currentMapNumber();
    const uint32_t flags = getSpikeFlags(map, number);
    if (!isHurtBySpike(flags)) return;
    DamageInfo info;
    info.damage = getSpikeDamage(map, number);
    info.attackKind = 1;
    info.contactX = point.x;
    info.contactY = point.y;
    // 1 when the work is to the right of the contact: position 50 and contact 42 give 1.
    info.side = getPosition().x > point.x ? 1u : 0u;
    info.mapHazard = 1;
    info.spikeFlags = flags;
    if (isInvincible()) {
        onDamageInvincible(info);
    } else if (isFrozen()) {
        onDamageFrozen(info);
    } else if (canTakeDamage(info)) {
        if ((hitFlags & kHitFlash) != 0) startFlash();
        onDamage(info);
    }
}

void cHitWork::afterMove() {
    // The depth starts again from 0 once a move ends outside sinking cells; while inside, it falls
    // below 0 by the sink speed times the frame's delta.
    if ((moveFlags & kMoveInSink) == 0) sinkDepth = 0.0f;
    else if ((moveFlags & kMoveSink) != 0) sinkDepth -= getSinkSpeed() * getDeltaTime();

    if ((moveFlags & kMoveGravity) != 0) {
        // Standing ends the vertical motion, so no falling speed builds up to be released at the
        // next edge.
        if (isOnGround()) {
            motion.stopMove(QorObjMotion::kPositionY);
        } else {
            const float g = getGravity();
            // The motion is set again only when it is missing or its gravity changed. It starts
            // from the current displacement, so entering low gravity keeps the speed.
            if (!hasSpeed(QorObjMotion::kPositionY) || getAccel(QorObjMotion::kPositionY) != g)
                setSpeedAccel(QorObjMotion::kPositionY, motion.displacement().y, g, QorObjMotion::kNeverEnds);
        }
    }
    if ((moveFlags & kMoveFriction) != 0) {
        const float f = getFriction();
        const float d = motion.displacement().x;
        // Friction works against the motion while the speed exceeds it: 2 against 0.5 slows by
        // 0.5. At 0.3 another step would turn the motion round, so it is stopped instead.
        if (std::fabs(d) > f) {
            const float a = d > 0.0f ? -f : f;
            if (!hasSpeed(QorObjMotion::kPositionX) || getAccel(QorObjMotion::kPositionX) != a)
                setSpeedAccel(QorObjMotion::kPositionX, d, a, QorObjMotion::kNeverEnds);
        } else {
            motion.stopMove(QorObjMotion::kPositionX);
        }
    }
}

void cHitWork::pushOutOfSolidBoxes(QorVec3& v, const QorVec3& centre) {
    QorSScrollEng* scroll = QorSScrollEng::instance();
    if (scroll == nullptr) return;
    // Boxes meant for the player alone are added to the kinds that other works skip.
    const uint32_t mask = body.skipMask | (getWorkKind() == kKindPlayer ? 0u : kCellPlayerOnlyBox);
    const float halfW = body.width / 2.0f, halfH = body.height / 2.0f;
    const float bodyLeft = centre.x - halfW, bodyRight = centre.x + halfW, bodyBottom = centre.y - halfH,
                bodyTop = centre.y + halfH;
    // Every box is met with the same move, and each direction keeps its largest push: a rider
    // standing across two boxes is lifted once and rides both.
    float up = 0.0f, down = 0.0f, right = 0.0f, left = 0.0f;
    QorVec3 out;
    const QorObjAdjust* start = nullptr;
    // The body is tested kEpsilon lower than it is, so that a work standing exactly on a box still
    // meets it.
    while (QorObjAdjust* box = scroll->pushOutOfAdjusts(this, start, centre.x, centre.y - kEpsilon, body.width,
                                                         body.height, v.x, v.y, mask, out)) {
        // The search goes on after this box; a null result ends the loop.
        start = box;
        const cBoxSides sides = boxSidesOf(*box);
        // A box that moved more than 432 across or 240 up or down in one step counts as not having
        // moved. Below, a side minus its displacement is where that side was before.
        const float bx = std::fabs(box->displacement.x) > 432.0f ? 0.0f : box->displacement.x;
        const float by = std::fabs(box->displacement.y) > 240.0f ? 0.0f : box->displacement.y;
        bool rides = false;
        if ((box->kind & kCellOneWay) != 0) {
            // A one-way box lifts only a work whose feet were at its old top or above: a top now
            // at 42 after rising 2 accepts feet at 40.
            if (out.y > 0.0f && bodyBottom + kEpsilon >= sides.maxY - by) {
                // Takes off the kEpsilon by which the probe was lowered, so a work already resting
                // on the top is not raised further.
                up = std::max(up, out.y - kEpsilon);
                rides = true;
            }
        } else if ((box->kind & kCellAnySolid) != 0) {
            // A side pushes only a body that was wholly beyond it before the box moved, which
            // keeps a landing on top from becoming a sideways push.
            if (out.x > 0.0f && bodyLeft >= sides.maxX - bx) {
                right = std::max(right, out.x);
                moveFlags |= kMoveWallLeft;
            }
            if (out.x < 0.0f && sides.minX - bx >= bodyRight) {
                left = std::min(left, out.x);
                moveFlags |= kMoveWallRight;
            }
            // A full box allows 2 units more than a one-way box: feet at 38 still ride a top that
            // was at 40.
            if (out.y > 0.0f && bodyBottom + kEpsilon >= sides.maxY - by - 2.0f) {
                up = std::max(up, out.y - kEpsilon);
                rides = true;
            }
            if ((moveFlags & kMoveCeiling) != 0 && out.y < 0.0f && bodyTop <= sides.minY - by) {
                down = std::min(down, out.y - kEpsilon);
                moveFlags |= kMoveCeilingMet;
            }
        }
        // The floor flag lets the ground test see the box as ground, and the rider entry makes the
        // box's next step carry the work.
        if (rides) {
            moveFlags |= kMoveFloor;
            addRider(*box);
        }
    }
    // Opposite pushes partly cancel, so a work squeezed between two boxes gets their sum.
    v.x += right + left;
    v.y += up + down;
}

// The anchor is a fraction of the size measured from the centre: with anchorY -0.5 and a height of
// 32 the centre lies 16 above the position. Mirroring turns the offset round.
QorVec3 cHitWork::getBoxCenter() const {
    const QorVec3 p = getPosition();
    return QorVec3(p.x - body.anchorX * body.width * mirrorX(), p.y - body.anchorY * body.height * mirrorY(), p.z);
}

// ---------------------------------------------------------------------------------------------
// Solid boxes

void cHitWork::addObjAdjust(const float box[4], uint32_t flags, uint32_t key) {
    // A key already in use gets the new box in place of its old one.
    SolidBox& entry = solidBoxes[key];
    entry.box = QorObjAdjust::SPtr(new QorObjAdjust(this, box[0], box[1], box[2], box[3], flags));
    // Placed twice, so that a new box has not moved in its first frame.
    const QorVec3 p = getSolidBoxOrigin();
    entry.box->moveTo(QorVec3(p.x + box[0], p.y + box[1], 0.0f));
    entry.box->moveTo(entry.box->centre);
    // Without a scroll engine the box is still kept under its key, and setObjAdjustActive can link
    // it later.
    if (QorSScrollEng* scroll = QorSScrollEng::instance()) scroll->adjustRoot()->append(entry.box.get());
}

void cHitWork::removeObjAdjust(uint32_t key) { solidBoxes.erase(key); }

// The point that box offsets start from, both when a box is added and at each objAdjustStep.
QorVec3 cHitWork::getSolidBoxOrigin() { return getPosition(); }

void cHitWork::setObjAdjustActive(bool active, uint32_t key) {
    auto it = solidBoxes.find(key);
    if (it == solidBoxes.end()) return;
    if (active) {
        if (QorSScrollEng* scroll = QorSScrollEng::instance()) scroll->adjustRoot()->append(it->second.box.get());
    } else {
        // The box stays in solidBoxes and goes on following its owner, but it no longer meets
        // other works. Its riders are dropped so that it does not carry them.
        it->second.box->unlinkAdjust();
        it->second.riders.clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Probes

void cHitWork::addRider(QorObjAdjust& box) {
    // Only an owner that is itself a cHitWork keeps riders, so other boxes carry nobody. The const
    // goes because the owner's list has to change.
    auto* owner = const_cast<cHitWork*>(dynamic_cast<const cHitWork*>(box.owner));
    if (owner == nullptr) return;
    for (auto& [key, entry] : owner->solidBoxes) {
        if (entry.box.get() != &box) continue;
        for (const auto& rider : entry.riders) {
            // A work is listed once per box, however many moves report it before the list is
            // cleared.
            if (rider.get() == this) return;
        }
        entry.riders.emplace_back(this);
        return;
    }
}

// The nearer of the first solid cell and the nearest solid box edge within 240 below the feet
// (down) or above the head (up); -1.0 when neither is in reach.
float cHitWork::findVerticalEdge(bool down) {
    const QorVec3 c = getBoxCenter();
    const float sign = down ? -1.0f : 1.0f;
    const float edge = c.y + sign * body.height / 2.0f;
    float found = -1.0f;
    // Goes outwards cell by cell and stops at the first depth where a column meets something
    // solid.
    for (float depth = 0.0f; depth < 240.0f && found < 0.0f; depth += kCell) {
        for (uint32_t i = 0; i < body.probeColumns; ++i) {
            const float x = c.x - body.width * probeOffset(i, body.probeColumns), y = edge + sign * depth;
            if (isSolid(cellAt(x, y))) {
                // Feet at 100 above a solid cell from 64 to 80 give 80; upwards the cell's low
                // side is the near one.
                found = down ? cellHigh(y) : cellLow(y);
                break;
            }
        }
    }
    QorSScrollEng* scroll = QorSScrollEng::instance();
    if (scroll != nullptr) {
        QorObjAdjustRoot* root = scroll->adjustRoot();
        for (QorObjAdjust* s = root->first(); s != nullptr; s = root->after(s)) {
            // The work's own boxes, the kinds it skips and boxes without a solid bit do not count.
            if (s->owner == this || (s->kind & body.skipMask) != 0 || (s->kind & kCellAnySolid) == 0) continue;
            const cBoxSides sides = boxSidesOf(*s);
            if (c.x + body.width / 2.0f < sides.minX || c.x - body.width / 2.0f >= sides.maxX) continue;
            if (down) {
                if (sides.maxY > edge || sides.maxY <= edge - 240.0f) continue;
                // Going down, the nearest edge is the highest, and any edge from 0 up beats the -1
                // for nothing found.
                found = std::max(found, sides.maxY);
            } else {
                if (sides.minY < edge || sides.minY >= edge + 240.0f) continue;
                // Going up, the nearest edge is the lowest, so the -1 has to be replaced first or
                // it would win the comparison.
                found = found < 0.0f ? sides.minY : std::min(found, sides.minY);
            }
        }
    }
    return found;
}

float cHitWork::findFloorY() { return findVerticalEdge(true); }

float cHitWork::findCeilingY() { return findVerticalEdge(false); }

// The sideways counterpart of findVerticalEdge, with a reach of 432 and direction -1 or 1. One-way
// cells and boxes are left out because they do not stop sideways motion.
float cHitWork::findWall(float direction) {
    const QorVec3 c = getBoxCenter();
    const float side = c.x + direction * body.width / 2.0f;
    float found = -1.0f;
    for (float d = 0.0f; d < 432.0f && found < 0.0f; d += kCell) {
        for (uint32_t j = 0; j < body.probeRows; ++j) {
            const float x = side + direction * d, y = c.y - body.height * probeOffset(j, body.probeRows);
            const uint32_t a = cellAt(x, y);
            if (isSolid(a) && (a & kCellOneWay) == 0) {
                found = direction < 0.0f ? cellHigh(x) : cellLow(x);
                break;
            }
        }
    }
    QorSScrollEng* scroll = QorSScrollEng::instance();
    if (scroll != nullptr) {
        QorObjAdjustRoot* root = scroll->adjustRoot();
        const float bottom = c.y - body.height / 2.0f, top = c.y + body.height / 2.0f;
        for (QorObjAdjust* s = root->first(); s != nullptr; s = root->after(s)) {
            if (s->owner == this || (s->kind & body.skipMask) != 0 || (s->kind & kCellAnySolid) == 0) continue;
            if ((s->kind & kCellOneWay) != 0) continue;
            const cBoxSides sides = boxSidesOf(*s);
            // A box that lies wholly above or below the body is no wall for it.
            if (top < sides.minY || bottom >= sides.maxY) continue;
            if (direction < 0.0f) {
                if (sides.maxX > side || sides.maxX <= side - 432.0f) continue;
                found = std::max(found, sides.maxX);
            } else {
                if (sides.minX < side || sides.minX >= side + 432.0f) continue;
                found = found < 0.0f ? sides.minX : std::min(found, sides.minX);
            }
        }
    }
    return found;
}

float cHitWork::findWallLeftX() { return findWall(-1.0f); }
float cHitWork::findWallRightX() { return findWall(1.0f); }

// Walks along the floor below the feet one unit at a time, up to 432, and returns the first x
// without a solid cell or box under it. Without a floor, or without a gap in reach, the answer is
// -1.
float cHitWork::findLedge(float direction) {
    const float floor = findFloorY();
    if (floor < 0.0f) return -1.0f;
    const QorVec3 c = getBoxCenter();
    // Just below the floor's top, since the top itself belongs to the open cell above.
    const float y = floor - kEpsilon;
    float x = c.x;
    for (int i = 0; i < 432; ++i, x += direction) {
        const QorVec3 p(x, y, 0.0f);
        if (!isSolid(getMapCellFlags(p)) && !isSolid(cellAt(x, y))) return x;
    }
    return -1.0f;
}

float cHitWork::findLedgeLeftX() { return findLedge(-1.0f); }
float cHitWork::findLedgeRightX() { return findLedge(1.0f); }

// Joins the flags under both feet corners and the middle, so a bit is set when one of the three
// points has it, from the map or from a box.
uint32_t cHitWork::getFootCellFlags() {
    const QorVec3 c = getBoxCenter();
    const float y = c.y - body.height / 2.0f - kEpsilon;
    uint32_t flags = 0;
    for (float offset : {-0.5f, 0.0f, 0.5f}) {
        const QorVec3 p(c.x + body.width * offset, y, 0.0f);
        flags |= getMapCellFlags(p) | cellAt(p.x, p.y);
    }
    return flags;
}

// Sets the ground flag from what lies under the feet, without making a move.
void cHitWork::updateGroundFlag() {
    if ((getFootCellFlags() & kCellSolid) != 0) moveFlags |= kMoveOnGround;
    else moveFlags &= ~kMoveOnGround;
}

// sideX and sideY choose the point: 1 and -1 probe just outside the lower right corner, 1 and 0
// the middle of the right side.
bool cHitWork::isMapFreeAtSide(float sideX, float sideY) {
    const QorVec3 c = getBoxCenter();
    const QorVec3 p(c.x + sideX * (body.width / 2.0f + kEpsilon), c.y + sideY * (body.height / 2.0f + kEpsilon), 0.0f);
    const uint32_t box = getMapCellFlags(p);
    // A box meant for the player alone does not block here.
    if (isSolid(box) && (box & kCellPlayerOnlyBox) == 0) return false;
    return !isSolid(cellAt(p.x, p.y));
}

QorVec3& cHitWork::getMoveDirection(QorVec3& out) {
    // On the ground the direction is straight down, whatever the sideways motion.
    if (isOnGround()) {
        out = QorVec3(0.0f, -1.0f, 0.0f);
        return out;
    }
    const QorVec3 v = motion.displacement();
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Almost no motion gives a zero vector instead of a division by a length near 0.
    out = length < FLT_EPSILON ? QorVec3() : QorVec3(v.x / length, v.y / length, v.z / length);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Points

void cHitWork::getTargetPoint(QorVec3& out, uint32_t index) {
    float dx = centerOffset.x, dy = centerOffset.y;
    // index counts the stored points in the container's order and is not an id. Past the last one
    // the centre offset is used.
    if (index < offsetPoints.size()) {
        auto it = offsetPoints.begin();
        std::advance(it, index);
        dx = it->second.x;
        dy = it->second.y;
    }
    const QorVec3 p = getPosition();
    out = QorVec3(p.x + dx * mirrorX(), p.y + dy * mirrorY(), 0.0f);
}

// Asking for an unknown id creates its point, which also changes what getTargetPoint counts.
cHitWork::OffsetPoint& cHitWork::getOffsetPoint(uint32_t id) { return offsetPoints[id]; }

// Point 0 is overwritten with a far-off value, not removed, so it still counts as an entry.
void cHitWork::clearOffsetPoint() { offsetPoints[0] = OffsetPoint{FLT_MAX, FLT_MAX, 0}; }

void cHitWork::flipMirrorX() { directionFlags ^= 1u; }

uint32_t cHitWork::currentMapNumber() { return getCurrentStageNo(); }

// ---------------------------------------------------------------------------------------------
// Per-frame steps

void cHitWork::hitWorkStep() {
    HitParam::cHitParams& params = *hitParams;
    // Entries of the last step go even when the work takes no part in hits now.
    params.attackEntries.clear();
    params.damageEntries.clear();
    const float dt = getDeltaTime();
    if ((hitFlags & kHitActive) != 0) {
        if (QorSHitEng* engine = QorSHitEng::instance()) engine->registerParams(params);
        for (auto it = contactRecords.begin(); it != contactRecords.end();) {
            // A contact lasts only while its touched mark is set again between steps, as each step
            // clears it. For a player who is not invincible it also ends once its age passes 15.
            const bool stale = (it->flags & kContactTouched) == 0 ||
                               (getWorkKind() == kKindPlayer && !isInvincible() && it->age > 15.0f);
            if (it->attacker.get() == nullptr || stale) {
                it = contactRecords.erase(it);
            } else {
                it->flags &= ~kContactTouched;
                it->age += dt;
                ++it;
            }
        }
        for (auto it = hitCountRecords.begin(); it != hitCountRecords.end();) {
            // The test comes before the countdown, so a record whose timer reaches 0 in this step
            // is removed in the next one.
            if (it->timer <= 0.0f) {
                it = hitCountRecords.erase(it);
            } else {
                it->timer -= dt;
                ++it;
            }
        }
    }

    // A 0 in either range switches the check off.
    if (outOfRangeX != 0.0f && outOfRangeY != 0.0f) {
        QorVec3 camera;
        getCameraPosition(camera);
        const QorVec3 p = getPosition();
        // The range is added to about half a screen: with outOfRangeX 64 the work may be up to 280
        // from the camera.
        if (std::fabs(p.x - camera.x) > outOfRangeX + 216.0f || std::fabs(p.y - camera.y) > outOfRangeY + 120.0f)
            onOutOfRange();
    }

    seqTransform.localMatrix.setScaling(QorVec3(mirrorX(), mirrorY(), 1.0f));

    if ((hitFlags & kHitInvincible) != 0) {
        // The counter runs 1, 2, 0, so an invincible work is shown in one frame out of three.
        blinkCounter = static_cast<uint8_t>((blinkCounter + 1) % 3);
        seqTransform.visible = blinkCounter == 0 ? 1 : 0;
    } else {
        blinkCounter = 0;
        seqTransform.visible = 1;
    }
    // Counts steps, not delta time. The test for 0 comes first so that the counter cannot run
    // below it.
    if (flashFrames != 0 && --flashFrames == 0) {
        seqTransform.addColor.r = 0.0f;
        seqTransform.addColor.g = 0.0f;
        seqTransform.addColor.b = 0.0f;
    }

    // A frozen work keeps its hit records, blinking and flash going but does not move.
    if (isFrozen()) return;
    if (hitStopTimer == 0.0f) {
        // A stop held by a negative timer ends when someone sets it back to 0.
        if (hitStopPaused_) setPartTimeScales(1.0f);
        motion.update(QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f);
        updateMove();
        return;
    }
    setPartTimeScales(0.0f);
    // A positive timer runs out here, and motion resumes in the following step. A negative one
    // holds the stop until it is set to 0.
    if (hitStopTimer > 0.0f) {
        hitStopTimer -= dt;
        if (hitStopTimer <= 0.0f) {
            hitStopTimer = 0.0f;
            setPartTimeScales(1.0f);
        }
    }
}

void cHitWork::setPartTimeScales(float scale) {
    for (auto& [key, part] : objSeqParts) {
        if (part.seq) part.seq->timeScale = scale;
    }
    // Remembers that the parts stand still, so that hitWorkStep knows to start them again.
    hitStopPaused_ = scale == 0.0f;
}

void cHitWork::objAdjustStep() {
    // The boxes of all works meet in the layer's space.
    const QorVec3 p = getSolidBoxOrigin();
    for (auto& [key, entry] : solidBoxes) {
        QorObjAdjust& box = *entry.box;
        // The box's displacement comes from this move, so the riders can be served only after it.
        box.moveTo(QorVec3(p.x + box.localBox[0], p.y + box.localBox[1], 0.0f));
        for (const auto& rider : entry.riders) {
            cHitWork* work = rider.get();
            if (work == nullptr) continue;
            // combine keeps a work that stands on two boxes moving by 2 at a carry of 2, not 4.
            work->carried.x = combine(work->carried.x, box.displacement.x);
            work->carried.y = combine(work->carried.y, box.displacement.y);
        }
        // Riders have to report again in their next move; otherwise a work that stepped off would
        // still be carried.
        entry.riders.clear();
    }
}

QorCo cHitWork::postProc(QorTask::QorCoArgs&) {
    for (;;) {
        hitWorkStep();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cHitWork::coObjAdjustUpdate(QorTask::QorCoArgs&) {
    for (;;) {
        objAdjustStep();
        co_await qorNextFrame();
    }
    co_return;
}

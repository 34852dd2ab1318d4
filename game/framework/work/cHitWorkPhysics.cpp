// The movement side of the hit work: gravity, friction and conveyors from the cells it covers,
// the move in its stages and what follows it, and the finders from where the body stands.
#include "game/framework/work/cHitWork.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/render/QorSScrollEng.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/framework/work/cHitWorkMap.h"
#include "game/framework/work/cHitWorkMove.h"
#include "game/framework/work/cHitWorkProbe.h"

namespace {

// The map whose whole stage has low gravity, whatever its cells say.
constexpr uint32_t kHitWorkMovementLowGravityMap = 11;
// Rows of the "Physics" sheet's friction: on anything but ice.
constexpr uint32_t kHitWorkMovementNormalFriction = 0;
// A conveyor cell's number (0-3) sits in bits 26-27 of its attribute.
constexpr uint32_t kHitWorkMovementConveyorShift = 26;
constexpr uint32_t kHitWorkMovementConveyorMask = 3;
// Map spikes hurt as an attack of kind 1 (a plain blow).
constexpr uint32_t kHitWorkMovementSpikeKind = 1;
// The three foot probes: the body's two bottom corners and the middle between them.
constexpr float kHitWorkMovementFootOffsets[] = {-cHitWorkMove::kEdgeOffset, 0.0f, cHitWorkMove::kEdgeOffset};
constexpr float kHitWorkMovementNudge = cHitWorkMap::kNudge;

QorVec3 hitWorkMovementCamera() {
    QorVec3 camera;
    getCameraPosition(camera);
    return camera;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Gravity, friction and conveyors

float cHitWork::getGravity() {
    // The stage's own rule answers before the body is looked at. Otherwise the first low-gravity
    // point in the grid of probes decides, so a body only partly inside such a cell already falls
    // slowly. With a probe count of zero no point is read and the work's normal gravity holds.
    const BodyBox& body = movement_.body;
    if (currentMapNumber() == kHitWorkMovementLowGravityMap) return getGravityValue(getLowGravityType());
    const cHitWorkScrollMap map;
    const QorVec3 c = getBoxCenter();
    const uint32_t columns = body.probeColumns, rows = body.probeRows;
    for (uint32_t i = 0; i < columns; ++i) {
        for (uint32_t j = 0; j < rows; ++j) {
            const QorVec3 p(c.x - body.width * cHitWorkMove::probeOffset(i, columns),
                            c.y - body.height * cHitWorkMove::probeOffset(j, rows), 0.0f);
            // The flags of solid boxes and of the map cell are joined, so either source alone can
            // lower the gravity.
            if (((getMapCellFlags(p) | map.cellAt(p.x, p.y)) & kCellLowGravity) != 0)
                return getGravityValue(getLowGravityType());
        }
    }
    return getGravityValue(getGravityType());
}

float cHitWork::getFriction() {
    const BodyBox& body = movement_.body;
    const cHitWorkScrollMap map;
    const QorVec3 c = getBoxCenter();
    // Just below the feet: a bottom edge at exactly 32 would read the cell from 32 to 48, while 32
    // - 1/256 falls in the floor cell from 16 to 32.
    const float y = c.y - body.height / 2.0f - kHitWorkMovementNudge;
    uint32_t type = kHitWorkMovementNormalFriction;
    for (uint32_t i = 0; i < body.probeColumns; ++i) {
        const uint32_t a = map.cellAt(c.x - body.width * cHitWorkMove::probeOffset(i, body.probeColumns), y);
        // Ice does not end the search but solid ground does, so one foot on plain floor is enough
        // for normal friction. Ice is tested first because an icy cell that is also solid must
        // count as ice. With nothing underfoot the type stays normal.
        if ((a & kCellIce) != 0) {
            type = getIcyFrictionType();
        } else if ((a & kCellSolid) != 0) {
            type = kHitWorkMovementNormalFriction;
            break;
        }
    }
    return getFrictionValue(type);
}

// Over a grid of points from edge to edge of the body (a count of n gives n + 1 points a side),
// the solid box's and then the map cell's conveyors, combined.
float cHitWork::getConveyorPush() {
    const BodyBox& body = movement_.body;
    const cHitWorkScrollMap map;
    const QorVec3 c = getBoxCenter();
    const uint32_t number = currentMapNumber();
    // A count of zero is raised to one, which keeps the divisions below valid and still reads both
    // edges. A count of 2 reads points at the start, the middle and the end of the side.
    const uint32_t columns = std::max<uint32_t>(body.probeColumns, 1), rows = std::max<uint32_t>(body.probeRows, 1);
    float push = 0.0f;
    for (uint32_t i = 0; i <= columns; ++i) {
        for (uint32_t j = 0; j <= rows; ++j) {
            const QorVec3 p(c.x + body.width * (-cHitWorkMove::kEdgeOffset + static_cast<float>(i) / columns),
                            c.y + body.height * (-cHitWorkMove::kEdgeOffset + static_cast<float>(j) / rows), 0.0f);
            for (uint32_t a : {getMapCellFlags(p), map.cellAt(p.x, p.y)}) {
                if ((a & kCellConveyor) == 0) continue;
                // With bit 27 set and bit 26 clear, the shift and mask give conveyor 2, whose
                // speed is looked up for the current map.
                const uint32_t conveyor = (a >> kHitWorkMovementConveyorShift) & kHitWorkMovementConveyorMask;
                push = cHitWorkMove::combine(push, getConveyorSpeed(number, conveyor));
            }
        }
    }
    return push;
}

void cHitWork::updateMove() {
    QorVec3 v = motion.displacement() + movement_.carried;
    // The push is added before the clamp, so own speed, carried motion and conveyor together stay
    // within the maximum speeds.
    if ((movement_.flags & kMoveConveyor) != 0) v.x += getConveyorPush();
    v.x = std::clamp(v.x, -getMaxSpeedX(), getMaxSpeedX());
    v.y = std::clamp(v.y, -getMaxSpeedY(), getMaxSpeedY());
    moveWithCollision(v);
    // Cleared only after the move, which still reads the carried height when it settles on the
    // ground. What carries the work has to add its motion again for the next update.
    movement_.carried = QorVec3();
}

// ---------------------------------------------------------------------------------------------
// The move

void cHitWork::moveWithCollision(QorVec3 v) {
    // The results of the last move go first, so that what afterMove reads was found by this one.
    // The bits that choose the stages stay.
    movement_.flags &= ~kMoveResults;
    const QorVec3 position = getPosition();
    if ((movement_.flags & kMoveCameraClamp) != 0)
        v.x = cHitWorkMove::clampToCamera(position.x, v.x, hitWorkMovementCamera().x, getCameraClampInset());
    if ((movement_.flags & kMoveMap) == 0) {
        motion.setPosition(position + v);
        afterMove();
        return;
    }
    const QorVec3 centre = getBoxCenter();
    // The map stages are set up from v and the flags after this step, so they start from what the
    // solid boxes leave.
    if ((movement_.flags & kMoveSolidBoxes) != 0) pushOutOfSolidBoxes(v, centre);

    const bool player = getWorkKind() == kKindPlayer;
    const bool iceMap = player && currentMapNumber() == cHitWorkMove::kIceMap;
    const cHitWorkScrollMap map;
    cHitWorkMove move(map, movement_.body, position, centre, v, movement_.flags, player, iceMap);
    if (move.v.x != 0.0f) move.guard = move.findLedgeGuard(hitWorkMovementCamera().y);
    // Zero counts as downwards, so a body standing still is tested against its floor on every
    // move. The speed is read again for the ceiling, which matters only on the way up.
    if (move.v.y <= 0.0f) {
        if (move.sinks(movement_.sinkDepth)) move.sinkIntoFloor(movement_.sinkDepth, getSinkWalkDeceleration());
        else move.landOnFloor();
    }
    if ((move.flags & kMoveCeiling) != 0 && move.v.y > 0.0f) move.stopAtCeiling();
    move.stopAtWalls();
    const bool leavesGround = move.settleOnGround(movement_.carried.y);

    movement_.flags = move.flags;
    if (leavesGround) motion.stopMove(QorObjMotion::kPositionX);
    // Flags and position are stored before the spike and afterMove: the spike's side is taken from
    // the new position, and gravity and friction probe from there.
    motion.setPosition(move.target);
    if (move.spike.met() && hits_.params->life != 0.0f) takeSpikeDamage(move.spike.number, move.spike.point);
    afterMove();
}

// A spike has no attacking work, so only the struck side is told, with a DamageInfo filled in
// here. Invincible comes before frozen, and canTakeDamage is asked only when neither holds.
void cHitWork::takeSpikeDamage(uint32_t number, const QorVec3& point) {
    const uint32_t map = currentMapNumber();
    const uint32_t flags = getSpikeFlags(map, number);
    if (!isHurtBySpike(flags)) return;
    DamageInfo info;
    info.damage = getSpikeDamage(map, number);
    info.attackKind = kHitWorkMovementSpikeKind;
    info.contactX = point.x;
    info.contactY = point.y;
    // A work at x 100 hit by a spike at 92 gets side 1; at the same x it gets 0.
    info.side = getPosition().x > point.x ? 1u : 0u;
    info.mapHazard = 1;
    info.spikeFlags = flags;
    if (isInvincible()) {
        onDamageInvincible(info);
    } else if (isFrozen()) {
        onDamageFrozen(info);
    } else if (canTakeDamage(info)) {
        if ((hits_.flags & kHitFlash) != 0) startFlash();
        onDamage(info);
    }
}

void cHitWork::afterMove() {
    // The depth builds up only while the work stays in the sinking floor: from 0, a speed of 0.5
    // gives -0.5 after one frame of time 1 and -1 after two. Leaving the floor starts it afresh.
    if ((movement_.flags & kMoveInSink) == 0) movement_.sinkDepth = 0.0f;
    else if ((movement_.flags & kMoveSink) != 0) movement_.sinkDepth -= getSinkSpeed() * getDeltaTime();

    if ((movement_.flags & kMoveGravity) != 0) {
        if (isOnGround()) {
            motion.stopMove(QorObjMotion::kPositionY);
        } else {
            const float g = getGravity();
            // The motion is set again only when it is missing or its acceleration differs. It
            // starts from the present displacement, so entering low gravity in mid-fall keeps the
            // speed and changes only how it grows.
            if (!hasSpeed(QorObjMotion::kPositionY) || getAccel(QorObjMotion::kPositionY) != g)
                setSpeedAccel(QorObjMotion::kPositionY, motion.displacement().y, g, QorObjMotion::kNeverEnds);
        }
    }
    if ((movement_.flags & kMoveFriction) != 0) {
        const float f = getFriction();
        const float d = motion.displacement().x;
        // With a friction of 0.25, a displacement of 1 is slowed by 0.25, while one of 0.25 or
        // less is stopped outright. Slowing it further would carry it through zero and send the
        // work backwards.
        if (std::fabs(d) > f) {
            const float a = d > 0.0f ? -f : f;
            if (!hasSpeed(QorObjMotion::kPositionX) || getAccel(QorObjMotion::kPositionX) != a)
                setSpeedAccel(QorObjMotion::kPositionX, d, a, QorObjMotion::kNeverEnds);
        } else {
            motion.stopMove(QorObjMotion::kPositionX);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Probes

cHitWorkProbe cHitWork::probeHere(const cHitWorkMap& map) {
    QorSScrollEng* scroll = QorSScrollEng::instance();
    const QorObjAdjustRoot* boxes = scroll != nullptr ? scroll->adjustRoot() : nullptr;
    return cHitWorkProbe(map, boxes, this, movement_.body, getBoxCenter());
}

// The map reader is a temporary that lasts to the end of this expression, so the probe is used up
// within it and should not be kept.
float cHitWork::findFloorY() { return probeHere(cHitWorkScrollMap()).findFloorY(); }
float cHitWork::findCeilingY() { return probeHere(cHitWorkScrollMap()).findCeilingY(); }
float cHitWork::findWallLeftX() { return probeHere(cHitWorkScrollMap()).findWallX(-1.0f); }
float cHitWork::findWallRightX() { return probeHere(cHitWorkScrollMap()).findWallX(1.0f); }

// From the centre along the floor, one unit at a time, to the first point without floor.
float cHitWork::findLedge(float direction) {
    const float floor = findFloorY();
    if (floor < 0.0f) return cHitWorkProbe::kNothing;
    const cHitWorkScrollMap map;
    const QorVec3 c = getBoxCenter();
    // The row stays at the height of the floor found, so a step down counts as a ledge while a
    // step up is walked through as solid.
    const float y = floor - kHitWorkMovementNudge;
    float x = c.x;
    // The centre itself is the first point tested, so a body whose middle already hangs over a gap
    // gets its own centre back.
    for (int i = 0; i < cHitWorkProbe::kLedgeSteps; ++i, x += direction) {
        const QorVec3 p(x, y, 0.0f);
        if (!cHitWorkMap::isSolid(getMapCellFlags(p)) && !cHitWorkMap::isSolid(map.cellAt(x, y))) return x;
    }
    return cHitWorkProbe::kNothing;
}

float cHitWork::findLedgeLeftX() { return findLedge(-1.0f); }
float cHitWork::findLedgeRightX() { return findLedge(1.0f); }

// The feet are joined into one word: a set bit means that at least one of them has it, not all
// three. One corner on solid ground is therefore enough for updateGroundFlag.
uint32_t cHitWork::getFootCellFlags() {
    const BodyBox& body = movement_.body;
    const cHitWorkScrollMap map;
    const QorVec3 c = getBoxCenter();
    const float y = c.y - body.height / 2.0f - kHitWorkMovementNudge;
    uint32_t flags = 0;
    for (float offset : kHitWorkMovementFootOffsets) {
        const QorVec3 p(c.x + body.width * offset, y, 0.0f);
        flags |= getMapCellFlags(p) | map.cellAt(p.x, p.y);
    }
    return flags;
}

void cHitWork::updateGroundFlag() {
    if ((getFootCellFlags() & kCellSolid) != 0) movement_.flags |= kMoveOnGround;
    else movement_.flags &= ~kMoveOnGround;
}

bool cHitWork::isMapFreeAtSide(float sideX, float sideY) {
    const BodyBox& body = movement_.body;
    const QorVec3 c = getBoxCenter();
    // A side of 1 and 0 reads the point just past the right edge at mid-height; both set read a
    // corner.
    const QorVec3 p(c.x + sideX * (body.width / 2.0f + kHitWorkMovementNudge),
                    c.y + sideY * (body.height / 2.0f + kHitWorkMovementNudge), 0.0f);
    const uint32_t box = getMapCellFlags(p);
    // A solid box meant only for players does not block here, but the map cell behind it is still
    // tested.
    if (cHitWorkMap::isSolid(box) && (box & kCellPlayerOnlyBox) == 0) return false;
    return !cHitWorkMap::isSolid(cHitWorkScrollMap().cellAt(p.x, p.y));
}

QorVec3& cHitWork::getMoveDirection(QorVec3& out) {
    if (isOnGround()) {
        out = QorVec3(0.0f, -1.0f, 0.0f);
        return out;
    }
    const QorVec3 v = motion.displacement();
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A fall of (3, -4, 0) has length 5 and gives (0.6, -0.8, 0). A work almost at rest gives the
    // zero vector, as dividing by so small a length would be meaningless, so callers must accept a
    // direction without length.
    out = length < FLT_EPSILON ? QorVec3() : QorVec3(v.x / length, v.y / length, v.z / length);
    return out;
}

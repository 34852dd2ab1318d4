#pragma once
// One move of a hit work against the map's cells, in the stages it runs in: the camera clamp,
// the ledge guard, the floor (or the sinking floor), the ceiling, the walls and the settling on
// the ground. Each stage reads the map, moves the target and sets the result bits of the move
// flags; the work commits the target. The solid boxes of other works have pushed the
// displacement before the move is made.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/framework/cHitWork.h"
#include "game/framework/cHitWorkMap.h"

class cHitWorkMove {
public:
    // The ledge guard examines at most this many cells down and as many across, and a sinking
    // column is climbed and descended at most this far: a screen's height is 15 cells, so a
    // screen's worth bounds every search (points above the map answer its top row, and a
    // column that sinks to the top would be climbed for ever).
    static constexpr int kSearchCells = 16;
    // On this map a player walks inside ice cells: the solid cell under the ice is its floor, it
    // does not slide while it stands in ice, and ice cells are no walls to it.
    static constexpr uint32_t kIceMap = 3;
    // Spike numbers run from 0 to 3; none met reads as a number above them all.
    static constexpr uint32_t kSpikeNumbers = 4;
    static constexpr uint32_t kNoSpike = 0xffffffffu;
    // Probes lie between -0.5 and 0.5 of the body's size from its centre: on its two edges.
    static constexpr float kEdgeOffset = 0.5f;

    // The spike with the lowest number that a probe on the body's edges met, and where.
    struct Spike {
        uint32_t number = kNoSpike;
        QorVec3 point;
        void note(uint32_t attr, float x, float y);
        bool met() const { return number < kSpikeNumbers; }
    };

    // The body at position with its box centre there; v is the displacement after the solid
    // boxes, flags the move flags with the results cleared. iceMap: the ice rule's map is the
    // current one and the work is a player.
    cHitWorkMove(const cHitWorkMap& map, const cHitWork::BodyBox& body, const QorVec3& position, const QorVec3& centre,
                 const QorVec3& v, uint32_t flags, bool player, bool iceMap);

    // Probe offsets across a body side, -0.5 .. 0.5 in count steps; one probe sits at -0.5 (the
    // right or top edge, since the probes lie at centre - size x offset).
    static float probeOffset(uint32_t i, uint32_t count);
    // Two pushes (conveyors, carried displacements) meet by this rule: the same way, the larger;
    // opposite ways, their sum.
    static float combine(float a, float b);
    // The displacement vx of a work at x, cut so that it ends within half the picture's width of
    // cameraX, less `inset`: the work stays on screen, and with an inset of half its body's width
    // the whole body does.
    static float clampToCamera(float x, float vx, float cameraX, float inset = 0.0f);

    // Moving sideways: the near side of the first wall at foot level in the direction of v.x, so
    // that a wall the wall probes pass over still stops the work. The search starts at the first
    // open cell at or under the feet; 0 when that lies below the screen around cameraY, or when
    // no wall lies within reach.
    float findLedgeGuard(float cameraY) const;
    // Falling or standing (v.y <= 0), the floor stage either sinks or lands. It sinks with the
    // sink flag: a work at depth 0 starts only when every column has a sinking cell just below
    // the feet; one at any other depth goes on.
    bool sinks(float sinkDepth) const;
    // The sinking floor: the walk slows by walkDeceleration, each sinking column proposes its top
    // lowered by the depth (the depth starts at the surface), and the solid floor under the
    // sinking cells holds the work.
    void sinkIntoFloor(float& sinkDepth, float walkDeceleration);
    // The floor under each probe column; the highest proposal that is not above the position
    // holds. A slope chip proposes its surface at the column.
    void landOnFloor();
    // Rising with the ceiling flag: each column's ceiling that is not below the position holds
    // the head under it.
    void stopAtCeiling();
    // The wall probes of each row on the side(s) of v.x snap the body beside a thin wall, and
    // the ledge guard holds it; a player inside the ice map's ice stands still on the ground.
    void stopAtWalls();
    // The on-ground flag after the move; true when the work has left the ground with the
    // stop-on-leave flag, so that its horizontal motion stops.
    bool settleOnGround(float carriedY);

    const cHitWorkMap& map;
    const cHitWork::BodyBox body;
    const QorVec3 position;
    const QorVec3 centre;
    const bool player;
    const bool iceMap;
    QorVec3 v;
    QorVec3 target;
    uint32_t flags;
    float guard = 0.0f;  // the ledge guard's x; 0 for none
    Spike spike;

private:
    float halfWidth() const { return body.width / 2.0f; }
    float bodyBottom() const { return centre.y - body.height / 2.0f; }
    float bodyTop() const { return centre.y + body.height / 2.0f; }
    // From the position down to the feet and up to the head.
    float anchorDistance() const { return position.y - bodyBottom(); }
    float headDistance() const { return bodyTop() - position.y; }
    // Just below the feet at the target.
    float feetAtTarget() const { return target.y - anchorDistance() - cHitWorkMap::kNudge; }
    // The x of floor and ceiling probe column i at the target.
    float columnX(uint32_t i) const;
    // Where a floor proposal rests for the cell holding (x, y): the slope's surface at that
    // column, so that a landing work sees the same proposal from frame to frame.
    float floorTopAt(float x, float y) const;
    bool isFloorAt(float x, float y, uint32_t a, uint32_t b) const;
    // Under the ice rule, ice cells are no walls and no wall columns.
    bool isWallAt(float x, float y, bool iceRule) const;
    void stopAtLeftWall(float y, bool iceRule);
    void stopAtRightWall(float y, bool iceRule);
};

#pragma once
// How a hit work moves and where its points lie: the move flags (what its move does and what
// the last move met), the body box that meets the map's cells and the solid boxes, the sink
// depth, the facing, the centre and the offset points, what solid boxes carried it by this
// frame, and the margins around the screen past which it is out of range.
#include <cstdint>
#include <map>

#include "engine/core/QorVec3.h"

class cMoveState {
public:
    enum MoveFlags : uint32_t {
        kMoveMap = 0x1,
        kMoveSolidBoxes = 0x2,
        kMoveSink = 0x4,
        kMoveCeiling = 0x8,
        kMoveWallColumns = 0x10,
        kMoveCameraClamp = 0x20,
        kMoveStopOnLeave = 0x40,
        kMoveWallRight = 0x80,
        kMoveWallLeft = 0x100,
        kMoveFloor = 0x200,
        kMoveCeilingMet = 0x400,
        kMoveInSink = 0x800,
        kMoveResults = 0xf80,
        kMoveOnGround = 0x1000,
        kMoveGravity = 0x2000,
        kMoveFriction = 0x4000,
        kMoveConveyor = 0x8000,
    };

    // Bits of the direction flags.
    static constexpr uint32_t kFacesLeft = 0x1;  // mirrors x
    static constexpr uint32_t kMirrorsY = 0x2;
    // How deep a work stands in a sinking floor before its first move there.
    static constexpr float kStartSinkDepth = 16.0f;

    // The position lies at (anchorX x width, anchorY x height) from the box centre, before
    // mirroring. Probe counts are the columns (floors, ceilings, friction) and rows (walls).
    struct BodyBox {
        float anchorX = 0.0f;
        float anchorY = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        uint16_t probeColumns = 1;
        uint16_t probeRows = 1;
        uint32_t skipMask = 0;  // solid boxes with any of these flags are passed
    };

    struct OffsetPoint {
        float x = 0.0f;
        float y = 0.0f;
        uint32_t extra = 0;
    };

    bool isOnGround() const { return (flags & kMoveOnGround) != 0; }
    void setOnGround(bool onGround);
    // -1.0 facing left, else 1.0; likewise for y.
    float mirrorX() const { return (directionFlags & kFacesLeft) != 0 ? -1.0f : 1.0f; }
    float mirrorY() const { return (directionFlags & kMirrorsY) != 0 ? -1.0f : 1.0f; }
    void flipMirrorX() { directionFlags ^= kFacesLeft; }

    // The body box centre of a work at position, from the anchor ratios and the mirroring.
    QorVec3 boxCenter(const QorVec3& position) const;
    // The point at offset (dx, dy), as seen facing right, from position, on layer depth 0.
    QorVec3 pointAt(const QorVec3& position, float dx, float dy) const;
    // The offset of target point index: the index-th offset point in key order, else the centre
    // offset.
    QorVec3 targetOffset(uint32_t index) const;
    // Offset point 0 becomes no point at all: it lies out of every reach.
    void clearOffsetPoint();
    // Both margins set and position farther from camera than a margin beyond the screen's
    // range (rangeX, rangeY).
    bool isOutOfRange(const QorVec3& position, const QorVec3& camera, float rangeX, float rangeY) const;

    uint32_t flags = kMoveWallColumns | kMoveStopOnLeave;
    BodyBox body;
    float sinkDepth = kStartSinkDepth;
    uint32_t directionFlags = 0;  // kFacesLeft, kMirrorsY
    QorVec3 centerOffset;
    std::map<uint32_t, OffsetPoint> offsetPoints;
    QorVec3 carried;  // what solid boxes pushed the work by this frame
    float outOfRangeX = 0.0f;
    float outOfRangeY = 0.0f;
};

#pragma once
// The curve the lava dragon's links slide along: a natural cubic spline through control points,
// one parameter unit per segment, with the arc length at every segment's start, so that a
// distance along the curve gives a point on it. Positions come out on whole units. The segment
// table is rebuilt lazily on the first query after a change of the points.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/QorVec3.h"

class cSplinePath {
public:
    struct Segment {
        float distance = 0.0f;  // length of the path up to this segment's start
        QorVec3 a;              // start point
        QorVec3 b;              // linear coefficient
        QorVec3 c;              // quadratic coefficient
        QorVec3 d;              // cubic coefficient
    };

    void addPoint(const QorVec3& p);
    void insertPoints(std::span<const QorVec3> points);
    // Keeps the last point and ignores an index past the end.
    void erasePoint(uint32_t index);
    void clear();
    void rebuild();

    float getLength();
    QorVec3 getPositionAt(float distance);
    // The segment whose span holds the distance; -1 before the start.
    int32_t findSegment(float distance);
    static QorVec3 evaluateSegment(const Segment& s, float t);
    // The point itself, for edits that the caller follows with setDirty; out of range a shared
    // zero vector that nobody writes.
    QorVec3& getPoint(uint32_t index);
    QorVec3 getSegmentMidpoint(uint32_t index);
    QorVec3 getFirstPoint() const;
    QorVec3 getLastPoint() const;

    uint32_t pointCount() const { return static_cast<uint32_t>(points.size()); }
    void setDirty() { dirty = true; }
    bool isDirty() const { return dirty; }
    const std::vector<Segment>& getSegments() {
        rebuildIfDirty();
        return segments;
    }

    std::vector<QorVec3> points;
    std::vector<Segment> segments;
    bool dirty = true;

private:
    void rebuildIfDirty() {
        if (dirty) rebuild();
    }
};

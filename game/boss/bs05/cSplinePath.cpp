/*
 * Turns control points into a curve that can be read by distance. Edits only mark the table dirty,
 * and the queries that need it call rebuild, which solves the coefficients and sums the lengths.
 * getPositionAt then looks up the segment with findSegment and evaluates it. Code that changes the
 * public points directly must call setDirty, or the old curve stays in use.
 */
#include "game/boss/bs05/cSplinePath.h"

#include <cmath>

namespace {

float chord(const QorVec3& p, const QorVec3& q) {
    const float dx = q.x - p.x;
    const float dy = q.y - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void cSplinePath::addPoint(const QorVec3& p) {
    points.push_back(p);
    dirty = true;
}

// Appends at the end. The span must not view this path's own points, since the insertion may move
// them.
void cSplinePath::insertPoints(std::span<const QorVec3> more) {
    points.insert(points.end(), more.begin(), more.end());
    dirty = true;
}

void cSplinePath::erasePoint(uint32_t index) {
    if (index >= points.size() || points.size() <= 1) return;
    points.erase(points.begin() + index);
    dirty = true;
}

void cSplinePath::clear() {
    // Swapping with an empty vector also releases the memory, which a plain clear would keep.
    std::vector<QorVec3>().swap(points);
    std::vector<Segment>().swap(segments);
    dirty = true;
}

void cSplinePath::rebuild() {
    dirty = false;
    segments.clear();
    const size_t n = points.size();
    if (n < 2) return;
    // One entry per point: the last holds the end point and the total length, with no curve after
    // it.
    segments.resize(n);
    for (size_t i = 0; i < n; ++i) segments[i].a = points[i];
    // Natural ends: no curvature at either end.
    for (size_t i = 1; i + 1 < n; ++i) {
        const QorVec3& p0 = points[i - 1];
        const QorVec3& p1 = points[i];
        const QorVec3& p2 = points[i + 1];
        // Right-hand side of c[i-1] + 4c[i] + c[i+1], kept in c and solved in place by the next
        // two loops. For x values 0, 10, 0 it is -60, and dividing by 4 gives c = -15.
        segments[i].c = QorVec3(3.0f * (p0.x - 2.0f * p1.x + p2.x), 3.0f * (p0.y - 2.0f * p1.y + p2.y), 0.0f);
    }
    std::vector<float> w(n + 1, 0.0f);
    for (size_t i = 1; i + 1 < n; ++i) {
        const float m = 4.0f - w[i - 1];
        segments[i].c.x = (segments[i].c.x - segments[i - 1].c.x) / m;
        segments[i].c.y = (segments[i].c.y - segments[i - 1].c.y) / m;
        w[i] = 1.0f / m;
    }
    // Back substitution. With two points i starts at 0 and the loop is skipped; stopping at 1 also
    // keeps the unsigned index from wrapping.
    for (size_t i = n - 2; i >= 1; --i) {
        segments[i].c.x -= w[i] * segments[i + 1].c.x;
        segments[i].c.y -= w[i] * segments[i + 1].c.y;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        Segment& s = segments[i];
        const QorVec3& c1 = segments[i + 1].c;
        s.d = QorVec3((c1.x - s.c.x) / 3.0f, (c1.y - s.c.y) / 3.0f, 0.0f);
        // Chosen so that t = 1 lands on the next point. In the example d is -5 and b is 15, and 15
        // + 0 - 5 = 10.
        s.b = QorVec3(points[i + 1].x - points[i].x - s.c.x - s.d.x, points[i + 1].y - points[i].y - s.c.y - s.d.y,
                      0.0f);
    }
    segments[0].distance = 0.0f;
    for (size_t i = 0; i + 1 < n; ++i) {
        const QorVec3 mid = evaluateSegment(segments[i], 0.5f);
        // The length is approximated by two chords through the rounded midpoint.
        segments[i + 1].distance = segments[i].distance + chord(points[i], mid) + chord(mid, points[i + 1]);
    }
}

float cSplinePath::getLength() {
    rebuildIfDirty();
    return segments.empty() ? 0.0f : segments.back().distance;
}

QorVec3 cSplinePath::evaluateSegment(const Segment& s, float t) {
    const float x = ((s.d.x * t + s.c.x) * t + s.b.x) * t + s.a.x;
    const float y = ((s.d.y * t + s.c.y) * t + s.b.y) * t + s.a.y;
    // Rounds to the nearest whole unit, halves upwards: 2.5 becomes 3 and -2.5 becomes -2.
    return QorVec3(std::floor(x + 0.5f), std::floor(y + 0.5f), 0.0f);
}

int32_t cSplinePath::findSegment(float s) {
    rebuildIfDirty();
    if (s < 0.0f) return -1;
    const int32_t k = static_cast<int32_t>(segments.size());
    if (k == 0) return -1;
    if (s >= segments[k - 1].distance) return k - 1;
    int32_t lo = 0;
    int32_t hi = k - 1;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        // Searches for the first start beyond s, then steps back one. With starts 0, 10, 25 and s
        // = 12, lo ends at 2 and the result is 1.
        if (s >= segments[mid].distance) lo = mid + 1;
        else hi = mid;
    }
    return lo > 0 ? lo - 1 : 0;
}

QorVec3 cSplinePath::getPositionAt(float s) {
    if (points.empty()) return QorVec3();
    rebuildIfDirty();
    if (segments.empty()) return points.front();
    const int32_t i = findSegment(s);
    const int32_t n = static_cast<int32_t>(points.size());
    // Off either end the control point itself is returned, without the rounding of
    // evaluateSegment.
    if (i < 0) return points.front();
    if (i >= n - 1) return points.back();
    const float span = segments[i + 1].distance - segments[i].distance;
    const float t = span > 0.0f ? (s - segments[i].distance) / span : 0.0f;
    return evaluateSegment(segments[i], t);
}

QorVec3& cSplinePath::getPoint(uint32_t index) {
    static QorVec3 zero;
    if (index >= points.size()) {
        // Cleared on each bad index, so a value written through an earlier reference does not
        // persist.
        zero = QorVec3();
        return zero;
    }
    return points[index];
}

QorVec3 cSplinePath::getSegmentMidpoint(uint32_t index) {
    if (index >= points.size()) return QorVec3();
    rebuildIfDirty();
    if (segments.empty()) return points.front();
    return evaluateSegment(segments[index], 0.5f);
}

QorVec3 cSplinePath::getFirstPoint() const { return points.empty() ? QorVec3() : points.front(); }
QorVec3 cSplinePath::getLastPoint() const { return points.empty() ? QorVec3() : points.back(); }

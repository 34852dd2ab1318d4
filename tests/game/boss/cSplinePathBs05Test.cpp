// The dragon's curve: coefficients of the natural spline, lengths from the two chords of every
// segment, lookups by distance, and the edits that must or must not reach the segment table.
#include "game/boss/bs05/cSplinePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

cSplinePath makePath(std::initializer_list<QorVec3> points) {
    cSplinePath path;
    for (const QorVec3& p : points) path.addPoint(p);
    return path;
}

TEST(cSplinePathBs05, StraightTwoPointPath) {
    cSplinePath path = makePath({{0, 0, 0}, {10, 0, 0}});
    EXPECT_FLOAT_EQ(path.getLength(), 10.0f);
    const auto& segs = path.getSegments();
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_EQ(segs[0].b, QorVec3(10, 0, 0));
    EXPECT_EQ(segs[0].c, QorVec3());
    EXPECT_EQ(segs[0].d, QorVec3());
    EXPECT_EQ(segs[1].a, QorVec3(10, 0, 0));
    EXPECT_EQ(path.getSegmentMidpoint(0), QorVec3(5, 0, 0));
    // t = 0.25 gives 2.5, handed out rounded up.
    EXPECT_EQ(path.getPositionAt(2.5f), QorVec3(3, 0, 0));
    EXPECT_EQ(path.getPositionAt(10.0f), QorVec3(10, 0, 0));
    EXPECT_EQ(path.getPositionAt(-1.0f), QorVec3(0, 0, 0));
    EXPECT_EQ(path.getPositionAt(99.0f), QorVec3(10, 0, 0));
}

TEST(cSplinePathBs05, ArchThroughThreePoints) {
    cSplinePath path = makePath({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}});
    const auto& segs = path.getSegments();
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[1].c, QorVec3(0, -15, 0));
    EXPECT_EQ(segs[0].d, QorVec3(0, -5, 0));
    EXPECT_EQ(segs[0].b, QorVec3(10, 15, 0));
    EXPECT_EQ(path.getSegmentMidpoint(0), QorVec3(5, 7, 0));
    EXPECT_EQ(path.getSegmentMidpoint(1), QorVec3(15, 7, 0));
    EXPECT_EQ(path.getSegmentMidpoint(2), QorVec3(20, 0, 0));
    EXPECT_EQ(path.getSegmentMidpoint(3), QorVec3());
    const float length = 2.0f * (std::sqrt(74.0f) + std::sqrt(34.0f));
    EXPECT_NEAR(path.getLength(), length, 1e-4f);
    // A distance equal to a segment's start belongs to that segment, at t = 0.
    const float d1 = segs[1].distance;
    EXPECT_EQ(path.findSegment(d1), 1);
    EXPECT_EQ(path.findSegment(d1 - 0.01f), 0);
    EXPECT_EQ(path.findSegment(0.0f), 0);
    EXPECT_EQ(path.findSegment(-0.5f), -1);
    EXPECT_EQ(path.findSegment(path.getLength()), 2);
    EXPECT_EQ(path.getPositionAt(d1), QorVec3(10, 10, 0));
}

TEST(cSplinePathBs05, EmptyAndSinglePointPaths) {
    cSplinePath empty;
    EXPECT_EQ(empty.getLength(), 0.0f);
    EXPECT_EQ(empty.getPositionAt(5.0f), QorVec3());
    EXPECT_EQ(empty.getFirstPoint(), QorVec3());
    EXPECT_EQ(empty.getPoint(3), QorVec3());
    cSplinePath one = makePath({{4, 5, 0}});
    for (float d : {-3.0f, 0.0f, 7.0f}) EXPECT_EQ(one.getPositionAt(d), QorVec3(4, 5, 0));
    EXPECT_EQ(one.getSegmentMidpoint(0), QorVec3(4, 5, 0));
    EXPECT_EQ(one.getLength(), 0.0f);
}

TEST(cSplinePathBs05, EditsReachTheSegmentsOnlyThroughDirty) {
    cSplinePath path = makePath({{0, 0, 0}, {10, 0, 0}});
    ASSERT_FLOAT_EQ(path.getLength(), 10.0f);
    ASSERT_FALSE(path.isDirty());
    // Erasing the only remaining point, or past the end, changes nothing and keeps dirty.
    path.erasePoint(2);
    path.erasePoint(7);
    EXPECT_FALSE(path.isDirty());
    EXPECT_EQ(path.pointCount(), 2u);
    path.getPoint(1).x = 20.0f;
    EXPECT_FLOAT_EQ(path.getLength(), 10.0f);  // the old segments are still in use
    path.setDirty();
    EXPECT_FLOAT_EQ(path.getLength(), 20.0f);
    path.erasePoint(1);
    EXPECT_TRUE(path.isDirty());
    path.erasePoint(0);
    EXPECT_EQ(path.pointCount(), 1u);
    EXPECT_EQ(path.getPositionAt(1.0f), QorVec3());
    // The shared zero vector stays zero even after a careless write through it.
    path.getPoint(9).x = 5.0f;
    EXPECT_EQ(path.getPoint(9), QorVec3());
}

}  // namespace

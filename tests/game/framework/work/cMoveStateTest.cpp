// A hit work's movement state on its own: the mirrored body box centre and points, the target
// points' offsets and the out-of-range test.
#include "game/framework/work/cMoveState.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

TEST(cMoveState, TheBoxCentreAndPointsMirrorWithTheFacing) {
    struct Case {
        const char* name;
        uint32_t directionFlags;
        QorVec3 boxCenter;
        QorVec3 point;
    };
    // A 20 by 40 box whose position is at its right quarter and bottom edge, at (100, 50, 3).
    const Case cases[] = {
        {"facing right", 0, {95.0f, 70.0f, 3.0f}, {104.0f, 52.0f, 0.0f}},
        {"facing left", cMoveState::kFacesLeft, {105.0f, 70.0f, 3.0f}, {96.0f, 52.0f, 0.0f}},
        {"mirrored in y", cMoveState::kMirrorsY, {95.0f, 30.0f, 3.0f}, {104.0f, 48.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cMoveState state;
        state.body.anchorX = 0.25f;
        state.body.anchorY = -0.5f;
        state.body.width = 20.0f;
        state.body.height = 40.0f;
        state.directionFlags = c.directionFlags;
        const QorVec3 position(100.0f, 50.0f, 3.0f);
        // The centre is the position less anchor times size: 100 - 0.25 * 20 = 95 and 50 + 0.5 *
        // 40 = 70. Each direction flag flips the sign on its own axis only, giving 105 or 30.
        const QorVec3 centre = state.boxCenter(position);
        EXPECT_EQ(centre.x, c.boxCenter.x);
        EXPECT_EQ(centre.y, c.boxCenter.y);
        EXPECT_EQ(centre.z, c.boxCenter.z);
        // The offset is mirrored in the same way, so facing left gives 100 - 4 = 96. Unlike the
        // box centre, the point does not take over the position's z.
        const QorVec3 point = state.pointAt(position, 4.0f, 2.0f);
        EXPECT_EQ(point.x, c.point.x);
        EXPECT_EQ(point.y, c.point.y);
        EXPECT_EQ(point.z, c.point.z);
    }
}

TEST(cMoveState, ATargetPointIsAnOffsetPointInKeyOrderElseTheCentre) {
    cMoveState state;
    state.centerOffset = QorVec3(1.0f, 2.0f, 0.0f);
    EXPECT_EQ(state.targetOffset(0).x, 1.0f);
    // Key 5 goes in before key 2 to tell key order from insertion order. The argument is a rank,
    // not a key: 0 finds key 2, 1 finds key 5, and 2 is past the end and gets the centre offset.
    state.offsetPoints[5] = {50.0f, 55.0f, 0};
    state.offsetPoints[2] = {20.0f, 22.0f, 0};
    EXPECT_EQ(state.targetOffset(0).x, 20.0f);
    EXPECT_EQ(state.targetOffset(1).y, 55.0f);
    EXPECT_EQ(state.targetOffset(2).y, 2.0f);

    state.clearOffsetPoint();
    // Clearing does not bring the centre offset back; both axes answer FLT_MAX instead.
    EXPECT_EQ(state.targetOffset(0).x, FLT_MAX);
    EXPECT_EQ(state.targetOffset(0).y, FLT_MAX);
}

TEST(cMoveState, OutOfRangeOnlyWithBothMarginsAndOnlyPastThem) {
    struct Case {
        const char* name;
        float marginX;
        float marginY;
        QorVec3 position;
        bool out;
    };
    // The camera at (0, 0) sees 100 either way in x and 50 in y.
    const Case cases[] = {
        {"no margins", 0.0f, 0.0f, {500.0f, 0.0f, 0.0f}, false},
        {"one margin", 10.0f, 0.0f, {500.0f, 0.0f, 0.0f}, false},
        {"inside", 10.0f, 10.0f, {105.0f, -55.0f, 0.0f}, false},
        {"on the margin", 10.0f, 10.0f, {-110.0f, 60.0f, 0.0f}, false},
        {"past it in x", 10.0f, 10.0f, {-111.0f, 0.0f, 0.0f}, true},
        {"past it in y", 10.0f, 10.0f, {0.0f, 61.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cMoveState state;
        state.outOfRangeX = c.marginX;
        state.outOfRangeY = c.marginY;
        // The limits are half the view plus the margin, 110 in x and 60 in y, and passing either
        // is enough. The comparison is strict: -110 is in range, -111 is out.
        EXPECT_EQ(state.isOutOfRange(c.position, QorVec3(), 100.0f, 50.0f), c.out);
    }
}

}  // namespace

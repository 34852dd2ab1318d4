/*
 * Checks the helpers for random numbers and for simple geometry: angles, quadratic curves and the
 * play area. The random tests put the shared game generator into a known state and compare the
 * helpers with fixed values or with a second generator started alike. That generator is global, so
 * a helper that drew once too often or too seldom would shift every later result.
 */
#include "game/framework/helpers/GameGeometry.h"
#include "game/framework/helpers/GameRandom.h"

#include "engine/core/QorRand.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cFakePictureScaleLinks.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(GameRandom, DrawsFromTheOneGeneratorOneStepPerCall) {
    QorRand::game().setState(QorRand::kInitX, QorRand::kInitY, QorRand::kInitZ, QorRand::kInitW);
    // A limit of 0 does not divide; the raw draw comes back.
    EXPECT_EQ(randomInt(0), 3701687786u);
    EXPECT_EQ(randomInt(1000), 458299110u % 1000);
    // The span of the full range, 2^32 values, wraps to 0 in 32 bits, so this too must give the
    // raw draw.
    EXPECT_EQ(randomRange(0, 0xffffffffu), 2500872618u);

    QorRand reference(5, 6, 7, 8);
    QorRand::game().setState(5, 6, 7, 8);
    // Both bounds are included, hence the remainder by 3 for 10 to 12.
    EXPECT_EQ(randomRange(10, 12), 10 + reference.next() % 3);
    EXPECT_EQ(randomRange(7, 7), 7u);
    // A range of one value still uses up a draw, so the reference has to skip one as well.
    reference.next();
    const float unit = static_cast<float>(static_cast<double>(reference.next())) / 4294967296.0f;
    EXPECT_EQ(randomFloatRange(2.0f, 6.0f), 2.0f + unit * 4.0f);
    EXPECT_EQ(QorRand::game().next(), reference.next());
}

TEST(GameRandom, FloatRoundsToTheBoundAtTheTop) {
    // A float holds 24 significant bits, so near the top draws are rounded to steps of 256. The
    // last row, 2^32 - 129, rounds down to 2^32 - 256 and gives the largest result below 1.
    const struct {
        uint32_t draw;
        float max;
        float expected;
    } cases[] = {
        {0, 1.0f, 0.0f},
        {0x80000000u, 2.0f, 1.0f},
        {0xffffffffu - 127, 1.0f, 1.0f},  // 2^32 - 128 rounds (ties to even) to 2^32
        {0xffffffffu, 3.0f, 3.0f},
        {0xffffffffu - 128, 1.0f, 1.0f - 1.0f / 16777216.0f},
    };
    for (const auto& c : cases) {
        setNextGameDraw(c.draw);
        EXPECT_EQ(randomFloat(c.max), c.expected) << c.draw;
    }
    setNextGameDraw(0xfffffff0u);
    // The upper bound can really be returned, so callers must not treat the range as half open.
    EXPECT_EQ(randomFloatRange(-1.0f, 1.0f), 1.0f);
}

TEST(GameGeometry, AnglesCurvesAndThePlayArea) {
    QorVec3 v;
    EXPECT_EQ(&angleToVector(v, 0.0f), &v);
    EXPECT_EQ(v, QorVec3(1.0f, 0.0f, 0.0f));
    angleToVector(v, 3.14159265f / 2.0f);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_EQ(v.y, 1.0f);

    const QorVec3 p0(0, 0, 0), p1(2, 4, 0), p2(8, 0, 2);
    QorVec3 out;
    for (bool middle : {false, true}) {
        EXPECT_EQ(bezierPoint(out, p0, p1, p2, 0.0f, middle), p0);
        EXPECT_EQ(bezierPoint(out, p0, p1, p2, 1.0f, middle), p2);
    }
    // With the flag set, p1 is the point the curve passes at t = 0.5; without it, p1 is the
    // control point and only pulls the curve: a quarter of p0, half of p1 and a quarter of p2 make
    // (3, 2, 0.5).
    EXPECT_EQ(bezierPoint(out, p0, p1, p2, 0.5f, true), p1);
    EXPECT_EQ(bezierPoint(out, p0, p1, p2, 0.5f, false), QorVec3(3.0f, 2.0f, 0.5f));
    // The plain control point, and t past the ends goes on along the curve.
    EXPECT_EQ(&calcQuadBezier(out, p0, p1, p2, 0.5f), &out);
    EXPECT_EQ(out, QorVec3(3.0f, 2.0f, 0.5f));
    // At t = 2 the weights are 1, -4 and 4, so x is -8 + 32 = 24, y is -16 and z is 8.
    EXPECT_EQ(calcQuadBezier(out, p0, p1, p2, 2.0f), QorVec3(24.0f, -16.0f, 8.0f));

    const cPlayAreaRect& rect = getPlayAreaRect();
    EXPECT_EQ(rect.x, -213.0f);
    EXPECT_EQ(rect.y, -120.0f);
    EXPECT_EQ(rect.width, 426.0f);
    EXPECT_EQ(rect.height, 208.0f);
}

// The clip of the drawing is in target pixels: a picture scaled three times to its window clips
// three times as wide.
TEST(GameGeometry, ThePlayAreaClipFollowsThePictureScale) {
    const cPlayAreaRect unscaled = getPlayAreaClip();
    EXPECT_EQ(unscaled.width, 426.0f);
    // The fake scale lives only inside the lambda, and the clip is returned by value, so it can be
    // checked after the fake is gone.
    const cPlayAreaRect scaled = [] {
        const cFakePictureScaleLinks tripled(3.0f);
        return getPlayAreaClip();
    }();
    EXPECT_EQ(scaled.x, -639.0f);
    EXPECT_EQ(scaled.y, -360.0f);
    EXPECT_EQ(scaled.width, 1278.0f);
    EXPECT_EQ(scaled.height, 624.0f);
}

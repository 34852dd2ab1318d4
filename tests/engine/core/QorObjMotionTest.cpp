#include "engine/core/QorObjMotion.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorPlatformGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// A motion bound to a block, with the frame counter moved on by every frame the test runs, so
// that a changed time scale is seen at the next frame.
class QorObjMotionTest : public testing::Test {
protected:
    void SetUp() override {
        savedCounter_ = applicationFrameCounter;
        applicationFrameCounter = 1;
        motion.initForParams(&params);
    }
    void TearDown() override { applicationFrameCounter = savedCounter_; }

    void frame() {
        ++applicationFrameCounter;
        motion.update();
        motion.apply();
    }

    QorObjParams params;
    QorObjMotion motion;

private:
    uint32_t savedCounter_ = 0;
};

constexpr int32_t kRotZ = QorObjMotion::kRotationZ;

}  // namespace

// Every curve lands exactly on its end value at its duration (the returning ones on their
// start), also at a slowed time scale; the ending ones then stop, the endless ones go on past it.
TEST_F(QorObjMotionTest, EveryCurveReachesItsEndValueAtItsDuration) {
    struct Case {
        float start, distance;
        int frames;
    };
    const Case cases[] = {{0.0f, 60.0f, 30}, {1.0f, 10.0f, 3}, {-2.5f, -7.3f, 11}, {0.1f, 0.7f, 7}};
    for (const float timeScale : {1.0f, 0.25f}) {
        for (int32_t curve = 0; curve <= 7; ++curve) {
            for (const Case& c : cases) {
                const std::string label = "curve " + std::to_string(curve) + " d " + std::to_string(c.distance) +
                                          " t " + std::to_string(c.frames) + " scale " + std::to_string(timeScale);
                QorObjParams slowed;
                slowed.timeScale = timeScale;
                QorObjMotion m;
                m.initForParams(&slowed);
                m.setComponent(kRotZ, c.start);
                ASSERT_TRUE(m.startMove(kRotZ, curve, 0, c.distance, static_cast<float>(c.frames)));
                const int updates = static_cast<int>(static_cast<float>(c.frames) / timeScale);
                for (int f = 1; f < updates; ++f) m.update();
                EXPECT_TRUE(m.hasTrack(kRotZ)) << label;
                m.update();
                const bool returns = (curve & 3) == 3;
                const float end = returns ? c.start : static_cast<float>(static_cast<double>(c.start) + c.distance);
                EXPECT_EQ(m.component(kRotZ), end) << label;
                EXPECT_EQ(m.hasTrack(kRotZ), curve >= 4) << label;
                if (curve >= 4) {
                    m.update();
                    const float after = m.component(kRotZ);
                    if (curve == 4 || curve == 5) {
                        EXPECT_GT(std::fabs(after - c.start), std::fabs(c.distance)) << label;
                    } else if (curve == 6) {
                        EXPECT_LT(std::fabs(after - c.start), std::fabs(c.distance)) << label;  // turns back
                    } else {
                        EXPECT_LT((after - c.start) * c.distance, 0.0f) << label;  // swings past the start
                    }
                }
            }
        }
    }
}

TEST_F(QorObjMotionTest, LinearMoveStepsEvenlyAndAbsoluteValueIsATarget) {
    motion.setComponent(QorObjMotion::kScaleX, 4.0f);
    motion.startMove(QorObjMotion::kScaleX, QorObjMotion::kLinear, 1, 64.0f, 30.0f);  // to 64, not by 64
    frame();
    EXPECT_EQ(motion.component(QorObjMotion::kScaleX), 6.0f);
    for (int f = 1; f < 30; ++f) frame();
    EXPECT_EQ(motion.component(QorObjMotion::kScaleX), 64.0f);
    EXPECT_EQ(params.localMatrix.m[0][0], 64.0f);
    EXPECT_FALSE(motion.hasTrack(QorObjMotion::kScaleX));
}

TEST_F(QorObjMotionTest, ReplaceStopTimeScaleAndFactors) {
    motion.startMove(kRotZ, QorObjMotion::kLinear, 0, 60.0f, 30.0f);
    for (int f = 0; f < 5; ++f) frame();
    EXPECT_EQ(motion.component(kRotZ), 10.0f);

    // A new move starts from the value reached so far.
    motion.startMove(kRotZ, QorObjMotion::kLinear, 0, 10.0f, 10.0f);
    frame();
    EXPECT_EQ(motion.component(kRotZ), 11.0f);

    // Time scale 0 freezes the track: no movement and no elapsed time.
    params.timeScale = 0.0f;
    for (int f = 0; f < 20; ++f) frame();
    EXPECT_EQ(motion.component(kRotZ), 11.0f);
    EXPECT_EQ(motion.tracks().at(kRotZ).elapsed, 1.0f);
    params.timeScale = 1.0f;

    // The speed factor scales the speed term; the rate factor the elapsed time.
    motion.speedFactors[kRotZ] = 2.0f;
    motion.rateFactors[kRotZ] = 3.0f;
    frame();
    EXPECT_EQ(motion.component(kRotZ), 13.0f);
    EXPECT_EQ(motion.tracks().at(kRotZ).elapsed, 4.0f);

    motion.stopMove(kRotZ);
    frame();
    EXPECT_EQ(motion.component(kRotZ), 13.0f);
    EXPECT_FALSE(motion.hasTrack(kRotZ));
}

// Durations of 0 and durations read from data must never divide by zero: the end value is taken
// at once and no track remains, whatever the curve.
TEST_F(QorObjMotionTest, DegenerateDurationsReachTheValueAtOnce) {
    const float durations[] = {0.0f, -0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::denorm_min()};
    for (float duration : durations) {
        for (int32_t curve = 0; curve <= 7; ++curve) {
            const std::string label = "curve " + std::to_string(curve) + " t " + std::to_string(duration);
            QorObjMotion m;
            m.setComponent(kRotZ, 2.0f);
            m.startMove(kRotZ, QorObjMotion::kLinear, 0, 100.0f, 50.0f);  // replaced below
            ASSERT_TRUE(m.startMove(kRotZ, curve, 0, 60.0f, duration)) << label;
            const float end = (curve & 3) == 3 ? 2.0f : 62.0f;
            EXPECT_EQ(m.component(kRotZ), end) << label;
            EXPECT_FALSE(m.hasTrack(kRotZ)) << label;
            m.update();
            EXPECT_EQ(m.component(kRotZ), end) << label;
            EXPECT_TRUE(std::isfinite(m.component(kRotZ))) << label;
        }
    }

    // An absolute target with no time: the position itself is not moved, the displacement is.
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kDecelerate, 1, 25.0f, 0.0f);
    motion.update();
    EXPECT_EQ(motion.displacement().x, 25.0f);
    EXPECT_EQ(motion.position().x, 0.0f);
}

TEST_F(QorObjMotionTest, RejectsComponentsCurvesAndValuesOutsideTheTables) {
    motion.setComponent(kRotZ, 3.0f);
    EXPECT_FALSE(motion.startMove(-1, 0, 0, 1.0f, 10.0f));
    EXPECT_FALSE(motion.startMove(QorObjMotion::kComponentCount, 0, 0, 1.0f, 10.0f));
    EXPECT_FALSE(motion.startMove(kRotZ, 8, 0, 1.0f, 10.0f));
    EXPECT_FALSE(motion.startMove(kRotZ, -1, 0, 1.0f, 10.0f));
    EXPECT_FALSE(motion.startMove(kRotZ, 0, 0, std::numeric_limits<float>::infinity(), 10.0f));
    EXPECT_TRUE(motion.tracks().empty());
    EXPECT_EQ(motion.component(kRotZ), 3.0f);
}

// Position tracks only report how far they would move; the owner decides and applies.
TEST_F(QorObjMotionTest, PositionTracksYieldADisplacementTheOwnerApplies) {
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kAccelerate, 0, 60.0f, 30.0f);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinear, 0, -30.0f, 30.0f);

    // An owner that ignores the displacement never moves.
    float reported = 0.0f;
    for (int f = 0; f < 10; ++f) {
        frame();
        reported += motion.displacement().x;
        EXPECT_EQ(motion.position(), QorVec3());
    }
    EXPECT_NEAR(reported, 60.0f * (10.0f / 30.0f) * (10.0f / 30.0f), 1e-4f);

    // An owner that accepts every step, except where a wall stops it at y = -5.
    QorObjMotion owned;
    QorObjParams ownedParams;
    owned.initForParams(&ownedParams);
    owned.startMove(QorObjMotion::kPositionX, QorObjMotion::kAccelerate, 0, 60.0f, 30.0f);
    owned.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinear, 0, -30.0f, 30.0f);
    for (int f = 0; f < 30; ++f) {
        ++applicationFrameCounter;
        owned.update();
        QorVec3 next = owned.position() + owned.displacement();
        if (next.y < -5.0f) next.y = -5.0f;
        owned.setPosition(next);
        owned.apply();
    }
    EXPECT_EQ(owned.position().x, 60.0f);
    EXPECT_EQ(owned.position().y, -5.0f);
    EXPECT_FALSE(owned.hasTrack(QorObjMotion::kPositionX));
    EXPECT_EQ(ownedParams.localMatrix.m[3][0], 60.0f);

    motion.stopPositionMoves();
    EXPECT_FALSE(motion.hasTrack(QorObjMotion::kPositionX));
    EXPECT_FALSE(motion.hasTrack(QorObjMotion::kPositionY));
}

TEST_F(QorObjMotionTest, ApplyWritesMatrixWithWholeUnitTranslationAndColours) {
    struct Case {
        float in, drawn;
    };
    const Case cases[] = {{10.9f, 10.0f}, {-0.5f, 0.0f}, {-3.7f, -3.0f}, {2.0f, 2.0f}};
    for (const Case& c : cases) {
        motion.setPosition({c.in, c.in, 0.0f});
        motion.apply();
        EXPECT_EQ(params.localMatrix.m[3][0], c.drawn) << c.in;
        EXPECT_EQ(params.localMatrix.m[3][1], c.drawn) << c.in;
    }

    motion.setPosition({4.0f, 0.0f, 0.0f});
    motion.setComponent(QorObjMotion::kScaleX, 2.0f);
    motion.setComponent(kRotZ, 3.14159265f / 2.0f);
    motion.setComponent(QorObjMotion::kModColorA, 0.5f);
    motion.setComponent(QorObjMotion::kAddColorR, 0.25f);
    motion.apply();
    // Scaled, then turned, then moved: x maps onto y, twice as long.
    const QorVec3 p = params.localMatrix.transformCoord({1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(p.x, 4.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_EQ(params.modColor, (QorColor4{1.0f, 1.0f, 1.0f, 0.5f}));
    EXPECT_EQ(params.addColor, (QorColor4{0.25f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(motion.previousPosition(), QorVec3(4.0f, 0.0f, 0.0f));

    // Back at rest the matrix is recognised as the identity again.
    QorObjMotion rest;
    QorObjParams restParams;
    restParams.localMatrix.setTranslation({1.0f, 0.0f, 0.0f});
    rest.initForParams(&restParams);
    rest.apply();
    EXPECT_TRUE(restParams.localMatrix.isIdentity());
}

// A track its owner fills in runs by the plain per-frame sums of speed and acceleration, also
// when it replaces a curve's track; one of the largest duration never ends.
TEST_F(QorObjMotionTest, InsertedTracksStepByPlainSums) {
    EXPECT_EQ(motion.insertTrack(-1), nullptr);
    EXPECT_EQ(motion.insertTrack(QorObjMotion::kComponentCount), nullptr);

    motion.startMove(QorObjMotion::kScaleX, QorObjMotion::kLinear, 0, 10.0f, 5.0f);
    QorObjMotion::Track* track = motion.insertTrack(QorObjMotion::kScaleX);
    ASSERT_NE(track, nullptr);
    *track = {};
    track->speed = 0.5f;
    track->acceleration = 0.25f;
    track->duration = QorObjMotion::kNeverEnds;
    ASSERT_EQ(motion.insertTrack(QorObjMotion::kScaleX), track);

    float expected = 1.0f;
    float speed = 0.5f;
    for (int f = 0; f < 200; ++f) {
        frame();
        expected = expected + speed;
        expected = expected + 0.5f * 0.25f;
        speed = speed + 0.25f;
    }
    EXPECT_EQ(motion.component(QorObjMotion::kScaleX), expected);
    EXPECT_TRUE(motion.hasTrack(QorObjMotion::kScaleX));
    EXPECT_EQ(motion.tracks().at(QorObjMotion::kScaleX).speed, speed);
}

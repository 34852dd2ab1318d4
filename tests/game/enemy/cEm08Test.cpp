// The sine-wave flyer: the start beyond the screen edge, the generator's launch and its sink
// towards the aim, and the wave itself.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/QorObjMotion.h"
#include "game/enemy/em08/cEm08.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em08::cEm08;

struct Sky {
    Sky() {
        w.loadRows({std::string(64, ' '), std::string(64, '#')});
        w.h.setCamera(QorVec3(512, 120, 0));
    }
    ~Sky() { w.h.clearLayers(); }
    EnemyWorld w;
};

TEST(cEm08, PlacedWithP0OneItStartsJustBeyondTheScreenOnItsOwnSide) {
    const struct {
        float x;
        float start;
    } cases[] = {{100, 512 - 248}, {900, 512 + 248}};
    for (const auto& c : cases) {
        Sky s;
        s.w.placePlayer(0, QorVec3(512, 64, 0));
        cEmWork::SPtr em = s.w.spawn(createEm08a, QorVec3(c.x, 100, 0), 1);
        EXPECT_FLOAT_EQ(em->getPosition().x, c.start);
        EXPECT_FLOAT_EQ(em->getPosition().y, 100.0f);
        EXPECT_EQ(em->movement().outOfRangeX, 64.0f);
        EXPECT_EQ(em->movement().outOfRangeY, 16.0f);
    }
}

// A body as the generator makes it: 16 below the generator, p0 2, the second variant.
cEm08::SPtr fromGenerator(Sky& s, QorVec3 generator) {
    cEm08::SPtr body(new cEm08(generator + QorVec3(0, -16, 0), 2, 0, 0, 0, 0, 1));
    s.w.h.addToLayer(body.get(), 10);
    return body;
}

TEST(cEm08, TheGeneratorLaunchesABodyOnceAndItSinksTowardsTheAim) {
    const struct {
        float above;
        float sink;
        const char* label;
    } cases[] = {{16.0f, 16.0f, "up"}, {16.5f, 16.5f, "down"}, {-30.0f, 16.0f, "up"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.above);
        Sky s;
        // The body's centre is 8 above its position; the aim is the player's centre less 10.
        const QorVec3 generator(512, 216, 0);
        const float centre = generator.y - 16.0f + 8.0f;
        s.w.placePlayer(0, QorVec3(300, centre - c.above + 10.0f - 16.0f, 0));
        cEm08::SPtr body = fromGenerator(s, generator);
        s.w.h.step();
        EXPECT_FALSE(body->isObjSeqVisible(0));
        EXPECT_TRUE(body->launchFromGenerator(0.5f, -10.0f, 0));
        EXPECT_FALSE(body->launchFromGenerator(0.5f, -10.0f, 0)) << "only once";
        EXPECT_TRUE(body->isObjSeqVisible(0));
        EXPECT_EQ(body->movement().directionFlags, 1u) << "faces the player";
        const float startY = body->getPosition().y;
        s.w.h.step();
        EXPECT_EQ(body->getObjSeqLabel(0), hashName(c.label));
        const auto& y = body->motion.tracks().at(QorObjMotion::kPositionY);
        EXPECT_FLOAT_EQ(y.speed, -0.5f);
        EXPECT_FLOAT_EQ(y.duration, c.sink / 0.5f);
        s.w.h.step(static_cast<int>(c.sink / 0.5f) - 1);
        EXPECT_NEAR(startY - body->getPosition().y, c.sink, 0.01f);
    }
}

TEST(cEm08, ALaunchWithoutSpeedStartsTheWaveAtOnce) {
    Sky s;
    s.w.placePlayer(0, QorVec3(300, 64, 0));
    cEm08::SPtr body = fromGenerator(s, QorVec3(512, 216, 0));
    s.w.h.step();
    ASSERT_TRUE(body->launchFromGenerator(0.0f, 0.0f, 0));
    s.w.h.step(2);
    EXPECT_LT(body->getPosition().x, 512.0f) << "waving towards the player";
}

TEST(cEm08, TheWaveMovesItsDistancePerPeriodAndReachesItsDepthAtAQuarter) {
    const struct {
        EnemyFactory factory;
        float depth;
    } cases[] = {{createEm08a, 32.0f}, {createEm08b, 8.0f}};
    for (const auto& c : cases) {
        Sky s;
        s.w.placePlayer(0, QorVec3(900, 64, 0));
        cEmWork::SPtr em = s.w.spawn(c.factory, QorVec3(512, 160, 0), 0);
        // The wave is drawn about the placement; find its fifteenth frame.
        const QorVec3 base(512, 160, 0);
        int frames = 0;
        while (em->getPosition().x - base.x < 1.6f * 15.0f - 0.01f && frames < 40) {
            s.w.h.step();
            ++frames;
        }
        EXPECT_NEAR(em->getPosition().x - base.x, 1.6f * 15.0f, 0.01f);
        EXPECT_NEAR(base.y - em->getPosition().y, c.depth, 0.01f);
        // "up" from a quarter to three quarters of the period.
        EXPECT_EQ(em->getObjSeqLabel(0), hashName("down"));
        s.w.h.step();
        EXPECT_EQ(em->getObjSeqLabel(0), hashName("up"));
        s.w.h.step(29);
        EXPECT_EQ(em->getObjSeqLabel(0), hashName("up"));
        // The phase is a running sum: it meets three quarters within a frame of the exact one.
        EXPECT_GT(s.w.stepUntilLabel(*em, "down", 2), 0);
    }
}

}  // namespace

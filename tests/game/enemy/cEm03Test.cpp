// The pouncing mouse: the distance band that wakes it, the first stand that waits for a player
// close by, the dashes of both variants, the turn in a dash and the pauses between dashes.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemy/em03/cEm03.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

const std::vector<std::string> kEm03Floor = {std::string(64, ' '), std::string(64, ' '), std::string(64, '#')};

TEST(cEm03, OnlyAPlayerWithinTheDistanceBandWakesIt) {
    const struct {
        float dx;
        bool appears;
    } cases[] = {{0, false}, {1, true}, {-176, true}, {176, true}, {177, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        EnemyWorld w;
        w.loadRows(kEm03Floor);
        w.h.setCamera(QorVec3(512, 120, 0));
        w.placePlayer(0, QorVec3(512 + c.dx, 16, 0));
        cEmWork::SPtr em = w.spawn(createEm03, QorVec3(512, 16, 0), 0);
        EXPECT_EQ(w.stepUntilLabel(*em, "appear", 20) > 0, c.appears);
        EXPECT_EQ(em->movement().directionFlags, 0u) << "waking does not turn it";
        w.h.clearLayers();
    }
}

struct Mouse {
    explicit Mouse(EnemyFactory factory, uint32_t p0 = 0, std::vector<std::string> rows = kEm03Floor) {
        w.loadRows(std::move(rows));
        w.h.setCamera(QorVec3(512, 120, 0));
        // In the band but far above the stand's sight.
        w.placePlayer(0, QorVec3(612, 200, 0));
        em = w.spawn(factory, QorVec3(512, 16, 0), p0);
    }
    ~Mouse() { w.h.clearLayers(); }
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm03, TheFirstStandEndsTheFrameAfterAPlayerComesIntoSight) {
    for (float top : {95.0f, 96.0f}) {
        SCOPED_TRACE(top);
        Mouse m(createEm03);
        ASSERT_GT(m.w.stepUntilLabel(*m.em, "stay", 40), 0);
        m.w.h.step(100);
        EXPECT_EQ(m.em->getObjSeqLabel(0), hashName("stay"));
        // The centre of the player 144 to the side and `top` above the mouse's feet.
        m.w.placePlayer(0, QorVec3(512 - 144, 16 + top - 16, 0));
        EXPECT_EQ(m.w.stepUntilLabel(*m.em, "walk", 10), 2);
        EXPECT_EQ(m.em->movement().directionFlags, 1u) << "faces the player it spotted";
    }
    Mouse m(createEm03);
    ASSERT_GT(m.w.stepUntilLabel(*m.em, "stay", 40), 0);
    m.w.placePlayer(0, QorVec3(512 + 145, 16, 0));
    EXPECT_EQ(m.w.stepUntilLabel(*m.em, "walk", 100), -1);
}

// Frames the dash label shows and the distance covered meanwhile, from the first dash.
struct Dash {
    int frames;
    float distance;
};
Dash measureDash(Mouse& m) {
    m.w.placePlayer(0, QorVec3(512 + 100, 16, 0));
    EXPECT_GT(m.w.stepUntilLabel(*m.em, "walk", 60), 0);
    const float start = m.em->getPosition().x;
    const int frames = m.w.stepUntilLabel(*m.em, "stay", 200);
    return {frames, m.em->getPosition().x - start};
}

TEST(cEm03, DashesCoverTheirDistanceAtTheirSpeedAndPauseTheirWaitingTime) {
    const struct {
        EnemyFactory factory;
        float distance;
        float speed;
        int wait;
    } cases[] = {{createEm03, 64.0f, 0.75f, 60}, {createEm03b, 80.0f, 1.5f, 30}};
    for (const auto& c : cases) {
        Mouse m(c.factory);
        const Dash dash = measureDash(m);
        EXPECT_NEAR(dash.distance, c.distance, c.speed);
        // The timer passes distance / speed; the stand follows in the frame after.
        EXPECT_EQ(dash.frames, static_cast<int>(std::ceil(c.distance / c.speed)) + 1);
        EXPECT_EQ(m.w.stepUntilLabel(*m.em, "walk", 200), c.wait);
    }
}

TEST(cEm03, ATurnTFramesIntoADashEndsItDashTimeMinusTwoTFramesLater) {
    // A wall from x 544: the mouse's right edge meets it 24 units on, about 16 frames into Em03b's
    // dash of 53.3 frames.
    Mouse m(createEm03b, 0, {std::string(34, ' ') + "#", std::string(34, ' ') + "#", std::string(64, '#')});
    m.w.placePlayer(0, QorVec3(512 + 20, 16, 0));
    ASSERT_GT(m.w.stepUntilLabel(*m.em, "walk", 60), 0);
    int t = 0;
    while (m.em->movement().directionFlags == 0 && t < 60) {
        m.w.h.step();
        ++t;
    }
    ASSERT_LT(t, 60);
    const float dashTime = 80.0f / 1.5f;
    const int later = m.w.stepUntilLabel(*m.em, "stay", 100);
    EXPECT_NEAR(later, dashTime - 2.0f * static_cast<float>(t), 2.0f);
}

TEST(cEm03, PlacedWithP0OneItRisesAtOnceAndNeverWaitsForAPlayer) {
    Mouse m(createEm03, 1);
    m.w.placePlayer(0, QorVec3(2000, 500, 0));
    EXPECT_GT(m.w.stepUntilLabel(*m.em, "appear", 5), 0);
    ASSERT_GT(m.w.stepUntilLabel(*m.em, "stay", 40), 0);
    EXPECT_EQ(m.w.stepUntilLabel(*m.em, "walk", 100), 60);
    EXPECT_EQ(m.em->movement().outOfRangeX, 32.0f);
    EXPECT_EQ(m.em->movement().outOfRangeY, 32.0f);
}

}  // namespace

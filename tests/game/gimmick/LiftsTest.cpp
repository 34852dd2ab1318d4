/*
 * These tests cover three kinds of lift on the lifts harness: Gmk03, which starts when a player
 * stands in its trigger, Gmk04, which runs on a shared timer, and Gmk49, which generators drop
 * onto lava. Most of them step frame by frame and compare positions, states or frame numbers with
 * values worked out from distance and speed. The Gmk04 and Gmk49 tests go through stepTimed,
 * because a plain step does not advance the shared timers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/SyncTimers.h"
#include "game/gimmick/stage/Gmk03.h"
#include "game/gimmick/stage/Gmk04.h"
#include "game/gimmick/stage/Gmk49.h"
#include "tests/game/gimmick/LiftsHarness.h"

namespace {

using gimmicktest::cLiftsHarness;

class LiftsTest : public testing::Test, public cLiftsHarness {};

// The frames at which the lift starts and ends each ride, with a player standing at home all
// along.
TEST_F(LiftsTest, TheTriggeredLiftRidesOutWaitsRidesBackAndWaitsBeforeTheNextRide) {
    struct Case {
        uint32_t a;
        int32_t b, c;
        int axis;
        float far;
        float frames;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 132.0f, 24.0f},    // 32 by default, at 80 a second
        {3, 48, 1, 1, -16.0f, 36.0f},  // down 48
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        PlBase::cBody& rider = player(0, QorVec3(100, 32, 0));
        // Half of this width widens the trigger on each side.
        rider.movement().body.width = 20.0f;
        Gmk03::cGmk03* lift = place(new Gmk03::cGmk03(QorVec3(100, 32, 0), c.a, c.b, c.c, 0, 0));
        // Look 0 gives 16 + 10 = 26, a trigger from x 74 to 126; look 3 gives 32 + 10 = 42, from
        // 58 to 142.
        const float half = (c.a >= 2 ? 32.0f : 16.0f) + 10.0f;
        EXPECT_EQ(lift->trigger.minX, 100.0f - half);
        EXPECT_EQ(lift->trigger.maxX, 100.0f + half);
        EXPECT_EQ(lift->trigger.maxY, 64.0f);
        // At 80 units a second and 60 frames a second, 32 units take 24 frames and 48 units take
        // 36.
        EXPECT_FLOAT_EQ(lift->rideFrames(), c.frames);
        std::vector<int> departures, arrivals;
        const float home = c.axis == 0 ? 100.0f : 32.0f;
        float last = home;
        // Long enough for a second departure, which follows the first by 2 * 24 + 181 = 229
        // frames, or by 253 for the longer ride.
        for (int frame = 1; frame <= 500; ++frame) {
            h.step();
            const QorVec3 p = lift->getPosition();
            const float now = c.axis == 0 ? p.x : p.y;
            // An arrival is the first frame within 0.01 of the far end; the frames spent waiting
            // there are not counted again.
            if (std::fabs(now - c.far) < 0.01f && std::fabs(last - c.far) >= 0.01f) arrivals.push_back(frame);
            // A departure is the first frame away from home after one spent at home.
            if (std::fabs(now - last) > 0.01f && std::fabs(last - home) < 0.01f) departures.push_back(frame);
            last = now;
        }
        // The checks below index both lists, so the test stops here if a ride is missing.
        ASSERT_GE(departures.size(), 2u);
        ASSERT_GE(arrivals.size(), 1u);
        // The frames of departure and arrival both belong to the ride, hence the 1.
        EXPECT_EQ(arrivals[0] - departures[0] + 1, static_cast<int>(c.frames));
        // Ride out, 120 at the far end, ride back, 60 at home, and the test for a rider starts
        // again on the frame after.
        EXPECT_EQ(departures[1] - departures[0], static_cast<int>(2 * c.frames + 181));
        // The next case puts its lift at the same place, so this one is ended first.
        lift->requestEnd();
        h.step();
    }
    Gmk03::cGmk03* unknown = place(new Gmk03::cGmk03(QorVec3(100, 32, 0), 4, 0, 0, 0, 0));
    // Look 4 is refused without a step.
    EXPECT_NE(unknown->endRequested, 0);
}

TEST(AutomaticLiftCycle, LengthsAndOffsets) {
    struct Case {
        bool fast;
        float distance;
        float length;  // seconds
    };
    const Case cases[] = {
        {false, 32.0f, 2.8f + 2.0f * 8.0f / 60.0f},
        {false, 100.0f, 2.8f + 2.0f * 76.0f / 60.0f},
        {true, 32.0f, 1.4f},  // no straight stretch at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Gmk04::Cycle cycle;
        // Two turns of 16 use up the whole 32, which leaves no straight stretch; the length is
        // twice 0.6 + 0.1, or 1.4 seconds.
        if (c.fast) cycle = Gmk04::Cycle{160.0f, 0.6f, 0.1f, 16.0f, c.distance};
        else cycle.distance = c.distance;
        // The default turns take 12 units each: of 32 units 8 remain straight, of 100 units 76,
        // both run at 60 a second once out and once back.
        EXPECT_NEAR(cycle.length(), c.length, 1e-5f);
        EXPECT_FLOAT_EQ(cycle.offsetAt(0.0f), 0.0f);
        float previous = 0.0f;
        for (float t = 0.0f; t < cycle.length(); t += 0.01f) {
            const float g = cycle.offsetAt(t);
            ASSERT_TRUE(std::isfinite(g)) << t;
            ASSERT_GE(g, -1e-4f);
            ASSERT_LE(g, c.distance + 1e-4f);
            // At 160 units a second a sample step of 0.01 covers 1.6 units, so 2 leaves room for
            // the fast lift and still catches a jump.
            ASSERT_LE(std::fabs(g - previous), 2.0f) << t;  // no jumps
            previous = g;
        }
        // The far end is held through the pause.
        const float reach = cycle.turnTime + (c.distance - 2.0f * cycle.turnDistance) / cycle.speed;
        // Measured in the middle of the pause, away from the moments at which the lift stops and
        // sets off again.
        EXPECT_NEAR(cycle.offsetAt(reach + cycle.pause / 2.0f), c.distance, 1e-4f);
    }
}

TEST_F(LiftsTest, AutomaticLiftsSpawnedApartShareThePhaseAndAZeroDistanceTravels32) {
    Gmk04::cGmk04* first = place(new Gmk04::cGmk04(QorVec3(100, 50, 0), 0, 0, 0, 0, 0));
    // The distance passed was 0.
    EXPECT_EQ(first->cycle.distance, 32.0f);
    // The first lift runs alone for 500 frames, so a second one counting from its own start would
    // be far out of phase.
    stepTimed(500);
    EXPECT_TRUE(hasSyncTimer(hashName(Gmk04::kSyncTimer)));
    Gmk04::cGmk04* second = place(new Gmk04::cGmk04(QorVec3(300, 50, 0), 0, 0, 0, 0, 0));
    stepTimed(3);
    EXPECT_NEAR(first->phase, second->phase, 1e-4f);
    // Compares how far each has moved from its own starting point, as they hang 200 apart.
    EXPECT_NEAR(first->getPosition().x - 100.0f, second->getPosition().x - 300.0f, 0.01f);
    float lowest = 1e9f, highest = -1e9f;
    // A cycle over 32 units lasts about 3.07 seconds, or 184 frames, so 200 frames pass both ends.
    for (int i = 0; i < 200; ++i) {
        stepTimed();
        lowest = std::min(lowest, first->getPosition().x);
        highest = std::max(highest, first->getPosition().x);
    }
    EXPECT_NEAR(lowest, 100.0f, 0.05f);
    EXPECT_NEAR(highest, 132.0f, 0.05f);
    Gmk04::cGmk04* unknown = place(new Gmk04::cGmk04(QorVec3(100, 32, 0), 8, 0, 0, 0, 0));
    EXPECT_NE(unknown->endRequested, 0);
}

// Row 0: lava up to x 160, ground after it.
class LavaTest : public LiftsTest {
protected:
    LavaTest() {
        cTextMap map;
        map.rows = {std::string(10, '~') + std::string(14, '#')};
        // Fifteen empty rows go in front, which makes the row of lava and ground the bottom one.
        // Ten lava cells of 16 units end at x 160.
        map.rows.insert(map.rows.begin(), 15, std::string(24, ' '));
        map.legend['~'] = cMapChip{0x10, 0x800000};  // solid, attribute bit 31
        map.legend['#'] = cMapChip{0x10, 0};
        h.loadMap(map);
        h.setCamera(QorVec3(200, 120, 0));
    }
    // Generators and the lifts they drop are of the same class, so generators are skipped and the
    // rest matched by the generator they point to.
    std::vector<Gmk49::cGmk49*> liftsOf(const Gmk49::cGmk49* generator) const {
        std::vector<Gmk49::cGmk49*> out;
        for (Gmk49::cGmk49* lift : worksOf<Gmk49::cGmk49>(4)) {
            if (!lift->isGenerator() && lift->generator.get() == generator) out.push_back(lift);
        }
        return out;
    }
};

TEST_F(LavaTest, LiftsLandOnLavaDriftFasterAndTheFirstToReachGroundStopsItsGenerator) {
    Gmk49::cGmk49* generator = place(new Gmk49::cGmk49(0, 0, 0, 0, 0, Gmk49::Creation{QorVec3(40, 80, 0), 0, {}}));
    while (liftsOf(generator).empty() && h.framesStepped() < 70) stepTimed();
    std::vector<Gmk49::cGmk49*> lifts = liftsOf(generator);
    ASSERT_EQ(lifts.size(), 1u);
    // Held by the test, so that the lift can be read through all its states.
    Gmk49::cGmk49::SPtr lift(lifts[0]);
    while (lift->state == Gmk49::cGmk49::kFalling && h.framesStepped() < 200) stepTimed();
    // The loop above also ends at its frame limit, so the state is checked before going on.
    ASSERT_EQ(lift->state, Gmk49::cGmk49::kOnLava);
    EXPECT_NE(lift->findCommonEffect(hashName("splash_lava_L")), nullptr);
    stepTimed(9);  // the pause
    EXPECT_EQ(lift->drift, 0.0f);
    stepTimed();
    // The tenth frame on the lava is the first to add drift, and each further one adds another
    // 0.03.
    EXPECT_NEAR(lift->drift, 0.03f, 1e-6f);
    stepTimed();
    EXPECT_NEAR(lift->drift, 0.06f, 1e-6f);
    while (lift->state == Gmk49::cGmk49::kOnLava && h.framesStepped() < 600) stepTimed();
    ASSERT_EQ(lift->state, Gmk49::cGmk49::kStopped);
    // The drift has reached its limit: 44 steps of 0.03 make 1.32, and a 45th would go past it to
    // 1.35.
    EXPECT_NEAR(lift->drift, 1.333333f, 1e-5f);
    // The left edge, 15 from the centre, has passed the end of the lava, so the lift is wholly
    // over ground.
    EXPECT_GE(lift->getPosition().x - 15.0f, 160.0f);
    EXPECT_TRUE(generator->stopped);
    // Taken once the generator has stopped, so this number must not change any more.
    const size_t dropped = liftsOf(generator).size();
    EXPECT_GT(dropped, 1u);
    stepTimed(300);  // the others go on to the ground; no new ones come
    EXPECT_EQ(liftsOf(generator).size(), dropped);
    for (Gmk49::cGmk49* other : liftsOf(generator)) EXPECT_EQ(other->state, Gmk49::cGmk49::kStopped);
}

TEST_F(LavaTest, ALiftOverGroundVanishesWithoutSplashAndGeneratorsOfOneGroupDropTogether) {
    // X 300 is beyond the lava, so these lifts fall on ground. Both generators are given the same
    // 5.
    Gmk49::cGmk49* early = place(new Gmk49::cGmk49(1, 0, 0, 5, 0, Gmk49::Creation{QorVec3(300, 80, 0), 0, {}}));
    // The second generator comes 25 frames later, so counting from its own creation would put its
    // drops on other frames.
    stepTimed(25);
    Gmk49::cGmk49* late = place(new Gmk49::cGmk49(1, 0, 0, 5, 0, Gmk49::Creation{QorVec3(340, 80, 0), 0, {}}));
    std::set<uint32_t> earlyDrops, lateDrops;
    // The early generator may have dropped a lift already, so only a rise above the present number
    // counts as a drop.
    size_t earlyCount = liftsOf(early).size(), lateCount = 0;
    for (int i = 0; i < 150; ++i) {
        stepTimed();
        if (liftsOf(early).size() > earlyCount) earlyDrops.insert(h.framesStepped());
        if (liftsOf(late).size() > lateCount) lateDrops.insert(h.framesStepped());
        earlyCount = liftsOf(early).size();
        lateCount = liftsOf(late).size();
        for (Gmk49::cGmk49* lift : liftsOf(early)) EXPECT_EQ(lift->findCommonEffect(hashName("splash_lava_L")), nullptr);
    }
    // With no late drops at all the loop below would pass without checking anything.
    ASSERT_FALSE(lateDrops.empty());
    // Only this direction is checked, as the early generator may also drop at times when the late
    // one does not.
    for (uint32_t frame : lateDrops) EXPECT_EQ(earlyDrops.count(frame), 1u) << frame;
    EXPECT_LE(liftsOf(early).size(), 1u);  // each lands on ground and is gone
    // A lift that falls straight onto ground does not stop its generator, unlike one that drifts
    // there over lava.
    EXPECT_FALSE(early->stopped);
    // A lift without a generator ends on its first step.
    Gmk49::cGmk49* orphan = place(new Gmk49::cGmk49(2, 0, 0, 0, 0, Gmk49::Creation{QorVec3(40, 80, 0), 0, {}}));
    h.step();
    EXPECT_NE(orphan->endRequested, 0);
}

}  // namespace

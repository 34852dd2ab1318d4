/*
 * Tests rails whose creators send out lifts at intervals. A test writes the rail's points into a
 * set as named labels, places a creator that looks its rail up by number, steps with the timed
 * step, then finds the lifts by their owner. Rails therefore have to be loaded before their
 * creator is placed. The expected positions rest on one speed, a cell of 16 units in 36 frames,
 * which turns a lift's time into a distance along the rail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/QorHashName.h"
#include "game/gimmick/stage/Gmk07.h"
#include "tests/game/gimmick/LiftsHarness.h"

namespace {

using gimmicktest::cLiftsHarness;
using nlohmann::json;

class RailLiftTest : public testing::Test, public cLiftsHarness {
protected:
    RailLiftTest() { labels("Set07_01.osb", {"Move", "Out", "Break", "Wait", "In"}, 2.0f); }
    // Rails by number, each a list of points.
    void rails(const std::vector<std::pair<uint32_t, std::vector<QorVec3>>>& all) {
        json list = json::array();
        for (const auto& [rail, points] : all) {
            for (size_t n = 0; n < points.size(); ++n) {
                // The label's name is the only link between a point and its rail: it holds the
                // rail number and the point's place in the list.
                list.push_back({{"name", Gmk07Creator::railLabel(rail, static_cast<uint32_t>(n))},
                                {"x", points[n].x},
                                {"y", points[n].y},
                                {"flags", 0}});
            }
        }
        h.loadSet({{"labels", list}, {"layers", json::array({{{"name", "COMMON"}, {"objects", json::array()}}})}});
    }
    Gmk07Creator::cGmk07Creator* creator(int32_t rail, int32_t b = 0, int32_t c = 0) {
        // The rail number is the fourth of the five numbers; b is the interval asked for.
        return place(new Gmk07Creator::cGmk07Creator(QorVec3(), 0, b, c, rail, 0));
    }
    std::vector<Gmk07::cGmk07*> liftsOf(const Gmk07Creator::cGmk07Creator* owner) const {
        std::vector<Gmk07::cGmk07*> out;
        for (Gmk07::cGmk07* lift : worksOf<Gmk07::cGmk07>(4)) {
            // worksOf returns the lifts of every line together, so the owner has to be compared.
            if (lift->creator.get() == owner) out.push_back(lift);
        }
        return out;
    }
    // The lift that left the first point last.
    Gmk07::cGmk07* newest(const Gmk07Creator::cGmk07Creator* owner) const {
        // A lift's time grows as it rides, so the smallest time is the youngest lift. The result
        // is null when the line has none, which callers must check.
        Gmk07::cGmk07* best = nullptr;
        for (Gmk07::cGmk07* lift : liftsOf(owner)) {
            if (best == nullptr || lift->time < best->time) best = lift;
        }
        return best;
    }
};

TEST(RailLabels, NamesAndLength) {
    EXPECT_EQ(Gmk07Creator::railLabel(3, 0), "Gmk07_03_00");
    // Both numbers are in hexadecimal, padded to two digits but not cut to them.
    EXPECT_EQ(Gmk07Creator::railLabel(0x1a, 0x10b), "Gmk07_1a_10b");
    const std::vector<QorVec3> rail = {{100, 100, 1}, {164, 100, 1}, {164, 36, 1}, {164, 36.05f, 1}};
    // Two sides of 64 make 128; the last step of 0.05 adds nothing to the length.
    EXPECT_EQ(Gmk07Creator::railLength(rail), 128.0f);
}

TEST_F(RailLiftTest, CreatorsWithoutARideEndAtOnce) {
    rails({{1, {{100, 100, 0}}}, {2, {{100, 100, 0}, {100, 100, 0}}}, {3, {{0, 0, 0}, {64, 0, 0}}}});
    // Rail 4 is not in the set at all, and rail 3 starts at the origin.
    for (int32_t rail : {1, 2, 3, 4}) {
        SCOPED_TRACE(rail);
        Gmk07Creator::cGmk07Creator* c = creator(rail, 0, 5);  // one point, no length, no point 00, nothing
        EXPECT_NE(c->endRequested, 0);
        h.step();
        EXPECT_TRUE(liftsOf(c).empty());
    }
}

TEST_F(RailLiftTest, LiftsLeaveEveryIntervalRideAtACellPer36FramesAndSayOutAtTheLastPoint) {
    rails({{3, {{100, 100, 0}, {164, 100, 0}, {164, 164, 0}}}});
    Gmk07Creator::cGmk07Creator* slow = creator(3, 300);
    EXPECT_EQ(slow->interval(), 220.0f);  // read at the first step
    stepTimed();
    EXPECT_EQ(slow->interval(), 300.0f);
    // The rail is 64 + 64 = 128 units long, which is 8 cells at 36 frames each, or 288 frames.
    EXPECT_EQ(slow->totalTime, 36.0f * 8.0f);
    Gmk07Creator::cGmk07Creator* quick = creator(3, 100);
    stepTimed();
    // An interval of 100 is raised to 220, while the 300 above was taken as it is.
    EXPECT_EQ(quick->interval(), 220.0f);
    quick->requestEnd();
    std::vector<Gmk07::cGmk07*> lifts = liftsOf(slow);
    ASSERT_EQ(lifts.size(), 1u);
    // Holding the lift keeps it readable after it has left the rail and asked to end.
    Gmk07::cGmk07::SPtr lift(lifts[0]);
    // Laid out after the line's first step, the lift is one frame into its ride.
    EXPECT_FLOAT_EQ(lift->getPosition().x, 100.0f + 16.0f / 36.0f);
    stepTimed(3);  // the in animation
    const float x0 = lift->getPosition().x;
    stepTimed(36);
    EXPECT_NEAR(lift->getPosition().x - x0, 16.0f, 0.01f);
    bool cornered = false, out = false;
    // The ride takes 288 frames, so 400 are enough to reach the end, and the bound stops the loop
    // if the lift never gets there.
    for (int i = 0; i < 400 && !out; ++i) {
        stepTimed();
        // With point 2 as its target the lift is on the second side, where x must be exactly that
        // of the corner.
        if (lift->target == 2 && std::fabs(lift->getPosition().x - 164.0f) < 0.001f) cornered = true;
        out = lift->getObjSeqLabel(0) == hashName("Out");
    }
    EXPECT_TRUE(cornered);
    EXPECT_TRUE(out);
    EXPECT_NEAR(lift->getPosition().y, 164.0f, 0.01f);
    stepTimed(3);
    EXPECT_NE(lift->endRequested, 0);
    // Lifts leave 300 frames apart: the spawn timer runs round once per lift.
    std::vector<uint32_t> departures;
    float before = slow->spawnTimer;
    for (int i = 0; i < 700; ++i) {
        stepTimed();
        // The timer falls only when it wraps, so a value lower than the last marks a departure.
        // Two wraps 300 apart fit into 700 frames.
        if (slow->spawnTimer < before) departures.push_back(h.framesStepped());
        before = slow->spawnTimer;
    }
    ASSERT_GE(departures.size(), 2u);
    EXPECT_EQ(departures[1] - departures[0], 300u);
}

TEST_F(RailLiftTest, LinesOfEqualTimingRunInStepWhenEverTheyArePlaced) {
    rails({{1, {{100, 100, 0}, {100, 900, 0}}}, {2, {{500, 100, 0}, {500, 900, 0}}}});
    Gmk07Creator::cGmk07Creator* first = creator(1, 0, 40);
    stepTimed(1000);
    Gmk07Creator::cGmk07Creator* second = creator(2, 0, 40);
    stepTimed(5);
    // The lines are placed 1000 frames apart, so equal timers show that the timer is not counted
    // from the placing.
    EXPECT_FLOAT_EQ(first->spawnTimer, second->spawnTimer);
    std::vector<float> a, b;
    for (Gmk07::cGmk07* lift : liftsOf(first)) a.push_back(lift->getPosition().y);
    for (Gmk07::cGmk07* lift : liftsOf(second)) b.push_back(lift->getPosition().y);
    // The lists may hold the same lifts in a different order. Only y is compared, as the rails
    // differ in x but run over the same heights.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // Exactly: the lifts a line lays out as it starts have their twins' ages, and every lift
    // stands where its time puts it.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
}

TEST_F(RailLiftTest, ADistancePastTheEndLeavesTheLiftOnTheLastPoint) {
    rails({{5, {{100, 100, 0}, {164, 100, 0}}}});
    Gmk07Creator::cGmk07Creator* c = creator(5);
    c->setPosition(QorVec3(100, 100, 0));
    // Starts 500 units along a rail of 64, so the lift is clamped to the last point, index 1.
    Gmk07::cGmk07::SPtr lift(new Gmk07::cGmk07(QorTWeakPointer<Gmk07Creator::cGmk07Creator>(c), 0, QorVec3(), 500.0f));
    EXPECT_EQ(lift->target, 1u);
    EXPECT_EQ(lift->getPosition().x, 164.0f);
    // 72 / 36 = 2 cells or 32 units from the start, so x is 100 + 32 = 132. Setting the time and
    // calling placeOnRail is enough; no step is run.
    lift->time = 72.0f;  // two cells
    lift->placeOnRail();
    EXPECT_EQ(lift->getPosition().x, 132.0f);
}

TEST_F(RailLiftTest, ASlowedLiftStillTurnsAtTheCorner) {
    rails({{6, {{100, 100, 0}, {164, 100, 0}, {164, 164, 0}}}});
    Gmk07Creator::cGmk07Creator* c = creator(6);
    stepTimed();
    Gmk07::cGmk07::SPtr lift(newest(c));
    ASSERT_TRUE(lift);
    // A step of 0.65 frames moves 0.289 units, which steps over the tenth of a unit around the
    // corner on either side.
    lift->timeScale = 0.65f;
    // The corner is 64 units away, about 222 steps at this speed.
    for (int i = 0; i < 400 && lift->target < 2; ++i) stepTimed();
    ASSERT_EQ(lift->target, 2u);
    stepTimed(20);
    // The part of the step that went past the corner must go into y; x may not keep it.
    EXPECT_NEAR(lift->getPosition().x, 164.0f, 0.001f);
    EXPECT_GT(lift->getPosition().y, 100.0f);
}

TEST_F(RailLiftTest, ALiftThatRunsIntoTheGroundBreaksOff) {
    cTextMap map;
    map.rows.assign(16, std::string(16, ' '));
    // The first string is the top row, so the last of the 16 is row 0, covering y 0 to 16. The
    // rail runs down to y 0 and so leads into it.
    map.rows[15] = std::string(16, '#');  // the ground at row 0
    map.legend['#'] = cMapChip{0x10, 0};
    h.loadMap(map);
    rails({{7, {{100, 64, 0}, {100, 0, 0}, {200, 0, 0}}}});
    Gmk07Creator::cGmk07Creator* c = creator(7);
    stepTimed();
    Gmk07::cGmk07::SPtr lift(newest(c));
    ASSERT_TRUE(lift);
    // The ground is 48 units below the start, 3 cells or 108 frames away, well within the bound.
    for (int i = 0; i < 300 && lift->getObjSeqLabel(0) != hashName("Break"); ++i) stepTimed();
    EXPECT_EQ(lift->getObjSeqLabel(0), hashName("Break"));
    stepTimed(2);
    EXPECT_EQ(lift->movement().flags & cHitWork::kMoveMap, 0u);  // it falls through the map
    EXPECT_NE(lift->movement().flags & cHitWork::kMoveGravity, 0u);
}

}  // namespace

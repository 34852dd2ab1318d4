// Finding stairs in the map, walking onto them from the floor, following their line, leaving
// at their ends and catching them while falling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/player/body/c2ndFloorObj.h"
#include "tests/game/player/PlayerBodyTestSupport.h"

using PlBase::cBody;
using PlBase::StairsSegment;

namespace {

constexpr float kUp = 1.0f;

// Floor on the bottom row (top y 16), 32 columns. Rising stairs on chips (5, 1) to (8, 4), whose
// line runs from (80, 16) to (144, 80), onto a ledge at y 80 over columns 9-14; falling stairs on
// chips (23, 1) up to (20, 4); one lone stairs chip at (15, 1). Chips are (column, row from the
// bottom).
cTextMap stairsMap() {
    // A chip is 16 units wide and high, so chip (5, 1) has its lower left corner at (80, 16).
    cTextMap map;
    map.legend = {{'#', {16, 0}}, {'/', {0, 0x200}}};
    map.rows.assign(12, "#" + std::string(30, ' ') + "#");
    map.rows.back() = std::string(32, '#');
    // Rows are stored from the top down, so a row counted from the bottom is turned round: with 12
    // rows, row 1 is index 10.
    auto chip = [&map](int column, int row, char c) { map.rows[map.rows.size() - 1 - row][column] = c; };
    for (int k = 0; k < 4; ++k) {
        chip(5 + k, 1 + k, '/');
        chip(23 - k, 1 + k, '/');
    }
    // Row 4 spans y 64 to 80 and column 9 begins at x 144, so the ledge's top meets the upper end
    // of the rising line exactly.
    for (int column = 9; column <= 14; ++column) chip(column, 4, '#');
    chip(15, 1, '/');
    return map;
}

// Compared without tolerance, since the expected ends are whole numbers on chip corners.
bool same(const QorVec3& a, const QorVec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

class Stairs : public testing::Test {
public:
    Stairs() {
        t.slot.join({0, 1});
        t.h.loadMap(stairsMap());
    }
    cBody& make(const QorVec3& at) {
        cBody& body = t.make(0, at);
        t.step(2);
        return body;
    }
    PlayerBodyHarness t;
};

// The start is the lower end whichever way the run slopes, so the falling run starts at the larger
// x, 384, and ends at 320. The lone chip gives two ends with the same x, the case the height
// checks below must cope with.
TEST_F(Stairs, SegmentsOfRisingAndFallingRunsAndASingleChip) {
    struct Case {
        const char* what;
        QorVec3 at;
        float stickY;
        QorVec3 start, end;
    };
    const Case cases[] = {
        {"rising, from its middle", {104, 40, 0}, 0.0f, {80, 16, 0}, {144, 80, 0}},
        {"rising, probed upward from the floor", {70, 16, 0}, kUp, {80, 16, 0}, {144, 80, 0}},
        {"falling", {360, 40, 0}, 0.0f, {384, 16, 0}, {320, 80, 0}},
        {"a single chip", {248, 20, 0}, 0.0f, {256, 16, 0}, {256, 32, 0}},
        {"none", {200, 40, 0}, 0.0f, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StairsSegment seg;
        PlBase::findStairsSegment(seg, c.stickY, c.at);
        EXPECT_TRUE(same(seg.start, c.start)) << seg.start.x << "," << seg.start.y;
        EXPECT_TRUE(same(seg.end, c.end)) << seg.end.x << "," << seg.end.y;
    }
    // Ends that share their x give the lower end's height rather than a division by zero.
    EXPECT_EQ(PlBase::getStairsHeightAt(StairsSegment{{240, 16, 0}, {240, 32, 0}}, 240.0f), 16.0f);
    // A segment with no stairs has both ends at zero, so it also takes the path for equal x and
    // gives height 0.
    EXPECT_EQ(PlBase::getStairsHeightAt(StairsSegment{}, 50.0f), 0.0f);
    // 20 units along a run of 64 that rises 64: 16 + 20 = 36.
    EXPECT_EQ(PlBase::getStairsHeightAt(StairsSegment{{80, 16, 0}, {144, 80, 0}}, 100.0f), 36.0f);
    // The run goes leftwards here: 10 units from the start at x 400 gives 16 + 10 = 26.
    EXPECT_EQ(PlBase::getStairsHeightAt(StairsSegment{{400, 16, 0}, {336, 80, 0}}, 390.0f), 26.0f);
}

TEST_F(Stairs, UpWalksOntoTheLowerEndFollowsTheLineAndLeavesAtTheTop) {
    cBody& body = make(QorVec3(60.0f, 16.0f, 0.0f));
    t.pad[0].hold(0, 0.0f, kUp);
    t.step();
    EXPECT_EQ(body.onStairs, 0u) << "20 units away: out of reach";
    // Now 14 units from the lower end, with the stick still held up from before, so no new input
    // is needed to start the climb.
    body.setPosition(QorVec3(66.0f, 16.0f, 0.0f));
    int frames = 0;
    while (body.onStairs == 0 && frames < 30) {
        t.step();
        ++frames;
    }
    ASSERT_EQ(body.onStairs, 1u);
    EXPECT_FLOAT_EQ(body.getPosition().x, 80.0f + 1.333333f) << "snapped onto the lower end, then a step of the walk";
    EXPECT_GT(body.mirrorX(), 0.0f) << "facing the upper end";
    float worst = 0.0f;
    for (frames = 0; body.onStairs != 0 && frames < 200; ++frames) {
        t.step();
        const QorVec3 p = body.getPosition();
        // Measured only while the body is still on the stairs; in the frame it leaves, its height
        // no longer has to match the line.
        if (body.onStairs != 0) worst = std::max(worst, std::fabs(p.y - PlBase::getStairsHeightAt(body.stairsSegment, p.x)));
    }
    EXPECT_LE(worst, 1.5f) << "the body keeps to the line";
    EXPECT_EQ(body.onStairs, 0u);
    // The climb used the stick's vertical axis alone; leaving the end for the ledge takes a push
    // to the right.
    t.pad[0].hold(0, 1.0f);
    t.step(20);
    EXPECT_TRUE(body.isOnGround());
    EXPECT_NEAR(body.getPosition().y, 80.0f, 0.01f) << "off the upper end onto the ledge";
    EXPECT_GT(body.getPosition().x, 144.0f);
}

TEST_F(Stairs, CatchingStairsWhileFallingNeedsUpHeld) {
    for (bool up : {false, true}) {
        SCOPED_TRACE(up);
        // At x 110 the rising line is at y 16 + 30 = 46, so a body dropped from y 90 has to cross
        // it on its way to the floor.
        cBody& body = make(QorVec3(110.0f, 90.0f, 0.0f));
        t.pad[0].hold(0, 0.0f, up ? kUp : 0.0f);
        t.step(40);
        EXPECT_EQ(body.onStairs != 0 || std::fabs(body.getPosition().y - 46.0f) < 2.0f, up);
        if (!up) {
            EXPECT_NEAR(body.getPosition().y, 16.0f, 0.01f) << "fell through to the floor";
        }
        t.pad[0].release();
        // The end request needs a frame to take effect; the slot is cleared only afterwards, so
        // the second pass starts with a new body.
        t.body[0]->requestEnd();
        t.step();
        t.body[0] = nullptr;
    }
}

} // namespace

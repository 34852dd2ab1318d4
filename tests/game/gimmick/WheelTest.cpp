/*
 * Tests two kinds of moving platform on the shared lifts harness: Gmk44 wheels, whose lifts circle
 * a ring, and Gmk51 platforms, which light up and go dark in groups. A lift's angle follows a
 * named sync timer, which the tests set directly before stepping, so a turn can be checked without
 * running many frames. A Gmk51 platform takes its area from a pair of set labels and its timing
 * from digits packed into one argument. Its tests step through the phases and compare when
 * platforms of one group light.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/QorHashName.h"
#include "game/gimmick/stage/Gmk44.h"
#include "game/gimmick/stage/Gmk51.h"
#include "tests/game/gimmick/LiftsHarness.h"

namespace {

using gimmicktest::cLiftsHarness;
using nlohmann::json;

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

class WheelTest : public testing::Test, public cLiftsHarness {
protected:
    std::vector<Gmk44::cGmk44*> liftsOf(const Gmk44::cGmk44* ring) const {
        std::vector<Gmk44::cGmk44*> out;
        for (Gmk44::cGmk44* lift : worksOf<Gmk44::cGmk44>(4)) {
            // Rings and lifts are the same class in the same layer, and several wheels can be
            // there at once, so a lift is matched by the ring it refers to.
            if (lift->isLift() && lift->role.ring.get() == ring) out.push_back(lift);
        }
        return out;
    }
    void setTimer(float value) { h.links.syncTimers.entries[hashName(Gmk44::kSyncTimer)] = value; }
};

TEST_F(WheelTest, LiftsSpreadFromTheStartAngleAndTurnByVariantAndMultiplier) {
    Gmk44::cGmk44* ring = place(new Gmk44::cGmk44(QorVec3(200, 100, 0), {}, 0, 3, 90, 0, 0));
    const std::vector<Gmk44::cGmk44*> lifts = liftsOf(ring);
    ASSERT_EQ(lifts.size(), 3u);
    // Three lifts lie 120 degrees apart, starting from the 90 given to the ring.
    const float expected[3] = {90.0f, 210.0f, 330.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(lifts[i]->role.startAngle, expected[i] * kDegree, 1e-5f);
        // A lift's position is an offset from the ring, not a place in the world: at 90 degrees
        // its x is about 0, while the centre it keeps is 200.
        EXPECT_NEAR(lifts[i]->getPosition().x, 40.0f * std::cos(expected[i] * kDegree), 1e-3f);
        EXPECT_EQ(lifts[i]->role.centre.x, 200.0f);
    }
    EXPECT_TRUE(ring->isClipToPlayArea());
    EXPECT_FALSE(lifts[0]->isClipToPlayArea());
    struct Case {
        uint32_t a;
        int32_t d;
        float turn;  // radians after 1000 timer units
        float radius;
    };
    // Odd variants here turn backwards. A d of 2 doubles the turn, while 0 leaves it at one radian
    // per 1000 timer units.
    const Case cases[] = {{0, 0, 1.0f, 40.0f}, {1, 0, -1.0f, 40.0f}, {3, 0, -1.0f, 56.0f},
                          {4, 2, 2.0f, 104.0f}, {5, 0, -1.0f, 104.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        // The timer goes back to zero before the wheel is placed, so the angle read after 1000
        // units is the turn alone.
        setTimer(0.0f);
        Gmk44::cGmk44* wheel = place(new Gmk44::cGmk44(QorVec3(200, 100, 0), {}, c.a, 0, 0, c.d, 0));
        std::vector<Gmk44::cGmk44*> two = liftsOf(wheel);
        ASSERT_EQ(two.size(), 2u);  // 0 lifts count as 2
        setTimer(1000.0f);
        h.step();
        EXPECT_NEAR(two[0]->angle(), c.turn, 1e-4f);
        // In the first case one radian on radius 40 gives an offset of about (21.6, 33.7).
        EXPECT_NEAR(two[0]->getPosition().x, c.radius * std::cos(c.turn), 1e-3f);
        EXPECT_NEAR(two[0]->getPosition().y, c.radius * std::sin(c.turn), 1e-3f);
    }
    // Variant 7 is refused: the ring asks to end while it is being placed.
    EXPECT_NE(place(new Gmk44::cGmk44(QorVec3(200, 100, 0), {}, 7, 0, 0, 0, 0))->endRequested, 0);
}

TEST_F(WheelTest, ALiftIsSolidFrom64BelowTo24AboveTheView) {
    // Lift 0 at angle 0 stands at the ring's height, lift 1 at 180 degrees too.
    place(new Gmk44::cGmk44(QorVec3(200, 100, 0), {}, 0, 2, 0, 0, 0));
    // The ring is the first work in layer 4, ahead of its lifts.
    Gmk44::cGmk44* lift = liftsOf(worksOf<Gmk44::cGmk44>(4).front())[0];
    struct Case {
        float cameraY;
        bool solid;
    };
    // The view reaches 120 above and below the camera and the lift is at y 100. At camera y 284
    // the lower limit is 284 - 120 - 64 = 100, and at -44 the upper limit is -44 + 120 + 24 = 100.
    // One unit further the lift stops being solid.
    for (const Case& c : {Case{284.0f, true}, Case{285.0f, false}, Case{-44.0f, true}, Case{-45.0f, false}}) {
        h.setCamera(QorVec3(200, c.cameraY, 0));
        h.step();
        EXPECT_EQ(lift->isSolid(), c.solid) << c.cameraY;
    }
}

class HieroglyphTest : public testing::Test, public cLiftsHarness {
protected:
    static constexpr float kAnimation = 6.0f;
    HieroglyphTest() {
        std::vector<std::string> names;
        for (int look = 1; look <= 4; ++look) {
            const std::string n = "Hieroglyph0" + std::to_string(look);
            // Each of the four looks needs its idle label and the two for lighting and darkening.
            names.insert(names.end(), {n, "Atari_On_" + n, "Atari_Off_" + n});
        }
        labels("Set51_01.osb", names, kAnimation);
        // Groups 12 and 7 have both labels; group 3 has just a start, for the case where no area
        // can be formed.
        json labels = json::array({{{"name", "cGmk51_GroupStart_12"}, {"x", 100}, {"y", 50}, {"flags", 0}},
                                   {{"name", "cGmk51_GroupEnd_12"}, {"x", 400}, {"y", 300}, {"flags", 0}},
                                   {{"name", "cGmk51_GroupStart_7"}, {"x", 0}, {"y", 0}, {"flags", 0}},
                                   {{"name", "cGmk51_GroupEnd_7"}, {"x", 300}, {"y", 200}, {"flags", 0}},
                                   {{"name", "cGmk51_GroupStart_3"}, {"x", 100}, {"y", 50}, {"flags", 0}}});
        h.loadSet({{"labels", labels}, {"layers", json::array({{{"name", "COMMON"}, {"objects", json::array()}}})}});
    }
    // b packs the timing as decimal digits, c is the group number, and look 0 stands for
    // Hieroglyph01.
    Gmk51::cGmk51Unit* unit(int32_t b, int32_t c = 12, uint32_t look = 0) {
        return place(new Gmk51::cGmk51Unit(QorVec3(200, 100, 0), look, b, c, 0, 0));
    }
};

TEST(HieroglyphDigits, FourDecimalDigitsWrittenInHexadecimal) {
    EXPECT_EQ(Gmk51::decodeDigits(0x0120), 120u);
    // A digit above 9 is not rejected but counts at its full value: a in the tens place is 10 * 10
    // = 100.
    EXPECT_EQ(Gmk51::decodeDigits(0x00a0), 100u);
    EXPECT_EQ(Gmk51::decodeDigits(0x0030), 30u);
    EXPECT_EQ(Gmk51::decodeDigits(0x9999), 9999u);
}

TEST_F(HieroglyphTest, TheGroupAreaNeedsBothLabelsWhereverTheyLie) {
    // The area is left, bottom, width and height, widened by 8 on every side. For group 12 that is
    // 100 - 8 = 92, 50 - 8 = 42, 400 - 100 + 16 = 316 and 300 - 50 + 16 = 266.
    struct Case {
        int32_t group;
        float area[4];
    } cases[] = {
        {12, {92.0f, 42.0f, 316.0f, 266.0f}},
        {7, {-8.0f, -8.0f, 316.0f, 216.0f}},  // the start label at the origin is still found
        {3, {0.0f, 0.0f, 0.0f, 0.0f}},        // no end label
    };
    for (const Case& c : cases) {
        Gmk51::cGmk51Unit* u = unit(0, c.group);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(u->area[i], c.area[i]) << c.group << " " << i;
    }
}

TEST_F(HieroglyphTest, PlatformsOfAGroupLightInSequenceAndKeepTheirDistance) {
    Gmk51::cGmk51Unit* first = unit(0);
    Gmk51::cGmk51Unit* second = unit(0x60);
    EXPECT_EQ(first->area[0], 92.0f);
    EXPECT_EQ(first->area[2], 316.0f);
    EXPECT_EQ(second->startOffset, 60.0f);
    // With nothing in the high half of the argument the dark time is 180.
    EXPECT_EQ(second->darkTime, 180.0f);
    std::vector<uint32_t> lit[2];
    uint32_t before[2] = {0, 0};
    Gmk51::cGmk51Unit* units[2] = {first, second};
    // A cycle is about 6 + 12 + 540 = 558 frames, so 1300 hold two lightings of both platforms,
    // the second one's offset of 60 included.
    for (int frame = 1; frame <= 1300; ++frame) {
        h.step();
        for (int i = 0; i < 2; ++i) {
            // Records just the frame in which a platform turns lit, not the frames it stays so.
            if (units[i]->phase == Gmk51::cGmk51Unit::kLit && before[i] != Gmk51::cGmk51Unit::kLit) {
                lit[i].push_back(static_cast<uint32_t>(frame));
                EXPECT_TRUE(units[i]->isSolid());
            }
            before[i] = units[i]->phase;
        }
    }
    ASSERT_GE(lit[0].size(), 2u);
    ASSERT_GE(lit[1].size(), 2u);
    EXPECT_EQ(lit[1][0] - lit[0][0], 60u);
    // The same gap in the second cycle shows that the offset delays the first start and isn't
    // added again.
    EXPECT_EQ(lit[1][1] - lit[0][1], 60u);
    // One cycle: the lighting animation, 360 lit, 12 solid frames into the (shorter) darkening
    // animation, 180 dark; a frame or so goes to each change of step.
    EXPECT_NEAR(static_cast<float>(lit[0][1] - lit[0][0]), kAnimation + 12.0f + 540.0f, 3.0f);
}

TEST_F(HieroglyphTest, TheHighHalfReplacesTheDarkTimeAndLeavingTheAreaGoesIdleAtOnce) {
    // The low half 0x0030 reads as a start offset of 30 and the high half 0x0240 as a dark time of
    // 240.
    Gmk51::cGmk51Unit* u = unit(0x02400030);
    EXPECT_EQ(u->startOffset, 30.0f);
    EXPECT_EQ(u->darkTime, 240.0f);
    while (u->phase != Gmk51::cGmk51Unit::kLit && h.framesStepped() < 100) h.step();
    ASSERT_EQ(u->phase, Gmk51::cGmk51Unit::kLit);
    EXPECT_GE(h.framesStepped(), 30u);
    h.step(20);
    ASSERT_TRUE(u->isSolid());
    // The area ends at x 92 + 316 = 408, so a camera at 500 is beyond it.
    h.setCamera(QorVec3(500, 120, 0));
    h.step();
    EXPECT_FALSE(u->isSolid());
    EXPECT_EQ(u->active, 0);
    EXPECT_EQ(u->getObjSeqLabel(0), hashName("Hieroglyph01"));
    // 400 steps outlast the dark time of 240, so a platform whose cycle still ran would have had
    // time to light again.
    h.step(400);
    EXPECT_FALSE(u->isSolid());
}

TEST_F(HieroglyphTest, APlatformWithoutItsGroupLabelsNeverStarts) {
    Gmk51::cGmk51Unit* u = unit(0, 3);
    EXPECT_EQ(u->area[2], 0.0f);
    h.step(100);
    // An area of zero width keeps the platform in its first phase, although its start offset is 0.
    EXPECT_EQ(u->phase, Gmk51::cGmk51Unit::kCreated);
    EXPECT_FALSE(u->isSolid());
    // Looks run from 0 to 3, so 4 makes the platform ask to end at once, even in a group with both
    // labels.
    EXPECT_NE(unit(0, 12, 4)->endRequested, 0);
}

}  // namespace

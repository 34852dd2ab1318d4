/*
 * Checks, without any device, the two conversions that turn raw axis values and direction contacts
 * into the numbers of a pad record.
 */
#include "platform/input/JoyState.h"

#include <gtest/gtest.h>

namespace {

TEST(JoyState, AxesScaleTowardZeroWithinTheRecordRange) {
    // The scale is 127 / 32767 with the fraction dropped: 16384 gives about 63.5 and reads 63, and
    // -32768 gives just past -127 and stays at -127.
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 0}, {32767, 127}, {-32768, -127}, {-32767, -127}, {16384, 63}, {16641, 64}, {16899, 65}, {-16899, -65},
    };
    for (auto [in, out] : cases) {
        EXPECT_EQ(pad::scaleAxis(in), out) << in;
    }
}

TEST(JoyState, HatAnglesRunClockwiseFromUp) {
    struct Case { bool up, right, down, left; uint32_t angle; };
    // Angles are hundredths of a degree. With three contacts the opposite pair drops out, so up,
    // right and down leave right, 9000.
    const Case cases[] = {
        {false, false, false, false, pad::kPovCentred},
        {true, false, false, false, 0},     {true, true, false, false, 4500},
        {false, true, false, false, 9000},  {false, true, true, false, 13500},
        {false, false, true, false, 18000}, {false, false, true, true, 22500},
        {false, false, false, true, 27000}, {true, false, false, true, 31500},
        {true, false, true, false, pad::kPovCentred},  // opposite contacts cancel
        {true, true, true, false, 9000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pad::povAngle(c.up, c.right, c.down, c.left), c.angle);
    }
}

} // namespace

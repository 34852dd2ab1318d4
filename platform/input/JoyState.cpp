/*
 * Maps raw axis readings and direction contacts onto the ranges of the joystick record.
 */
#include "platform/input/JoyState.h"

#include <algorithm>

namespace pad {

int32_t scaleAxis(int32_t sdlValue) {
    // Half deflection, 16384, gives 63; -32768 already truncates to -127, and the clamp bounds any
    // wider input.
    return std::clamp(sdlValue * kAxisLimit / 32767, -kAxisLimit, kAxisLimit);
}

uint32_t povAngle(bool up, bool right, bool down, bool left) {
    int dy = (down ? 1 : 0) - (up ? 1 : 0);
    int dx = (right ? 1 : 0) - (left ? 1 : 0);
    static constexpr uint32_t kAngles[3][3] = {
        // dx = -1, 0, 1
        {31500, 0, 4500},             // dy = -1 (up)
        {27000, kPovCentred, 9000},   // dy = 0
        {22500, 18000, 13500},        // dy = 1 (down)
    };
    // Up and right give dy = -1, dx = 1, hence 4500.
    return kAngles[dy + 1][dx + 1];
}

} // namespace pad

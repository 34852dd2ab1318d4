#pragma once
// One reading of a pad in the shape of the classic joystick state record: six axes from -127
// to 127 (y and the rotation y grow downwards), four hats as angles in hundredths of a degree
// clockwise from up (kPovCentred when centred) and 32 buttons whose top bit is set while held.
#include <array>
#include <cstdint>

namespace pad {

constexpr uint32_t kPovCentred = 0xFFFFFFFFu;
constexpr int32_t kAxisLimit = 127;

struct JoyState {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t rotationX = 0;
    int32_t rotationY = 0;
    int32_t rotationZ = 0;
    std::array<uint32_t, 4> pov{kPovCentred, kPovCentred, kPovCentred, kPovCentred};
    std::array<uint8_t, 32> buttons{};
};

// SDL's -32768..32767 in the record's range, rounded toward zero.
int32_t scaleAxis(int32_t sdlValue);
// The angle of a hat from its up, right, down and left contacts; opposite contacts cancel.
uint32_t povAngle(bool up, bool right, bool down, bool left);

} // namespace pad

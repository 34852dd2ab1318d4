#pragma once
// One player's controls as the game's input manager keeps them: what the pads and keys read this
// frame and how they are assigned. The record lives down here, below the input manager itself,
// because works read it through the framework's links while the manager sits in game/app.
#include <cfloat>
#include <cstdint>

namespace Input {

constexpr int kAxisCount = 4;      // 0 digital X, 1 digital Y (up positive), 2 and 3 analogue
constexpr int kActionCount = 10;
constexpr int kDirectionSetCount = 4;
constexpr int kBindingsPerAction = 4;

// Device 0 is the keyboard; 16 and above are pads, whose codes are button indices translated
// through the player's calibration; 1 to 15 take their code unchanged.
struct cBinding {
    uint32_t deviceId = 0;
    uint32_t code = 0;
};

struct cDirectionSet {
    uint32_t deviceId = 0;
    uint32_t up = 0;
    uint32_t down = 0;
    uint32_t left = 0;
    uint32_t right = 0;
};

struct cAnalogueSource {
    uint32_t deviceId = 0;
    uint32_t stick = 0;  // 0 first stick, 1 second stick
    float scale = 0.0f;
};

struct cPlayerRecord {
    uint32_t axisActiveBits = 0;  // bit k while axis k is not 0
    uint32_t actionHeldBits = 0;  // bit j while action j is held
    float axis[kAxisCount] = {};
    // Frames since the axis or action became active, 0 in that frame; the largest float until
    // the first activation.
    float axisTimer[kAxisCount] = {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
    float actionTimer[kActionCount] = {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX,
                                       FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
    cDirectionSet directionSets[kDirectionSetCount];
    cAnalogueSource analogue;
    cBinding actions[kActionCount][kBindingsPerAction];
};

}  // namespace Input

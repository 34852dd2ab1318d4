#pragma once
// What the menu tests share: the HUD environment (fonts, text sprites, the system data and slot
// 0), player 1's pad scripted frame by frame through the input manager's record, the menus'
// sequences with every label they play, and the sounds the menus asked for.
#include "tests/game/hud/HudFixture.h"
#include "tests/support/game/cScriptedPad.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace menutest {

// Lengths of the test sequences' animations.
inline constexpr float kInOutLength = 6.0f;
inline constexpr float kLoopLength = 30.0f;

constexpr uint32_t kDecide = 8;
constexpr uint32_t kCancel = 9;

class MenuEnvironment : public hudtest::HudEnvironment {
public:
    MenuEnvironment();

    // Puts the work on a layer of the scene and steps once.
    void place(QorWorkBase* work, int32_t layer = 22);
    // Frames with player 1 (or 2) holding the actions and the stick.
    void hold(uint32_t actionBits, float x, float y, int frames, uint32_t player = 0);
    void idle(int frames = 1) { hold(0, 0.0f, 0.0f, frames); }
    // One frame with the button held, then one with nothing.
    void press(uint32_t button, uint32_t player = 0);
    // Steps while the predicate holds, at most limit frames; the frames stepped.
    template <class F>
    int stepWhile(F&& busy, int limit = 2000) {
        int frames = 0;
        while (busy() && frames < limit) {
            idle();
            ++frames;
        }
        return frames;
    }
    // The sounds asked for since the last call, as (cue, bank).
    std::vector<std::pair<uint32_t, uint32_t>> takeSounds();

    cScriptedPad pads[2];
};

} // namespace menutest

#pragma once
// A pad per player that a test scripts frame by frame: what is held this frame is written into
// the input manager's player record, with the timers the manager keeps (0 in the frame a button
// or direction becomes active), before the frame steps.
#include <cstdint>

#include "game/framework/helpers/InputPlayerRecord.h"

class cScriptedPad {
public:
    explicit cScriptedPad(Input::cPlayerRecord& record) : record_(record) {}

    // The actions held (bit n for action n) and the digital stick (-1, 0, +1; y up) this frame.
    void hold(uint32_t actionBits, float x = 0.0f, float y = 0.0f) {
        held_ = actionBits;
        x_ = x;
        y_ = y;
    }
    void release() { hold(0); }
    // Writes this frame's state; call once per frame before stepping.
    void apply();

    static constexpr uint32_t bit(uint32_t action) { return 1u << action; }

private:
    Input::cPlayerRecord& record_;
    uint32_t held_ = 0;
    float x_ = 0.0f;
    float y_ = 0.0f;
};

/*
 * Turns the scripted state into the player record's held bits, axes and timers. Each call compares
 * the new state with the bits the previous call left in the record, so one call counts as one
 * frame.
 */
#include "tests/support/game/cScriptedPad.h"

#include <cfloat>

namespace {

// Held for three frames, a timer reads 0, 1, 2; on release it jumps to FLT_MAX.
void advance(bool active, bool wasActive, float& timer) {
    if (!active) timer = FLT_MAX;
    else if (!wasActive) timer = 0.0f;
    else timer += 1.0f;
}

} // namespace

void cScriptedPad::apply() {
    for (int a = 0; a < Input::kActionCount; ++a) {
        const bool active = (held_ >> a & 1u) != 0;
        advance(active, (record_.actionHeldBits >> a & 1u) != 0, record_.actionTimer[a]);
    }
    // Stored only after the loop, which still needs the previous frame's bits.
    record_.actionHeldBits = held_;
    const float axes[2] = {x_, y_};
    for (int k = 0; k < 2; ++k) {
        // Any non-zero value is active, so a flip from -1 to +1 keeps the timer running.
        const bool active = axes[k] != 0.0f;
        advance(active, (record_.axisActiveBits >> k & 1u) != 0, record_.axisTimer[k]);
        record_.axis[k] = axes[k];
        if (active) record_.axisActiveBits |= 1u << k;
        else record_.axisActiveBits &= ~(1u << k);
    }
}

#pragma once
// The plank ladders that lead from the sample stages' start floors up to their ways: the player
// walks to the ladder, jumps onto each one-way plank in turn and steps right onto the way.
#include "game/framework/work/cPlWork.h"
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/VirtualPad.h"

#include <gtest/gtest.h>

namespace programrun {

struct PlankLadder {
    float x = 0.0f;        // where the player stands under the planks
    float floor = 0.0f;    // the start floor's top
    float step = 0.0f;     // the rise from plank to plank
    int planks = 0;
    float wayLeft = 0.0f;  // the way's left end, right of the ladder
};

// From the start floor: walked to the ladder on the keyboard, each plank jumped onto (40 frames a
// jump), then the pad's right held, with a jump off the top plank, until the player is on the way.
inline void climbPlankLadder(ProgramRun& run, VirtualPad& pad, cPlWork& body, const PlankLadder& ladder) {
    ASSERT_TRUE(run.holdUntil(kRightCode, [&body, &ladder] { return body.getPosition().x >= ladder.x; }, 600));
    run.runTo(run.frames() + 20);
    // The start floor under the planks is walked as before.
    ASSERT_EQ(body.getPosition().y, ladder.floor);
    for (int plank = 1; plank <= ladder.planks; ++plank) {
        run.press(kJumpCode);
        run.runTo(run.frames() + 40);
        ASSERT_EQ(body.getPosition().y, ladder.floor + ladder.step * static_cast<float>(plank)) << "plank " << plank;
    }
    const float top = ladder.floor + ladder.step * static_cast<float>(ladder.planks);
    ASSERT_TRUE(pad.holdUntil(
        run, kDpadRight,
        [&run, &body, &ladder, top] {
            if (body.getPosition().x >= ladder.wayLeft - 16.0f && body.getPosition().y == top) run.press(kJumpCode);
            return body.getPosition().x > ladder.wayLeft + 16.0f;
        },
        300))
        << body.getPosition().x << " " << body.getPosition().y;
    run.runTo(run.frames() + 20);
}

}  // namespace programrun

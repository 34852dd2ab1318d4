#pragma once
// A stage's first hazard as a new player meets it: from the same place, reached by keys from the
// play's start, the player walks right and jumps at frame t of the walk, for each t of a range.
// The take-off window is the longest run of frames t from which he comes down beyond the hazard
// alive (or unhurt); after each try the play starts again from the stage's (re)start.
#include "tests/game/main/ProgramRun.h"

#include <functional>
#include <string>
#include <vector>

class cPlWork;

namespace takeoff {

using programrun::ProgramRun;

struct Course {
    // Walks by keys from where the play gives the player back to the place the tries set off
    // from; false when he does not get there.
    std::function<bool(ProgramRun&, cPlWork&)> approach;
    // A try has passed once the player stands on the ground beyond the hazard, alive; with
    // `unhurt`, only with the life he set off with (a hazard that hurts rather than kills).
    std::function<bool(const cPlWork&)> beyond;
    bool unhurt = false;
    // The take-off frames tried, counted from the first frame of the walk.
    unsigned firstFrame = 0;
    unsigned lastFrame = 0;
    // The frames a try may take from the take-off before it counts as failed.
    unsigned tryFrames = 0;
};

// How a try ended: beyond the hazard; the life lost; hurt (on an unhurt course); or not beyond
// it in time.
enum class Outcome { Passed, Dead, Hurt, Short };

struct Try {
    unsigned frame = 0;
    // Where the player stood as the jump key went down.
    float takeOffX = 0.0f;
    Outcome outcome = Outcome::Short;
    bool passed() const { return outcome == Outcome::Passed; }
};

struct Sweep {
    std::vector<Try> tries;
    // The longest run of consecutive passing frames, and its first and last frame; 0 when none.
    unsigned window = 0;
    unsigned firstPassing = 0;
    unsigned lastPassing = 0;
};

// The tries from `firstFrame` to `lastFrame`, the first from the play as it stands; the sweep
// ends early (with a failure added) when the play does not come back after a try.
Sweep sweep(ProgramRun& run, const Course& course);

// The tries one a line: frame, take-off x and what happened.
std::string describe(const Sweep& sweep);

}  // namespace takeoff

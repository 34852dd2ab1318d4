// Each stage's first hazard that a jump from the floor passes, as a new player meets it on the
// casual style: from the same place, reached by keys from the stage's start, the player walks
// right and jumps on frame t of the walk, for every t of a range around the take-off window, and
// the window (the frames from which he comes down beyond the hazard alive, or unhurt where the
// hazard is an enemy that hurts rather than kills) holds at a width a new player makes. Nothing is
// moved or set from the test; each try after the first starts again from the stage's (re)start.
//
// Stage 1: the floor that kills under the ledge past the stairs. Stages 2, 3, 7 and 8 hold nothing
// that hurts before their bosses, and stage 4's first hazard, the walking bones on its way, is
// struck rather than jumped (no jump from the walk clears one).
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"
#include "tests/game/main/TakeOffSweep.h"

#include "game/framework/work/cPlWork.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <ostream>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace firsthazard {

// A new player's jump lands where he meant it within about a sixth of a second either way: ten
// frames of walking, 13 pixels at the walking speed.
constexpr unsigned kFairWindow = 10;
constexpr unsigned kTryFrames = 300;
constexpr unsigned kApproachFrames = 9000;

enum class Way { Walk, OverTheGaps, UpTheRisers };

struct Hazard {
    const char* name;
    uint32_t stage;
    Way way;
    // Where the tries set off from, and where a try has come down beyond the hazard.
    float setOff;
    float beyond;
    bool unhurt;
    // The take-off frames swept, a few beyond each edge of the window.
    unsigned firstFrame;
    unsigned lastFrame;
};

void PrintTo(const Hazard& h, std::ostream* os) { *os << h.name; }

// Stage 1: the killing floor at x 976-992 under the ledge (x 976-1040, its top at y 112), set off
// from past the door at x 856. Stage 5: the broken bridge's fourth gap (x 2272-2304), a pacing bone
// in it, set off from between the third and the fourth. Stage 6: the third landing's trench
// (x 3152-3184), a pacing bone in it, set off from the landing's left part.
const Hazard kHazards[] = {
    {"stage1_killing_floor", 1, Way::Walk, 860.0f, 1000.0f, false, 48, 79},
    {"stage5_bridge_gap", 5, Way::OverTheGaps, 2150.0f, 2311.0f, true, 62, 101},
    {"stage6_trench", 6, Way::UpTheRisers, 3056.0f, 3191.0f, true, 43, 80},
};

// A first-episode game saved at the stage on the casual style, the stages before it cleared.
void writeSlotAt(const ProgramFolder& folder, uint32_t stage) {
    nlohmann::json status = nlohmann::json::array({0});
    for (uint32_t s = 1; s < stage; ++s) status.push_back(3);
    status.push_back(0);
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", kCasualStyle}, {"stage", stage}, {"lives", 3},
                   {"flags", {0, 2, 0x71, 0}}, {"stageStatus", status}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

std::function<bool(ProgramRun&, cPlWork&)> approachOf(const Hazard& h) {
    const float x = h.setOff;
    switch (h.way) {
        case Way::OverTheGaps:
            return [x](ProgramRun& run, cPlWork& body) {
                return stagewalk::walkOverTheGaps(run, body, [&body, x] { return body.getPosition().x >= x; },
                                                  kApproachFrames);
            };
        case Way::UpTheRisers:
            return [x](ProgramRun& run, cPlWork& body) {
                return stagewalk::climbUntil(run, body, [&body, x] { return body.getPosition().x >= x; },
                                             kApproachFrames);
            };
        case Way::Walk:
            break;
    }
    return [x](ProgramRun& run, cPlWork& body) {
        return run.holdUntil(kRightCode, [&body, x] { return body.getPosition().x >= x; }, kApproachFrames);
    };
}

class FirstHazardRouteRun : public ::testing::TestWithParam<Hazard> {};

TEST_P(FirstHazardRouteRun, ATakeOffWindowOfTenFramesOrMore) {
    const Hazard& h = GetParam();
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeSlotAt(folder, h.stage);
    ProgramRun run(folder);
    ASSERT_NE(routerun::playStageFromSlotOnCasual(run), nullptr);

    takeoff::Course course;
    course.approach = approachOf(h);
    const float beyond = h.beyond;
    course.beyond = [beyond](const cPlWork& body) { return body.getPosition().x >= beyond; };
    course.unhurt = h.unhurt;
    course.firstFrame = h.firstFrame;
    course.lastFrame = h.lastFrame;
    course.tryFrames = kTryFrames;
    const takeoff::Sweep sweep = takeoff::sweep(run, course);
    ASSERT_EQ(sweep.tries.size(), h.lastFrame - h.firstFrame + 1u);
    const std::string tries = takeoff::describe(sweep);
    EXPECT_GE(sweep.window, kFairWindow) << tries;
    // The range reaches past both edges: the window is measured, not cut off by the sweep.
    EXPECT_FALSE(sweep.tries.front().passed()) << tries;
    EXPECT_FALSE(sweep.tries.back().passed()) << tries;
    RecordProperty("window", static_cast<int>(sweep.window));
    RecordProperty("first", static_cast<int>(sweep.firstPassing));
    RecordProperty("last", static_cast<int>(sweep.lastPassing));
}

INSTANTIATE_TEST_SUITE_P(Stages, FirstHazardRouteRun, ::testing::ValuesIn(kHazards),
                         [](const ::testing::TestParamInfo<Hazard>& info) { return std::string(info.param.name); });

}  // namespace firsthazard

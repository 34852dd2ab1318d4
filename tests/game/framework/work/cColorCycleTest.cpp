/*
 * Steps works through frames and reads their alpha back to check the colour pulse a work carries,
 * then checks the groups that list works. A pulse set on colorCycle is applied during h.step(),
 * unless a motion is moving the same channel. The fixture turns a run of frames into a string of
 * '#' and '.', in which the tests look for blinks; each call goes on from the frame where the last
 * one stopped. The group tests walk local groups first and then use the shared ones that
 * endWorksOnScreen sweeps.
 */
#include "game/framework/work/cColorCycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

#include "game/framework/work/cWork.h"
#include "game/framework/work/cWorkGroup.h"
#include "tests/support/game/cGameHarness.h"

namespace {

class cColorCycleTest : public testing::Test {
protected:
    cColorCycleTest() { h.addToLayer(work.get(), 10); }
    // The work's alpha after each of the next frames, as '#' (at the maximum) and '.' (below).
    std::string alphas(int frames, float maximum = 1.0f) {
        std::string out;
        for (int f = 0; f < frames; ++f) {
            h.step();
            // The comparison is exact: any other value gives '.', even a higher one. With a
            // maximum of 0.5, '#' therefore means that the channel holds just 0.5.
            out += work->modColor.a == maximum ? '#' : '.';
        }
        return out;
    }
    // Declared before the work, so the harness exists when the work is made and is destroyed after
    // it.
    cGameHarness h;
    cWork::SPtr work{new cWork(0, 0, 0, 0)};
};

TEST_F(cColorCycleTest, APulseBlinksTenOnTenOffTenOnUntilItsDurationThenShowsAgain) {
    // The phase advances by pi per period, here pi/30 a frame. |cos| falls to 0.5 at pi/3, frame
    // 10, and rises past it at 2pi/3, frame 20, so ten frames of every thirty are hidden. A
    // duration of 120 holds four such periods.
    work->colorCycle.setPulse(30.0f, 120.0f, 1.0f, 0.0f);
    // Hidden while |cos(phase)| <= 0.5: a third of every period. Where a run starts may move by
    // a frame with the rounding of the phase sums, its length does not.
    const std::string seen = alphas(120);
    std::vector<size_t> hiddenRuns;
    for (size_t at = seen.find('.'); at != std::string::npos; at = seen.find('.', at)) {
        // find gives npos when the string ends hidden; the minimum turns that into the string's
        // end, so that the last run gets a true length.
        const size_t end = std::min(seen.find('#', at), seen.size());
        hiddenRuns.push_back(end - at);
        EXPECT_NEAR(static_cast<double>(at % 30), 10.0, 1.0) << seen;
        at = end;
    }
    EXPECT_EQ(hiddenRuns, (std::vector<size_t>{10, 10, 10, 10})) << seen;
    EXPECT_EQ(alphas(30), std::string(30, '#'));
    // A pulse that has run its time removes its own entry, and the channel reads 1 again.
    EXPECT_TRUE(work->colorCycle.entries().empty());
    EXPECT_EQ(work->colorCycle.value(cColorCycle::kModulateAlpha), 1.0f);
}

TEST_F(cColorCycleTest, ARangeAboveZeroBlinksBetweenItsTwoLevels) {
    // A negative duration keeps the pulse going: its entry is still there after 60 frames. The
    // lower level comes first here and last in the test above, as either order is accepted.
    work->colorCycle.setPulse(30.0f, -1.0f, 0.4f, 0.9f);
    const std::string seen = alphas(60, 0.9f);
    EXPECT_NE(seen.find('.'), std::string::npos);
    EXPECT_NE(seen.find('#'), std::string::npos);
    EXPECT_TRUE(work->modColor.a == 0.4f || work->modColor.a == 0.9f);
    EXPECT_FALSE(work->colorCycle.entries().empty());
}

TEST_F(cColorCycleTest, TheRangeIsClampedAndOrderedAndAZeroPeriodIsATenth) {
    cColorCycle& cycle = work->colorCycle;
    // 1.5 is cut to 1 and -0.5 to 0, and the smaller one becomes the minimum although it was
    // passed last.
    cycle.setPulse(30.0f, 10.0f, 1.5f, -0.5f);
    const cColorCycle::CycleEntry& entry = cycle.entries().at(cColorCycle::kModulateAlpha);
    EXPECT_EQ(entry.minimum, 0.0f);
    EXPECT_EQ(entry.maximum, 1.0f);
    cycle.setPulse(0.0f, 10.0f, 0.0f, 1.0f);
    // A period of 0 would divide by zero; it is replaced by 0.1, which gives a speed of pi / 0.1.
    EXPECT_EQ(cycle.entries().at(cColorCycle::kModulateAlpha).angularSpeed, std::numbers::pi_v<float> / 0.1f);
    cycle.reset();
    EXPECT_TRUE(cycle.entries().empty());
}

TEST_F(cColorCycleTest, AChannelThatTheMotionMovesKeepsTheMotionsValue) {
    work->motion.setComponent(QorObjMotion::kModColorA, 0.5f);
    work->motion.startMove(QorObjMotion::kModColorA, QorObjMotion::kLinear, 1, 0.0f, 600.0f);
    work->colorCycle.setPulse(30.0f, -1.0f, 1.0f, 0.0f);
    // Here '#' stands for 0.5, the motion's value. The pulse's own levels are 1 and 0, so a single
    // frame written by it would show as '.'.
    EXPECT_EQ(alphas(30, 0.5f), std::string(30, '#'));
    work->motion.stopMove(QorObjMotion::kModColorA);
    EXPECT_NE(alphas(30, 0.5f), std::string(30, '#'));
}

// Work groups --------------------------------------------------------------------------------

TEST(WorkGroup, AWalkOverDeadMembersEmptiesTheGroupWithoutACall) {
    Work::cWorkGroup group;
    {
        cWork::SPtr a(new cWork(0, 0, 0, 0));
        cWork::SPtr b(new cWork(0, 0, 0, 0));
        group.add(a.get());
        // The group does not keep its members alive: both works die at the end of this scope,
        // while their entries stay until the next walk.
        group.add(b.get());
    }
    int calls = 0;
    group.forEach([&calls](cWork&, void*) { return ++calls, true; }, nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(group.size(), 0u);
}

TEST(WorkGroup, AFalseAnswerStopsTheCallsButNotTheCleaning) {
    Work::cWorkGroup group;
    cWork::SPtr a(new cWork(0, 0, 0, 0));
    cWork::SPtr c(new cWork(0, 0, 0, 0));
    group.add(a.get());
    {
        cWork::SPtr b(new cWork(0, 0, 0, 0));
        // The dead member lies between two living ones, behind the point where the calls stop. A
        // walk that broke off at the first false would leave three entries instead of two.
        group.add(b.get());
    }
    group.add(c.get());
    std::vector<cWork*> called;
    group.forEach([&called](cWork& w, void*) { return called.push_back(&w), false; }, nullptr);
    EXPECT_EQ(called, std::vector<cWork*>{a.get()});
    EXPECT_EQ(group.size(), 2u);
}

TEST(WorkGroup, EndWorksOnScreenEndsShellsWithinTheScreenRange) {
    cGameHarness h;
    const QorVec3 camera(50.0f, 20.0f, 0.0f);
    h.setCamera(camera);
    struct Row {
        uint32_t group;
        float dx, dy;
        bool ends;
    };
    // Offsets from the camera. To the side 215 still ends a work and 216 does not; in height 119
    // does and 120 does not. Groups 3 and 5 are swept this way, while the work of group 2 stays
    // even at the very centre.
    const std::vector<Row> rows = {{3, 215, 0, true}, {3, 216, 0, false}, {3, -215, 119, true}, {3, 0, -120, false},
                                   {5, 215, 0, true}, {5, 216, 0, false}, {2, 0, 0, false}};
    // Keeps the works alive past their end, so that endRequested can still be read.
    std::vector<cWork::SPtr> works;
    for (const Row& row : rows) {
        works.emplace_back(new cWork(0, 0, 0, 0));
        h.addToLayer(works.back().get(), 14);
        works.back()->setPosition({camera.x + row.dx, camera.y + row.dy, 0.0f});
        Work::getWorkGroup(row.group)->add(works.back().get());
    }
    endWorksOnScreen();
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(works[i]->endRequested != 0, rows[i].ends) << "row " << i;
    }
    h.step();
    // Three of the seven rows end. They leave the layer in the step after the request, which
    // leaves four.
    EXPECT_EQ(h.tasksOf(14).size(), 4u);
    EXPECT_EQ(Work::getWorkGroup(8), nullptr);
}

}  // namespace

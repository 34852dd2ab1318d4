/*
 * Runs a Gmk59::cBody in the game harness and watches what it does as a player enters, stays near
 * and leaves its area. Entering creates the cTsunami columns, then a wait, repeated warnings and a
 * wave follow, and leaving far enough ends them. The tests step frame by frame and read the
 * outcome from the recorded sounds, the vibration calls and the columns found in layer 4. The
 * frame counts depend on where the player and camera stand before the first step, so both are set
 * first.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "game/gimmick/stage/Gmk59.h"
#include "tests/game/gimmick/HazardHits.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using namespace gimmicktest;
using nlohmann::json;

// Area 3 spans x 100-200 by y 20-120.
class TsunamiTest : public testing::Test {
protected:
    TsunamiTest() {
        Gmk59::registerGmk59ParamSheet();
        h.loadSequence("Bs_14.osb", R"({"labels": {"hard_tsunami_b": 40, "hard_tsunami_f": 50}})");
        // The suffix 03 matches the 3 given to cBody below. The two labels are opposite corners,
        // the lower left and the upper right.
        const json labels = json::array({{{"name", "GMK59_AREA_LB_03"}, {"x", 100}, {"y", 20}, {"flags", 0}},
                                         {{"name", "GMK59_AREA_RT_03"}, {"x", 200}, {"y", 120}, {"flags", 0}}});
        h.loadSet({{"labels", labels}, {"layers", json::array({{{"name", "COMMON"}, {"objects", json::array()}}})}});
        h.setCamera(QorVec3(150, 60, 0));
        h.links.player[0].registered = true;
        // At x 400 the player is well outside, so the step at the end of the constructor leaves
        // the controller without columns.
        h.links.player[0].center = QorVec3(400, 60, 0);
        controller = new Gmk59::cBody(0, 3, 0, 0, 0);
        h.addToLayer(controller, 4);
        h.step();
    }
    ~TsunamiTest() override { h.clearLayers(); }
    size_t count(uint32_t cue) const {
        size_t n = 0;
        for (const auto& s : h.links.sounds) n += s.cue == cue ? 1 : 0;
        return n;
    }
    std::vector<Gmk59::cTsunami*> columns() { return tasksBelow<Gmk59::cTsunami>(h.layer(4)); }
    // Steps until the cue has sounded; the frames stepped.
    int framesUntil(uint32_t cue, int limit = 400) {
        // The sound list is never emptied, so a second wait for the same cue has to compare with
        // the count at its start. Running into the limit gives -1, which no expected frame count
        // matches.
        const size_t before = count(cue);
        for (int f = 1; f <= limit; ++f) {
            h.step();
            if (count(cue) > before) return f;
        }
        return -1;
    }
    cGameHarness h;
    Gmk59::cBody* controller = nullptr;
};

TEST_F(TsunamiTest, AnAreaOf100GetsFiveColumnsAlongItsBottomWhenAPlayerEnters) {
    EXPECT_TRUE(columns().empty());
    h.links.player[0].center = QorVec3(150, 60, 0);
    h.step();
    const std::vector<Gmk59::cTsunami*> made = columns();
    ASSERT_EQ(made.size(), 5u);
    for (size_t i = 0; i < made.size(); ++i) {
        // Columns stand 24 apart, at x 100, 124, 148, 172 and 196, and 24 above the area's bottom:
        // 20 + 24 = 44.
        EXPECT_FLOAT_EQ(made[i]->getPosition().x, 100.0f + 24.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(made[i]->getPosition().y, 44.0f);
        EXPECT_EQ(made[i]->visible, 0);
    }
}

// The camera sees the columns from x 172 on: the fourth column plays the wave's sounds.
TEST_F(TsunamiTest, TheWaveFollowsTheWaitAndTheWarningColumnByColumnAndSoundsOnce) {
    h.setCamera(QorVec3(148 + 216, 60, 0));
    h.links.player[0].center = QorVec3(150, 60, 0);
    // The first step creates the columns and the warning sounds 60 steps later.
    EXPECT_EQ(framesUntil(Gmk59::kWarningCue), 61);
    std::vector<int> started(5, -1);
    int waveSound = -1;
    for (int f = 1; f <= 210; ++f) {
        h.step();
        const std::vector<Gmk59::cTsunami*> c = columns();
        for (size_t i = 0; i < c.size(); ++i) {
            if (started[i] < 0 && c[i]->visible != 0) started[i] = f;
        }
        if (waveSound < 0 && count(Gmk59::kWaveCue) > 0) waveSound = f;
    }
    // Every 30 frames from the announcement's start until a started column is on screen.
    EXPECT_EQ(count(Gmk59::kWarningCue), 5u);
    // Frames count from the first warning, so warnings fall at 0, 30, 60, 90 and 120. The columns
    // start at 120, 122, 124, 126 and 128, and the fourth is in view before a sixth warning at
    // 150.
    EXPECT_EQ(started[0], 120);
    for (size_t i = 1; i < started.size(); ++i) EXPECT_EQ(started[i], started[i - 1] + 2) << i;
    EXPECT_EQ(waveSound, started[3]);
    EXPECT_EQ(count(Gmk59::kWaveCue), 1u);
    EXPECT_EQ(count(Gmk59::kWaveSecondCue), 1u);
    EXPECT_FALSE(h.links.vibrationCalls.empty());
}

TEST_F(TsunamiTest, NoWarningNorWaveSoundWhileNoColumnIsOnScreen) {
    h.setCamera(QorVec3(1000, 60, 0));
    h.links.player[0].center = QorVec3(150, 60, 0);
    // With the timing of the test above the last column starts at step 61 + 128 = 189, so 190
    // steps just cover the wave.
    h.step(190);
    EXPECT_EQ(count(Gmk59::kWarningCue), 0u);
    EXPECT_EQ(count(Gmk59::kWaveCue), 0u);
    // The wave runs all the same: each column's start rumbles every pad.
    size_t waves = 0;
    for (const auto& call : h.links.vibrationCalls) waves += call.added && call.request.power == 1.0f ? 1 : 0;
    EXPECT_EQ(waves, 5u);
}

TEST_F(TsunamiTest, PlayersJustOutsideKeepItGoingAndLeavingBy32EndsEveryColumn) {
    h.links.player[0].center = QorVec3(150, 60, 0);
    h.step(2);
    // These points lie 20 to the right, 20 below, and 20 left with 19 above, all short of the 32
    // that ends it.
    for (const QorVec3& outside : {QorVec3(220, 60, 0), QorVec3(150, 0, 0), QorVec3(80, 139, 0)}) {
        h.links.player[0].center = outside;
        h.step(2);
        EXPECT_EQ(controller->running, 1) << outside.x << "," << outside.y;
        EXPECT_EQ(columns().size(), 5u);
    }
    h.links.player[0].center = QorVec3(232, 60, 0);
    h.step();
    EXPECT_EQ(controller->running, 0);
    // A column still in the layer must already have ended; one step later none may be left.
    for (Gmk59::cTsunami* c : columns()) EXPECT_TRUE(gone(*c));
    h.step();
    EXPECT_TRUE(columns().empty());
    // Coming back starts over with the first wait and new columns.
    h.links.player[0].center = QorVec3(150, 60, 0);
    h.setCamera(QorVec3(150, 60, 0));
    EXPECT_EQ(framesUntil(Gmk59::kWarningCue), 61);
}

}  // namespace

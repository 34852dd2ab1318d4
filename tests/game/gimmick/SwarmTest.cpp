/*
 * Steps a controller that launches clouds and checks frame by frame when they appear, how they fly
 * and when the markers, warning, sounds and rumbles come with them. The fixture keeps player 0 far
 * away, so a test places a controller, calls sight() to bring the player into its region, and then
 * steps. Clouds are units of variant 0 and markers units of variant 1, both looked up afresh in
 * layer 4. Sounds and rumbles are counted from what the harness links have recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/render/QorObjSeq.h"
#include "game/gimmick/stage/Gmk52.h"
#include "tests/game/gimmick/HazardHits.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using namespace gimmicktest;
using Gmk52::cGmk52Controller;
using Gmk52::cGmk52Unit;

// A sight region of 16 by 16 cells centred on the controller.
constexpr int32_t kAround = 0x10081008;
// The upper half of the word is for x and the lower half for y, so this is 16 cells, or 256 units,
// in both directions.
constexpr int32_t kSixteenCells = 0x00100010;

// Holds the harness and a raw pointer to the controller placed last, which the helpers use.
// sight() and markerLabel() therefore need a controller to have been placed first.
class SwarmTest : public testing::Test {
protected:
    SwarmTest() {
        Gmk52::registerGmk52ParamSheet();
        h.loadSequence("Set52_01.osb", R"({"labels": {"Region": 30, "Region_standby": 30}})");
        h.setCamera(QorVec3(0, 0, 0));
        h.links.player[0].registered = true;
        // Registered but well outside the region around the origin, which ends at 120, so that
        // nothing is sighted until a test calls sight().
        h.links.player[0].center = QorVec3(1000, 1000, 0);
    }
    ~SwarmTest() override { h.clearLayers(); }

    cGmk52Controller* place(uint32_t variant, int32_t b, const QorVec3& at = QorVec3()) {
        controller = new cGmk52Controller(at, variant, b, kAround, kSixteenCells, 0);
        h.addToLayer(controller, 4);
        return controller;
    }
    void sight() { h.links.player[0].center = controller->getPosition(); }
    // Leaves out units that are gone, even if they still hang in the tree, so the sizes compared
    // in the tests count live units.
    std::vector<cGmk52Unit*> units(uint32_t variant) {
        std::vector<cGmk52Unit*> out;
        for (cGmk52Unit* u : tasksBelow<cGmk52Unit>(h.layer(4))) {
            if (u->variant == variant && !gone(*u)) out.push_back(u);
        }
        return out;
    }
    std::vector<cGmk52Unit*> clouds() { return units(0); }
    size_t pairsPlayed() const {
        size_t n = 0;
        // Counts one cue of the two, so that a pair adds one.
        for (const auto& s : h.links.sounds) n += s.cue == Gmk52::kSoundCueA ? 1 : 0;
        return n;
    }
    size_t rumbles() const { return h.links.vibrationCalls.size(); }
    // Gives 0 when the marker or its sequence is missing, so that a comparison with a label's hash
    // fails instead of reading through null.
    uint32_t markerLabel() {
        const cGmk52Unit* marker = controller->startMarker.get();
        return marker != nullptr && marker->getObjSeq(0) != nullptr ? marker->getObjSeq(0)->currentLabel : 0;
    }

    cGameHarness h;
    cGmk52Controller* controller = nullptr;
};

TEST(SwarmWords, VariantFlagsAndRegionWords) {
    EXPECT_EQ(Gmk52::variantFlags(0), 0x11000100u);
    EXPECT_EQ(Gmk52::variantFlags(7), 0x18010200u);
    EXPECT_EQ(Gmk52::variantFlags(13), 0x12080200u);
    EXPECT_EQ(Gmk52::variantFlags(14), 0u);
    // In each half, the top four bits make the value negative when any is set, and the low twelve
    // count cells of 16 units. 0x1003 is thus -48 and 0xf001 is -16.
    const struct {
        uint32_t word;
        float x, y;
    } cases[] = {{0x00030002, 48, 32}, {0x10030000, -48, 0}, {0xf0010000, -16, 0},
                 {0x00001005, 0, -80}, {0x0fff0fff, 4095 * 16, 4095 * 16}};
    for (const auto& c : cases) {
        EXPECT_EQ(Gmk52::regionX(c.word), c.x) << std::hex << c.word;
        EXPECT_EQ(Gmk52::regionY(c.word), c.y) << std::hex << c.word;
    }
}

TEST_F(SwarmTest, TheSightRegionIsHalfACellInsideItsOffsetAndTheArcReadsItsSurfaceSet) {
    place(7, 0);
    // The offset of -8 cells is -128, less half a cell is -136, and 256 units further on is 120.
    EXPECT_FLOAT_EQ(controller->regionLeft, -136.0f);
    EXPECT_FLOAT_EQ(controller->regionRight, 120.0f);
    EXPECT_FLOAT_EQ(controller->regionTop, -136.0f);
    EXPECT_FLOAT_EQ(controller->regionBottom, 120.0f);
    EXPECT_FLOAT_EQ(controller->distance, 224.0f);
    EXPECT_FLOAT_EQ(controller->height, 128.0f);
    EXPECT_FLOAT_EQ(controller->endPoint.x, 224.0f);
    // 45.5 frames for the whole distance is about 4.92 units a frame. Half of that time is 22.75,
    // the turning point used in the ground arc test.
    EXPECT_FLOAT_EQ(controller->travelSpeed, 224.0f / 45.5f);
    cGmk52Controller wall(QorVec3(), 12, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(wall.distance, 144.0f);
    EXPECT_FLOAT_EQ(wall.overshoot, 3.0f);
    EXPECT_FLOAT_EQ(wall.endPoint.y, -144.0f);
    EXPECT_FLOAT_EQ(wall.normal.x, -1.0f);
    // Without a type bit no arc entry is read.
    cGmk52Controller odd(QorVec3(), 20, 0, 0, 0, 0);
    EXPECT_EQ(odd.flags, 0u);
    EXPECT_EQ(odd.distance, 0.0f);
}

TEST_F(SwarmTest, InTheSecondEpisodesTheMarkersAreMadeAndEndedInTheSameStep) {
    for (uint32_t episode : {0u, 1u, 2u}) {
        SCOPED_TRACE(episode);
        h.links.slot.episode = episode;
        place(7, 0);
        sight();
        h.step();
        // Made in that step: the controller still names them while they live.
        const bool inert = episode != 0;
        // Variant 7 has two markers, one at each end of its arc, whereas variant 0 has a single
        // one.
        EXPECT_EQ(units(1).size(), inert ? 0u : 2u);
        EXPECT_EQ(controller->startMarker.get() == nullptr || gone(*controller->startMarker.get()), inert);
        h.step(30);
        EXPECT_EQ(controller->activated, inert ? 0 : 1);
        EXPECT_EQ(controller->sighted, inert ? 0 : 1);
        EXPECT_EQ(tasksBelow<cGmk52Unit>(h.layer(4)).empty(), inert);
        h.clearLayers();
        // Each pass places a controller of its own, so the layers are emptied and stepped once
        // before the episode changes.
        h.step();
    }
}

TEST_F(SwarmTest, NothingLaunchesUntilAPlayerIsInTheRegion) {
    place(0, 0);
    h.step(10);
    // Activation does not wait for a player: the marker is already there, and only the launch
    // depends on the sighting.
    EXPECT_EQ(controller->activated, 1);
    EXPECT_TRUE(clouds().empty());
    EXPECT_EQ(units(1).size(), 1u);
    sight();
    h.step(2);
    EXPECT_EQ(clouds().size(), 1u);
}

TEST_F(SwarmTest, LaunchTimeZeroWithTheTimedBitLaunchesExactlyOneCloudAndShakesWhileItIsOut) {
    place(0, 0);
    sight();
    h.step();
    size_t most = 0;
    size_t seen = 0;
    for (int f = 0; f < 120; ++f) {
        // Two counts are kept, the live clouds in the layer and the controller's own list, so that
        // an extra unit in either would show.
        h.step();
        most = std::max(most, clouds().size());
        seen = std::max(seen, controller->units.size());
    }
    EXPECT_EQ(most, 1u);
    EXPECT_LE(seen, 1u);
    EXPECT_GT(rumbles(), 10u);
    // The cloud went down and off screen; the marker's margin keeps the screen watch on, so
    // nothing more launches and the rumbles stop with the cloud.
    EXPECT_TRUE(clouds().empty());
    const size_t before = rumbles();
    h.step(10);
    EXPECT_EQ(rumbles(), before);
}

TEST_F(SwarmTest, TheDefaultGroundArcTurnsOnStep23AndEndsOnStep47After230Units) {
    place(7, 0);
    sight();
    cGmk52Unit* cloud = nullptr;
    for (int f = 0; f < 5 && cloud == nullptr; ++f) {
        h.step();
        if (!clouds().empty()) cloud = clouds().front();
    }
    ASSERT_NE(cloud, nullptr);
    // Its move loop has taken its first step in the frame it appeared.
    int step = static_cast<int>(cloud->elapsed);
    float peak = 0.0f;
    int turned = -1;
    while (!gone(*cloud) && step < 100) {
        // Taken before the step, so the turn is recorded only on the step that crosses 22.75. 22
        // is still short of it, which makes that step 23.
        const bool before = cloud->motion.hasTrack(0) && cloud->elapsed < 22.75f;
        h.step();
        ++step;
        peak = std::max(peak, cloud->getPosition().y);
        if (before && cloud->elapsed >= 22.75f) turned = step;
    }
    EXPECT_EQ(turned, 23);
    EXPECT_EQ(step, 47);
    EXPECT_NEAR(cloud->getPosition().x, 230.0f, 0.5f);
    EXPECT_NEAR(peak, 128.0f, 2.0f);
    EXPECT_EQ(units(1).size(), 2u);
}

TEST_F(SwarmTest, RestIntervalZeroRestartsAtOnceWithoutWarning) {
    // The lower half of this word is the launch time, here 5 frames, and the upper half the rest,
    // here 0.
    place(1 + 3, 5);  // left, timed, 5 frames on, no rest
    sight();
    for (int f = 0; f < 60; ++f) {
        h.step();
        EXPECT_NE(markerLabel(), hashName("Region_standby")) << f;
    }
    EXPECT_GE(clouds().size(), 2u);
}

TEST_F(SwarmTest, TheWarningShowsTheLastFramesOfTheRestAndShakesWithNoCloudOut) {
    // Up, 1 frame of launch, a rest of 100 frames: the warning shows for its last 60.
    place(2, (100 << 16) | 1, QorVec3(0, 100, 0));
    sight();
    int warned = -1, back = -1;
    for (int f = 1; f <= 200 && back < 0; ++f) {
        h.step();
        // The marker shows the plain label before the warning too, so its return is looked for
        // only once the warning has been seen.
        if (warned < 0 && markerLabel() == hashName("Region_standby")) warned = f;
        if (warned > 0 && markerLabel() == hashName("Region")) back = f;
    }
    ASSERT_GT(warned, 0);
    ASSERT_GT(back, 0);
    // Of the 100 frames of rest the first 40 pass without the warning. If it appears on frame 50,
    // the plain label is back on frame 110.
    EXPECT_EQ(back - warned, 60);
    EXPECT_EQ(controller->resting, 0);
}

TEST_F(SwarmTest, AStraightCloudFromOffScreenCrossesTheScreenAndLeaves) {
    place(5, 0, QorVec3(0, 0, 0));  // right, one cloud
    sight();
    h.step();
    ASSERT_EQ(clouds().size(), 1u);
    cGmk52Unit* cloud = clouds().front();
    // The camera moves far right: the cloud is off screen, flying towards it.
    h.setCamera(QorVec3(600, 0, 0));
    float last = cloud->getPosition().x;
    while (!gone(*cloud) && last < 2000.0f) {
        h.step();
        last = cloud->getPosition().x;
    }
    // The cloud has to pass 840, which is 240 units beyond the camera, and must be gone less than
    // 9 units later.
    EXPECT_GE(last, 600.0f + 240.0f);
    EXPECT_LT(last, 600.0f + 240.0f + 9.0f);
}

TEST_F(SwarmTest, AVariantAbove13StaysWhereLaunchedAndEndsOffScreenOnThePlusXSide) {
    place(20, 3);
    // Variant 20 has no flags, so no direction is set and the cloud stays at x 0 where it was
    // launched.
    sight();
    h.step(5);
    ASSERT_EQ(clouds().size(), 1u);
    // The two steps below may release the cloud, so it is held weakly, and either a null pointer
    // or a unit that is gone counts as ended.
    QorTWeakPointer<cGmk52Unit> cloud(clouds().front());
    EXPECT_FLOAT_EQ(cloud.get()->getPosition().x, 0.0f);
    h.setCamera(QorVec3(-600, 0, 0));
    h.step(2);
    EXPECT_TRUE(cloud.get() == nullptr || gone(*cloud.get()));
}

TEST_F(SwarmTest, TheSoundPairPlaysOnTheFirstFrameWithCloudsOutThenEvery20AndNotWhileAllIsOffScreen) {
    place(1, 0);  // endless stream going down
    sight();
    int first = -1;
    std::vector<int> plays;
    // With plays 20 frames apart, 62 frames hold three of them as long as the first comes by frame
    // 22.
    for (int f = 1; f <= 62; ++f) {
        const size_t before = pairsPlayed();
        h.step();
        if (pairsPlayed() > before) plays.push_back(f);
        if (first < 0 && !controller->units.empty()) first = f;
    }
    ASSERT_GE(plays.size(), 3u);
    EXPECT_EQ(plays[0], first);
    EXPECT_EQ(plays[1] - plays[0], 20);
    EXPECT_EQ(plays[2] - plays[1], 20);
    for (const auto& s : h.links.sounds) {
        if (s.cue == Gmk52::kSoundCueB) {
            EXPECT_EQ(s.bank, Gmk52::kSoundBankB);
        }
    }
    // Far away the stream goes on, silent and still.
    h.setCamera(QorVec3(5000, 0, 0));
    h.step(3);
    // The totals are taken after the camera has moved away, so that only later sounds and rumbles
    // could change them.
    const size_t sounds = pairsPlayed(), shakes = rumbles();
    h.step(40);
    EXPECT_EQ(pairsPlayed(), sounds);
    EXPECT_EQ(rumbles(), shakes);
}

TEST_F(SwarmTest, RemovingTheControllerEndsEveryCloudAndMarkerTheNextFrame) {
    place(7, 0);
    sight();
    h.step(3);
    ASSERT_FALSE(clouds().empty());
    // Only the controller is asked to end. The units have to notice it themselves, and the steps
    // below give them the time.
    controller->requestEnd();
    h.step(3);
    EXPECT_TRUE(tasksBelow<cGmk52Unit>(h.layer(4)).empty());
}

// The operations are reached through the object: a derived controller's own launch is used.
class CountingController : public cGmk52Controller {
public:
    using cGmk52Controller::cGmk52Controller;
    // Launches nothing, so an empty list of clouds proves that the built-in launch did not run as
    // well.
    void spawnUnit() override { ++spawned; }
    int spawned = 0;
};

TEST_F(SwarmTest, ADerivedControllersLaunchReplacesTheBuiltInOne) {
    auto* derived = new CountingController(QorVec3(), 1, 0, kAround, kSixteenCells, 0);
    // The fixture's pointer is set by hand because place() was not used and sight() reads it.
    controller = derived;
    h.addToLayer(derived, 4);
    sight();
    h.step(5);
    // This variant launches on every frame once a player is sighted, so five steps give at least
    // four calls.
    EXPECT_GE(derived->spawned, 4);
    EXPECT_TRUE(clouds().empty());
}

}  // namespace

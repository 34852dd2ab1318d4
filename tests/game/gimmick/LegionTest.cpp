/*
 * The tests run a Gmk26 driver over a map of three solid-filled layers and watch the cLegion
 * members it sends along a path. Rectangles and path points come from named labels, so loadLabels
 * must run before a driver is made. Moving player 0 into the trigger rectangle starts the column,
 * and moving the camera out of the live rectangle ends the driver. Members are found by walking
 * layer 4, and their effects are read from the map cells, the vibration calls and the camera
 * shakes.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/QorScroll.h"
#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/gimmick/stage/Gmk26.h"
#include "tests/game/gimmick/HazardHits.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using namespace gimmicktest;
using nlohmann::json;

// Trigger, live rectangle and path 1 of the stage's set: the path runs right along y 72 from
// x 40 to x 240 and then down to y 40.
constexpr int32_t kWords = 1 | 1 << 8 | 1 << 16;

class LegionTest : public testing::Test {
protected:
    LegionTest() {
        cTextMap map;
        // Each layer has its own chip and is filled completely, 20 cells wide and 8 high, so an
        // empty cell later can only be one that was torn out.
        map.legend = {{'#', {16, 1}}, {'b', {0, 0}}, {'f', {0, 0}}};
        map.rows.assign(8, std::string(20, '#'));
        map.moreLayers = {std::vector<std::string>(8, std::string(20, 'b')),
                           std::vector<std::string>(8, std::string(20, 'f'))};
        scroll = h.loadMap(map);
        h.setCamera(QorVec3(100, 60, 0));
        h.links.player[0].registered = true;
        // Far outside the trigger rectangle, which spans x 0 to 100 and y 0 to 200, so no column
        // starts until a test moves the player.
        h.links.player[0].position = QorVec3(500, 500, 0);
        h.links.lifeOrder = cPlayerOrder{{0, 1}, 1};
    }
    ~LegionTest() override {
        h.clearLayers();
        // The registered driver is global and would otherwise carry over into the next test.
        Gmk26::registerGmk26Driver(nullptr);
    }
    // Y grows upwards, so an LT corner has the larger y. With endAtFirst the path keeps point 0
    // only; without withPath it has no points.
    void loadLabels(bool withPath = true, bool endAtFirst = false) {
        json labels = json::array({
            {{"name", "cGmk26_CHECK_LT_1"}, {"x", 0}, {"y", 200}, {"flags", 0}},
            {{"name", "cGmk26_CHECK_RB_1"}, {"x", 100}, {"y", 0}, {"flags", 0}},
            {{"name", "cGmk26_LIVE_LT_1"}, {"x", -1000}, {"y", 1000}, {"flags", 0}},
            {{"name", "cGmk26_LIVE_RB_1"}, {"x", 1000}, {"y", -1000}, {"flags", 0}},
        });
        if (withPath) {
            labels.push_back({{"name", "cGmk26_ANCHOR_1_0"}, {"x", 40}, {"y", 72}, {"flags", 0}});
            if (!endAtFirst) {
                labels.push_back({{"name", "cGmk26_ANCHOR_1_1"}, {"x", 240}, {"y", 72}, {"flags", 0}});
                labels.push_back({{"name", "cGmk26_ANCHOR_1_2"}, {"x", 240}, {"y", 40}, {"flags", 0}});
            }
        }
        h.loadSet({{"labels", labels}, {"layers", json::array({{{"name", "COMMON"}, {"objects", json::array()}}})}});
        h.step();
    }
    // kWords is 0x10101: each of its three low bytes holds a 1, matching the number 1 in the label
    // names.
    Gmk26::cGmk26* driver(uint32_t a, int32_t b = 0) {
        auto* g = new Gmk26::cGmk26(QorVec3(0, 0, 0), a, b, kWords, 0, 0);
        h.addToLayer(g, 4);
        return g;
    }
    // Member index to the first frame it was seen, over frames.
    std::map<int32_t, int> watch(int frames, std::map<int32_t, int> seen = {}) {
        for (int f = 0; f < frames; ++f) {
            h.step();
            for (QorTaskNode* t : h.tasksOf(4)) {
                // emplace leaves an existing entry alone, so a member keeps the frame it was first
                // seen in, also when an earlier map is passed on.
                if (auto* m = dynamic_cast<Gmk26::cLegion*>(t)) seen.emplace(m->memberIndex, h.framesStepped());
            }
        }
        return seen;
    }
    size_t members() const {
        size_t n = 0;
        // A member that was asked to end can still be listed in the layer, so it is left out of
        // the count.
        for (QorTaskNode* t : h.tasksOf(4)) n += dynamic_cast<Gmk26::cLegion*>(t) != nullptr && !gone(*static_cast<Gmk26::cLegion*>(t)) ? 1 : 0;
        return n;
    }
    cGameHarness h;
    QorScroll* scroll = nullptr;
};

TEST_F(LegionTest, AColumnOf24RunsAlongItsPathFiveFramesApartAtEightUnitsAFrame) {
    loadLabels();
    QorTSharedPointer<Gmk26::cGmk26> g(driver(0));
    ASSERT_EQ(g->path.size(), 3u);
    // The player is still outside the trigger, so no member may appear.
    std::map<int32_t, int> seen = watch(5);
    EXPECT_TRUE(seen.empty());
    h.links.player[0].position = QorVec3(50, 100, 0);
    seen = watch(2);
    Gmk26::cLegion* first = nullptr;
    // Two frames after the trigger only one member can be there, as the next follows five frames
    // after the first.
    for (QorTaskNode* t : h.tasksOf(4)) {
        if (auto* m = dynamic_cast<Gmk26::cLegion*>(t)) first = m;
    }
    ASSERT_NE(first, nullptr);
    const float x0 = first->getPosition().x;
    seen = watch(1, seen);
    // The first leg runs level to the right, so the whole speed shows in x.
    EXPECT_NEAR(first->getPosition().x - x0, 8.0f, 1e-3f);
    // The last member starts 23 * 5 = 115 frames after the first, and the path of 200 + 32 units
    // takes 29 frames at 8 a frame, so 250 frames see the whole column through.
    seen = watch(250, seen);
    ASSERT_EQ(seen.size(), 24u);
    for (int32_t k = 1; k < 24; ++k) EXPECT_EQ(seen[k] - seen[k - 1], 5) << k;
    EXPECT_EQ(members(), 0u);
}

TEST_F(LegionTest, TheEndlessFormKeepsPouringAndTheFirstTearsHolesThroughEveryLayer) {
    loadLabels();
    QorTSharedPointer<Gmk26::cGmk26> g(driver(1));
    h.links.player[0].position = QorVec3(50, 100, 0);
    std::map<int32_t, int> seen = watch(200);
    // More than the 24 members a finite column has.
    EXPECT_GT(seen.size(), 30u);
    // Along the path (cells of rows 3 to 5 around y 72) nothing is left in any layer.
    for (uint32_t layer = 0; layer < 3; ++layer) {
        // Cell 8, 4 covers x 128 to 144 and y 64 to 80, on the level leg.
        EXPECT_EQ(scroll->getChip(layer, 8, 4), 0u) << layer;
        // Cell 15, 3 covers x 240 to 256 and y 48 to 64, on the leg down.
        EXPECT_EQ(scroll->getChip(layer, 15, 3), 0u) << layer;
        // Row 7 starts at y 112, out of reach of the path, and must be left whole.
        EXPECT_NE(scroll->getChip(layer, 8, 7), 0u) << layer;
    }
    bool rumble = false;
    for (const auto& call : h.links.vibrationCalls) rumble = rumble || (call.request.power == 1.0f && call.request.frames == 12.0f);
    EXPECT_TRUE(rumble);
}

TEST_F(LegionTest, EachTornCellShakesTheSceneCameraForSixFrames) {
    sApplication app;
    cScene::SPtr scene(new cScene());
    cTaskCamera::SPtr camera(new cTaskCamera());
    scene->params().camera = camera.get();
    // The shakes are expected on the camera of the application's current scene, so a scene with a
    // camera is set before any cell is torn.
    app.setCurrentScene(scene.get());
    const auto tornShakes = [&] {
        size_t n = 0;
        for (const auto& shake : camera->params().shakes) {
            // Counts only shakes that still have their full 6 frames left.
            n += shake.amplitude == QorVec3(4.0f, 4.0f, 4.0f) && shake.remaining == 6.0f ? 1 : 0;
        }
        return n;
    };
    Gmk26::breakCellsAt(3, 4);
    EXPECT_EQ(tornShakes(), 1u);
    Gmk26::breakCellsAt(3, 4);  // nothing left to tear
    EXPECT_EQ(tornShakes(), 1u);
    // Drops the shake of the direct call, so that the check further down sees only those caused by
    // the members.
    camera->params().shakes.clear();
    loadLabels();
    QorTSharedPointer<Gmk26::cGmk26> g(driver(0));
    h.links.player[0].position = QorVec3(50, 100, 0);
    h.step(10);
    EXPECT_GT(tornShakes(), 0u);
    // The layers are emptied and the scene is detached while the local application, scene and
    // camera still exist.
    h.clearLayers();
    app.setCurrentScene(nullptr);
}

TEST_F(LegionTest, APathOfPointZeroAloneEndsEveryMemberAtOnce) {
    loadLabels(true, true);
    QorTSharedPointer<Gmk26::cGmk26> g(driver(0));
    h.links.player[0].position = QorVec3(50, 100, 0);
    for (int f = 0; f < 40; ++f) {
        h.step();
        // A member may be listed for a moment, but it must already have been asked to end, because
        // members() skips such ones.
        EXPECT_EQ(members(), 0u) << f;
    }
}

TEST_F(LegionTest, TwoControllersMakeOneDriverWhoseMissingCornersNeverTrigger) {
    loadLabels();
    h.setCamera(QorVec3(0, 0, 0));
    h.links.player[0].position = QorVec3(0, 0, 0);
    // Zeros are passed in place of kWords, and loadLabels provides no corners numbered 0. The
    // player stands at the origin, so a missing corner taken as 0, 0 could wrongly trigger.
    for (int i = 0; i < 2; ++i) h.addToLayer(Gmk26::create(QorVec3(0, 0, 0), 0x6001c, 2, 0, 0, 0, 0).get(), 4);
    size_t drivers = 0;
    for (QorTaskNode* t : h.tasksOf(4)) drivers += dynamic_cast<Gmk26::cGmk26*>(t) != nullptr ? 1 : 0;
    EXPECT_EQ(drivers, 1u);
    ASSERT_NE(Gmk26::registeredGmk26Driver(), nullptr);
    EXPECT_TRUE(watch(60).empty());
}

TEST_F(LegionTest, TheDriverEndsWhenTheCameraLeavesItsLiveRectangleAndItsMembersRunOn) {
    loadLabels();
    // A weak pointer, so that the test does not keep the driver alive and can see at the end that
    // it was released.
    QorTWeakPointer<Gmk26::cGmk26> g(driver(0));
    h.links.player[0].position = QorVec3(50, 100, 0);
    h.step(12);
    ASSERT_GT(members(), 0u);
    // The live rectangle ends at x 1000.
    h.setCamera(QorVec3(1500, 60, 0));
    h.step(2);
    bool listed = false;
    for (QorTaskNode* t : h.tasksOf(4)) listed = listed || dynamic_cast<Gmk26::cGmk26*>(t) != nullptr;
    EXPECT_FALSE(listed);
    EXPECT_GT(members(), 0u);
    // Twice the 29 frames a member needs for the whole path, so even the youngest has finished.
    h.step(60);
    EXPECT_EQ(members(), 0u);
    EXPECT_EQ(g.get(), nullptr);
}

}  // namespace

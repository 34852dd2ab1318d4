// The camera on its own, one update a frame: following with its catch-up, following an object's
// parameters, limits, the scroll map's areas (an in-memory map of cells), snapping and shakes.
#include "engine/core/QorHashName.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorRand.h"
#include "game/app/cTaskCamera.h"
#include "game/framework/cWork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

struct CameraRig {
    cTaskCamera::SPtr camera{new cTaskCamera()};
    std::vector<cWork::SPtr> works;

    CameraRig() { camera->mapSource = [] { return cTaskCamera::MapCells{}; }; }

    cWork* follow(const char* id, QorVec3 at, QorVec3 offset = {}) {
        cWork::SPtr work(new cWork(0, 0, 0, 0));
        work->setPosition(at);
        works.push_back(work);
        camera->setFollowTarget(hashName(id), work.get(), offset);
        camera->params().focusMode = cTaskCamera::kFocusFollow;
        return work.get();
    }
    // A map of 100 by 100 cells whose area is given by column and row; with a size in pixels
    // the map ends there.
    void useMap(std::function<uint32_t(int column, int row)> area, float mapWidth = 0.0f, float mapHeight = 0.0f) {
        camera->mapSource = [area, mapWidth, mapHeight] {
            cTaskCamera::MapCells cells;
            cells.width = 100.0f;
            cells.height = 100.0f;
            cells.mapWidth = mapWidth;
            cells.mapHeight = mapHeight;
            cells.areaAt = [area](const QorVec3& p) {
                return area(int(std::floor(p.x / 100.0f)), int(std::floor(p.y / 100.0f)));
            };
            return cells;
        };
    }
    float x() const { return camera->getPosition().x; }
};

TEST(Camera, FollowTakesSmallStepsAtOnceAndCatchesUpWithFarTargetsFiveThenAnEighthAFrame) {
    CameraRig rig;
    cWork* player = rig.follow("player0", {7.0f, 0.0f, 0.0f});
    rig.camera->update();
    EXPECT_FLOAT_EQ(rig.x(), 7.0f) << "within 8 pixels the target is taken at once";

    player->setPosition({207.0f, 0.0f, 0.0f});
    std::vector<float> steps;
    for (int frame = 0; frame < 80; ++frame) {
        const float before = rig.x();
        rig.camera->update();
        steps.push_back(rig.x() - before);
    }
    size_t k = 0;
    while (k < steps.size() && steps[k] == 5.0f) ++k;
    EXPECT_GT(k, 30u);
    EXPECT_LT(207.0f - (7.0f + 5.0f * float(k)), 40.0f) << "five a frame until under 40 remain";
    // Then an eighth of what remains, until that step falls under 0.125; the rest, now within 8
    // pixels, is taken at once.
    for (; k + 1 < steps.size() && steps[k] >= 0.125f; ++k) EXPECT_LT(steps[k + 1], steps[k]);
    EXPECT_LT(steps[k], 0.125f);
    EXPECT_GT(steps[k + 1], steps[k]) << "the remainder in one step";
    EXPECT_EQ(steps.back(), 0.0f);
    EXPECT_FLOAT_EQ(rig.x(), 207.0f);
    EXPECT_FALSE(rig.camera->params().catchingUp[0]);
}

TEST(Camera, ASnapLandsOnAFarFollowedWorkAtOnceAndLeavesNothingToCatchUpWith) {
    CameraRig rig;
    cWork* player = rig.follow("player0", {7.0f, 0.0f, 0.0f});
    rig.camera->update();
    player->setPosition({2336.0f, 32.0f, 0.0f});
    rig.camera->update();  // far off: the follow starts catching up
    ASSERT_TRUE(rig.camera->params().catchingUp[0]);
    rig.camera->snapToTarget();
    EXPECT_EQ(rig.camera->getPosition(), QorVec3(2336.0f, 32.0f, 0.0f));
    EXPECT_FALSE(rig.camera->params().catchingUp[0]);
    rig.camera->update();
    EXPECT_EQ(rig.camera->getPosition(), QorVec3(2336.0f, 32.0f, 0.0f));
}

TEST(Camera, TwoFollowedWorksGiveTheirMidpointPlusTheOffsetAndFinishedOrDeadOnesCountForNothing) {
    CameraRig rig;
    rig.follow("player0", {100.0f, 50.0f, 0.0f}, {0.0f, 24.0f, 0.0f});
    cWork* second = rig.follow("player1", {104.0f, 50.0f, 0.0f}, {0.0f, 24.0f, 0.0f});
    rig.camera->params().position = {102.0f, 74.0f, 0.0f};
    rig.camera->update();
    EXPECT_FLOAT_EQ(rig.camera->getPosition().x, 102.0f);
    EXPECT_FLOAT_EQ(rig.camera->getPosition().y, 74.0f);

    second->workFlags |= 1u;  // finished
    rig.camera->update();
    EXPECT_FLOAT_EQ(rig.x(), 100.0f);
    rig.works.clear();  // both works die
    rig.camera->update();
    EXPECT_FLOAT_EQ(rig.x(), 100.0f) << "with nothing alive the camera stays";
    EXPECT_TRUE(rig.camera->params().follows.empty());
}

// A boss flying across its room in the scene's boss layer, which hangs below the camera as every
// task root does, the camera hanging from the window's scaled view: followed by its parameters,
// the boss stays in the centre of the picture frame after frame at every window scale. A node
// that hangs from nothing (an event sequence's own camera) is looked at where it stands.
TEST(Camera, FollowingAnObjectsParametersKeepsItInTheCentreAtEveryWindowScale) {
    // World matrices are worked out anew while the frame's update runs, as in the tree walk.
    struct InUpdate {
        uint8_t saved = applicationUpdateRunning;
        InUpdate() { applicationUpdateRunning = 1; }
        ~InUpdate() { applicationUpdateRunning = saved; }
    } inUpdate;
    for (const float scale : {1.0f, 2.0f, 3.0f, 4.0f}) {
        SCOPED_TRACE(scale);
        CameraRig rig;
        QorObjParams view;
        view.localMatrix.setScaling({scale, scale, 1.0f});
        rig.camera->QorObjParams::parent = &view;
        QorObjParams layer;
        layer.parent = rig.camera.get();
        QorObjParams boss;
        boss.parent = &layer;
        rig.camera->params().position = {11903.0f, 2472.0f, 0.0f};
        rig.camera->update();
        rig.camera->params().focusMode = cTaskCamera::kFocusParams;
        rig.camera->params().followedParams = &boss;
        for (int frame = 0; frame < 200; ++frame) {
            const QorVec3 at(11445.0f + 5.94f * float(frame), 2517.0f + 0.24f * float(frame), 0.0f);
            boss.localMatrix.setTranslation(at);
            rig.camera->update();
            ASSERT_NEAR(rig.camera->getPosition().x, at.x, 0.01f) << "frame " << frame;
            ASSERT_NEAR(rig.camera->getPosition().y, at.y, 0.01f) << "frame " << frame;
        }
        QorObjParams sequenceCamera;
        sequenceCamera.localMatrix.setTranslation({2592.0f, 3328.0f, 0.0f});
        rig.camera->params().followedParams = &sequenceCamera;
        rig.camera->update();
        EXPECT_EQ(rig.camera->getPosition(), QorVec3(2592.0f, 3328.0f, 0.0f));
        rig.camera->params().followedParams = nullptr;
    }
}

TEST(Camera, AnActiveLimitKeepsTheViewOutOfItOnlyWhileLimitsAreEnabled) {
    CameraRig rig;
    rig.camera->params().position = {0.0f, 50.0f, 0.0f};
    rig.camera->setFocus({1000.0f, 50.0f, 0.0f});
    cTaskCamera::cLimit::SPtr limit(new cTaskCamera::cLimit());
    *limit = cTaskCamera::cLimit();
    limit->left = 500.0f;
    limit->right = 700.0f;
    limit->top = 0.0f;
    limit->bottom = 100.0f;
    limit->flags = cTaskCamera::cLimit::kActive;
    rig.camera->addLimit(limit);
    rig.camera->addLimit(limit);
    EXPECT_EQ(rig.camera->params().limits.size(), 1u) << "the same rectangle is listed once";

    rig.camera->update();
    EXPECT_FLOAT_EQ(rig.x(), 1000.0f) << "limits apply only while enabled";
    rig.camera->params().position = {0.0f, 50.0f, 0.0f};
    rig.camera->params().limitsEnabled = true;
    rig.camera->update();
    EXPECT_FLOAT_EQ(rig.x(), 500.0f - 216.0f);

    limit->flags |= cTaskCamera::cLimit::kRemoved;
    rig.camera->update();
    EXPECT_TRUE(rig.camera->params().limits.empty());
    EXPECT_FLOAT_EQ(rig.x(), 1000.0f);
}

TEST(Camera, AreaBordersStopTheFollowAtTheCellCentreAndOnlyAreaFifteenStopsASnap) {
    struct Case {
        uint32_t nextArea;
        bool snap;
        float expectedX;
    };
    // The camera in cell (0, 0) of area 1, its target in cell (1, 0).
    for (const Case& c : {Case{1, false, 130.0f}, Case{2, false, 50.0f}, Case{15, false, 50.0f}, Case{2, true, 130.0f},
                          Case{15, true, 50.0f}}) {
        CameraRig rig;
        rig.useMap([&](int column, int) { return column >= 1 ? c.nextArea : 1u; });
        rig.follow("player0", {50.0f, 50.0f, 0.0f});
        rig.camera->params().position = {50.0f, 50.0f, 0.0f};
        rig.camera->update();
        ASSERT_EQ(rig.camera->params().currentArea, 1u);
        rig.works[0]->setPosition({130.0f, 50.0f, 0.0f});
        for (int frame = 0; frame < 60; ++frame) {
            if (c.snap) rig.camera->snapToTarget();
            else rig.camera->update();
        }
        EXPECT_NEAR(rig.x(), c.expectedX, 0.2f) << "area " << c.nextArea << (c.snap ? " snap" : " follow");
    }
}

TEST(Camera, AFollowingCameraKeepsTheWholeViewOnTheMap) {
    struct Case {
        QorVec3 target;
        float mapWidth, mapHeight;
        QorVec3 expected;
    };
    // The view reaches 216 pixels either side of the camera and 120 up and down.
    for (const Case& c : {Case{{40, 32, 0}, 2304, 384, {216, 120, 0}},     // a start by the bottom-left corner
                          Case{{2300, 380, 0}, 2304, 384, {2088, 264, 0}},  // the top-right corner
                          Case{{1000, 200, 0}, 2304, 384, {1000, 200, 0}},  // well inside
                          Case{{300, 100, 0}, 300, 200, {216, 120, 0}}}) {  // a map smaller than the view
        CameraRig rig;
        rig.useMap([](int, int) { return 1u; }, c.mapWidth, c.mapHeight);
        rig.follow("player0", c.target);
        rig.camera->params().position = c.target;  // no catching up: only the map moves the view
        rig.camera->snapToTarget();
        EXPECT_EQ(rig.camera->getPosition(), c.expected) << "target " << c.target.x << ", " << c.target.y;
        rig.camera->update();
        EXPECT_EQ(rig.camera->getPosition(), c.expected) << "target " << c.target.x << ", " << c.target.y;
    }
    // Holding a fixed point, the camera is where its user puts it.
    CameraRig rig;
    rig.useMap([](int, int) { return 1u; }, 2304, 384);
    rig.camera->setFocus({40, 32, 0});
    rig.camera->update();
    EXPECT_EQ(rig.camera->getPosition(), QorVec3(40, 32, 0));
}

TEST(Camera, WithoutAScrollMapOnlyTheOriginHoldsAFollowAndTheRecordedCellIsEmpty) {
    CameraRig rig;
    cWork* player = rig.follow("player0", {-3.0f, -5.0f, 0.0f});
    rig.camera->update();
    EXPECT_EQ(rig.camera->params().currentArea, 0u);
    for (float edge : rig.camera->params().cellRect) EXPECT_EQ(edge, 0.0f);
    EXPECT_EQ(rig.camera->getPosition(), QorVec3(0.0f, 0.0f, 0.0f)) << "kept at 0 or above on both axes";
    player->setPosition({6.0f, 2.0f, 0.0f});
    rig.camera->update();
    EXPECT_EQ(rig.camera->getPosition(), QorVec3(6.0f, 2.0f, 0.0f)) << "nothing else restricts";
    // A fixed focus is not held by the origin.
    rig.camera->setFocus({-40.0f, -8.0f, 0.0f});
    rig.camera->update();
    EXPECT_EQ(rig.camera->getPosition(), QorVec3(-40.0f, -8.0f, 0.0f));
}

TEST(Camera, AFourFrameShakeMovesThePictureOnEveryOtherFrameAndEnds) {
    QorRand& rand = QorRand::game();
    const QorRand saved = rand;
    CameraRig rig;
    rig.camera->queueShake(4.0f, {2.0f, 2.0f, 2.0f});
    std::vector<float> xs;
    for (int frame = 0; frame < 5; ++frame) {
        rig.camera->update();
        xs.push_back(rig.camera->localMatrix.m[3][0]);
        const float y = rig.camera->localMatrix.m[3][1];
        EXPECT_EQ(std::fabs(y), frame % 2 == 0 && frame < 4 ? 2.0f : 0.0f) << frame;
    }
    EXPECT_EQ(std::fabs(xs[0]), 2.0f);
    EXPECT_EQ(xs[1], 0.0f);
    EXPECT_EQ(std::fabs(xs[2]), 2.0f);
    EXPECT_EQ(xs[3], 0.0f);
    EXPECT_TRUE(rig.camera->params().shakes.empty());
    rand = saved;
}

} // namespace

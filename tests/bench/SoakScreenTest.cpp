// The soak's look at the main game's screen: what counts as the stage showing (a map chip's quad
// of a layer below the HUD's, placed on the picture), and how long a blank main game lasts before
// the screen is stuck.
#include "bench/SoakScreen.h"

#include "engine/core/QorObjParams.h"
#include "engine/render/QorSOMapChip.h"
#include "engine/render/QorSceneGraph.h"
#include "tests/support/recording/RecordingBackEnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// The picture's half size at window scale 3, in graph units.
constexpr float kHalfWidth = 3.0f * 213.0f;
constexpr float kHalfHeight = 3.0f * 120.0f;

// One map-chip layer of two chips under a camera-like parent, in a layer of a scene graph.
struct ChipStage {
    RecordingGraphics gfx;
    QorSceneGraph::SPtr graph{new QorSceneGraph()};
    QorObjParams camera;
    QorSOMapChip::SPtr chips;

    ChipStage() {
        gfx.begin();
        chips = new QorSOMapChip(2);
        chips->parent = &camera;
    }
    ~ChipStage() { chips->unlink(); }
    // Chip `index` as a 16 by 16 quad with its bottom left corner at (x, y).
    void placeChip(uint32_t index, float x, float y) {
        const float corners[4][2] = {{x, y}, {x, y + 16.0f}, {x + 16.0f, y + 16.0f}, {x + 16.0f, y}};
        float* q = reinterpret_cast<float*>(chips->getVertexData()->data) + index * 20;
        for (int k = 0; k < 4; ++k) {
            q[k * 5] = corners[k][0];
            q[k * 5 + 1] = corners[k][1];
        }
    }
    bool shows() { return SoakScreen::stageShows(*graph, kHalfWidth, kHalfHeight); }
};

TEST(SoakScreen, TheStageShowsWhenALayerBelowTheHudPlacesAQuadOnThePicture) {
    struct Case {
        const char* what;
        int32_t layer;
        QorVec3 camera;
        bool placed;
        bool shows;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"a chip in the middle of the picture", 3, {0.0f, 0.0f, 0.0f}, true, true},
        {"the same chip in the HUD's layers", SoakScreen::kFirstHudLayer, {0.0f, 0.0f, 0.0f}, true, false},
        {"chips of no area, beyond the map's edge", 3, {0.0f, 0.0f, 0.0f}, false, false},
        {"a camera that looks far off the chips", 3, {-5000.0f, 0.0f, 0.0f}, true, false},
        {"a camera that looks just past the chips' edge", 3, {-kHalfWidth + 1.0f, 0.0f, 0.0f}, true, true},
        {"a camera lost to an undefined position", 3, {nan, 2520.0f, 0.0f}, true, false},
        {"a camera lost to infinity", 3, {INFINITY, -INFINITY, 0.0f}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChipStage stage;
        if (c.placed) stage.placeChip(1, 0.0f, 0.0f);
        stage.camera.localMatrix.setTranslation(c.camera);
        stage.graph->moveToLayer(stage.chips.get(), c.layer);
        EXPECT_EQ(stage.shows(), c.shows);
    }
    // An invisible layer shows nothing.
    ChipStage stage;
    stage.placeChip(0, 0.0f, 0.0f);
    stage.graph->moveToLayer(stage.chips.get(), 0);
    stage.chips->visible = 0;
    EXPECT_FALSE(stage.shows());
}

TEST(SoakScreen, TheMainGameIsStuckAfterTenSecondsOfNothingButItsHud) {
    SoakScreen screen;
    const unsigned from = 1000;
    for (unsigned frame = from; frame < from + SoakScreen::kBlankFrames; ++frame)
        ASSERT_FALSE(screen.look(frame, true, false)) << frame;
    EXPECT_TRUE(screen.look(from + SoakScreen::kBlankFrames, true, false));
    EXPECT_EQ(screen.blankSince(), from);

    // A frame that shows the stage, or a screen that is not the main game, starts the count anew.
    struct Case {
        const char* what;
        bool mainGame;
        bool shown;
    };
    const Case breaks[] = {{"the stage shown once", true, true}, {"another screen on top", false, false}};
    for (const Case& c : breaks) {
        SCOPED_TRACE(c.what);
        SoakScreen again;
        again.look(0, true, false);
        const unsigned broken = SoakScreen::kBlankFrames / 2;
        again.look(broken, c.mainGame, c.shown);
        again.look(broken + 1, true, false);
        EXPECT_FALSE(again.look(SoakScreen::kBlankFrames, true, false));
        EXPECT_FALSE(again.look(broken + SoakScreen::kBlankFrames, true, false));
        EXPECT_TRUE(again.look(broken + 1 + SoakScreen::kBlankFrames, true, false));
        EXPECT_EQ(again.blankSince(), broken + 1);
    }
}

}  // namespace

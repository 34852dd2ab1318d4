// A two-layer scroll map drawn as the frame draws its root object, through either back end on the
// software device: a back layer of patterned chips and a waving front layer with
// transparent chips, the camera off the map's origin.
#include "engine/core/QorPlatformGlobals.h"
#include "platform/gpu/Surface.h"
#include "tests/engine/render/ScrollTestSupport.h"
#include "tests/engine/render/EngineGolden.h"
#include "tests/engine/render/SoftwareFrame.h"
#include "tests/support/golden/GoldenImage.h"

#include <gtest/gtest.h>

using scrolltest::json;

namespace {

// Eight 16 x 16 chips in a 64 x 32 texture: a red and white checker, green with a dark border,
// a blue and yellow stripe, a purple gradient, an orange diamond on clear, a clear chip, and two
// flat chips.
json goldenTexture() {
    json pixels = json::array();
    for (uint32_t y = 0; y < 32; ++y) {
        for (uint32_t x = 0; x < 64; ++x) {
            const uint32_t chip = (y / 16) * 4 + x / 16, cx = x % 16, cy = y % 16;
            uint32_t argb = 0;
            switch (chip) {
            case 0: argb = ((cx / 4 + cy / 4) % 2) != 0 ? 0xffffffffu : 0xffd02020u; break;
            case 1: argb = (cx == 0 || cy == 0 || cx == 15 || cy == 15) ? 0xff104010u : 0xff40c040u; break;
            case 2: argb = (cy / 2) % 2 != 0 ? 0xff2040e0u : 0xffe0e040u; break;
            case 3: argb = 0xff000000u | (cx * 16) << 16 | (cy * 8) << 8 | 0xa0u; break;
            case 4: {
                const int32_t dx = int32_t(cx) - 8, dy = int32_t(cy) - 8;
                argb = (std::abs(dx) + std::abs(dy) < 7) ? 0xfff08020u : 0x00000000u;
                break;
            }
            case 5: argb = 0x00000000u; break;
            case 6: argb = 0xff303030u; break;
            default: argb = 0xffc0c0c0u; break;
            }
            pixels.push_back(argb);
        }
    }
    return {{"width", 64}, {"height", 32}, {"pixels", pixels}};
}

TEST_P(EngineGolden, TwoScrollLayersOneWaving) {
    const float clearColor[4] = {0.1f, 0.1f, 0.2f, 1.0f};
    SoftwareFrame frame(64, 48, clearColor, true, 0, selector());
    ASSERT_TRUE(frame.ready());
    json d = scrolltest::baseMap();
    d["texture"] = goldenTexture();
    d["layers"] = json::array({
        {{"flags", 0x20}, {"rows", {"01230123", "32103210", "12301230", "23012301", "01230123", "32103210"}}},
        {{"flags", 0x10}, {"rows", {"55555555", "54545454", "45454545", "55555555", "66776677", "77667766"}}},
    });
    d["events"] = json::array({{{"id", 1},
                                {"commands",
                                 {{{"op", "visible"}, {"value", 1}},
                                  {{"op", "layer"}, {"layer", 1}},
                                  {{"op", "visible"}, {"value", 1}},
                                  {{"op", "wave"}, {"amplitude", {3, 0}}, {"speed", {0.5, 0}}, {"frequency", {0.8, 0}}}}}}});
    QorScroll::SPtr scroll = scrolltest::scrollOf(d, 96);
    ASSERT_TRUE(scroll);
    scroll->sceneGraph = &frame.graph();
    scroll->runEvent(1);
    QorObjParams camera;
    camera.localMatrix.setTranslation(QorVec3(-70.0f, -45.0f, 0.0f));
    scroll->QorObjParams::parent = &camera;
    ++applicationFrameCounter;
    scroll->usePointMinFilter();
    scroll->usePointMagFilter();
    scroll->frame();
    scroll->frame();
    EXPECT_EQ(scroll->drawnLayers, 2u);
    const gpu::Surface* picture = frame.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("engine/render", "scroll_two_layers_wave", *picture));
}

} // namespace

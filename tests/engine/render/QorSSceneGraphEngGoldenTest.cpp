// The default pass list drawn as the frame draws its root object, through either back end on the
// software device. The one instantiation of the engine's golden pictures over the selector.
#include "platform/gpu/Surface.h"
#include "tests/engine/render/EngineGolden.h"
#include "tests/engine/render/SoftwareFrame.h"
#include "tests/support/golden/GoldenImage.h"

#include <gtest/gtest.h>

namespace {

TEST_P(EngineGolden, DefaultPassListClearsThePicture) {
    const float clearColor[4] = {0.2f, 0.4f, 0.6f, 1.0f};
    SoftwareFrame frame(32, 24, clearColor, false, 0, selector());
    ASSERT_TRUE(frame.ready());
    const gpu::Surface* picture = frame.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixel(0, 0), 0xff336699u);
    EXPECT_EQ(picture->pixel(31, 23), 0xff336699u);
    EXPECT_TRUE(matchesGoldenImage("engine/render", "scene_default_pass_clear", *picture));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(BothBackEnds, EngineGolden, testing::Values(0u, 1u), selectorName);

// The default pass list drawn as the frame draws its root object, through the Direct3D 9 style
// back end on the software device.
#include "platform/gpu/Surface.h"
#include "tests/engine/render/SoftwareFrame.h"
#include "tests/support/golden/GoldenImage.h"

#include <gtest/gtest.h>

namespace {

TEST(QorSSceneGraphEngGolden, DefaultPassListClearsThePicture) {
    const float clearColor[4] = {0.2f, 0.4f, 0.6f, 1.0f};
    SoftwareFrame frame(32, 24, clearColor, false);
    ASSERT_TRUE(frame.ready());
    const gpu::Surface* picture = frame.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixel(0, 0), 0xff336699u);
    EXPECT_EQ(picture->pixel(31, 23), 0xff336699u);
    EXPECT_TRUE(matchesGoldenImage("engine/render", "scene_default_pass_clear", *picture));
}

} // namespace

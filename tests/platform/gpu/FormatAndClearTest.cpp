#include <gtest/gtest.h>

#include "GpuTestScene.h"

#include "platform/gpu/Renderer.h"
#include "platform/gpu/Surface.h"

using namespace gpu;
using gputest::Scene;

TEST(GpuFormats, ShortChannelsExpandByBitReplication) {
    struct Case {
        Format format;
        uint8_t lo, hi;
        uint32_t argb;
    } cases[] = {
        {Format::A1R5G5B5, 0xff, 0xff, 0xffffffffu},
        {Format::A1R5G5B5, 0x1f, 0x00, 0x000000ffu},  // blue 31 -> 255, alpha bit clear
        {Format::R5G6B5, 0xe0, 0x07, 0xff00ff00u},    // green 63 -> 255
        {Format::R5G6B5, 0x20, 0x00, 0xff000400u},    // green 1 -> 4
        {Format::A4R4G4B4, 0x21, 0xf3, 0xff332211u},  // 4-bit values times 17
    };
    for (const Case& c : cases) {
        uint8_t t[2] = {c.lo, c.hi};
        EXPECT_EQ(decodeTexel(c.format, t), c.argb) << int(c.format);
    }
    uint8_t a8 = 0x80;
    EXPECT_EQ(decodeTexel(Format::A8, &a8), 0x80000000u);
    uint8_t x8[4] = {1, 2, 3, 0};
    EXPECT_EQ(decodeTexel(Format::X8R8G8B8, x8), 0xff030201u);
}

TEST(GpuFormats, Rgb24UploadBecomesOpaqueArgbWord) {
    const uint8_t rgb[3] = {0x12, 0x34, 0x56};
    uint8_t out[4];
    convertRgb24ToArgb32(rgb, out, 1);
    EXPECT_EQ(decodeTexel(Format::A8R8G8B8, out), 0xff123456u);
}

TEST(GpuClear, StoresTheColourWordAndIsLimitedByScissorAndViewport) {
    Scene s(427, 240);
    s.r().clear({}, kClearColor, 0x7fff0000u, 1.0f, 0);
    s.r().pipeline().scissorEnable = true;
    s.r().pipeline().scissor = {214, 110, 224, 120};
    s.r().clear({}, kClearColor, 0xff00ff00u, 1.0f, 0);
    s.r().flush();
    const uint8_t* p = s.target().row(0);
    EXPECT_EQ(p[0], 0x00);
    EXPECT_EQ(p[2], 0xff);
    EXPECT_EQ(p[3], 0x7f);
    uint32_t green = 0;
    for (uint32_t y = 0; y < 240; ++y)
        for (uint32_t x = 0; x < 427; ++x) {
            bool inside = x >= 214 && x < 224 && y >= 110 && y < 120;
            EXPECT_EQ(s.target().pixel(x, y), inside ? 0xff00ff00u : 0x7fff0000u);
            green += inside;
        }
    EXPECT_EQ(green, 100u);

    s.r().pipeline().scissorEnable = false;
    s.r().setViewport({10, 20, 5, 5, 0, 1});
    const IntRect rect{0, 0, 12, 22};
    s.r().clear(std::span(&rect, 1), kClearColor, 0xff0000ffu, 1.0f, 0);
    s.r().flush();
    EXPECT_EQ(s.target().pixel(11, 21), 0xff0000ffu);
    EXPECT_EQ(s.target().pixel(12, 21), 0x7fff0000u);
    EXPECT_EQ(s.target().pixel(9, 21), 0x7fff0000u);
}

TEST(GpuClear, DepthAndStencilOnlyLeaveColour) {
    Scene s(8, 8);
    s.useDepthStencil();
    s.r().clear({}, kClearColor | kClearDepth | kClearStencil, 0xff101010u, 1.0f, 7);
    s.r().clear({}, kClearDepth, 0xffffffffu, 0.0f, 0);
    s.r().flush();
    EXPECT_EQ(s.target().pixel(3, 3), 0xff101010u);
    EXPECT_EQ(s.depth->depth()[0], 0u);
    EXPECT_EQ(s.depth->stencil()[0], 7);
}

TEST(GpuClear, SixteenBitTargetsTruncate) {
    Scene s(4, 4, 1, Format::R5G6B5);
    s.r().clear({}, kClearColor, 0xffff8000u, 1.0f, 0);
    s.r().flush();
    EXPECT_EQ(s.target().pixel(0, 0), 0xffff8200u);  // 0x80 >> 2 = 32 -> 0x82 on expansion
}

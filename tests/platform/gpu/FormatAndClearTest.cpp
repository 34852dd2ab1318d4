/*
 * Checks how texel formats decode to ARGB words and how clears reach colour, depth and stencil.
 * The format tests call the conversion functions on a few raw bytes, while the clear tests queue
 * work through a Scene and must flush before they read the target. The last test runs frames in
 * sequence over one depth surface and uses its version counter to see whether a clear really wrote
 * to it.
 */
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
    // The bytes are in memory order, low byte first: 0x21, 0xf3 is the word 0xf321, so alpha is
    // 15, red 3, green 2 and blue 1, which expand to 0xff332211.
    for (const Case& c : cases) {
        uint8_t t[2] = {c.lo, c.hi};
        EXPECT_EQ(decodeTexel(c.format, t), c.argb) << int(c.format);
    }
    uint8_t a8 = 0x80;
    EXPECT_EQ(decodeTexel(Format::A8, &a8), 0x80000000u);
    // Memory order is blue, green, red, then the unused byte. That byte is 0 here, yet the decoded
    // alpha must be 0xff.
    uint8_t x8[4] = {1, 2, 3, 0};
    EXPECT_EQ(decodeTexel(Format::X8R8G8B8, x8), 0xff030201u);
}

TEST(GpuFormats, Rgb24UploadBecomesOpaqueArgbWord) {
    const uint8_t rgb[3] = {0x12, 0x34, 0x56};
    uint8_t out[4];
    // The source has red first, but the output must hold the bytes 0x56, 0x34, 0x12, 0xff for the
    // word to read back as 0xff123456.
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
    // Pixel (0, 0) lies outside the scissor, so it still holds the first clear. Its bytes run
    // blue, green, red, alpha, and alpha 0x7f must be stored as given.
    const uint8_t* p = s.target().row(0);
    EXPECT_EQ(p[0], 0x00);
    EXPECT_EQ(p[2], 0xff);
    EXPECT_EQ(p[3], 0x7f);
    uint32_t green = 0;
    for (uint32_t y = 0; y < 240; ++y)
        for (uint32_t x = 0; x < 427; ++x) {
            // Right and bottom edges are exclusive: columns 214 to 223 and rows 110 to 119 make 10
            // * 10 = 100 pixels.
            bool inside = x >= 214 && x < 224 && y >= 110 && y < 120;
            EXPECT_EQ(s.target().pixel(x, y), inside ? 0xff00ff00u : 0x7fff0000u);
            green += inside;
        }
    EXPECT_EQ(green, 100u);

    s.r().pipeline().scissorEnable = false;
    // The viewport covers x 10 to 14 and y 20 to 24, the rectangle x 0 to 11 and y 0 to 21, so
    // only x 10 to 11 and y 20 to 21 may change. Pixel (12, 21) is outside the rectangle and (9,
    // 21) outside the viewport.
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
    // The white colour and the stencil value 0 are passed without their flags, so they must be
    // ignored: the stencil stays 7 while depth goes to 0.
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

// A frame that clears depth and stencil but draws without them clears them once: the clear is
// left out while the target already holds its values everywhere, and carried out as soon as
// anything may have written the target since (a draw with depth, a write from outside, a
// partial clear, another value), in the same batch or an earlier one.
TEST(GpuClear, DepthIsClearedAgainOnlyWhenItMayHoldSomethingElse) {
    enum class Before { Nothing, DepthDrawFlushed, DepthDrawQueued, OutsideWrite, PartialClear };
    struct Step {
        const char* what;
        Before before;
        float z;
        uint8_t stencil;
        bool written;  // whether the frame's clear writes the depth target
    };
    // The order matters, as each step starts from the depth and stencil left by the one before.
    // "Another stencil" keeps depth 0 so that the stencil value is the sole difference.
    const Step steps[] = {
        {"the first clear", Before::Nothing, 1.0f, 7, true},
        {"the same frame again", Before::Nothing, 1.0f, 7, false},
        {"after a draw with depth in a batch before", Before::DepthDrawFlushed, 1.0f, 7, true},
        {"once more after it", Before::Nothing, 1.0f, 7, false},
        {"after a draw with depth queued before the clear", Before::DepthDrawQueued, 1.0f, 7, true},
        {"after a write from outside", Before::OutsideWrite, 1.0f, 7, true},
        {"after a clear of part of the target", Before::PartialClear, 1.0f, 7, true},
        {"another depth", Before::Nothing, 0.0f, 7, true},
        {"another stencil", Before::Nothing, 0.0f, 9, true},
        {"the last frame again", Before::Nothing, 0.0f, 9, false},
    };
    Scene s(40, 24, 3);
    s.useDepthStencil();
    const Surface& depth = *s.depth;
    PipelineState& p = s.r().pipeline();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        switch (step.before) {
        case Before::Nothing: break;
        case Before::DepthDrawFlushed:
        case Before::DepthDrawQueued:
            p.depthEnable = true;
            s.quad(4, 4, 20, 12, 1, 0, 0, 1);
            p.depthEnable = false;
            // With the flush the depth draw belongs to an earlier batch; without it the draw is
            // still queued when the frame's clear arrives.
            if (step.before == Before::DepthDrawFlushed) s.r().flush();
            break;
        case Before::OutsideWrite: s.depth->depth()[5] = 123; break;
        case Before::PartialClear: {
            const IntRect part{0, 0, 10, 10};
            s.r().clear(std::span(&part, 1), kClearDepth | kClearStencil, 0, 0.5f, 3);
            s.r().flush();
            break;
        }
        }
        // Taken after the preparation, so that writes already carried out there don't count as the
        // frame's clear.
        const uint64_t version = depth.version();
        s.r().clear({}, kClearColor | kClearDepth | kClearStencil, 0xff101010u, step.z, step.stencil);
        // Depth is disabled for this draw, so the frame itself gives no reason to clear depth
        // again next time.
        s.quad(2, 2, 30, 20, 0, 1, 0, 1);
        s.r().flush();
        EXPECT_EQ(depth.version() != version, step.written);
        // Depth is stored as an integer, with 1.0 at depthMax. The steps use only 1.0 and 0.0;
        // another depth value would need its own conversion here.
        const uint32_t z = step.z == 1.0f ? depth.depthMax() : 0u;
        uint32_t wrong = 0;
        // The contents must be right even when the clear was left out, so the whole surface is
        // compared in each step.
        for (uint32_t i = 0; i < depth.width() * depth.height(); ++i)
            wrong += depth.depth()[i] != z || depth.stencil()[i] != step.stencil;
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(s.target().pixel(5, 5), 0xff00ff00u);
    }
}

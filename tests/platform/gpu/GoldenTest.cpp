// Pictures of the fixed-function stages, compared pixel for pixel with stored images.
#include <gtest/gtest.h>

#include "GpuTestScene.h"

#include "platform/gpu/Renderer.h"
#include "platform/gpu/Surface.h"

using namespace gpu;
using gputest::matchesGolden;
using gputest::Scene;
using gputest::Vtx;

namespace {

// One operation and one pair of factors, which the test applies to colour and alpha alike.
struct BlendMode {
    BlendOp op;
    BlendFactor src, dst;
};

// The engine's eleven blend modes.
const BlendMode kModes[] = {
    {BlendOp::Add, BlendFactor::One, BlendFactor::Zero},
    {BlendOp::Add, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha},
    {BlendOp::Add, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha},
    {BlendOp::Add, BlendFactor::SrcAlpha, BlendFactor::One},
    {BlendOp::RevSubtract, BlendFactor::SrcAlpha, BlendFactor::One},
    {BlendOp::Add, BlendFactor::Zero, BlendFactor::SrcColor},
    {BlendOp::Add, BlendFactor::DestColor, BlendFactor::InvSrcAlpha},
    {BlendOp::Add, BlendFactor::InvDestColor, BlendFactor::One},
    {BlendOp::Add, BlendFactor::InvDestColor, BlendFactor::InvSrcColor},
    {BlendOp::Add, BlendFactor::InvDestColor, BlendFactor::Zero},
    {BlendOp::Add, BlendFactor::Zero, BlendFactor::One},
};

// Fills the target with a gradient whose colour and alpha differ at each corner, so that blending
// meets varied destination values. It draws with the current pipeline state, so call it before
// blending or masks are set.
void background(Scene& s) {
    float w = float(s.target().width()), h = float(s.target().height());
    std::vector<Vtx> q = {{0, 0, 0, 1, 0, 0, 0.1f, 0.2f, 0.9f, 1.0f}, {w, 0, 0, 1, 0, 0, 0.9f, 0.8f, 0.1f, 0.5f},
                          {0, h, 0, 1, 0, 0, 0.2f, 0.9f, 0.3f, 0.2f}, {w, h, 0, 1, 0, 0, 1.0f, 1.0f, 1.0f, 1.0f}};
    s.draw(Topology::TriangleStrip, q, 2);
}

} // namespace

TEST(GpuGolden, BlendModes) {
    // Eleven modes in columns of 8 pixels give the width of 88. A new mode needs a wider target, a
    // higher loop limit and a new golden image.
    Scene s(88, 32);
    s.r().clear({}, kClearColor, 0, 1, 0);
    background(s);
    PipelineState& p = s.r().pipeline();
    p.separateAlpha = true;
    for (int m = 0; m < 11; ++m) {
        // Mode 0 is source times one plus destination times zero, a plain copy, so it is drawn
        // with blending off.
        p.blendEnable = m != 0;
        p.colorOp = p.alphaOp = kModes[m].op;
        p.colorSrc = p.alphaSrc = kModes[m].src;
        p.colorDst = p.alphaDst = kModes[m].dst;
        float x = float(m * 8);
        // Source alpha runs from 0 at y 4 to 1 at y 28, so each column shows its mode over the
        // full alpha range. The rows above and below keep the background for comparison.
        std::vector<Vtx> q = {{x, 4, 0, 1, 0, 0, 1.0f, 0.3f, 0.1f, 0.0f}, {x + 8, 4, 0, 1, 0, 0, 1.0f, 0.3f, 0.1f, 0.0f},
                              {x, 28, 0, 1, 0, 0, 0.2f, 0.6f, 1.0f, 1.0f}, {x + 8, 28, 0, 1, 0, 0, 0.2f, 0.6f, 1.0f, 1.0f}};
        s.draw(Topology::TriangleStrip, q, 2);
    }
    p.blendEnable = false;
    // The write mask keeps the channels it leaves out.
    p.colorWriteMask = 0x2 | 0x8;
    // This white strip lies in rows 0 and 1, clear of the blend columns that begin at row 4, so
    // the masked write lands on plain background.
    s.quad(0, 0, 88, 2, 1, 1, 1, 1);
    s.r().flush();
    EXPECT_TRUE(matchesGolden("blend_modes", s.target()));
}

TEST(GpuGolden, AlphaTestAndKilDiscard) {
    Scene s(64, 32);
    s.r().clear({}, kClearColor, 0xff404040u, 1, 0);
    PipelineState& p = s.r().pipeline();
    p.alphaTestEnable = true;
    // Greater is strict, so alpha equal to the reference is rejected. 0x80 is 128 / 255, about
    // 0.502, which puts the edge near column 32 of 64.
    p.alphaFunc = CompareFunc::Greater;
    p.alphaRef = 0x80;
    // Alpha ramps from 0 to 1 across the quad; only the right part passes.
    std::vector<Vtx> q = {{0, 0, 0, 1, 0, 0, 1, 0, 0, 0}, {64, 0, 0, 1, 1, 0, 1, 1, 0, 1},
                          {0, 16, 0, 1, 0, 0, 1, 0, 0, 0}, {64, 16, 0, 1, 1, 0, 1, 1, 0, 1}};
    s.draw(Topology::TriangleStrip, q, 2);
    p.alphaTestEnable = false;
    s.usePixelProgram(gputest::alphaKillPixelProgram());
    // The same quad moves down to rows 16 to 31 with alpha 1 everywhere. Its u still runs from 0
    // to 1, so the pixel program alone decides, discarding the part where u is below 0.5.
    for (Vtx& v : q) {
        v.y += 16;
        v.a = 1;
        v.b = 1;
    }
    s.draw(Topology::TriangleStrip, q, 2);
    s.r().flush();
    EXPECT_TRUE(matchesGolden("alpha_test", s.target()));
}

TEST(GpuGolden, StencilOperationsAndFunctions) {
    Scene s(64, 24);
    s.useDepthStencil();
    // Depth 0.5 lies between the two depths drawn below: with Less, 0.25 passes and 0.75 fails.
    // Depth writes are off, so this holds for all the draws.
    s.r().clear({}, kClearColor | kClearDepth | kClearStencil, 0xff000000u, 0.5f, 0x80);
    PipelineState& p = s.r().pipeline();
    p.stencilEnable = true;
    p.stencilRef = 0x33;
    p.stencilWriteMask = 0xff;
    // Colour is masked off while the operations run, so the target stays black for the second half
    // of the test.
    p.colorWriteMask = 0;
    p.depthEnable = true;
    p.depthWrite = false;
    p.depthFunc = CompareFunc::Less;
    const StencilOp ops[8] = {StencilOp::Keep, StencilOp::Zero, StencilOp::Replace, StencilOp::IncrSat,
                              StencilOp::DecrSat, StencilOp::Invert, StencilOp::Incr, StencilOp::Decr};
    // Each column applies one operation to the stored 0x80: Zero gives 0x00, Replace 0x33, IncrSat
    // 0x81 and Invert 0x7f. State changes between draws without a flush, so the picture relies on
    // each draw using the state set when it was issued.
    for (int i = 0; i < 8; ++i) {
        float x = float(i * 8);
        // Row 0: the test passes. Row 1: the depth test fails. Row 2: the stencil test fails.
        p.stencilFunc = CompareFunc::Always;
        p.stencilPass = ops[i];
        p.stencilDepthFail = p.stencilFail = StencilOp::Keep;
        std::vector<Vtx> near = {{x, 0, 0.25f}, {x + 8, 0, 0.25f}, {x, 8, 0.25f}, {x + 8, 8, 0.25f}};
        s.draw(Topology::TriangleStrip, near, 2);
        // Only the outcome under test gets the operation and the others are Keep, so a value
        // changed in a row comes from that row's outcome.
        p.stencilPass = StencilOp::Keep;
        p.stencilDepthFail = ops[i];
        std::vector<Vtx> far = {{x, 8, 0.75f}, {x + 8, 8, 0.75f}, {x, 16, 0.75f}, {x + 8, 16, 0.75f}};
        s.draw(Topology::TriangleStrip, far, 2);
        // The stencil test comes before the depth test, so stencilFail applies here although depth
        // 0.25 would pass.
        p.stencilFunc = CompareFunc::Never;
        p.stencilDepthFail = StencilOp::Keep;
        p.stencilFail = ops[i];
        std::vector<Vtx> never = {{x, 16, 0.25f}, {x + 8, 16, 0.25f}, {x, 24, 0.25f}, {x + 8, 24, 0.25f}};
        s.draw(Topology::TriangleStrip, never, 2);
    }
    // Then the functions: each column draws white where ref 0x80 compares true with the stored value.
    p.colorWriteMask = 0xf;
    p.depthEnable = false;
    // With Keep everywhere the comparison quads read the stencil without changing it.
    p.stencilFail = p.stencilDepthFail = p.stencilPass = StencilOp::Keep;
    p.stencilRef = 0x80;
    p.stencilReadMask = 0xff;
    const CompareFunc funcs[8] = {CompareFunc::Never,   CompareFunc::Less,     CompareFunc::Equal,
                                  CompareFunc::LessEqual, CompareFunc::Greater, CompareFunc::NotEqual,
                                  CompareFunc::GreaterEqual, CompareFunc::Always};
    // The stencil operations are still queued until this flush, and the loop below reads the
    // surface directly.
    s.r().flush();
    // The upper 24 rows show the stencil values as greys, the lower 24 the result of the
    // comparisons. Multiplying by 0x010101 copies the value into three channels, so 0x33 becomes
    // 0x333333.
    auto stencilImage = std::make_shared<Surface>(Format::A8R8G8B8, 64, 48);
    for (uint32_t y = 0; y < 24; ++y)
        for (uint32_t x = 0; x < 64; ++x) stencilImage->setPixel(x, y, 0xff000000u | s.depth->stencil()[y * 64 + x] * 0x010101u);
    // Function i meets the values left by operation i in the same column. LessEqual in column 3
    // sees 0x81, and 0x80 <= 0x81 draws white; Less in column 1 sees 0x00 and stays black.
    for (int i = 0; i < 8; ++i) {
        p.stencilFunc = funcs[i];
        s.quad(float(i * 8), 0, float(i * 8 + 8), 24, 1, 1, 1, 1);
    }
    s.r().flush();
    for (uint32_t y = 0; y < 24; ++y)
        for (uint32_t x = 0; x < 64; ++x) stencilImage->setPixel(x, 24 + y, s.target().pixel(x, y));
    EXPECT_TRUE(matchesGolden("stencil", *stencilImage));
}

TEST(GpuGolden, PointAndLinearFilteringWithWrapAndClamp) {
    Scene s(64, 64);
    auto tex = gputest::checkerTexture(4, 0xffff0000u, 0xff0000ffu);
    // Two corner texels differ from the red and blue checker, so wrapping, clamping and a flipped
    // axis can be told apart in the picture.
    tex->setPixel(0, 0, 0xff00ff00u);
    tex->setPixel(3, 3, 0x80ffffffu);
    s.r().setTexture(0, tex);
    s.usePixelProgram(gputest::texturePixelProgram());
    s.r().clear({}, kClearColor, 0xff000000u, 1, 0);
    const struct {
        Filter filter;
        AddressMode address;
    } quads[4] = {{Filter::Point, AddressMode::Wrap}, {Filter::Linear, AddressMode::Wrap},
                  {Filter::Point, AddressMode::Clamp}, {Filter::Linear, AddressMode::Clamp}};
    for (int i = 0; i < 4; ++i) {
        s.r().setSampler(0, {quads[i].filter, quads[i].filter, quads[i].address, quads[i].address});
        // Point filtering is on the left and linear on the right; wrap is in the top row and clamp
        // in the bottom row.
        float x = float((i % 2) * 32), y = float((i / 2) * 32);
        // The coordinates span two texture lengths, 8 texels over 32 pixels, or 4 pixels a texel.
        // The outer 8 pixels on each side fall outside 0 to 1 and show the address mode.
        s.quad(x, y, x + 32, y + 32, 1, 1, 1, 1, -0.5f, -0.5f, 1.5f, 1.5f);
    }
    s.r().flush();
    EXPECT_TRUE(matchesGolden("filtering", s.target()));
}

TEST(GpuGolden, ClippingAtNearFarAndFarOutside) {
    // Vertex z is the depth after the divide, since the scene multiplies it by w. The near plane
    // is at 0 and the far plane at 1, so -0.5 and 1.5 lie outside.
    Scene s(64, 64, 3);
    s.r().clear({}, kClearColor, 0xff102030u, 1, 0);
    // Crosses the near plane (z < 0 at one vertex) with perspective.
    s.draw(Topology::TriangleList,
           {{4, 4, -0.5f, 1, 0, 0, 1, 0, 0, 1}, {60, 10, 0.5f, 2, 0, 0, 0, 1, 0, 1}, {10, 40, 0.5f, 1.5f, 0, 0, 0, 0, 1, 1}}, 1);
    // Crosses the far plane.
    s.draw(Topology::TriangleList,
           {{30, 34, 0.5f, 1, 0, 0, 1, 1, 0, 1}, {62, 40, 1.5f, 1, 0, 0, 0, 1, 1, 1}, {34, 62, 0.9f, 1, 0, 0, 1, 0, 1, 1}}, 1);
    // Reaches far beyond the target (clipped to the guard band and then to the viewport).
    s.draw(Topology::TriangleList,
           {{-5000, 50, 0.5f, 1, 0, 0, 1, 1, 1, 1}, {20, 44, 0.5f, 1, 0, 0, 1, 0.5f, 0, 1}, {30, 9000, 0.5f, 1, 0, 0, 0, 0.5f, 1, 1}},
           1);
    // A line leaving the target and a strip behind the camera (dropped).
    s.draw(Topology::LineList, {{2, 62, 0.5f, 1, 0, 0, 1, 1, 1, 1}, {200, 20, 0.5f, 1, 0, 0, 1, 0, 0, 1}}, 1);
    // With w at -1 the scene's conversion still divides back to pixels inside the target, so the
    // white triangle would show if it weren't rejected for its negative w.
    s.draw(Topology::TriangleList, {{0, 0, 0.5f, -1}, {64, 0, 0.5f, -1}, {0, 64, 0.5f, -1}}, 1);
    s.r().flush();
    EXPECT_TRUE(matchesGolden("clipping", s.target()));
}

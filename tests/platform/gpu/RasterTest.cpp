/*
 * Draws small shapes through a Scene and checks the resulting pixels, so that the rules for
 * filling, culling, lines, alpha test and interpolation are pinned by exact values. The usual path
 * is clear, set the pipeline, draw, flush, then read the target or the statistics. Coverage tests
 * add 1/255 per write, which turns a pixel's low byte into a counter. The last two tests render
 * one picture by several routes, varying threads and batch cuts or choosing fast path or shader
 * VM, and require identical results.
 */
#include <gtest/gtest.h>

#include "GpuTestScene.h"

#include "platform/gpu/Renderer.h"
#include "platform/gpu/Surface.h"

#include <cmath>

using namespace gpu;
using gputest::Scene;
using gputest::Vtx;

namespace {

// Counts how often each pixel is written: additive blending of 1/255 per cover.
void additive(Scene& s) {
    // With both factors One, the target keeps its value and gains the source, so two covers leave
    // 2 in a colour byte. The clear to 0 is the counter's starting point, so this has to run
    // before the draws being counted.
    PipelineState& p = s.r().pipeline();
    p.blendEnable = true;
    p.colorSrc = BlendFactor::One;
    p.colorDst = BlendFactor::One;
    s.r().clear({}, kClearColor, 0, 1, 0);
}

uint32_t covered(Scene& s, uint32_t x, uint32_t y) { return s.target().pixel(x, y) & 0xff; }

} // namespace

TEST(GpuRaster, PixelCentresAtIntegersAndTopLeftRule) {
    Scene s(8, 8);
    additive(s);
    // Edges through pixel centres: left x=1 and top y=1 are in, right x=4 and bottom y=3 out.
    s.quad(1, 1, 4, 3, 1.0f / 255, 1.0f / 255, 1.0f / 255, 1);
    s.r().flush();
    // Asking for exactly 1 catches double writes as well as gaps. The six pixels with x from 1 to
    // 3 and y from 1 to 2 count; the rest must stay 0.
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            EXPECT_EQ(covered(s, x, y), (x >= 1 && x < 4 && y >= 1 && y < 3) ? 1u : 0u) << x << "," << y;
    // Half-pixel positions cover the centres inside them.
    s.r().clear({}, kClearColor, 0, 1, 0);
    s.quad(0.5f, 0.5f, 2.5f, 1.5f, 1.0f / 255, 1.0f / 255, 1.0f / 255, 1);
    s.r().flush();
    EXPECT_EQ(covered(s, 0, 1), 0u);
    EXPECT_EQ(covered(s, 1, 1), 1u);
    EXPECT_EQ(covered(s, 2, 1), 1u);
    EXPECT_EQ(covered(s, 3, 1), 0u);
    EXPECT_EQ(covered(s, 1, 0), 0u);
    EXPECT_EQ(covered(s, 1, 2), 0u);
}

TEST(GpuRaster, SharedEdgesAreCoveredExactlyOnce) {
    Scene s(32, 32);
    additive(s);
    const float c = 1.0f / 255;
    // A fan of triangles around an inner point, with edges of every slope.
    Vtx centre{15.3f, 16.7f, 0, 1, 0, 0, c, c, c, 1};
    std::vector<Vtx> ring;
    for (int i = 0; i < 12; ++i) {
        // 0.5235988 radians is 30 degrees, so twelve steps close the circle around (16, 16). The
        // inner point lies off that middle, so opposite spokes do not line up.
        float a = float(i) * 0.5235988f;
        ring.push_back({16.0f + 14.0f * std::cos(a), 16.0f + 14.0f * std::sin(a), 0, 1, 0, 0, c, c, c, 1});
    }
    std::vector<Vtx> list;
    for (int i = 0; i < 12; ++i) {
        list.push_back(centre);
        list.push_back(ring[size_t(i)]);
        list.push_back(ring[size_t((i + 1) % 12)]);
    }
    s.draw(Topology::TriangleList, list, 12);
    s.r().flush();
    // Pixels outside the ring hold 0, so the loop can only ask for at most 1; a spoke written by
    // both its neighbours would give 2. The check at (16, 16) shows that the fan was drawn at all.
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x) EXPECT_LE(covered(s, x, y), 1u) << x << "," << y;
    EXPECT_EQ(covered(s, 16, 16), 1u);
}

TEST(GpuRaster, CullModesDropOneWinding) {
    struct Case {
        CullMode mode;
        bool clockwiseDrawn, counterDrawn;
    } cases[] = {{CullMode::None, true, true}, {CullMode::Clockwise, false, true}, {CullMode::CounterClockwise, true, false}};
    for (const Case& c : cases) {
        Scene s(8, 8);
        s.r().pipeline().cull = c.mode;
        s.r().clear({}, kClearColor, 0, 1, 0);
        // On screen (y down): (0,0) -> (4,0) -> (0,4) runs clockwise.
        s.draw(Topology::TriangleList, {{0, 0}, {4, 0}, {0, 4}}, 1);
        // These corners run the opposite way round and lie in the other corner of the target, so
        // pixel (1, 1) answers for one winding and (7, 7) for the other.
        s.draw(Topology::TriangleList, {{8, 8}, {8, 4}, {4, 8}}, 1);
        s.r().flush();
        EXPECT_EQ(s.target().pixel(1, 1) != 0, c.clockwiseDrawn) << int(c.mode);
        EXPECT_EQ(s.target().pixel(7, 7) != 0, c.counterDrawn) << int(c.mode);
    }
}

TEST(GpuRaster, PerspectiveCorrectInterpolation) {
    Scene s(64, 4);
    s.r().clear({}, kClearColor, 0, 1, 0);
    // Left edge at w = 1, right edge at w = 4; colour red runs from 0 to 1 in u.
    std::vector<Vtx> q = {{0, 0, 0, 1, 0, 0, 0, 0, 0, 1}, {64, 0, 0, 4, 0, 0, 1, 0, 0, 1},
                          {0, 4, 0, 1, 0, 0, 0, 0, 0, 1}, {64, 4, 0, 4, 0, 0, 1, 0, 0, 1}};
    s.draw(Topology::TriangleStrip, q, 2);
    s.r().flush();
    for (uint32_t x : {8u, 32u, 56u}) {
        // Screen fraction t at the pixel centre; the attribute is (t / 4) / ((1 - t) + t / 4).
        double t = double(x) / 64.0;
        // At x = 32, t is 0.5 and the result 0.125 / 0.625 = 0.2, where plain screen-space
        // interpolation would give 0.5. The tolerance below is one step of the 8-bit red channel.
        double expect = (t / 4) / ((1 - t) + t / 4);
        double got = double((s.target().pixel(x, 2) >> 16) & 0xff) / 255.0;
        EXPECT_NEAR(got, expect, 1.0 / 255) << x;
    }
}

TEST(GpuRaster, TriangleListIgnoresAnIncompleteTriangle) {
    Scene s(16, 16);
    std::vector<Vtx> v = {{0, 0}, {8, 0}, {0, 8}, {16, 16}, {16, 8}, {8, 16}, {16, 0}};
    std::vector<uint16_t> idx = {0, 1, 2, 3, 4, 5, 6};
    s.r().resetStats();
    // Seven indices make two triangles with one index left over. This call asks for 2 and the next
    // for 3, yet both submit 2, hence the total of 4.
    s.drawIndexed(Topology::TriangleList, v, idx, 7 / 3);
    // Asking for more triangles than the indices hold draws only the complete ones.
    s.drawIndexed(Topology::TriangleList, v, idx, 3);
    s.r().flush();
    EXPECT_EQ(s.r().stats().primitivesSubmitted, 4u);
}

TEST(GpuRaster, LinesAndPointsCoverTheirCentres) {
    Scene s(16, 16);
    s.r().clear({}, kClearColor, 0, 1, 0);
    // A y of 2.2 lands on row 2, the nearest centre, and an x of 10.2 on column 10. The end point
    // is left out, so the line from x = 1 to 6 writes 1 to 5. The point at (12.4, 12.6) goes to
    // (12, 13).
    s.draw(Topology::LineList, {{1.0f, 2.2f}, {6.0f, 2.2f}}, 1);
    s.draw(Topology::LineList, {{10.2f, 1.0f}, {10.2f, 5.0f}}, 1);
    s.draw(Topology::PointList, {{12.4f, 12.6f}}, 1);
    s.r().flush();
    for (uint32_t x = 0; x < 8; ++x) EXPECT_EQ(s.target().pixel(x, 2) != 0, x >= 1 && x < 6) << x;
    for (uint32_t y = 0; y < 8; ++y) EXPECT_EQ(s.target().pixel(10, y) != 0, y >= 1 && y < 5) << y;
    EXPECT_NE(s.target().pixel(12, 13), 0u);
    EXPECT_EQ(s.target().pixel(12, 12), 0u);
}

TEST(GpuRaster, AlphaTestRunsAfterTheProgram) {
    Scene s(8, 1);
    s.r().clear({}, kClearColor, 0xff0000ffu, 1, 0);
    s.r().pipeline().alphaTestEnable = true;
    s.r().pipeline().alphaFunc = CompareFunc::Greater;
    s.r().pipeline().alphaRef = 0;
    s.quad(0, 0, 4, 1, 1, 1, 1, 0);           // alpha 0: discarded
    s.quad(4, 0, 8, 1, 1, 1, 1, 1.0f / 255);  // alpha 1: kept
    s.r().flush();
    EXPECT_EQ(s.target().pixel(1, 0), 0xff0000ffu);
    EXPECT_EQ(s.target().pixel(5, 0), 0x01ffffffu);
}

// Also wherever the batches are cut: handed to the band threads at every draw, every few
// draws, or only at the flush.
TEST(GpuRaster, PictureIsTheSameForAnyThreadCount) {
    auto render = [](unsigned threads, uint64_t earlyPixels) {
        Scene s(203, 151, threads);
        s.r().setEarlyStartPixels(earlyPixels);
        s.r().setTexture(0, gputest::checkerTexture(8, 0xffff0000u, 0x8000ff00u));
        s.usePixelProgram(gputest::texturePixelProgram());
        s.r().clear({}, kClearColor, 0xff202020u, 1, 0);
        PipelineState& p = s.r().pipeline();
        // Source-alpha blending depends on order, so overlapping triangles blended in the wrong
        // sequence would change the picture.
        p.blendEnable = true;
        p.colorSrc = BlendFactor::SrcAlpha;
        p.colorDst = BlendFactor::InvSrcAlpha;
        for (int i = 0; i < 40; ++i) {
            // The steps scatter the triangles so that they overlap and some run past the target: i
            // = 24 gives x = 168, and 168 + 40.5 exceeds 203.
            float x = float((i * 37) % 180), y = float((i * 53) % 130);
            std::vector<Vtx> tri = {{x, y, 0, 1, 0, 0, 1, 0.5f, 0.2f, 0.7f},
                                    {x + 40.5f, y + 7.25f, 0, 2, 3, 0, 0.2f, 1, 0.5f, 0.9f},
                                    {x + 3.75f, y + 33.5f, 0, 1.5f, 0, 3, 0.5f, 0.2f, 1, 1}};
            s.draw(Topology::TriangleList, tri, 1);
        }
        auto pixels = s.pixels();
        // An early start needs more than one thread and a non-zero threshold. Checking the counter
        // shows that the runs really took different routes to the same picture.
        EXPECT_EQ(s.r().stats().batchesStartedEarly > 0, threads > 1 && earlyPixels != 0);
        return pixels;
    };
    auto one = render(1, 1);
    for (unsigned n : {2u, 3u, 8u})
        for (uint64_t early : {0u, 1u, 3000u}) EXPECT_EQ(render(n, early), one) << n << " threads, early at " << early;
}

TEST(GpuRaster, FastPathsGiveTheVmPixels) {
    auto render = [](bool fast, RenderStats* stats) {
        Scene s(96, 64, 2);
        auto tex = gputest::checkerTexture(16, 0xffc08040u, 0x40102030u);
        // This texel gives the alpha test something to drop: under the first colours its alpha
        // stays 0, under the second the added 0.02 lifts it to about 5 of 255.
        tex->setPixel(3, 3, 0x00ffffffu);
        s.r().setTexture(0, tex);
        s.r().setFastPathsEnabled(fast);
        s.r().clear({}, kClearColor, 0xff336699u, 1, 0);
        PipelineState& p = s.r().pipeline();
        p.alphaTestEnable = true;
        p.alphaFunc = CompareFunc::Greater;
        // The sprite program: tex * colour 0 + colour 1.
        ShaderAssembler vsa(ShaderStage::Vertex);
        using namespace gpu::regs;
        vsa.input(0, Usage::Position);
        vsa.input(1, Usage::TexCoord);
        vsa.output(0, Usage::Position);
        vsa.output(1, Usage::TexCoord);
        vsa.output(2, Usage::Color, 0);
        vsa.output(3, Usage::Color, 1);
        vsa.op(Op::Mov, od(0), v(0));
        vsa.op(Op::Mov, od(1), v(1));
        vsa.op(Op::Mov, od(2), c(8));
        vsa.op(Op::Mov, od(3), c(9));
        s.r().setVertexProgram(ShaderProgram::create(vsa.finish()));
        s.usePixelProgram(builtin::spritePixelProgram());
        const float mods[2][8] = {{1, 1, 1, 1, 0, 0, 0, 0}, {0.7f, 0.3f, 1.2f, 0.9f, 0.05f, 0.1f, 0, 0.02f}};
        for (int i = 0; i < 2; ++i) {
            s.r().setVertexConstants(8, mods[i], 2);
            p.blendEnable = i == 1;
            p.colorSrc = BlendFactor::SrcAlpha;
            p.colorDst = BlendFactor::InvSrcAlpha;
            float x0 = 3.5f + 40 * float(i), y0 = 2.25f;
            s.quad(x0, y0, x0 + 50, y0 + 55, 1, 1, 1, 1, 0, 0, 3.1f, 2.7f);
        }
        // Rotated and in perspective: the fast path samples every pixel as the VM does.
        std::vector<Vtx> tri = {{5, 60, 0, 1, 0.1f, 2.0f}, {90, 40, 0, 2.5f, 2.2f, 1.1f}, {30, 3, 0, 1.5f, -0.7f, 0.2f}};
        s.draw(Topology::TriangleList, tri, 1);
        s.r().flush();
        *stats = s.r().stats();
        return s.pixels();
    };
    RenderStats fastStats, vmStats;
    auto fast = render(true, &fastStats);
    auto vm = render(false, &vmStats);
    EXPECT_EQ(fast, vm);
    // Equal pictures could also come from two runs through the VM. The counters show that the
    // first run left no pixel to the program and the second used no fast path.
    EXPECT_GT(fastStats.fastPathPixels, 0u);
    EXPECT_EQ(fastStats.programPixels, 0u);
    EXPECT_EQ(vmStats.fastPathPixels, 0u);
}

#include <gtest/gtest.h>

#include "GpuTestScene.h"

#include "platform/gpu/BuiltinShaderSources.h"
#include "platform/gpu/FastPaths.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/ShaderCode.h"
#include "platform/gpu/ShaderVm.h"
#include "platform/gpu/Surface.h"

#include <array>
#include <cstring>
#include <limits>
#include <random>

using namespace gpu;
using gputest::Scene;
using gputest::Vtx;

namespace {

std::shared_ptr<const ShaderProgram> compiled(const BuiltinShaderSource& source) {
    auto p = ShaderProgram::create(compileBuiltinShader(source));
    EXPECT_TRUE(p) << source.name;
    return p;
}

// A texture whose alpha takes every kind of value: 0, 255, and steps in between.
std::shared_ptr<Surface> patternTexture(uint32_t w, uint32_t h, uint32_t seed) {
    auto t = std::make_shared<Surface>(Format::A8R8G8B8, w, h);
    std::mt19937 rng(seed);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            uint32_t rgb = rng() & 0xffffffu;
            uint32_t a = (x / 4 + y / 4) % 4 == 0 ? 0u : (x / 4 + y / 4) % 4 == 1 ? 255u : rng() & 0xffu;
            t->setPixel(x, y, a << 24 | rgb);
        }
    return t;
}

// Map-chip vertices (position through c4-c7 and c0-c3, colours from c8 and c9) with every
// pixel program given: the built-in sprite stage with its discard, the full-screen copy, and a
// discard decided by the red channel.
struct StageScene {
    Scene s;
    std::shared_ptr<Surface> layer = patternTexture(64, 32, 1), sprite = patternTexture(16, 16, 2),
                             atlas = patternTexture(128, 128, 3);

    StageScene(unsigned threads, Format format, bool fast) : s(192, 120, threads, format) {
        s.r().setFastPathsEnabled(fast);
        s.r().setVertexProgram(compiled(shaders::kMapChipVertex));
        float block[8][4] = {};
        for (int i = 0; i < 4; ++i) block[i][i] = block[4 + i][i] = 1.0f;
        s.r().setVertexConstants(0, &block[0][0], 8);
    }

    void colours(float mr, float mg, float mb, float ma, float ar = 0, float ag = 0, float ab = 0, float aa = 0) {
        const float c[2][4] = {{mr, mg, mb, ma}, {ar, ag, ab, aa}};
        s.r().setVertexConstants(8, &c[0][0], 2);
    }

    std::vector<uint32_t> render() {
        PipelineState& p = s.r().pipeline();
        s.r().clear({}, kClearColor, 0x80336699u, 1, 0);
        s.r().setPixelProgram(compiled(shaders::kSpritePixel));
        // Layers at three times their texels' size: opaque, then alpha-tested at two references,
        // with coordinates past 1 so that the window wraps.
        colours(1, 1, 1, 1);
        s.r().setTexture(0, layer);
        s.quad(-0.5f, -0.5f, 191.5f, 95.5f, 1, 1, 1, 1, 0.1f, 0, 0.1f + 192.0f / 3 / 64, 96.0f / 3 / 32);
        p.alphaTestEnable = true;
        p.alphaFunc = CompareFunc::Greater;
        for (uint8_t ref : {uint8_t(0), uint8_t(0x90)}) {
            p.alphaRef = ref;
            s.quad(-0.5f, 10.5f, 191.5f, 119.5f, 1, 1, 1, 1, 0.7f, 0.2f, 0.7f + 2.0f, 0.2f + 1.1f);
        }
        // An alpha test that is no threshold ("less") and a write mask.
        p.alphaFunc = CompareFunc::Less;
        p.alphaRef = 0xc0;
        p.colorWriteMask = 0x5;
        s.quad(20.5f, 20.5f, 90.5f, 70.5f, 1, 1, 1, 1, 0, 0, 1, 1);
        p.colorWriteMask = 0xf;
        p.alphaFunc = CompareFunc::Greater;
        p.alphaRef = 0;
        // Blended sprites with a colour multiply and add: magnified, mirrored, minified, through
        // the write mask, and one turned so that its columns vary along the rows.
        p.blendEnable = true;
        p.separateAlpha = true;
        p.colorSrc = p.alphaSrc = BlendFactor::SrcAlpha;
        p.colorDst = p.alphaDst = BlendFactor::InvSrcAlpha;
        s.r().setTexture(0, sprite);
        colours(1.0f, 0.8f, 0.6f, 0.9f, 0.05f, 0, 0.1f, 0.02f);
        for (int i = 0; i < 12; ++i) {
            float x = float((i * 37) % 150) + 0.25f * float(i % 4), y = float((i * 23) % 80);
            s.quad(x, y, x + 48, y + 48, 1, 1, 1, 1, 0, 0, 1, 1);
        }
        s.quad(100.5f, 30.5f, 148.5f, 78.5f, 1, 1, 1, 1, 1, 0, 0, 1);
        s.quad(10.5f, 80.5f, 18.5f, 88.5f, 1, 1, 1, 1, 0, 0, 1, 1);
        p.colorWriteMask = 0xb;
        s.quad(60.5f, 60.5f, 108.5f, 108.5f, 1, 1, 1, 1, 0, 0, 1, 1);
        p.colorWriteMask = 0xf;
        std::vector<Vtx> turned = {{120, 5, 0, 1, 0, 0}, {170, 25, 0, 1, 1, 0}, {100, 55, 0, 1, 0, 1}};
        s.draw(Topology::TriangleList, turned, 1);
        // A large texture drawn small: its texels are not worth converting.
        s.r().setTexture(0, atlas);
        s.quad(150.5f, 90.5f, 180.5f, 118.5f, 1, 1, 1, 1, 0, 0, 0.2f, 0.2f);
        // Plain alpha blending of the full-screen copy, and a discard on the red channel.
        colours(1, 1, 1, 1);
        s.r().setPixelProgram(compiled(shaders::kFullScreenPixel));
        s.quad(30.5f, 5.5f, 126.5f, 53.5f, 1, 1, 1, 1, 0, 0, 1, 1);
        p.blendEnable = false;
        {
            using namespace gpu::regs;
            ShaderAssembler a(ShaderStage::Pixel);
            a.input(0, Usage::TexCoord);
            a.sampler(0);
            a.output(0, Usage::Color);
            auto half = a.literal(0.5f, 0.5f, 0.5f, 0.5f);
            a.op(Op::Tex, rd(0), v(0), regs::s(0));
            a.op(Op::Sub, rd(1).m("x"), r(0), half);
            a.op(Op::Kil, rd(1).m("x"), r(1));
            a.op(Op::Mov, od(0), r(0));
            s.usePixelProgram(a.finish());
        }
        s.r().setTexture(0, layer);
        s.quad(0.5f, 90.5f, 96.5f, 114.5f, 1, 1, 1, 1, 0, 0, 0.5f, 0.25f);
        return s.pixels();
    }
};

} // namespace

TEST(GpuFastPaths, CompiledBuiltinProgramsGiveTheVmPixels) {
    for (Format format : {Format::A8R8G8B8, Format::X8R8G8B8}) {
        StageScene vm(2, format, false);
        const std::vector<uint32_t> expected = vm.render();
        EXPECT_EQ(vm.s.r().stats().fastPathPixels, 0u);
        // On one and three threads, and with every clear and draw handed to the band threads
        // as it is recorded.
        for (auto [threads, early] : {std::pair{1u, false}, std::pair{3u, false}, std::pair{2u, true}, std::pair{3u, true}}) {
            StageScene fast(threads, format, true);
            if (early) fast.s.r().setEarlyStartPixels(1);
            EXPECT_EQ(fast.render(), expected) << "format " << int(format) << ", " << threads << " threads, early " << early;
            EXPECT_GT(fast.s.r().stats().fastPathPixels, 0u);
            EXPECT_EQ(fast.s.r().stats().programPixels, 0u);
            EXPECT_EQ(fast.s.r().stats().batchesStartedEarly > 0, early);
        }
    }
}

TEST(GpuFastPaths, DepthTestedTexturePathGivesTheVmPixels) {
    auto render = [](bool fast) {
        StageScene st(2, Format::A8R8G8B8, fast);
        // The fast one hands each clear and draw over at once: the depth clear, then each strip.
        if (fast) st.s.r().setEarlyStartPixels(1);
        st.s.useDepthStencil();
        st.s.r().clear({}, kClearColor | kClearDepth, 0xff000000u, 0.5f, 0);
        PipelineState& p = st.s.r().pipeline();
        p.depthEnable = true;
        p.depthFunc = CompareFunc::Less;
        p.blendEnable = true;
        p.colorSrc = BlendFactor::SrcAlpha;
        p.colorDst = BlendFactor::InvSrcAlpha;
        st.s.r().setPixelProgram(compiled(shaders::kSpritePixel));
        st.s.r().setTexture(0, st.sprite);
        st.colours(0.9f, 1, 0.7f, 1);
        for (float z : {0.25f, 0.75f}) {
            std::vector<Vtx> v = {{10, 10, z, 1, 0, 0}, {110, 10, z, 1, 1, 0}, {10, 90, z, 1, 0, 1}, {110, 90, z, 1, 1, 1}};
            st.s.draw(Topology::TriangleStrip, v, 2);
        }
        auto pixels = st.s.pixels();
        EXPECT_EQ(st.s.r().stats().fastPathPixels > 0, fast);
        return pixels;
    };
    EXPECT_EQ(render(true), render(false));
}

namespace {

uint32_t div255(uint32_t t) { return (t + 128 + ((t + 128) >> 8)) >> 8; }

// The span kernels' results written out pixel by pixel.
std::vector<uint32_t> referenceSpan(const ColumnSpan& span, std::vector<uint32_t> dst, bool blend, uint32_t mask,
                                    uint32_t alphaIn, bool sourceAlpha = false) {
    for (uint32_t l = 0; l < span.n; ++l) {
        uint32_t texel = span.texRow[span.cols[l]];
        uint32_t colour = span.convRow ? span.convRow[span.cols[l]] : applyChannelTable(*span.table, texel);
        if (!keepsTexel(*span.keep, texel)) continue;
        if (!blend) {
            dst[l] = colour;
            continue;
        }
        uint32_t d = dst[l] | alphaIn, a = colour >> 24, out = 0;
        for (int sh = 0; sh < 32; sh += 8)
            out |= div255(((colour >> sh) & 0xff) * a + ((d >> sh) & 0xff) * (255 - a)) << sh;
        if (sourceAlpha) out = (out & 0x00ffffffu) | (colour & 0xff000000u);
        dst[l] = (dst[l] & ~mask) | (out & mask);
    }
    return dst;
}

} // namespace

// The kernels of every instruction set against the pixel-by-pixel result, on spans of every
// shape: texels magnified, mirrored, minified and wrapped, every keep table and colour source.
TEST(GpuFastPaths, SpanKernelsOfEveryInstructionSetAgree) {
    std::vector<KernelIsa> isas = {KernelIsa::Baseline};
    if (kernelIsaAvailable(KernelIsa::Avx2)) isas.push_back(KernelIsa::Avx2);
    std::mt19937 rng(7);
    constexpr uint32_t kWidth = 40;
    // Random texels, and opaque ones among transparent ones (as alpha-tested art has), whose
    // blend takes a shortcut wherever eight kept pixels are opaque.
    std::vector<uint32_t> randomRow(kWidth), opaqueRow(kWidth), convRow(kWidth);
    for (uint32_t& t : randomRow) t = rng();
    for (uint32_t i = 0; i < kWidth; i += 5) randomRow[i] &= 0x00ffffffu;
    for (uint32_t i = 0; i < kWidth; ++i) opaqueRow[i] = (i % 9 == 4 ? 0u : 0xff000000u) | (rng() & 0xffffffu);
    ChannelTable tinted{}, identity{};
    for (int ch = 0; ch < 4; ++ch)
        for (int b = 0; b < 256; ++b) {
            identity.lane[ch][b] = uint8_t(b);
            tinted.lane[ch][b] = uint8_t((b * (ch + 3)) / 6);
        }
    identity.identity = identity.colourIdentity = true;
    identity.killLane = tinted.killLane = -1;
    ChannelTable redKill = tinted;
    redKill.killLane = 2;
    for (int b = 0; b < 256; ++b) redKill.kill[b] = b < 100;

    // Each set's columns with the texels its row has: magnified up to the row's last texel (a
    // sprite's right edge), and a row narrower than eight texels.
    struct Columns {
        std::vector<int32_t> cols;
        uint32_t width;
    };
    std::vector<Columns> columnSets;
    for (int scale : {1, 2, 3, 7}) {
        std::vector<int32_t> up, down;
        for (int32_t x = 0; x < 61; ++x) {
            up.push_back((x / scale + 3) % int32_t(kWidth));
            down.push_back(int32_t(kWidth) - 1 - (x / scale) % int32_t(kWidth));
        }
        columnSets.push_back({up, kWidth});
        columnSets.push_back({down, kWidth});
    }
    std::vector<int32_t> scattered, toEnd, narrow;
    for (int32_t x = 0; x < 61; ++x) {
        scattered.push_back(int32_t(rng() % kWidth));
        toEnd.push_back(x / 3 + int32_t(kWidth) - 21);
        narrow.push_back(x / 11);
    }
    columnSets.push_back({scattered, kWidth});
    columnSets.push_back({toEnd, kWidth});
    columnSets.push_back({narrow, 6});

    struct Case {
        const ChannelTable* table;
        bool converted;
        bool alphaTest;
        CompareFunc func;
        uint8_t ref;
    };
    const Case cases[] = {
        {&identity, false, false, CompareFunc::Always, 0}, {&identity, false, true, CompareFunc::Greater, 0},
        {&identity, false, true, CompareFunc::Greater, 0x80}, {&identity, false, true, CompareFunc::Less, 0x80},
        {&tinted, true, true, CompareFunc::Greater, 0}, {&tinted, false, true, CompareFunc::GreaterEqual, 0x40},
        {&tinted, true, false, CompareFunc::Always, 0}, {&redKill, false, true, CompareFunc::Greater, 0x10},
    };
    for (const std::vector<uint32_t>* row : {&randomRow, &opaqueRow})
    for (const Case& c : cases) {
        const std::vector<uint32_t>& texRow = *row;
        for (uint32_t i = 0; i < kWidth; ++i) convRow[i] = applyChannelTable(tinted, texRow[i]);
        KeepTable keep;
        buildKeepTable(*c.table, c.alphaTest, c.func, c.ref, keep);
        for (const Columns& set : columnSets) {
            // Rows of exactly the set's width, so that a read past either end is one outside them.
            const std::vector<uint32_t> setRow(texRow.begin(), texRow.begin() + set.width);
            const std::vector<uint32_t> setConv(convRow.begin(), convRow.begin() + set.width);
            for (uint32_t n : {1u, 7u, 8u, 9u, 61u}) {
                ColumnSpan span;
                span.texRow = setRow.data();
                span.convRow = c.converted ? setConv.data() : nullptr;
                span.cols = set.cols.data();
                span.table = c.table;
                span.keep = &keep;
                span.texWidth = set.width;
                span.n = n;
                std::vector<uint32_t> dst(n);
                for (uint32_t& d : dst) d = rng();
                std::vector<uint32_t> colour(n);
                std::vector<uint8_t> kept(n);
                gatherColumns(span, colour.data(), kept.data());
                for (KernelIsa isa : isas) {
                    SCOPED_TRACE(testing::Message() << "isa " << int(isa) << ", n " << n);
                    auto out = dst;
                    copyColumns(span, out.data(), isa);
                    EXPECT_EQ(out, referenceSpan(span, dst, false, 0, 0));
                    for (bool sourceAlpha : {false, true}) {
                        for (uint32_t alphaIn : {0u, 0xff000000u})
                            for (uint32_t mask : {0xffffffffu, 0xff00ff00u}) {
                                out = dst;
                                blendColumns(span, out.data(), mask, alphaIn, sourceAlpha, isa);
                                EXPECT_EQ(out, referenceSpan(span, dst, true, mask, alphaIn, sourceAlpha));
                            }
                        out = dst;
                        blendSourceOver(out.data(), colour.data(), kept.data(), n, 0xff00ff00u, 0, sourceAlpha, isa);
                        EXPECT_EQ(out, referenceSpan(span, dst, true, 0xff00ff00u, 0, sourceAlpha));
                    }
                }
            }
        }
    }
}

namespace {

// A grid of map chips, each its own texel cell, drawn as one indexed list of quads through the
// map-chip vertex program with matrices that are not the identity; part of the grid lies off
// the target. A sheared copy makes primitives whose texels vary along their rows.
struct ChipCase {
    const char* name;
    Filter filter;
    AddressMode address;
    int blend;        // 0 none, 1 source-over, 2 source-over with the source's alpha, 3 additive
    bool scissor;
    float chip;       // pixels per chip
    float shiftX, shiftY;  // of the grid in pixels: 0 puts the chip sides on pixel centres
    Format format;
    // The chips of a grid row read one row of texel cells, every third chip mirrored and every
    // fifth from another row: neighbours that may be joined and neighbours that may not.
    bool rowCells;
};

std::vector<uint32_t> renderChips(const ChipCase& c, unsigned threads, bool fast, RenderStats* stats = nullptr) {
    Scene s(160, 100, threads, c.format);
    s.r().setFastPathsEnabled(fast);
    s.r().setVertexProgram(compiled(shaders::kMapChipVertex));
    s.r().setPixelProgram(compiled(shaders::kSpritePixel));
    // Registers hold the matrices' columns: c0-c3 the view-projection, c4-c7 the view. Grids
    // placed on pixel centres keep their places; the others go through matrices that round.
    const bool exact = c.shiftX == 0 || c.shiftY == 0;
    const float block[10][4] = {
        {exact ? 1.0f : 0.98f, 0.0f, 0.0f, exact ? 0.0f : 0.0013f},
        {0.0f, exact ? 1.0f : 1.02f, 0.0f, exact ? 0.0f : -0.0021f},
        {0, 0, 1, 0},
        {0, 0, 0, 1},
        {1.0f, 0.0f, 0.0f, exact ? 0.0f : 0.0031f},
        {0.0f, 1.0f, 0.0f, exact ? 0.0f : 0.0047f},
        {0, 0, 1, 0},
        {0, 0, 0, 1},
        {1.0f, 0.9f, 0.8f, 0.85f},
        {0.02f, 0.0f, 0.05f, 0.0f},
    };
    s.r().setVertexConstants(0, &block[0][0], 10);
    s.r().setSampler(0, {c.filter, c.filter, c.address, c.address});
    s.r().setTexture(0, patternTexture(64, 32, 5));
    PipelineState& p = s.r().pipeline();
    p.alphaTestEnable = true;
    p.alphaFunc = CompareFunc::Greater;
    p.alphaRef = 0;
    if (c.blend > 0) {
        p.blendEnable = true;
        p.colorSrc = c.blend == 3 ? BlendFactor::One : BlendFactor::SrcAlpha;
        p.colorDst = c.blend == 3 ? BlendFactor::One : BlendFactor::InvSrcAlpha;
        p.separateAlpha = c.blend == 2;
        p.alphaSrc = BlendFactor::One;
        p.alphaDst = BlendFactor::Zero;
    }
    if (c.scissor) {
        p.scissorEnable = true;
        p.scissor = {13, 7, 141, 90};
    }
    s.r().clear({}, kClearColor, 0x80336699u, 1, 0);
    std::vector<Vtx> vertices;
    std::vector<uint16_t> indices;
    const int columns = int(200 / c.chip) + 2, rows = int(130 / c.chip) + 2;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const float x = -2.0f * c.chip + c.shiftX + float(i) * c.chip;
            const float y = -1.5f * c.chip + c.shiftY + float(j) * c.chip;
            const float u = float((i * 3 + j) % 8) / 8.0f;
            const float v = float(c.rowCells ? (j + (i % 5 == 4 ? 1 : 0)) % 4 : (j * 5 + i) % 4) / 4.0f;
            const bool mirrored = c.rowCells && i % 3 == 1;
            const float u0 = mirrored ? u + 0.125f : u, u1 = mirrored ? u : u + 0.125f;
            const auto at = uint16_t(vertices.size());
            vertices.push_back({x, y, 0, 1, u0, v});
            vertices.push_back({x + c.chip, y, 0, 1, u1, v});
            vertices.push_back({x, y + c.chip, 0, 1, u0, v + 0.25f});
            vertices.push_back({x + c.chip, y + c.chip, 0, 1, u1, v + 0.25f});
            // Alternate diagonals, as meshes of either winding give them.
            const bool other = (i + j) % 2 != 0;
            for (uint16_t k : other ? std::array<uint16_t, 6>{0, 1, 3, 0, 3, 2} : std::array<uint16_t, 6>{0, 1, 2, 2, 1, 3})
                indices.push_back(uint16_t(at + k));
        }
    s.drawIndexed(Topology::TriangleList, vertices, indices, uint32_t(indices.size() / 3));
    const float shear[4] = {0.15f, 1.0f, 0.0f, 0.0f};
    s.r().setVertexConstants(1, shear, 1);
    s.drawIndexed(Topology::TriangleList, vertices, indices, 12);
    auto out = s.pixels();
    if (stats) *stats = s.r().stats();
    return out;
}

} // namespace

// The native vertex stage, the rejection of primitives outside the scissor, the quads drawn as
// rectangles and the bilinear fast path against the VM, pixel for pixel.
TEST(GpuFastPaths, ChipGridsGiveTheVmPixels) {
    const ChipCase cases[] = {
        {"point, opaque, corners on pixel centres", Filter::Point, AddressMode::Wrap, 0, false, 24, 0, 0, Format::X8R8G8B8,
         false},
        {"point, blended, scissor, half pixel", Filter::Point, AddressMode::Clamp, 1, true, 24, 0.5f, 0.5f,
         Format::X8R8G8B8, false},
        {"point, columns on pixel centres", Filter::Point, AddressMode::Wrap, 0, false, 24, 0, 0.5f, Format::A8R8G8B8,
         false},
        {"point, rows on pixel centres", Filter::Point, AddressMode::Clamp, 1, false, 24, 0.5f, 0, Format::A8R8G8B8,
         false},
        {"point, unscaled, source alpha", Filter::Point, AddressMode::Wrap, 2, false, 8, 0.5f, 0.5f, Format::A8R8G8B8,
         false},
        {"linear, magnified", Filter::Linear, AddressMode::Clamp, 0, false, 24, 0.25f, 0.75f, Format::X8R8G8B8, false},
        {"linear, source alpha, scissor", Filter::Linear, AddressMode::Wrap, 2, true, 20, 0.5f, 0.5f, Format::A8R8G8B8,
         false},
        {"linear, minified", Filter::Linear, AddressMode::Wrap, 1, false, 3, 0.5f, 0.5f, Format::X8R8G8B8, false},
        {"linear, additive", Filter::Linear, AddressMode::Clamp, 3, false, 16, 0, 0, Format::A8R8G8B8, false},
        {"row cells, opaque, half pixel", Filter::Point, AddressMode::Wrap, 0, false, 24, 0.5f, 0.5f, Format::X8R8G8B8,
         true},
        {"row cells, blended, scissor", Filter::Point, AddressMode::Clamp, 1, true, 16, 0.5f, 0.5f, Format::A8R8G8B8, true},
        {"row cells, unscaled, source alpha", Filter::Point, AddressMode::Wrap, 2, false, 8, 0.5f, 0.5f,
         Format::A8R8G8B8, true},
        {"row cells, sides on pixel centres", Filter::Point, AddressMode::Wrap, 0, true, 24, 0, 0, Format::X8R8G8B8, true},
    };
    for (const ChipCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> expected = renderChips(c, 1, false);
        for (unsigned threads : {1u, 3u}) {
            RenderStats stats;
            EXPECT_EQ(renderChips(c, threads, true, &stats), expected) << threads << " threads";
            EXPECT_GT(stats.fastPathPixels, 0u);
            EXPECT_EQ(stats.programPixels, 0u);
            if (c.rowCells && c.shiftX != 0) { EXPECT_GT(stats.rectanglesJoined, 0u); }
        }
    }
}

TEST(GpuFastPaths, MatrixPlacementProgramsAreRecognised) {
    EXPECT_TRUE(analyseVertexProgram(*compiled(shaders::kSpriteVertex)).matrixPlacement);
    const VertexShape chip = analyseVertexProgram(*compiled(shaders::kMapChipVertex));
    ASSERT_TRUE(chip.matrixPlacement);
    EXPECT_EQ(chip.stages, 2);
    EXPECT_EQ(chip.rows[0][0], 4);  // the view matrix first
    EXPECT_EQ(chip.rows[1][3], 3);
    // Anything but dp4 rows and moves stays on the VM: an add to the position, a saturated
    // position, a pixel program.
    using namespace gpu::regs;
    ShaderAssembler a(ShaderStage::Vertex);
    a.input(0, Usage::Position);
    a.output(0, Usage::Position);
    for (uint8_t k = 0; k < 4; ++k) a.op(Op::Dp4, rd(0).m(k == 0 ? "x" : k == 1 ? "y" : k == 2 ? "z" : "w"), v(0), c(k));
    a.op(Op::Add, od(0), r(0), c(4));
    EXPECT_FALSE(analyseVertexProgram(*ShaderProgram::create(a.finish())).matrixPlacement);
    EXPECT_TRUE(analyseVertexProgram(*compiled(shaders::kMeshVertex)).matrixPlacement);
    EXPECT_FALSE(analyseVertexProgram(*compiled(shaders::kFullScreenVertex)).matrixPlacement);  // no matrix
    EXPECT_FALSE(analyseVertexProgram(*compiled(shaders::kSpritePixel)).matrixPlacement);
}

// VertexPlacement against the VM, bit for bit, on positions and matrices whose products round.
TEST(GpuFastPaths, PlacedVerticesAreTheVmVertices) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> any(-300.0f, 300.0f);
    for (const BuiltinShaderSource* source : {&shaders::kSpriteVertex, &shaders::kMapChipVertex}) {
        SCOPED_TRACE(source->name);
        auto program = compiled(*source);
        const VertexShape shape = analyseVertexProgram(*program);
        ASSERT_TRUE(shape.matrixPlacement);
        std::vector<ConstReg> constants;
        float values[kVertexConstCount][4] = {};
        for (uint8_t reg : program->constantsUsed()) {
            for (float& f : values[reg]) f = any(rng) / 97.0f;
            constants.push_back({reg, {values[reg][0], values[reg][1], values[reg][2], values[reg][3]}});
        }
        float rows[2][4][4];
        for (uint32_t st = 0; st < shape.stages; ++st)
            for (uint32_t c = 0; c < 4; ++c) std::memcpy(rows[st][c], values[shape.rows[st][c]], sizeof rows[st][c]);
        ShaderVm vm;
        vm.bind(*program, constants.data(), uint32_t(constants.size()));
        float positions[kLanes][4];
        for (uint32_t l = 0; l < kLanes; ++l) {
            for (float& f : positions[l]) f = any(rng);
            positions[l][3] = l % 2 ? 1.0f : any(rng) / 50.0f;
            for (int k = 0; k < 4; ++k) vm.input(shape.positionInput).c[k][l] = positions[l][k];
        }
        vm.run(kLanes, nullptr, nullptr);
        const VertexPlacement placement(shape.stages, rows);
        for (uint32_t l = 0; l < kLanes; ++l) {
            float placed[4];
            placement.place(positions[l], placed);
            for (int k = 0; k < 4; ++k) {
                const float expected = vm.output(program->mainOutput()).c[k][l];
                EXPECT_EQ(std::memcmp(&placed[k], &expected, sizeof(float)), 0) << "lane " << l << ", " << k;
            }
        }
    }
}

// The batched vertex stage against one vertex at a time, bit for bit: vertices on the target and
// beyond each side of the clip rectangle, outside the guard band, behind the eye, with w of 0 and
// NaN, and positions that snap exactly halfway between two steps, through matrices that round
// and through the identity.
TEST(GpuFastPaths, BatchedVertexPlacementAgreesWithOneVertexAtATime) {
    if (!kernelIsaAvailable(KernelIsa::Avx2)) GTEST_SKIP() << "no AVX2";
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> any(-1.6f, 1.6f);
    std::vector<Float4> positions;
    for (int i = 0; i < 40; ++i) positions.push_back({{any(rng), any(rng), any(rng) * 0.5f + 0.5f, i % 3 ? 1.0f : 1.25f}});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Float4& p : {Float4{{20.0f, 0, 0.5f, 1}}, Float4{{0, -17.0f, 0.5f, 1}}, Float4{{0.1f, 0.1f, -0.5f, 1}},
                            Float4{{0.1f, 0.1f, 2.0f, 1}}, Float4{{0.1f, 0.1f, 0.0f, 0.0f}}, Float4{{nan, 0, 0.5f, 1}},
                            Float4{{0, 0, 0.5f, nan}}, Float4{{0.3f, 0.2f, 0.5f, -1.0f}}})
        positions.push_back(p);
    // x halfway between two 1/256 steps with a half width of 64 and the origin at 0, on both
    // sides of the viewport's left edge.
    for (int k : {-301, -3, -1, 0, 1, 2, 255, 256, 4095, 4096, 9999})
        positions.push_back({{-1.0f + float(2 * k + 1) / 32768.0f, float(k) / 5000.0f, 0.5f, 1}});
    // On, just inside and just outside the last pixel column and row of the first setup's clip
    // rectangle (steps 127 * 256 and 63 * 256 with half sizes of 64 and 32) and its first ones.
    for (float sx : {127.0f, 127.0f + 1.0f / 256, 127.0f - 1.0f / 256, 0.0f, 1.0f / 256, -1.0f / 256})
        for (float sy : {63.0f, 63.0f + 1.0f / 256, 63.0f - 1.0f / 256, 1.0f / 256, -1.0f / 256})
            positions.push_back({{sx / 64.0f - 1.0f, 1.0f - sy / 32.0f, 0.5f, 1}});
    const float identity[2][4][4] = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    float rounding[2][4][4];
    for (auto& stage : rounding)
        for (auto& row : stage)
            for (float& f : row) f = any(rng) * 0.8f;
    for (int k = 0; k < 4; ++k) rounding[0][k][k] += 1.0f, rounding[1][k][k] += 1.0f;
    struct Setup {
        uint32_t stages;
        const float (*rows)[4][4];
        ScreenMapping mapping;
    };
    const Setup setups[] = {
        {1, identity, {0.0f, 0.0f, 64.0f, 32.0f, 0, {0, 0, 128, 64}}},
        {2, rounding, {3.0f, -2.0f, 80.5f, 50.25f, 128, {10, 5, 150, 95}}},
    };
    for (const Setup& setup : setups) {
        const VertexPlacement placement(setup.stages, setup.rows);
        for (uint32_t count : {uint32_t(positions.size()), 7u, 8u, 17u}) {
            SCOPED_TRACE(testing::Message() << setup.stages << " stages, " << count << " vertices");
            std::vector<Float4> placed[2];
            std::vector<VertexCode> codes[2];
            int k = 0;
            for (KernelIsa isa : {KernelIsa::Baseline, KernelIsa::Avx2}) {
                placed[k].resize(count);
                codes[k].resize(count);
                placeVertices(placement, positions.data(), count, setup.mapping, placed[k].data(), codes[k].data(), isa);
                ++k;
            }
            for (uint32_t v = 0; v < count; ++v) {
                EXPECT_EQ(std::memcmp(placed[0][v].v, placed[1][v].v, sizeof(Float4)), 0) << "vertex " << v;
                EXPECT_EQ(codes[0][v].outcode, codes[1][v].outcode) << "vertex " << v;
                EXPECT_EQ(codes[0][v].beyond, codes[1][v].beyond) << "vertex " << v;
                EXPECT_EQ(codes[0][v].xi, codes[1][v].xi) << "vertex " << v;
                EXPECT_EQ(codes[0][v].yi, codes[1][v].yi) << "vertex " << v;
            }
        }
    }
}

#include <gtest/gtest.h>

#include "GpuTestScene.h"

#include "platform/gpu/BuiltinShaderSources.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/ShaderCode.h"
#include "platform/gpu/Surface.h"

#include <functional>
#include <vector>

using namespace gpu;
using gputest::Scene;
using gputest::Vtx;

namespace draw_reuse_test {

std::shared_ptr<const ShaderProgram> compiledShader(const BuiltinShaderSource& source) {
    auto p = ShaderProgram::create(compileBuiltinShader(source));
    EXPECT_TRUE(p) << source.name;
    return p;
}

// What a frame of the layer scene draws from: each field one kind of input of the layer's draw.
struct LayerInputs {
    float chipU = 0.0f;        // the texture coordinate of one chip (vertex bytes)
    bool otherDiagonal = false;  // one chip's triangles listed along its other diagonal (index bytes)
    float shift = 0.0f;        // the layer's model translation (vertex constants)
    float modulate = 0.8f;     // the layer's colour multiply (vertex constants, and so its tables)
    int32_t viewportX = 0;
    bool alphaTest = true;     // the pipeline
    bool otherTexture = false; // another texture of the same size
    float before = 0.5f;       // the colour multiply of the small sprite drawn before the layer
};

// A scroll layer's chips: a grid of 6-pixel quads wider and taller than the target, each showing
// 4 by 4 texels of an alpha-tested, colour-multiplied and blended texture, drawn after a small
// sprite of the same programs (whose table the layer's first chips may take again).
struct LayerScene {
    static constexpr int kColumns = 30, kRows = 22;
    Scene s;
    std::shared_ptr<Surface> texture = gputest::checkerTexture(16, 0xc0ff8040u, 0x3040a0ffu),
                             other = gputest::checkerTexture(16, 0xff80ff40u, 0x60ff4020u);
    // The layer's buffers, which stay where they are from frame to frame as a layer's do, and
    // when stamped, their stamps: a new one whenever the bytes are not the last frame's.
    std::vector<Vtx> vertices;
    std::vector<uint16_t> indices;
    bool stamped = false;
    uint64_t vertexStamp = 0, indexStamp = 0;
    std::vector<uint8_t> lastVertexBytes;
    std::vector<uint16_t> lastIndices;

    LayerScene(unsigned threads, bool reuse, bool stampBuffers = false) : s(160, 120, threads), stamped(stampBuffers) {
        s.r().setBatchReuseEnabled(reuse);
        s.r().setVertexProgram(compiledShader(shaders::kMapChipVertex));
        s.r().setPixelProgram(compiledShader(shaders::kSpritePixel));
    }

    void blocks(float modulate, float shift) {
        float block[10][4] = {};
        for (int i = 0; i < 4; ++i) block[i][i] = block[4 + i][i] = 1.0f;
        block[4][3] = shift;
        for (int k = 0; k < 4; ++k) block[8][k] = modulate;
        s.r().setVertexConstants(0, &block[0][0], 10);
    }

    void frame(const LayerInputs& in) {
        PipelineState& p = s.r().pipeline();
        s.r().setViewport({in.viewportX, 0, 160, 120, 0.0f, 1.0f});
        s.r().clear({}, kClearColor, 0xff203040u, 1, 0);
        p.blendEnable = true;
        p.separateAlpha = true;
        p.colorSrc = p.alphaSrc = BlendFactor::SrcAlpha;
        p.colorDst = p.alphaDst = BlendFactor::InvSrcAlpha;
        p.alphaTestEnable = in.alphaTest;
        p.alphaFunc = CompareFunc::Greater;
        p.alphaRef = 0x40;
        s.r().setTexture(0, in.otherTexture ? other : texture);
        blocks(in.before, 0.0f);
        s.quad(10.5f, 10.5f, 22.5f, 22.5f, 1, 1, 1, 1, 0, 0, 0.75f, 0.75f);
        vertices.clear();
        indices.clear();
        for (int j = 0; j < kRows; ++j)
            for (int i = 0; i < kColumns; ++i) {
                const float x = -5.5f + 6.0f * float(i), y = -7.5f + 6.0f * float(j);
                float u = float((i * 3 + j) % 4) * 0.25f, v = float((i + j * 2) % 4) * 0.25f;
                if (i == 7 && j == 5) u = in.chipU;
                const uint16_t at = uint16_t(vertices.size());
                vertices.push_back({x, y, 0, 1, u, v});
                vertices.push_back({x + 6, y, 0, 1, u + 0.25f, v});
                vertices.push_back({x, y + 6, 0, 1, u, v + 0.25f});
                vertices.push_back({x + 6, y + 6, 0, 1, u + 0.25f, v + 0.25f});
                const bool other = in.otherDiagonal && i == 9 && j == 9;
                const uint16_t corners[2][6] = {{0, 1, 2, 2, 1, 3}, {0, 1, 3, 0, 3, 2}};
                for (uint16_t c : corners[other ? 1 : 0]) indices.push_back(uint16_t(at + c));
            }
        blocks(in.modulate, in.shift);
        if (stamped) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(vertices.data());
            std::vector<uint8_t> vertexBytes(bytes, bytes + vertices.size() * sizeof(Vtx));
            if (vertexBytes != lastVertexBytes) ++vertexStamp;
            if (indices != lastIndices) indexStamp = vertexStamp + 1000;
            lastVertexBytes = vertexBytes;
            lastIndices = indices;
        }
        s.drawIndexed(Topology::TriangleList, vertices, indices, uint32_t(indices.size() / 3), vertexStamp, indexStamp);
    }
};

} // namespace draw_reuse_test

using namespace draw_reuse_test;

// A large draw whose inputs are all the same as the last frame's is copied, not set up again;
// any input changed has it set up again, and the frame after, the same again, copied. Every
// picture is the one the device without reuse draws.
TEST(GpuDrawReuse, ALargeDrawIsCopiedOnlyWhileEveryInputIsTheSame) {
    struct Step {
        const char* what;
        std::function<void(LayerInputs&)> change;
        std::function<void(LayerScene&)> between;
        bool copied;
    };
    const std::vector<Step> steps = {
        {"first frame", nullptr, nullptr, false},
        {"a texel of its texture written", nullptr, [](LayerScene& l) { l.texture->setPixel(5, 6, 0xf0102030u); }, true},
        {"a chip's texture coordinate", [](LayerInputs& in) { in.chipU = 0.5f; }, nullptr, false},
        {"a chip's triangles listed the other way", [](LayerInputs& in) { in.otherDiagonal = true; }, nullptr, false},
        {"the layer moved", [](LayerInputs& in) { in.shift = 2.0f / 160.0f; }, nullptr, false},
        {"its colour multiply", [](LayerInputs& in) { in.modulate = 0.6f; }, nullptr, false},
        {"the viewport", [](LayerInputs& in) { in.viewportX = 3; }, nullptr, false},
        {"the alpha test", [](LayerInputs& in) { in.alphaTest = false; }, nullptr, false},
        {"another texture", [](LayerInputs& in) { in.otherTexture = true; }, nullptr, false},
        // The sprite before leaves the table the layer's first chips take: the layer then refers
        // to it instead of making its own, and back.
        {"the sprite before takes the layer's colour", [](LayerInputs& in) { in.before = in.modulate; }, nullptr, false},
        {"the sprite's colour changes once more", [](LayerInputs& in) { in.before = 0.3f; }, nullptr, false},
    };
    // One thread and three; on three, with the buffers' bytes named by stamps.
    for (unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        LayerScene reusing(threads, true, threads > 1), plain(1, false);
        LayerInputs in;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            if (step.change) step.change(in);
            if (step.between) {
                step.between(reusing);
                step.between(plain);
            }
            for (bool copied : {step.copied, true}) {
                SCOPED_TRACE(copied ? "drawn again" : "changed");
                const RenderStats before = reusing.s.r().stats(), plainBefore = plain.s.r().stats();
                reusing.frame(in);
                plain.frame(in);
                EXPECT_EQ(reusing.s.pixels(), plain.s.pixels());
                const RenderStats &after = reusing.s.r().stats(), &plainAfter = plain.s.r().stats();
                EXPECT_EQ(after.drawsReused - before.drawsReused, copied ? 1u : 0u);
                // A copy counts what making the draw counts.
                EXPECT_EQ(after.trianglesRasterised - before.trianglesRasterised,
                          plainAfter.trianglesRasterised - plainBefore.trianglesRasterised);
                EXPECT_EQ(after.rectanglesJoined - before.rectanglesJoined,
                          plainAfter.rectanglesJoined - plainBefore.rectanglesJoined);
            }
        }
        EXPECT_EQ(plain.s.r().stats().drawsReused, 0u);
    }
}

// A draw that changes every frame is kept only now and then; once it stays the same it is
// copied again within a few frames.
TEST(GpuDrawReuse, ADrawThatChangesEveryFrameIsCopiedSoonAfterItStops) {
    LayerScene reusing(1, true), plain(1, false);
    LayerInputs in;
    for (int frame = 0; frame < 40; ++frame) {
        in.shift = float(frame) / 160.0f;
        reusing.frame(in);
        plain.frame(in);
        ASSERT_EQ(reusing.s.pixels(), plain.s.pixels()) << frame;
    }
    EXPECT_EQ(reusing.s.r().stats().drawsReused, 0u);
    int firstCopied = -1;
    for (int frame = 0; frame < 20; ++frame) {
        const uint64_t before = reusing.s.r().stats().drawsReused;
        reusing.frame(in);
        plain.frame(in);
        ASSERT_EQ(reusing.s.pixels(), plain.s.pixels()) << frame;
        const bool copied = reusing.s.r().stats().drawsReused > before;
        if (copied && firstCopied < 0) firstCopied = frame;
        if (firstCopied >= 0) {
            EXPECT_TRUE(copied) << frame;
        }
    }
    EXPECT_GE(firstCopied, 0);
    EXPECT_LE(firstCopied, 16);
}

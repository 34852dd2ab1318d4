/*
 * Sets up a renderer with small assembled shader programs and feeds it vertices given in pixels.
 * The Scene constructor binds a colour target, viewport, programs and vertex layout, after which
 * tests may swap the pixel program or add a depth surface. Draws convert their vertices into a
 * byte buffer, bind it as a stream and submit it. Results are read after a flush, which pixels()
 * does itself and callers of target() must do first.
 */
#include <gtest/gtest.h>

#include "GpuTestScene.h"
#include "tests/support/golden/GoldenImage.h"

#include "platform/gpu/PngImage.h"

#include <cstdlib>
#include <cstring>

namespace gputest {

using namespace gpu;
using namespace gpu::regs;

std::vector<uint8_t> passVertexProgram() {
    ShaderAssembler a(ShaderStage::Vertex);
    a.input(0, Usage::Position);
    a.input(1, Usage::TexCoord);
    a.input(2, Usage::Color);
    a.output(0, Usage::Position);
    a.output(1, Usage::TexCoord);
    a.output(2, Usage::Color);
    a.op(Op::Mov, od(0), v(0));
    a.op(Op::Mov, od(1), v(1));
    a.op(Op::Mov, od(2), v(2));
    return a.finish();
}

// Colour is input 1 here but output 2 of the vertex program, so the two stages are joined by usage
// and not by register number.
std::vector<uint8_t> colourPixelProgram() {
    ShaderAssembler a(ShaderStage::Pixel);
    a.input(1, Usage::Color);
    a.output(0, Usage::Color);
    a.op(Op::Mov, od(0), v(1));
    return a.finish();
}

std::vector<uint8_t> texturePixelProgram() {
    ShaderAssembler a(ShaderStage::Pixel);
    a.input(0, Usage::TexCoord);
    a.input(1, Usage::Color);
    a.sampler(0);
    a.output(0, Usage::Color);
    // Samples slot 0, so a test using this program has to bind a texture and sampler there.
    a.op(Op::Tex, rd(0), v(0), s(0));
    a.op(Op::Mul, od(0), r(0), v(1));
    return a.finish();
}

std::vector<uint8_t> alphaKillPixelProgram() {
    ShaderAssembler a(ShaderStage::Pixel);
    a.input(0, Usage::TexCoord);
    a.input(1, Usage::Color);
    a.output(0, Usage::Color);
    auto half = a.literal(0.5f, 0.5f, 0.5f, 0.5f);
    // The swizzle puts u in every component, so v has no influence. For u = 0.25 the result is
    // -0.25 and the pixel is discarded; for u = 0.5 it is 0 and the pixel stays.
    a.op(Op::Sub, rd(0), v(0).s("xxxx"), half);
    a.op(Op::Kil, rd(0).m("x"), r(0));
    a.op(Op::Mov, od(0), v(1));
    return a.finish();
}

Scene::Scene(uint32_t width, uint32_t height, unsigned threads, Format format)
    : renderer(threads), color(std::make_shared<Surface>(format, width, height)) {
    renderer.setTargets(color, nullptr);
    renderer.setViewport({0, 0, width, height, 0.0f, 1.0f});
    // Without culling, tests can list their vertices in either winding.
    renderer.pipeline().cull = CullMode::None;
    renderer.setVertexProgram(ShaderProgram::create(passVertexProgram()));
    usePixelProgram(colourPixelProgram());
    // Offsets 0, 16 and 24 follow from four position floats and two texture coordinate floats;
    // four colour floats then end at 40 bytes. This must match the array and stride in
    // bindVertices.
    static const VertexElement layout[] = {
        {0, VertexType::Float4, Usage::Position, 0},
        {16, VertexType::Float2, Usage::TexCoord, 0},
        {24, VertexType::Float4, Usage::Color, 0},
    };
    renderer.setVertexLayout(layout);
}

void Scene::usePixelProgram(const std::vector<uint8_t>& code) {
    auto p = ShaderProgram::create(code);
    // On failure this records the error and leaves only this function, so the program bound before
    // stays in use.
    ASSERT_TRUE(p);
    renderer.setPixelProgram(p);
}

// Gives the scene a depth surface of the colour target's size. Until this is called depth is null,
// so call it before using s.depth.
void Scene::useDepthStencil() {
    depth = std::make_shared<Surface>(Format::D24S8, color->width(), color->height());
    renderer.setTargets(color, depth);
}

// The stream points into vertexBytes, a member, so the bytes outlive this call, but the next bind
// overwrites them.
void Scene::bindVertices(const std::vector<Vtx>& vertices, uint64_t stamp) {
    vertexBytes.resize(vertices.size() * 40);
    float W = float(color->width()), H = float(color->height());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vtx& t = vertices[i];
        // Pixels map to -1 to 1 with y flipped: at width 64, x = 32 gives 0 and x = 64 gives 1,
        // while y = 0 gives 1 at the top. Multiplying by w cancels the later divide, so a vertex
        // keeps its pixel position for any w.
        float f[10] = {(t.x / W * 2.0f - 1.0f) * t.w, (1.0f - t.y / H * 2.0f) * t.w, t.z * t.w, t.w, t.u, t.v, t.r, t.g, t.b, t.a};
        std::memcpy(&vertexBytes[i * 40], f, 40);
    }
    renderer.setVertexStream({vertexBytes.data(), vertexBytes.size(), 40, 0, stamp});
}

void Scene::draw(Topology topology, const std::vector<Vtx>& vertices, uint32_t count) {
    bindVertices(vertices);
    // The count is of primitives, not vertices: a strip of four vertices is drawn with 2.
    renderer.draw(topology, 0, count);
}

void Scene::drawIndexed(Topology topology, const std::vector<Vtx>& vertices, const std::vector<uint16_t>& indices,
                        uint32_t count, uint64_t vertexStamp, uint64_t indexStamp) {
    bindVertices(vertices, vertexStamp);
    // The index stream points straight at the caller's vector, with two bytes for each index.
    renderer.setIndexStream({reinterpret_cast<const uint8_t*>(indices.data()), indices.size() * 2, false, indexStamp});
    renderer.drawIndexed(topology, 0, 0, count);
}

void Scene::quad(float x0, float y0, float x1, float y1, float r, float g, float b, float a, float u0, float v0, float u1,
                 float v1) {
    // The corners go top left, top right, bottom left, bottom right, the order a strip needs to
    // fill the rectangle. Depth is 0 at all four.
    Vtx p0{x0, y0, 0, 1, u0, v0, r, g, b, a}, p1{x1, y0, 0, 1, u1, v0, r, g, b, a};
    Vtx p2{x0, y1, 0, 1, u0, v1, r, g, b, a}, p3{x1, y1, 0, 1, u1, v1, r, g, b, a};
    draw(Topology::TriangleStrip, {p0, p1, p2, p3}, 2);
}

std::vector<uint32_t> Scene::pixels() {
    // Queued draws reach the surface only with the flush. Pixel (x, y) then lands at index y *
    // width + x.
    renderer.flush();
    std::vector<uint32_t> out;
    for (uint32_t y = 0; y < color->height(); ++y)
        for (uint32_t x = 0; x < color->width(); ++x) out.push_back(color->pixel(x, y));
    return out;
}

std::shared_ptr<Surface> checkerTexture(uint32_t size, uint32_t a, uint32_t b) {
    auto t = std::make_shared<Surface>(Format::A8R8G8B8, size, size);
    // Texels with an even x + y get a, so (0, 0) is a and (1, 0) is b.
    for (uint32_t y = 0; y < size; ++y)
        for (uint32_t x = 0; x < size; ++x) t->setPixel(x, y, ((x + y) & 1) ? b : a);
    return t;
}

::testing::AssertionResult matchesGolden(const std::string& name, const Surface& image) {
    return matchesGoldenImage("platform/gpu", name, image);
}

} // namespace gputest

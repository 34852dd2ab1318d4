#pragma once
// A small render set-up shared by the device tests: a colour target, pass-through programs and
// vertices given in pixel coordinates.
#include "platform/gpu/Renderer.h"
#include "platform/gpu/ShaderCode.h"
#include "platform/gpu/Surface.h"

#include <memory>
#include <string>
#include <vector>

namespace gputest {

// One vertex: pixel position (x, y), depth z, clip w; texture coordinate; colour.
struct Vtx {
    float x, y, z = 0.0f, w = 1.0f;
    float u = 0.0f, v = 0.0f;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

// Vertex program: position (already in clip space), texture coordinate, colour.
std::vector<uint8_t> passVertexProgram();
// Pixel programs.
std::vector<uint8_t> colourPixelProgram();       // the interpolated colour
std::vector<uint8_t> texturePixelProgram();      // texel * colour
std::vector<uint8_t> alphaKillPixelProgram();    // colour, discarded where texcoord u - 0.5 < 0

class Scene {
public:
    Scene(uint32_t width, uint32_t height, unsigned threads = 1, gpu::Format format = gpu::Format::A8R8G8B8);

    gpu::Renderer& r() { return renderer; }
    gpu::Surface& target() { return *color; }
    void usePixelProgram(const std::vector<uint8_t>& code);
    void useDepthStencil();
    // Draws the vertices as the topology; positions are converted from pixels to clip space.
    void draw(gpu::Topology topology, const std::vector<Vtx>& vertices, uint32_t primitiveCount);
    // Stamps other than 0 name the bytes of the vertices and indices (see gpu::VertexStream).
    void drawIndexed(gpu::Topology topology, const std::vector<Vtx>& vertices, const std::vector<uint16_t>& indices,
                     uint32_t primitiveCount, uint64_t vertexStamp = 0, uint64_t indexStamp = 0);
    void quad(float x0, float y0, float x1, float y1, float r, float g, float b, float a, float u0 = 0, float v0 = 0,
              float u1 = 1, float v1 = 1);
    std::vector<uint32_t> pixels();

    gpu::Renderer renderer;
    std::shared_ptr<gpu::Surface> color, depth;

private:
    void bindVertices(const std::vector<Vtx>& vertices, uint64_t stamp = 0);
    std::vector<uint8_t> vertexBytes;
};

std::shared_ptr<gpu::Surface> checkerTexture(uint32_t size, uint32_t a, uint32_t b);

// Compares pixels with tests/platform/gpu/golden/<name>.png exactly. QOR_UPDATE_GOLDEN=1
// rewrites the golden image; a mismatch writes <name>-actual.png in the working directory.
::testing::AssertionResult matchesGolden(const std::string& name, const gpu::Surface& image);

} // namespace gputest

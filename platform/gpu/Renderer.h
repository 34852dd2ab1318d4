#pragma once
// The software graphics device's core: current state, vertex processing, clipping, triangle,
// line and point set-up, and a queue of work that bands of rows execute on several threads.
//
// Rasterisation rules: pixel centres lie at integer coordinates (or half-integers, see
// setPixelCentres); a triangle covers a centre
// strictly inside it, or on a top or left edge; positions are snapped to 1/256 pixel;
// attributes are interpolated with perspective correction (affinely when the three vertices'
// w are equal; an attribute whose three vertex values are equal is constant).
// The fixed-function order after the pixel program: alpha test, stencil and depth tests,
// blending (8-bit, exactly rounded), colour write mask.
// Every pixel is computed from its own coordinates, so the picture is the same for any number
// of threads.
#include "platform/gpu/GpuTypes.h"
#include "platform/gpu/ShaderCode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace gpu {

class Surface;

enum class VertexType : uint8_t { Float1, Float2, Float3, Float4, UByte4 };
uint32_t vertexTypeSize(VertexType t);

struct VertexElement {
    uint32_t offset = 0;
    VertexType type = VertexType::Float4;
    Usage usage = Usage::Position;
    uint8_t usageIndex = 0;
};

// stamp, when not 0, names the bytes: the owner of the buffer gives it a new one with every
// write, so that the same data and stamp are the same bytes and need not be compared.
struct VertexStream {
    const uint8_t* data = nullptr;  // valid for the duration of a draw call only
    size_t size = 0;
    uint32_t stride = 0;
    uint32_t offset = 0;
    uint64_t stamp = 0;
};

struct IndexStream {
    const uint8_t* data = nullptr;  // valid for the duration of a draw call only
    size_t size = 0;
    bool is32 = false;
    uint64_t stamp = 0;
};

// Where pixel centres lie: on integer screen coordinates (the default), or half-way between them,
// so that pixel (x, y) samples the point (x + 0.5, y + 0.5).
enum class PixelCentres : uint8_t { Integer, HalfInteger };

enum ClearFlags : uint32_t { kClearColor = 1, kClearDepth = 2, kClearStencil = 4 };

struct RenderStats {
    uint64_t draws = 0;
    uint64_t primitivesSubmitted = 0;  // assembled from the draw's vertices or indices
    uint64_t trianglesRasterised = 0;  // after culling and clipping
    uint64_t fastPathPixels = 0;       // pixels whose program ran as a known-program fast path
    uint64_t programPixels = 0;        // pixels run through the program VM
    uint64_t flushes = 0;
    uint64_t batchesReused = 0;        // flushes whose batch was the last one run, not run again
    uint64_t rectanglesJoined = 0;     // screen-aligned rectangles drawn as part of their left neighbour
    uint64_t batchesStartedEarly = 0;  // batches handed to the band threads before their flush
    uint64_t bandsReused = 0;          // bands of batches run whose pixels the last run had left already
    uint64_t drawsReused = 0;          // large draws whose primitives were copied from the same draw before
};

class Renderer {
public:
    // threadCount 0: as many as the largest colour target set so far needs (rasterThreadsFor,
    // platform/gpu/RasterThreads.h); one until a target is set.
    explicit Renderer(unsigned threadCount = 0);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void setThreadCount(unsigned threadCount);
    unsigned threadCount() const;
    // Known-program fast paths are on by default; off runs every pixel through the VM.
    void setFastPathsEnabled(bool enabled);
    // A batch the same as the last one run, onto targets that still hold its picture and that
    // it clears first, is not run again (on by default): a still screen costs no drawing. So is
    // the set-up of a large draw whose inputs are those of one made before: its primitives are
    // copied. Benchmarks that time the drawing turn it off.
    void setBatchReuseEnabled(bool enabled);
    // Off, clears and draws are dropped and every target keeps the pixels it holds, so that a
    // run that looks at no picture pays for none (tests and tools); on by default.
    void setDrawingEnabled(bool enabled);
    bool drawingEnabled() const;
    // From two threads, once the queued work covers this many pixels (the bounding boxes of its
    // clears and primitives), it is handed to the band threads at once and runs while the next
    // draws are recorded; 0 keeps all work for the flush. The picture is the same either way. A
    // batch handed over wakes one sleeping band thread for each time its pixels reach this.
    void setEarlyStartPixels(uint64_t pixels);
    // Moves the pixel centres for every later draw (queued work keeps its own).
    void setPixelCentres(PixelCentres centres);

    // State. Changing the targets flushes queued work first.
    void setTargets(std::shared_ptr<Surface> color, std::shared_ptr<Surface> depthStencil);
    const std::shared_ptr<Surface>& colorTarget() const;
    const std::shared_ptr<Surface>& depthTarget() const;
    void setViewport(const Viewport& viewport);
    const Viewport& viewport() const;
    PipelineState& pipeline();
    void setTexture(uint32_t stage, std::shared_ptr<const Surface> texture);
    void setSampler(uint32_t stage, const SamplerState& state);
    const SamplerState& sampler(uint32_t stage) const;
    void setPrograms(std::shared_ptr<const ShaderProgram> vertex, std::shared_ptr<const ShaderProgram> pixel);
    void setVertexProgram(std::shared_ptr<const ShaderProgram> vertex);
    void setPixelProgram(std::shared_ptr<const ShaderProgram> pixel);
    // count registers of four floats from start; registers past the file's end are ignored.
    void setVertexConstants(uint32_t start, const float* data, uint32_t count);
    void setPixelConstants(uint32_t start, const float* data, uint32_t count);
    void setVertexLayout(std::span<const VertexElement> elements);
    void setVertexStream(const VertexStream& stream);
    void setIndexStream(const IndexStream& stream);

    // Clears the viewport, limited by the scissor when it is enabled and by the rectangles
    // when there are any (flags: ClearFlags).
    void clear(std::span<const IntRect> rects, uint32_t flags, uint32_t argb, float depth, uint32_t stencil);
    // primitiveCount primitives from vertex (or index) first; indexed draws add baseVertex.
    void draw(Topology topology, uint32_t first, uint32_t primitiveCount);
    void drawIndexed(Topology topology, int32_t baseVertex, uint32_t firstIndex, uint32_t primitiveCount);
    // Runs all queued work; after it returns every target holds its final pixels.
    void flush();
    // Whether work is queued or still running.
    bool hasPendingWork() const;

    const RenderStats& stats() const;
    void resetStats();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace gpu

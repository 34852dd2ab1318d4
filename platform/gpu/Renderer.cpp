/*
 * Forwards the public interface to Impl, which holds the state, the queued commands and the
 * threads. Most setters only store a value that a later clear or draw reads; those that change how
 * queued work would run, or where it goes, flush first. Clears and draws reach Impl only while
 * drawing is enabled.
 */
#include "platform/gpu/Renderer.h"

#include "platform/gpu/RendererImpl.h"

namespace gpu {

uint32_t vertexTypeSize(VertexType t) {
    switch (t) {
    case VertexType::Float1: return 4;
    case VertexType::Float2: return 8;
    case VertexType::Float3: return 12;
    case VertexType::Float4: return 16;
    case VertexType::UByte4: return 4;
    }
    return 0;
}

Renderer::Renderer(unsigned threadCount) : impl_(std::make_unique<Impl>()) { impl_->setThreads(threadCount); }
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
Renderer::~Renderer() = default;

void Renderer::setThreadCount(unsigned n) { impl_->setThreads(n); }
unsigned Renderer::threadCount() const { return impl_->threads; }
void Renderer::setFastPathsEnabled(bool enabled) {
    // Work already queued runs under the old setting before the flag changes.
    impl_->flush();
    impl_->fastPaths = enabled;
}

void Renderer::setEarlyStartPixels(uint64_t pixels) { impl_->earlyPixels = pixels; }

void Renderer::setPixelCentres(PixelCentres centres) {
    impl_->flush();
    impl_->centreShift = centres == PixelCentres::HalfInteger ? kSub / 2 : 0;
}

void Renderer::setBatchReuseEnabled(bool enabled) {
    impl_->flush();
    impl_->reuseBatches = enabled;
    // The last run and the draw memos are forgotten whichever way the switch goes, so nothing
    // recorded before it can be matched after reuse is turned on again.
    impl_->lastRun.valid = false;
    for (auto& memo : impl_->drawMemos) memo = {};
}

void Renderer::setDrawingEnabled(bool enabled) {
    // Work queued while drawing was on is still carried out; only later clears and draws are
    // dropped.
    impl_->flush();
    impl_->drawing = enabled;
}
bool Renderer::drawingEnabled() const { return impl_->drawing; }

void Renderer::setTargets(std::shared_ptr<Surface> color, std::shared_ptr<Surface> depthStencil) {
    // Setting the same pair again costs no flush. The flush has to come before the members change,
    // while Impl still holds the old targets.
    if (color != impl_->color || depthStencil != impl_->depth) impl_->flush();
    impl_->color = std::move(color);
    impl_->depth = std::move(depthStencil);
    impl_->followTarget(impl_->color.get());
}
const std::shared_ptr<Surface>& Renderer::colorTarget() const { return impl_->color; }
const std::shared_ptr<Surface>& Renderer::depthTarget() const { return impl_->depth; }
void Renderer::setViewport(const Viewport& v) { impl_->viewport = v; }
const Viewport& Renderer::viewport() const { return impl_->viewport; }
PipelineState& Renderer::pipeline() { return impl_->pipe; }
void Renderer::setTexture(uint32_t stage, std::shared_ptr<const Surface> texture) {
    // Stages from 16 up are ignored here and in setSampler, while sampler() answers for them with
    // stage 0.
    if (stage < 16) impl_->textures[stage] = std::move(texture);
}
void Renderer::setSampler(uint32_t stage, const SamplerState& state) {
    if (stage < 16) impl_->samplers[stage] = state;
}
const SamplerState& Renderer::sampler(uint32_t stage) const { return impl_->samplers[stage < 16 ? stage : 0]; }
void Renderer::setPrograms(std::shared_ptr<const ShaderProgram> vertex, std::shared_ptr<const ShaderProgram> pixel) {
    setVertexProgram(std::move(vertex));
    setPixelProgram(std::move(pixel));
}
void Renderer::setVertexProgram(std::shared_ptr<const ShaderProgram> vertex) {
    // A program of the wrong stage counts as none: it replaces the current one with null rather
    // than leaving it in place.
    impl_->vs = vertex && vertex->stage() == ShaderStage::Vertex ? std::move(vertex) : nullptr;
}
void Renderer::setPixelProgram(std::shared_ptr<const ShaderProgram> pixel) {
    impl_->ps = pixel && pixel->stage() == ShaderStage::Pixel ? std::move(pixel) : nullptr;
}
void Renderer::setVertexConstants(uint32_t start, const float* data, uint32_t count) {
    // The sum is taken in 64 bits so that it cannot wrap: from start 0xFFFFFFFF, i = 1 would
    // otherwise come out as register 0 and pass the test.
    for (uint32_t i = 0; i < count && uint64_t(start) + i < kVertexConstCount; ++i)
        std::memcpy(impl_->vsConst[start + i], data + 4 * i, sizeof(float) * 4);
}
void Renderer::setPixelConstants(uint32_t start, const float* data, uint32_t count) {
    for (uint32_t i = 0; i < count && uint64_t(start) + i < kPixelConstCount; ++i)
        std::memcpy(impl_->psConst[start + i], data + 4 * i, sizeof(float) * 4);
}
void Renderer::setVertexLayout(std::span<const VertexElement> elements) {
    // The elements are copied, so the caller's span may go afterwards. The vertex and index
    // streams below keep only the caller's pointers, which must be valid when a draw is made.
    impl_->layout.assign(elements.begin(), elements.end());
}
void Renderer::setVertexStream(const VertexStream& stream) { impl_->stream = stream; }
void Renderer::setIndexStream(const IndexStream& stream) { impl_->indices = stream; }

void Renderer::clear(std::span<const IntRect> rects, uint32_t flags, uint32_t argb, float depth, uint32_t stencil) {
    if (impl_->drawing) impl_->clear(rects, flags, argb, depth, stencil);
}
void Renderer::draw(Topology topology, uint32_t first, uint32_t primitiveCount) {
    if (impl_->drawing) impl_->draw(topology, false, 0, first, primitiveCount);
}
void Renderer::drawIndexed(Topology topology, int32_t baseVertex, uint32_t firstIndex, uint32_t primitiveCount) {
    if (impl_->drawing) impl_->draw(topology, true, baseVertex, firstIndex, primitiveCount);
}
void Renderer::flush() { impl_->flush(); }
bool Renderer::hasPendingWork() const {
    // Two places can hold work: commands not yet handed over, and batches handed over that the
    // completed count has not caught up with.
    return !impl_->commands.empty() || impl_->completed.load() != impl_->handedOver.load();
}
const RenderStats& Renderer::stats() const { return impl_->stats; }
void Renderer::resetStats() { impl_->stats = {}; }

} // namespace gpu

/*
 * Records pipeline state and hands it to the renderer only when something is drawn. The setters
 * store shared pointers, so bound objects stay alive, and most of them count their calls. A draw
 * works out its primitives, then prepareDraw translates the whole recorded state into the
 * renderer's terms, and the draw is issued last. Without a live device, draws and flush do
 * nothing.
 */
#include "platform/d3d11/Context.h"

#include "platform/d3d11/Device.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace d3d11 {

namespace {

gpu::CompareFunc toCompare(Comparison c) {
    switch (c) {
    case Comparison::Never: return gpu::CompareFunc::Never;
    case Comparison::Less: return gpu::CompareFunc::Less;
    case Comparison::Equal: return gpu::CompareFunc::Equal;
    case Comparison::LessEqual: return gpu::CompareFunc::LessEqual;
    case Comparison::Greater: return gpu::CompareFunc::Greater;
    case Comparison::NotEqual: return gpu::CompareFunc::NotEqual;
    case Comparison::GreaterEqual: return gpu::CompareFunc::GreaterEqual;
    case Comparison::Always: return gpu::CompareFunc::Always;
    }
    // Reached only by a value outside the enumeration, which then lets everything pass.
    return gpu::CompareFunc::Always;
}

gpu::StencilOp toStencilOp(StencilOp op) {
    switch (op) {
    case StencilOp::Keep: return gpu::StencilOp::Keep;
    case StencilOp::Zero: return gpu::StencilOp::Zero;
    case StencilOp::Replace: return gpu::StencilOp::Replace;
    case StencilOp::IncrSat: return gpu::StencilOp::IncrSat;
    case StencilOp::DecrSat: return gpu::StencilOp::DecrSat;
    case StencilOp::Invert: return gpu::StencilOp::Invert;
    case StencilOp::Incr: return gpu::StencilOp::Incr;
    case StencilOp::Decr: return gpu::StencilOp::Decr;
    }
    return gpu::StencilOp::Keep;
}

// Converts by number, so both enumerations must keep the same values in the same order; the
// switches above match by name instead.
gpu::BlendFactor toBlend(Blend b) { return gpu::BlendFactor(uint8_t(b)); }
gpu::BlendOp toBlendOp(BlendOp op) { return gpu::BlendOp(uint8_t(op)); }

gpu::SamplerState toSampler(const SamplerDesc& d) {
    // Every mode other than Wrap becomes Clamp, just as every filter other than Linear becomes
    // Point below.
    auto address = [](AddressMode m) { return m == AddressMode::Wrap ? gpu::AddressMode::Wrap : gpu::AddressMode::Clamp; };
    gpu::SamplerState s;
    s.minFilter = d.minFilter == FilterType::Linear ? gpu::Filter::Linear : gpu::Filter::Point;
    s.magFilter = d.magFilter == FilterType::Linear ? gpu::Filter::Linear : gpu::Filter::Point;
    s.addressU = address(d.addressU);
    s.addressV = address(d.addressV);
    return s;
}

// Which on-screen winding a rasteriser description drops.
gpu::CullMode toCull(const RasterizerDesc& d) {
    if (d.cullMode == CullMode::None) return gpu::CullMode::None;
    const bool frontClockwise = !d.frontCounterClockwise;
    // With clockwise fronts, culling the back drops counter-clockwise triangles; with
    // counter-clockwise fronts it drops clockwise ones. Culling the front reverses both.
    const bool dropClockwise = (d.cullMode == CullMode::Front) == frontClockwise;
    return dropClockwise ? gpu::CullMode::Clockwise : gpu::CullMode::CounterClockwise;
}

// The constant registers a buffer holds, as whole registers.
void uploadConstants(gpu::Renderer& renderer, const Buffer* buffer, bool vertex, std::vector<float>& scratch) {
    if (!buffer) return;
    // A register is four floats, 16 bytes. A 40-byte buffer gives 2 registers, and its last 8
    // bytes are not uploaded.
    const uint32_t registers = uint32_t(buffer->bytes().size() / 16);
    if (registers == 0) return;
    scratch.resize(size_t(registers) * 4);
    std::memcpy(scratch.data(), buffer->bytes().data(), size_t(registers) * 16);
    // A buffer may be larger than the register file; the surplus is cut off here.
    if (vertex) renderer.setVertexConstants(0, scratch.data(), std::min(registers, gpu::kVertexConstCount));
    else renderer.setPixelConstants(0, scratch.data(), std::min(registers, gpu::kPixelConstCount));
}

} // namespace

// The weak pointer keeps the context from extending the device's life, so each use must lock it
// and allow for null.
DeviceContext::DeviceContext(std::weak_ptr<Device> device) : device_(std::move(device)) {}

void DeviceContext::iaSetInputLayout(std::shared_ptr<InputLayout> layout) {
    ++calls_.setInputLayout;
    layout_ = std::move(layout);
}

void DeviceContext::iaSetVertexBuffer(uint32_t slot, std::shared_ptr<Buffer> buffer, uint32_t stride, uint32_t offset) {
    ++calls_.setVertexBuffers;
    // Only slot 0 is kept. Calls for other slots are counted but change nothing, and the constant
    // buffer setters work the same way.
    if (slot != 0) return;
    vertexBuffer_ = std::move(buffer);
    vertexStride_ = stride;
    vertexOffset_ = offset;
}

void DeviceContext::iaSetIndexBuffer(std::shared_ptr<Buffer> buffer, Format format, uint32_t offset) {
    ++calls_.setIndexBuffer;
    indexBuffer_ = std::move(buffer);
    // Format and offset are only stored here; drawIndexed applies them to the buffer.
    indexFormat_ = format;
    indexOffset_ = offset;
}

void DeviceContext::iaSetPrimitiveTopology(Topology topology) { topology_ = topology; }

void DeviceContext::vsSetShader(std::shared_ptr<VertexShader> shader) {
    ++calls_.setVertexShader;
    vertexShader_ = std::move(shader);
}

void DeviceContext::psSetShader(std::shared_ptr<PixelShader> shader) {
    ++calls_.setPixelShader;
    pixelShader_ = std::move(shader);
}

void DeviceContext::vsSetConstantBuffer(uint32_t slot, std::shared_ptr<Buffer> buffer) {
    ++calls_.setConstantBuffers;
    if (slot == 0) vertexConstants_ = std::move(buffer);
}

void DeviceContext::psSetConstantBuffer(uint32_t slot, std::shared_ptr<Buffer> buffer) {
    ++calls_.setConstantBuffers;
    if (slot == 0) pixelConstants_ = std::move(buffer);
}

void DeviceContext::psSetShaderResource(uint32_t slot, std::shared_ptr<ShaderResourceView> view) {
    ++calls_.setShaderResources;
    // A null view unbinds the stage; slots beyond the last stage are ignored.
    if (slot < kStages) resources_[slot] = std::move(view);
}

void DeviceContext::psSetSamplers(uint32_t startSlot, std::span<const std::shared_ptr<SamplerState>> samplers) {
    ++calls_.setSamplers;
    // Counts as one call however many samplers come. Entries past the last stage are dropped, and
    // stages outside the range keep their samplers.
    for (size_t i = 0; i < samplers.size() && startSlot + i < kStages; ++i) samplers_[startSlot + i] = samplers[i];
}

void DeviceContext::rsSetState(std::shared_ptr<RasterizerState> state) {
    ++calls_.setRasterizerState;
    rasterizer_ = std::move(state);
}

void DeviceContext::rsSetViewport(const Viewport& viewport) { viewport_ = viewport; }
void DeviceContext::rsSetScissorRect(const Rect& rect) { scissor_ = rect; }

// The blend factor and sample mask are accepted but not used.
void DeviceContext::omSetBlendState(std::shared_ptr<BlendState> state, const float*, uint32_t) {
    ++calls_.setBlendState;
    blend_ = std::move(state);
}

void DeviceContext::omSetDepthStencilState(std::shared_ptr<DepthStencilState> state, uint32_t stencilRef) {
    ++calls_.setDepthStencilState;
    depthStencil_ = std::move(state);
    stencilRef_ = stencilRef;
}

void DeviceContext::omSetRenderTargets(std::shared_ptr<RenderTargetView> color, std::shared_ptr<DepthStencilView> depth) {
    colorView_ = std::move(color);
    depthView_ = std::move(depth);
}

Result DeviceContext::updateSubresource(Buffer& buffer, const void* data) {
    ++calls_.updateSubresource;
    if (!data || buffer.desc().usage == Usage::Immutable) return Result::InvalidArg;
    // Replaces the whole buffer, so data must provide at least as many bytes as the buffer holds.
    std::memcpy(buffer.bytes().data(), data, buffer.bytes().size());
    return Result::Ok;
}

Result DeviceContext::updateSubresource(Texture2D& texture, const Box* box, const void* data, uint32_t rowPitch) {
    ++calls_.updateSubresource;
    const Texture2DDesc& desc = texture.desc();
    if (!data || desc.usage == Usage::Immutable || (desc.bindFlags & kBindDepthStencil)) return Result::InvalidArg;
    // No box means the whole texture. A given box must be non-empty and lie inside it; its depth
    // range is not checked.
    Box b{0, 0, 0, desc.width, desc.height, 1};
    if (box) b = *box;
    if (b.left >= b.right || b.top >= b.bottom || b.right > desc.width || b.bottom > desc.height) return Result::InvalidArg;
    // The pitch must cover one row of the box: 64 pixels of 4 bytes need at least 256. The edges
    // were checked first, so the width is positive here.
    if (rowPitch < (b.right - b.left) * formatBytes(desc.format)) return Result::InvalidArg;
    // Queued draws may still read this texture.
    flush();
    copyToTexture(*texture.image(), desc.format, b, static_cast<const uint8_t*>(data), rowPitch);
    return Result::Ok;
}

void DeviceContext::flush() {
    if (std::shared_ptr<Device> device = device_.lock()) device->renderer().flush();
}

// Returns false, before touching the renderer, if the device, layout, either shader or the colour
// target is missing. Everything else is optional and falls back to defaults. It runs for each
// draw, so setters may be called in any order.
bool DeviceContext::prepareDraw() {
    std::shared_ptr<Device> device = device_.lock();
    if (!device || !layout_ || !vertexShader_ || !pixelShader_ || !colorView_) return false;
    gpu::Renderer& r = device->renderer();
    r.setTargets(colorView_->texture()->image(), depthView_ ? depthView_->texture()->image() : nullptr);
    // Floor also rounds negative origins down: -0.5 becomes -1, where a plain cast would give 0.
    const int32_t x = int32_t(std::floor(viewport_.topLeftX)), y = int32_t(std::floor(viewport_.topLeftY));
    // Negative sizes become 0 before the cast, because converting a negative float to an unsigned
    // integer is undefined. Fractions are cut off, so 640.7 becomes 640.
    r.setViewport({x, y, uint32_t(std::max(0.0f, viewport_.width)), uint32_t(std::max(0.0f, viewport_.height)),
                   viewport_.minDepth, viewport_.maxDepth});

    // This refers to the renderer's own state, so the assignments below change it directly.
    gpu::PipelineState& p = r.pipeline();
    // With no state object bound, a default description stands in; depth-stencil and blend do the
    // same below.
    const RasterizerDesc rs = rasterizer_ ? rasterizer_->desc() : RasterizerDesc{};
    p.cull = toCull(rs);
    p.scissorEnable = rs.scissorEnable;
    p.scissor = {scissor_.left, scissor_.top, scissor_.right, scissor_.bottom};
    // This family of devices has no alpha test: a pixel program discards what it drops.
    p.alphaTestEnable = false;

    const DepthStencilDesc ds = depthStencil_ ? depthStencil_->desc() : DepthStencilDesc{};
    const bool hasDepth = depthView_ != nullptr;
    // Without a depth view both the depth and stencil tests are off, whatever the state object
    // says.
    p.depthEnable = hasDepth && ds.depthEnable;
    p.depthWrite = ds.depthWriteAll;
    p.depthFunc = toCompare(ds.depthFunc);
    // The rasteriser keeps one set of stencil operations; the front face's apply to both, and
    // the back end always gives both faces the same.
    p.stencilEnable = hasDepth && ds.stencilEnable;
    p.stencilFunc = toCompare(ds.frontFace.stencilFunc);
    // Only the low 8 bits of the reference survive: 0x1FF becomes 0xFF.
    p.stencilRef = uint8_t(stencilRef_);
    p.stencilReadMask = ds.stencilReadMask;
    p.stencilWriteMask = ds.stencilWriteMask;
    p.stencilFail = toStencilOp(ds.frontFace.stencilFailOp);
    p.stencilDepthFail = toStencilOp(ds.frontFace.stencilDepthFailOp);
    p.stencilPass = toStencilOp(ds.frontFace.stencilPassOp);

    // Only the first target's blend settings are read, since a single colour view is bound.
    const RenderTargetBlendDesc bd = blend_ ? blend_->desc().renderTarget[0] : RenderTargetBlendDesc{};
    p.blendEnable = bd.blendEnable;
    // The description carries separate alpha factors and an alpha operation, so these are passed
    // on for every draw.
    p.separateAlpha = true;
    p.colorOp = toBlendOp(bd.blendOp);
    p.colorSrc = toBlend(bd.srcBlend);
    p.colorDst = toBlend(bd.destBlend);
    p.alphaOp = toBlendOp(bd.blendOpAlpha);
    p.alphaSrc = toBlend(bd.srcBlendAlpha);
    p.alphaDst = toBlend(bd.destBlendAlpha);
    p.colorWriteMask = bd.renderTargetWriteMask & kColorWriteAll;

    // Visits every stage, including unbound ones, so that a texture or sampler from an earlier
    // draw does not linger.
    for (uint32_t stage = 0; stage < kStages; ++stage) {
        r.setSampler(stage, samplers_[stage] ? toSampler(samplers_[stage]->desc()) : gpu::SamplerState{});
        r.setTexture(stage, resources_[stage] ? resources_[stage]->texture()->image() : nullptr);
    }
    r.setPrograms(vertexShader_->program(), pixelShader_->program());
    std::vector<float> scratch;
    uploadConstants(r, vertexConstants_.get(), true, scratch);
    uploadConstants(r, pixelConstants_.get(), false, scratch);

    r.setVertexLayout(layout_->elements());
    // Without a vertex buffer the stream keeps its default data and size, and the draw still goes
    // ahead. Otherwise it points into the buffer's own bytes rather than a copy.
    gpu::VertexStream stream;
    if (vertexBuffer_) {
        stream.data = vertexBuffer_->bytes().data();
        stream.size = vertexBuffer_->bytes().size();
    }
    stream.stride = vertexStride_;
    stream.offset = vertexOffset_;
    r.setVertexStream(stream);
    return true;
}

namespace {

// Primitives of a topology for a vertex count; false for no topology.
bool primitivesOf(Topology topology, uint32_t vertices, gpu::Topology* kind, uint32_t* count) {
    // Incomplete primitives are dropped: 7 vertices make 2 listed triangles or 3 lines, while a
    // strip of 7 makes 5 triangles. A strip of fewer than 3 vertices makes none, and the test
    // avoids unsigned wrap-around.
    switch (topology) {
    case Topology::PointList: *kind = gpu::Topology::PointList; *count = vertices; return true;
    case Topology::LineList: *kind = gpu::Topology::LineList; *count = vertices / 2; return true;
    case Topology::TriangleList: *kind = gpu::Topology::TriangleList; *count = vertices / 3; return true;
    case Topology::TriangleStrip:
        *kind = gpu::Topology::TriangleStrip;
        *count = vertices >= 3 ? vertices - 2 : 0;
        return true;
    // The outputs are left unset here, so callers must test the result before reading them.
    case Topology::Undefined: return false;
    }
    return false;
}

} // namespace

void DeviceContext::draw(uint32_t vertexCount, uint32_t startVertex) {
    ++calls_.draw;
    // The count is recorded even if the draw is then skipped.
    lastVertexCount_ = vertexCount;
    gpu::Topology kind;
    uint32_t primitives = 0;
    // The order matters: prepareDraw comes last, so a draw without primitives leaves the
    // renderer's state alone.
    if (!primitivesOf(topology_, vertexCount, &kind, &primitives) || primitives == 0 || !prepareDraw()) return;
    device_.lock()->renderer().draw(kind, startVertex, primitives);
}

void DeviceContext::drawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex) {
    ++calls_.drawIndexed;
    lastVertexCount_ = indexCount;
    gpu::Topology kind;
    uint32_t primitives = 0;
    if (!indexBuffer_ || !primitivesOf(topology_, indexCount, &kind, &primitives) || primitives == 0 || !prepareDraw())
        return;
    // prepareDraw has just found the device alive. The temporary lock ends with this statement, so
    // another owner must keep the device alive while the reference is used.
    gpu::Renderer& r = device_.lock()->renderer();
    const std::vector<uint8_t>& bytes = indexBuffer_->bytes();
    // An offset past the end yields an empty stream instead of a pointer outside the buffer: 120
    // into 100 bytes becomes 100, with 0 bytes left.
    const size_t offset = std::min<size_t>(indexOffset_, bytes.size());
    r.setIndexStream({bytes.data() + offset, bytes.size() - offset, indexFormat_ == Format::R32Uint});
    // The start index is passed separately and is not part of the byte offset. The renderer takes
    // the base vertex first, the reverse of this method's parameters.
    r.drawIndexed(kind, baseVertex, startIndex, primitives);
}

} // namespace d3d11

#pragma once
// The immediate context of a Direct3D 11 style device: what is bound for the next draw, resource
// updates and the draws, which go to the device's rasteriser. State objects take effect at the
// draw, from the descriptions they were made from.
#include "platform/d3d11/D3d11Types.h"
#include "platform/d3d11/Resources.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace d3d11 {

class Device;

class DeviceContext {
public:
    struct CallCounts {
        uint32_t setInputLayout = 0, setVertexBuffers = 0, setIndexBuffer = 0, setVertexShader = 0;
        uint32_t setPixelShader = 0, setShaderResources = 0, setSamplers = 0, setConstantBuffers = 0;
        uint32_t setRasterizerState = 0, setBlendState = 0, setDepthStencilState = 0;
        uint32_t updateSubresource = 0, draw = 0, drawIndexed = 0;
    };
    static constexpr uint32_t kStages = 16;

    explicit DeviceContext(std::weak_ptr<Device> device);

    void iaSetInputLayout(std::shared_ptr<InputLayout> layout);
    void iaSetVertexBuffer(uint32_t slot, std::shared_ptr<Buffer> buffer, uint32_t stride, uint32_t offset);
    void iaSetIndexBuffer(std::shared_ptr<Buffer> buffer, Format format, uint32_t offset);
    void iaSetPrimitiveTopology(Topology topology);
    void vsSetShader(std::shared_ptr<VertexShader> shader);
    void psSetShader(std::shared_ptr<PixelShader> shader);
    // Slot 0 holds the constant registers of the stage's program, from register 0.
    void vsSetConstantBuffer(uint32_t slot, std::shared_ptr<Buffer> buffer);
    void psSetConstantBuffer(uint32_t slot, std::shared_ptr<Buffer> buffer);
    void psSetShaderResource(uint32_t slot, std::shared_ptr<ShaderResourceView> view);
    void psSetSamplers(uint32_t startSlot, std::span<const std::shared_ptr<SamplerState>> samplers);
    void rsSetState(std::shared_ptr<RasterizerState> state);
    void rsSetViewport(const Viewport& viewport);
    void rsSetScissorRect(const Rect& rect);
    void omSetBlendState(std::shared_ptr<BlendState> state, const float blendFactor[4], uint32_t sampleMask);
    void omSetDepthStencilState(std::shared_ptr<DepthStencilState> state, uint32_t stencilRef);
    void omSetRenderTargets(std::shared_ptr<RenderTargetView> color, std::shared_ptr<DepthStencilView> depth);

    // Writes a buffer (box ignored: the whole buffer from its start, at most its length) or a
    // texture's box from rows rowPitch bytes apart. Immutable resources cannot be written.
    Result updateSubresource(Buffer& buffer, const void* data);
    Result updateSubresource(Texture2D& texture, const Box* box, const void* data, uint32_t rowPitch);

    void draw(uint32_t vertexCount, uint32_t startVertex);
    void drawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex);
    // Finishes queued drawing; every target then holds its pixels.
    void flush();

    // What is bound, for tests.
    const std::shared_ptr<RasterizerState>& rasterizerState() const { return rasterizer_; }
    const std::shared_ptr<BlendState>& blendState() const { return blend_; }
    const std::shared_ptr<DepthStencilState>& depthStencilState() const { return depthStencil_; }
    uint32_t stencilRef() const { return stencilRef_; }
    const std::shared_ptr<SamplerState>& sampler(uint32_t slot) const { return samplers_[slot]; }
    const std::shared_ptr<ShaderResourceView>& shaderResource(uint32_t slot) const { return resources_[slot]; }
    const std::shared_ptr<Buffer>& vertexBuffer() const { return vertexBuffer_; }
    const std::shared_ptr<Buffer>& indexBuffer() const { return indexBuffer_; }
    const std::shared_ptr<RenderTargetView>& renderTarget() const { return colorView_; }
    const std::shared_ptr<DepthStencilView>& depthTarget() const { return depthView_; }
    const Viewport& viewport() const { return viewport_; }
    const Rect& scissorRect() const { return scissor_; }
    Topology topology() const { return topology_; }
    const CallCounts& callCounts() const { return calls_; }
    void resetCallCounts() { calls_ = {}; }
    // Vertices of the last draw, as the rasteriser was asked to take them.
    uint32_t lastDrawVertexCount() const { return lastVertexCount_; }

private:
    bool prepareDraw();

    std::weak_ptr<Device> device_;
    CallCounts calls_;
    std::shared_ptr<InputLayout> layout_;
    std::shared_ptr<Buffer> vertexBuffer_, indexBuffer_;
    uint32_t vertexStride_ = 0, vertexOffset_ = 0, indexOffset_ = 0;
    Format indexFormat_ = Format::R16Uint;
    Topology topology_ = Topology::Undefined;
    std::shared_ptr<VertexShader> vertexShader_;
    std::shared_ptr<PixelShader> pixelShader_;
    std::shared_ptr<Buffer> vertexConstants_, pixelConstants_;
    std::array<std::shared_ptr<ShaderResourceView>, kStages> resources_;
    std::array<std::shared_ptr<SamplerState>, kStages> samplers_;
    std::shared_ptr<RasterizerState> rasterizer_;
    std::shared_ptr<BlendState> blend_;
    std::shared_ptr<DepthStencilState> depthStencil_;
    uint32_t stencilRef_ = 0;
    std::shared_ptr<RenderTargetView> colorView_;
    std::shared_ptr<DepthStencilView> depthView_;
    Viewport viewport_;
    Rect scissor_;
    uint32_t lastVertexCount_ = 0;
};

} // namespace d3d11

/*
 * Holds the state of one device: what is bound, the render and sampler state tables, the loss
 * flags and the call counters. Direct3D::createDevice builds a device in steps: the private
 * constructor, then buildSwapChain, then params_, then applyDefaultStates, and hands it out when
 * the swap chain succeeded. Resources made through the create calls share one detail::DeviceShared
 * block with the device, so a texture can flush the renderer and default-pool objects can be
 * counted. Setters take owning pointers, and results come back through out parameters beside a
 * Result code.
 */
#pragma once
// A Direct3D 9 style device over the software rasteriser: the calls that the Direct3D 9 back
// end makes, with their results, plus test hooks (device loss, call counts).
#include "platform/d3d9/D3d9Types.h"
#include "platform/d3d9/Direct3D.h"
#include "platform/d3d9/Resources.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace gpu {
class Presenter;
class Renderer;
}

namespace d3d9 {

class Direct3D;

class Device {
public:
    // Counts calls by kind so that a test can compare totals around a piece of drawing. Render
    // state, sampler state, viewport and scene calls have no counter here.
    struct CallCounts {
        uint32_t setTexture = 0, setIndices = 0, setStreamSource = 0, setVertexDeclaration = 0;
        uint32_t setVertexShader = 0, setPixelShader = 0;
        uint32_t setVertexShaderConstantF = 0, setPixelShaderConstantF = 0;
        uint32_t drawPrimitive = 0, drawIndexedPrimitive = 0, clear = 0, present = 0, reset = 0;
    };

    ~Device();
    // A copy would share one DeviceShared with the first device, so objects of either would show
    // up in the same default-pool count.
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Lifetime and presentation.
    Result testCooperativeLevel() const;
    // Tied to DeviceShared::defaultPoolObjects, which must have fallen to zero. Managed objects do
    // not enter that count. The struct is passed by pointer, as in createDevice, so that resolved
    // values can be written back.
    Result reset(PresentParameters* params);
    Result present();
    Result beginScene();
    Result endScene();
    Result getDeviceCaps(Caps* out) const;
    Result getBackBuffer(uint32_t index, std::shared_ptr<Surface>* out);
    Result getDepthStencilSurface(std::shared_ptr<Surface>* out);
    Result getRenderTarget(uint32_t index, std::shared_ptr<Surface>* out);
    // Returns a reference to the device's own copy, so a caller that needs the old values across a
    // change must copy them.
    const PresentParameters& presentParameters() const { return params_; }

    // Resources.
    Result createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format, Pool pool,
                         std::shared_ptr<Texture>* out);
    Result createDepthStencilSurface(uint32_t width, uint32_t height, Format format, bool discard,
                                     std::shared_ptr<Surface>* out);
    Result createIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool, std::shared_ptr<IndexBuffer>* out);
    Result createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool, std::shared_ptr<VertexBuffer>* out);
    // elements ends with kDeclEnd (at most 64 elements before it); only stream 0 exists.
    Result createVertexDeclaration(const VertexElement* elements, std::shared_ptr<VertexDeclaration>* out);
    // The code comes with its length, where the real interface takes a bare token pointer. The
    // vector that gpu::compileBuiltinShader returns converts to this span.
    Result createVertexShader(std::span<const uint8_t> code, std::shared_ptr<VertexShader>* out);
    Result createPixelShader(std::span<const uint8_t> code, std::shared_ptr<PixelShader>* out);

    // Bindings.
    Result setRenderTarget(uint32_t index, std::shared_ptr<Surface> surface);
    Result setDepthStencilSurface(std::shared_ptr<Surface> surface);
    Result setViewport(const Viewport& viewport);
    Result getViewport(Viewport* out) const;
    Result setScissorRect(const Rect& rect);
    Result getScissorRect(Rect* out) const;
    Result setRenderState(RenderState state, uint32_t value);
    Result getRenderState(RenderState state, uint32_t* out) const;
    Result setSamplerState(uint32_t sampler, SamplerStateType type, uint32_t value);
    Result getSamplerState(uint32_t sampler, SamplerStateType type, uint32_t* out) const;
    Result setTexture(uint32_t stage, std::shared_ptr<Texture> texture);
    Result setIndices(std::shared_ptr<IndexBuffer> buffer);
    Result setStreamSource(uint32_t stream, std::shared_ptr<VertexBuffer> buffer, uint32_t offset, uint32_t stride);
    Result setVertexDeclaration(std::shared_ptr<VertexDeclaration> declaration);
    Result setVertexShader(std::shared_ptr<VertexShader> shader);
    Result setPixelShader(std::shared_ptr<PixelShader> shader);
    // Counts are in registers of four floats. The map chip shader keeps its two colours in c8 and
    // c9, so setting both takes startRegister 8, registerCount 2 and 8 floats.
    Result setVertexShaderConstantF(uint32_t startRegister, const float* data, uint32_t registerCount);
    Result setPixelShaderConstantF(uint32_t startRegister, const float* data, uint32_t registerCount);

    // Drawing.
    Result clear(uint32_t rectCount, const Rect* rects, uint32_t flags, uint32_t argb, float z, uint32_t stencil);
    Result drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount);
    // Counts primitives, not indices: two triangles of a list read 6 indices from startIndex on.
    // baseVertexIndex is added to each index read, and it is signed, so it may shift them down.
    Result drawIndexedPrimitive(PrimitiveType type, int32_t baseVertexIndex, uint32_t minVertexIndex,
                                uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount);

    // Test hooks.
    // Makes the device lost, as when another program takes the display. With resettable set,
    // the cooperative-level test reports at once that a reset may be tried.
    void loseDevice(bool resettable = true);
    // Changes this flag and leaves lost_ alone. loseDevice(false) and later setResettable(true)
    // thus play through a display that stays taken for a while and then comes free.
    void setResettable(bool resettable) { resettable_ = resettable; }
    const CallCounts& callCounts() const { return calls_; }
    void resetCallCounts() { calls_ = {}; }
    gpu::Renderer& renderer();
    // Finishes queued drawing; the back buffer's image then holds the frame.
    void finish();

private:
    friend class Direct3D;
    // A constructor cannot return a Result, so the work that may fail sits in buildSwapChain, and
    // createDevice drops the device if that fails.
    Device(const AdapterConfig& config, PresentParameters params, uint32_t behaviour);
    // May rewrite the parameters, for example a zero back-buffer size. createDevice passes its
    // local copy, which keeps the caller's struct unchanged on failure.
    Result buildSwapChain(PresentParameters* params);
    void applyDefaultStates();
    void bindTargets();

    AdapterConfig config_;
    // Each resource's PoolTicket holds this block too. It therefore outlasts the device while a
    // resource lives, and the ticket's destructor can still lower the count.
    std::shared_ptr<detail::DeviceShared> shared_;
    PresentParameters params_;
    bool lost_ = false;
    bool resettable_ = true;
    bool inScene_ = false;
    CallCounts calls_;

    std::shared_ptr<Surface> backBuffer_, autoDepth_;
    std::shared_ptr<Surface> renderTarget_, depthStencil_;
    Viewport viewport_;
    Rect scissor_;
    // Indexed by the enumerator's value, so Count must stay above every usable state. The table is
    // zero until applyDefaultStates runs.
    std::array<uint32_t, size_t(RenderState::Count)> renderStates_{};
    std::array<std::array<uint32_t, size_t(SamplerStateType::Count)>, 16> samplerStates_{};
    // An owning pointer: a default-pool texture left bound here still counts as live after the
    // caller has dropped its own pointer.
    std::array<std::shared_ptr<Texture>, 16> textures_;
    std::shared_ptr<IndexBuffer> indices_;
    std::shared_ptr<VertexBuffer> stream_;
    // Both in bytes: vertex i starts at streamOffset_ + i * streamStride_, so offset 64 and stride
    // 24 put vertex 2 at byte 112.
    uint32_t streamOffset_ = 0, streamStride_ = 0;
    std::shared_ptr<VertexDeclaration> declaration_;
    std::shared_ptr<VertexShader> vertexShader_;
    std::shared_ptr<PixelShader> pixelShader_;
};

// The helper library's texture creation: a zero width or height becomes 1.
Result createTextureAdjusted(Device& device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                             Format format, Pool pool, std::shared_ptr<Texture>* out);

} // namespace d3d9

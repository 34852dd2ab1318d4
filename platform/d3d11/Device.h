#pragma once
// A Direct3D 11 style device over the software rasteriser: device creation, the objects the
// render-thread back end creates, and the factory that makes swap chains over a presenter.
// Pixel centres lie on half-integers, as this family of devices puts them.
#include "platform/d3d11/D3d11Types.h"
#include "platform/d3d11/Resources.h"

#include <cstdint>
#include <memory>
#include <span>

namespace gpu {
class Presenter;
class Renderer;
}

namespace d3d11 {

class DeviceContext;
class Factory;

// What the adapter offers; tests change it to reach the failures of device creation.
struct AdapterConfig {
    bool deviceCreation = true;     // else every creation fails
    bool swapChainCreation = true;  // else every swap chain creation fails
    unsigned rasterThreads = 0;     // 0: as many as the render targets need
};

class Device : public std::enable_shared_from_this<Device> {
public:
    struct CallCounts {
        uint32_t createBuffer = 0, createTexture2D = 0, createRasterizerState = 0, createBlendState = 0;
        uint32_t createDepthStencilState = 0, createSamplerState = 0, createInputLayout = 0;
        uint32_t createVertexShader = 0, createPixelShader = 0;
    };

    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // data may be null, except for immutable buffers.
    Result createBuffer(const BufferDesc& desc, const SubresourceData* data, std::shared_ptr<Buffer>* out);
    Result createTexture2D(const Texture2DDesc& desc, const SubresourceData* data, std::shared_ptr<Texture2D>* out);
    Result createShaderResourceView(std::shared_ptr<Texture2D> texture, std::shared_ptr<ShaderResourceView>* out);
    Result createRenderTargetView(std::shared_ptr<Texture2D> texture, std::shared_ptr<RenderTargetView>* out);
    Result createDepthStencilView(std::shared_ptr<Texture2D> texture, std::shared_ptr<DepthStencilView>* out);
    Result createRasterizerState(const RasterizerDesc& desc, std::shared_ptr<RasterizerState>* out);
    Result createBlendState(const BlendDesc& desc, std::shared_ptr<BlendState>* out);
    Result createDepthStencilState(const DepthStencilDesc& desc, std::shared_ptr<DepthStencilState>* out);
    Result createSamplerState(const SamplerDesc& desc, std::shared_ptr<SamplerState>* out);
    // Every element's semantic must be one the vertex code can read; only slot 0 exists.
    Result createInputLayout(std::span<const InputElementDesc> elements, std::span<const uint8_t> vertexCode,
                             std::shared_ptr<InputLayout>* out);
    Result createVertexShader(std::span<const uint8_t> code, std::shared_ptr<VertexShader>* out);
    Result createPixelShader(std::span<const uint8_t> code, std::shared_ptr<PixelShader>* out);

    // The factory of the device's adapter.
    std::shared_ptr<Factory> adapterFactory();

    gpu::Renderer& renderer() { return *renderer_; }
    const CallCounts& callCounts() const { return calls_; }
    void resetCallCounts() { calls_ = {}; }
    const AdapterConfig& config() const { return config_; }

private:
    friend Result createDevice(DriverType, uint32_t, std::span<const FeatureLevel>, uint32_t, const AdapterConfig&,
                               std::shared_ptr<Device>*, FeatureLevel*, std::shared_ptr<DeviceContext>*);
    explicit Device(const AdapterConfig& config);

    AdapterConfig config_;
    std::unique_ptr<gpu::Renderer> renderer_;
    CallCounts calls_;
};

// Creates a device and its immediate context: a hardware driver, no flags, the first of the
// feature levels that the device offers (11.0 and 10.0), and the SDK version kSdkVersion.
Result createDevice(DriverType driver, uint32_t flags, std::span<const FeatureLevel> levels, uint32_t sdkVersion,
                    const AdapterConfig& config, std::shared_ptr<Device>* device, FeatureLevel* chosen,
                    std::shared_ptr<DeviceContext>* context);

class SwapChain {
public:
    SwapChain(std::shared_ptr<Device> device, const SwapChainDesc& desc, gpu::Presenter* window);
    const SwapChainDesc& desc() const { return desc_; }
    // The one buffer (index 0).
    Result getBuffer(uint32_t index, std::shared_ptr<Texture2D>* out);
    // Shows the back buffer; sync interval 0 does not wait for the vertical blank.
    Result present(uint32_t syncInterval, uint32_t flags);
    // Fails while a view of the old buffer is held anywhere. Count 0 and Unknown keep their
    // values.
    Result resizeBuffers(uint32_t count, uint32_t width, uint32_t height, Format format, uint32_t flags);
    uint32_t presentCount() const { return presents_; }
    uint32_t resizeCount() const { return resizes_; }

private:
    Result makeBuffer();

    std::shared_ptr<Device> device_;
    SwapChainDesc desc_;
    gpu::Presenter* window_;
    std::shared_ptr<Texture2D> buffer_;
    uint32_t presents_ = 0, resizes_ = 0;
};

class Factory {
public:
    explicit Factory(std::weak_ptr<Device> device) : device_(std::move(device)) {}
    // A zero width or height takes the window's client size.
    Result createSwapChain(const std::shared_ptr<Device>& device, gpu::Presenter* window, const SwapChainDesc& desc,
                           std::shared_ptr<SwapChain>* out);

private:
    std::weak_ptr<Device> device_;
};

} // namespace d3d11

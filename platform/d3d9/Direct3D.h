#pragma once
// The entry object of the facade: the one adapter, its display modes, format checks and
// device creation.
#include "platform/d3d9/D3d9Types.h"

#include <memory>
#include <vector>

namespace d3d9 {

class Device;

// What the adapter offers; tests change it to reach the fall-backs of device creation.
struct AdapterConfig {
    // Our own short list, smallest first; the largest is 1920 by 1080.
    std::vector<DisplayMode> modes = {
        {640, 480, 60, Format::X8R8G8B8},   {800, 600, 60, Format::X8R8G8B8},   {1024, 768, 60, Format::X8R8G8B8},
        {1280, 720, 60, Format::X8R8G8B8},  {1366, 768, 60, Format::X8R8G8B8},  {1600, 900, 60, Format::X8R8G8B8},
        {1920, 1080, 60, Format::X8R8G8B8},
    };
    bool depth24Stencil8 = true;            // else only 16-bit depth is offered
    bool hardwareVertexProcessing = true;   // else creation with it fails
    bool deviceCreation = true;             // else every creation fails
    unsigned rasterThreads = 0;             // 0: as many as the render targets need
};

class Direct3D {
public:
    // Null unless sdkVersion is kSdkVersion.
    static std::unique_ptr<Direct3D> create(uint32_t sdkVersion, AdapterConfig config = {});

    uint32_t getAdapterCount() const { return 1; }
    Result checkDeviceFormat(uint32_t adapter, DeviceType type, Format adapterFormat, uint32_t usage,
                             ResourceType resourceType, Format checkFormat) const;
    uint32_t getAdapterModeCount(uint32_t adapter, Format format) const;
    Result enumAdapterModes(uint32_t adapter, Format format, uint32_t index, DisplayMode* out) const;
    Result getAdapterDisplayMode(uint32_t adapter, DisplayMode* out) const;
    // On success the parameters hold what the device made of them (a zero back-buffer size
    // becomes the window's client size).
    Result createDevice(uint32_t adapter, DeviceType type, gpu::Presenter* focusWindow, uint32_t behaviourFlags,
                        PresentParameters* params, std::unique_ptr<Device>* out);

    const AdapterConfig& config() const { return config_; }

private:
    explicit Direct3D(AdapterConfig config) : config_(std::move(config)) {}
    AdapterConfig config_;
};

} // namespace d3d9

/*
 * Answers questions about the single adapter from its AdapterConfig and creates devices on it.
 * Malformed requests give InvalidCall, while well-formed ones that the configuration does not
 * offer give NotAvailable, which lets a caller try a lesser choice. Creation works on a local copy
 * of the parameters and publishes the copy and the device together at the end.
 */
#include "platform/d3d9/Direct3D.h"

#include "platform/d3d9/Device.h"

namespace d3d9 {

std::unique_ptr<Direct3D> Direct3D::create(uint32_t sdkVersion, AdapterConfig config) {
    if (sdkVersion != kSdkVersion) return nullptr;
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<Direct3D>(new Direct3D(std::move(config)));
}

Result Direct3D::checkDeviceFormat(uint32_t adapter, DeviceType type, Format adapterFormat, uint32_t usage,
                                   ResourceType resourceType, Format checkFormat) const {
    if (adapter != kDefaultAdapter || type != DeviceType::Hardware || adapterFormat != Format::X8R8G8B8)
        return Result::InvalidCall;
    // Depth use has its own short list of formats. Without this flag D16 and D24S8 fall to the
    // default case below and are not available, and the resource type is not looked at.
    if (usage & kUsageDepthStencil) {
        if (resourceType != ResourceType::Surface && resourceType != ResourceType::Texture) return Result::NotAvailable;
        if (checkFormat == Format::D16) return Result::Ok;
        if (checkFormat == Format::D24S8) return config_.depth24Stencil8 ? Result::Ok : Result::NotAvailable;
        return Result::NotAvailable;
    }
    switch (checkFormat) {
    case Format::A8R8G8B8: case Format::X8R8G8B8: case Format::A1R5G5B5: case Format::R5G6B5: case Format::A4R4G4B4:
    case Format::A8: return Result::Ok;
    default: return Result::NotAvailable;
    }
}

uint32_t Direct3D::getAdapterModeCount(uint32_t adapter, Format format) const {
    if (adapter != kDefaultAdapter) return 0;
    uint32_t n = 0;
    for (const DisplayMode& m : config_.modes) n += m.format == format;
    return n;
}

Result Direct3D::enumAdapterModes(uint32_t adapter, Format format, uint32_t index, DisplayMode* out) const {
    if (adapter != kDefaultAdapter || !out) return Result::InvalidCall;
    for (const DisplayMode& m : config_.modes) {
        if (m.format != format) continue;
        // Counts down over modes of the wanted format alone. With the default list, index 2 passes
        // 640 by 480 and 800 by 600 and returns 1024 by 768.
        if (index-- == 0) {
            *out = m;
            return Result::Ok;
        }
    }
    return Result::InvalidCall;
}

Result Direct3D::getAdapterDisplayMode(uint32_t adapter, DisplayMode* out) const {
    // The last mode stands for the current one, so the list must stay sorted smallest first. An
    // empty list is refused because back() needs an element.
    if (adapter != kDefaultAdapter || !out || config_.modes.empty()) return Result::InvalidCall;
    *out = config_.modes.back();
    return Result::Ok;
}

Result Direct3D::createDevice(uint32_t adapter, DeviceType type, gpu::Presenter* focusWindow, uint32_t behaviourFlags,
                              PresentParameters* params, std::unique_ptr<Device>* out) {
    if (!params || !out || adapter != kDefaultAdapter) return Result::InvalidCall;
    if (type != DeviceType::Hardware || !config_.deviceCreation) return Result::NotAvailable;
    bool hw = behaviourFlags & kCreateHardwareVertexProcessing, sw = behaviourFlags & kCreateSoftwareVertexProcessing;
    // Exactly one of the two flags must be given; both or neither is an invalid call.
    if (hw == sw) return Result::InvalidCall;
    if (hw && !config_.hardwareVertexProcessing) return Result::NotAvailable;
    PresentParameters p = *params;
    // Filled in before construction, so that the constructor and buildSwapChain see the same
    // window.
    if (!p.deviceWindow) p.deviceWindow = focusWindow;
    std::unique_ptr<Device> device(new Device(config_, p, behaviourFlags));
    Result r = device->buildSwapChain(&p);
    // The unique pointer destroys the half-built device here, and *params and *out keep their old
    // values.
    if (r != Result::Ok) return r;
    device->params_ = p;
    device->applyDefaultStates();
    *params = p;
    *out = std::move(device);
    return Result::Ok;
}

} // namespace d3d9

/*
 * Turns Direct3D 11 style creation calls into objects of a software renderer and shows finished
 * pictures in a window. createDevice makes the device, which owns the renderer, and a context that
 * refers back to it weakly. The device's create calls check a description, translate its formats
 * and semantics through the small tables at the top, and fill the out pointer on success alone. A
 * factory from adapterFactory makes swap chains, whose single buffer is built by resizeBuffers,
 * handed out by getBuffer and shown by present. Presenting and resizing flush the renderer first,
 * so queued drawing ends before the buffer is read or dropped.
 */
#include "platform/d3d11/Device.h"

#include "platform/d3d11/Context.h"
#include "platform/gpu/Presenter.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/ShaderCode.h"
#include "platform/gpu/Surface.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace d3d11 {

namespace {

// Largest width or height, itself allowed, for textures and swap chain buffers alike.
constexpr uint32_t kMaxTextureSize = 8192;

// The software device's storage of a texture format; 32-bit colour is kept as blue, green, red,
// alpha whatever the channel order of the format (uploads are rearranged).
bool toGpuFormat(Format f, gpu::Format* out) {
    switch (f) {
    case Format::B8G8R8A8Unorm: case Format::R8G8B8A8Unorm: *out = gpu::Format::A8R8G8B8; return true;
    case Format::B5G5R5A1Unorm: *out = gpu::Format::A1R5G5B5; return true;
    case Format::B5G6R5Unorm: *out = gpu::Format::R5G6B5; return true;
    case Format::B4G4R4A4Unorm: *out = gpu::Format::A4R4G4B4; return true;
    case Format::A8Unorm: *out = gpu::Format::A8; return true;
    case Format::D24UnormS8Uint: *out = gpu::Format::D24S8; return true;
    // Index and vertex formats end here, R32Float among them, and createTexture2D turns the false
    // into InvalidArg. The output is left unwritten, so callers must not read it after a false.
    default: return false;
    }
}

// Vertex elements have their own table because the formats that describe them are disjoint from
// the texture formats above; a new vertex format needs an entry here and a size in formatBytes.
bool toVertexType(Format f, gpu::VertexType* out) {
    switch (f) {
    case Format::R32Float: *out = gpu::VertexType::Float1; return true;
    case Format::R32G32Float: *out = gpu::VertexType::Float2; return true;
    case Format::R32G32B32Float: *out = gpu::VertexType::Float3; return true;
    case Format::R32G32B32A32Float: *out = gpu::VertexType::Float4; return true;
    case Format::R8G8B8A8Uint: *out = gpu::VertexType::UByte4; return true;
    default: return false;
    }
}

// Only the caller's text is folded to upper case, so the names compared below must be written in
// capitals. "TexCoord" matches: 'e' is 101, and 101 - 32 = 69 is 'E'.
bool toUsage(std::string_view semantic, gpu::Usage* out) {
    auto is = [&](std::string_view name) {
        return semantic.size() == name.size() &&
               std::equal(semantic.begin(), semantic.end(), name.begin(),
                          [](char a, char b) { return (a >= 'a' && a <= 'z' ? char(a - 32) : a) == b; });
    };
    // Both spellings give the same usage, so a layout that has POSITION 0 and SV_POSITION 0 counts
    // as a duplicate in createInputLayout.
    if (is("SV_POSITION") || is("POSITION")) *out = gpu::Usage::Position;
    else if (is("BLENDWEIGHT")) *out = gpu::Usage::BlendWeight;
    else if (is("BLENDINDICES")) *out = gpu::Usage::BlendIndices;
    else if (is("NORMAL")) *out = gpu::Usage::Normal;
    else if (is("TEXCOORD")) *out = gpu::Usage::TexCoord;
    else if (is("COLOR")) *out = gpu::Usage::Color;
    else if (is("TANGENT")) *out = gpu::Usage::Tangent;
    else return false;
    return true;
}

} // namespace

// The switch has no default label, so a compiler can warn when a new Format has no size here.
uint32_t formatBytes(Format f) {
    switch (f) {
    case Format::B8G8R8A8Unorm: case Format::R8G8B8A8Unorm: case Format::D24UnormS8Uint: case Format::R32Uint:
    case Format::R32Float: case Format::R8G8B8A8Uint: return 4;
    case Format::B5G5R5A1Unorm: case Format::B5G6R5Unorm: case Format::B4G4R4A4Unorm: case Format::R16Uint: return 2;
    case Format::A8Unorm: return 1;
    case Format::R32G32Float: return 8;
    case Format::R32G32B32Float: return 12;
    case Format::R32G32B32A32Float: return 16;
    case Format::Unknown: return 0;
    }
    // Reached just for a value outside the enum, such as one cast from a bad integer.
    return 0;
}

Result createDevice(DriverType driver, uint32_t flags, std::span<const FeatureLevel> levels, uint32_t sdkVersion,
                    const AdapterConfig& config, std::shared_ptr<Device>* device, FeatureLevel* chosen,
                    std::shared_ptr<DeviceContext>* context) {
    // Output pointers are checked before anything is made, so a refused call leaves them
    // untouched. The chosen level is optional and may be null.
    if (!device || !context || sdkVersion != kSdkVersion || flags != 0) return Result::InvalidArg;
    if (driver != DriverType::Hardware || !config.deviceCreation) return Result::Unsupported;
    // The software device offers both levels; the first one asked for is taken.
    if (levels.empty()) return Result::InvalidArg;
    // The context gets a weak reference, which avoids an ownership cycle but means it does not
    // keep the device alive: the caller has to hold the device for as long as it draws.
    std::shared_ptr<Device> made(new Device(config));
    *context = std::make_shared<DeviceContext>(made);
    if (chosen) *chosen = levels.front();
    *device = std::move(made);
    return Result::Ok;
}

Device::Device(const AdapterConfig& config) : config_(config), renderer_(std::make_unique<gpu::Renderer>(config.rasterThreads)) {
    // Direct3D 10 and later put pixel centres at half-integer coordinates, where Direct3D 9 had
    // them at integers. With the other rule, geometry would land half a pixel off.
    renderer_->setPixelCentres(gpu::PixelCentres::HalfInteger);
}

// Queued drawing has to finish while the renderer and the rest of the device still exist, so this
// comes before the members are destroyed.
Device::~Device() { renderer_->flush(); }

// weak_from_this needs the device to be owned by a shared_ptr, as createDevice arranges. The
// factory holds no ownership, and once the device is gone its createSwapChain answers InvalidArg.
std::shared_ptr<Factory> Device::adapterFactory() { return std::make_shared<Factory>(weak_from_this()); }

Result Device::createBuffer(const BufferDesc& desc, const SubresourceData* data, std::shared_ptr<Buffer>* out) {
    // Counted before the checks, here and in the other create calls that count, so refused calls
    // are included.
    ++calls_.createBuffer;
    if (!out || desc.byteWidth == 0 || desc.bindFlags == 0) return Result::InvalidArg;
    // An immutable buffer cannot be written later, so its contents must come now.
    if (desc.usage == Usage::Immutable && (!data || !data->sysMem)) return Result::InvalidArg;
    // A constant register is four floats, 16 bytes. A size of 32 holds two registers; 20 would cut
    // the second one short and is refused.
    if ((desc.bindFlags & kBindConstantBuffer) && desc.byteWidth % 16 != 0) return Result::InvalidArg;
    std::vector<uint8_t> bytes(desc.byteWidth, 0);
    // Reads byteWidth bytes from the source, which must be at least that long. Without data the
    // buffer stays zero-filled.
    if (data && data->sysMem) std::memcpy(bytes.data(), data->sysMem, desc.byteWidth);
    *out = std::make_shared<Buffer>(desc, std::move(bytes));
    return Result::Ok;
}

Result Device::createTexture2D(const Texture2DDesc& desc, const SubresourceData* data, std::shared_ptr<Texture2D>* out) {
    ++calls_.createTexture2D;
    gpu::Format format;
    // The format lookup comes last in the chain, so past this test the local format has been set.
    // One mip level, one array slice and one sample are all that is accepted.
    if (!out || desc.width == 0 || desc.height == 0 || desc.width > kMaxTextureSize || desc.height > kMaxTextureSize ||
        desc.mipLevels != 1 || desc.arraySize != 1 || desc.sampleCount != 1 || !toGpuFormat(desc.format, &format))
        return Result::InvalidArg;
    const bool depth = gpu::isDepthFormat(format);
    // Both sides must agree: a depth format needs the depth-stencil flag, and a colour format must
    // not have it.
    if (depth != ((desc.bindFlags & kBindDepthStencil) != 0)) return Result::InvalidArg;
    if (desc.usage == Usage::Immutable && (!data || !data->sysMem)) return Result::InvalidArg;
    auto image = std::make_shared<gpu::Surface>(format, desc.width, desc.height);
    *out = std::make_shared<Texture2D>(desc, std::move(image));
    // The copy is given the description's format rather than the storage format, because both
    // 32-bit channel orders share one storage format and the copy must know which order the source
    // rows have.
    if (data && data->sysMem && !depth)
        copyToTexture(*(*out)->image(), desc.format, Box{0, 0, 0, desc.width, desc.height, 1},
                      static_cast<const uint8_t*>(data->sysMem), data->sysMemPitch);
    return Result::Ok;
}

Result Device::createShaderResourceView(std::shared_ptr<Texture2D> texture, std::shared_ptr<ShaderResourceView>* out) {
    // The bind flag given at texture creation decides which views are possible; the two functions
    // below apply the same rule to their own flags.
    if (!out || !texture || !(texture->desc().bindFlags & kBindShaderResource)) return Result::InvalidArg;
    *out = std::make_shared<ShaderResourceView>(std::move(texture));
    return Result::Ok;
}

Result Device::createRenderTargetView(std::shared_ptr<Texture2D> texture, std::shared_ptr<RenderTargetView>* out) {
    if (!out || !texture || !(texture->desc().bindFlags & kBindRenderTarget)) return Result::InvalidArg;
    *out = std::make_shared<RenderTargetView>(std::move(texture));
    return Result::Ok;
}

Result Device::createDepthStencilView(std::shared_ptr<Texture2D> texture, std::shared_ptr<DepthStencilView>* out) {
    if (!out || !texture || !(texture->desc().bindFlags & kBindDepthStencil)) return Result::InvalidArg;
    *out = std::make_shared<DepthStencilView>(std::move(texture));
    return Result::Ok;
}

Result Device::createRasterizerState(const RasterizerDesc& desc, std::shared_ptr<RasterizerState>* out) {
    ++calls_.createRasterizerState;
    // State descriptions are taken as they come, and each call makes a new object. Two calls with
    // equal descriptions give two different pointers, so a caller that wants sharing must keep its
    // own cache.
    if (!out) return Result::InvalidArg;
    *out = std::make_shared<RasterizerState>(desc);
    return Result::Ok;
}

Result Device::createBlendState(const BlendDesc& desc, std::shared_ptr<BlendState>* out) {
    ++calls_.createBlendState;
    if (!out) return Result::InvalidArg;
    *out = std::make_shared<BlendState>(desc);
    return Result::Ok;
}

Result Device::createDepthStencilState(const DepthStencilDesc& desc, std::shared_ptr<DepthStencilState>* out) {
    ++calls_.createDepthStencilState;
    if (!out) return Result::InvalidArg;
    *out = std::make_shared<DepthStencilState>(desc);
    return Result::Ok;
}

Result Device::createSamplerState(const SamplerDesc& desc, std::shared_ptr<SamplerState>* out) {
    ++calls_.createSamplerState;
    // Anisotropy runs from 1 to 16, so a zeroed description is refused while a default one passes.
    if (!out || desc.maxAnisotropy < 1 || desc.maxAnisotropy > 16) return Result::InvalidArg;
    *out = std::make_shared<SamplerState>(desc);
    return Result::Ok;
}

Result Device::createInputLayout(std::span<const InputElementDesc> elements, std::span<const uint8_t> vertexCode,
                                 std::shared_ptr<InputLayout>* out) {
    ++calls_.createInputLayout;
    if (!out || elements.empty()) return Result::InvalidArg;
    // The code has to load as a vertex program for the call to succeed; the layout itself is built
    // from the elements alone.
    auto program = gpu::ShaderProgram::create(vertexCode);
    if (!program || program->stage() != gpu::ShaderStage::Vertex) return Result::InvalidArg;
    std::vector<gpu::VertexElement> list;
    for (const InputElementDesc& e : elements) {
        gpu::VertexElement v;
        // The null test must come first, since making a string_view from a null pointer is
        // undefined. The index limit of 15 also lets the cast to uint8_t below keep its value.
        if (!e.semanticName || e.inputSlot != 0 || e.perInstance || e.semanticIndex > 15 ||
            !toUsage(e.semanticName, &v.usage) || !toVertexType(e.format, &v.type))
            return Result::InvalidArg;
        // One usage and index pair may appear once, so that a shader input has a single source.
        // COLOR 0 and COLOR 1 can stand together; two COLOR 0 elements cannot.
        for (const gpu::VertexElement& o : list)
            if (o.usage == v.usage && o.usageIndex == e.semanticIndex) return Result::InvalidArg;
        v.offset = e.alignedByteOffset;
        v.usageIndex = uint8_t(e.semanticIndex);
        list.push_back(v);
    }
    *out = std::make_shared<InputLayout>(std::move(list));
    return Result::Ok;
}

Result Device::createVertexShader(std::span<const uint8_t> code, std::shared_ptr<VertexShader>* out) {
    ++calls_.createVertexShader;
    if (!out) return Result::InvalidArg;
    auto program = gpu::ShaderProgram::create(code);
    // A pixel program is refused here and a vertex program in createPixelShader, so a shader
    // object is known to match its stage once it exists.
    if (!program || program->stage() != gpu::ShaderStage::Vertex) return Result::InvalidArg;
    *out = std::make_shared<VertexShader>(std::move(program));
    return Result::Ok;
}

Result Device::createPixelShader(std::span<const uint8_t> code, std::shared_ptr<PixelShader>* out) {
    ++calls_.createPixelShader;
    if (!out) return Result::InvalidArg;
    auto program = gpu::ShaderProgram::create(code);
    if (!program || program->stage() != gpu::ShaderStage::Pixel) return Result::InvalidArg;
    *out = std::make_shared<PixelShader>(std::move(program));
    return Result::Ok;
}

// --- swap chains ------------------------------------------------------------------------------

Result Factory::createSwapChain(const std::shared_ptr<Device>& device, gpu::Presenter* window, const SwapChainDesc& desc,
                                std::shared_ptr<SwapChain>* out) {
    // A factory serves the device it came from and no other. An expired device locks to null,
    // which differs from the non-null argument and is refused too.
    if (!out || !device || device != device_.lock() || !window) return Result::InvalidArg;
    if (!device->config().swapChainCreation) return Result::Fail;
    if (desc.format != Format::R8G8B8A8Unorm && desc.format != Format::B8G8R8A8Unorm) return Result::InvalidArg;
    if (desc.bufferCount == 0 || desc.sampleCount != 1 || !(desc.bufferUsage & kUsageRenderTargetOutput))
        return Result::InvalidArg;
    // Work on a copy, since the caller's description is const and zero sizes are filled in below.
    // For a client area of 1280 by 720, width 0 and height 600 give 1280 by 600.
    SwapChainDesc made = desc;
    const gpu::ClientSize client = window->clientSize();
    if (made.width == 0) made.width = client.width;
    if (made.height == 0) made.height = client.height;
    auto chain = std::make_shared<SwapChain>(device, made, window);
    // A new chain has no buffer, and this call makes the first one: count 0 and Unknown keep what
    // the description says. A client area of zero size fails the range check there, and the output
    // stays unset. The call also adds one to the resize count.
    if (Result r = chain->resizeBuffers(0, made.width, made.height, Format::Unknown, made.flags); r != Result::Ok) return r;
    *out = std::move(chain);
    return Result::Ok;
}

// The chain shares ownership of the device, but the window comes as a bare pointer that present
// uses, so the window has to outlive the chain.
SwapChain::SwapChain(std::shared_ptr<Device> device, const SwapChainDesc& desc, gpu::Presenter* window)
    : device_(std::move(device)), desc_(desc), window_(window) {}

Result SwapChain::makeBuffer() {
    Texture2DDesc texture;
    texture.width = desc_.width;
    texture.height = desc_.height;
    texture.format = desc_.format;
    // Swap chain usage and bind flags are separate numberings, so the shader bit is translated:
    // 0x20 alone, or 0x20 | 0x8 = 0x28 when the usage includes kUsageShaderInput (0x10).
    texture.bindFlags = kBindRenderTarget | ((desc_.bufferUsage & kUsageShaderInput) ? kBindShaderResource : 0u);
    // A window shows no alpha: the buffer keeps colour only and reads as opaque, which is also
    // what a blend with the destination's alpha finds.
    buffer_ = std::make_shared<Texture2D>(
        texture, std::make_shared<gpu::Surface>(gpu::Format::X8R8G8B8, desc_.width, desc_.height));
    return Result::Ok;
}

Result SwapChain::getBuffer(uint32_t index, std::shared_ptr<Texture2D>* out) {
    // One buffer exists whatever bufferCount says, so 0 is the sole valid index. The pointer
    // handed out shares ownership and blocks resizeBuffers until it is released.
    if (index != 0 || !out || !buffer_) return Result::InvalidArg;
    *out = buffer_;
    return Result::Ok;
}

Result SwapChain::present(uint32_t syncInterval, uint32_t) {
    // Counts attempts, including those that fail or that show nothing because drawing is off.
    ++presents_;
    if (!buffer_) return Result::Fail;
    // Drawing may still be queued, so it must finish before the window reads the pixels. The
    // interval below is reduced to on or off: 1 and 4 both pass true.
    device_->renderer().flush();
    // With drawing off the window keeps the last picture drawn.
    if (device_->renderer().drawingEnabled()) window_->present(*buffer_->image(), syncInterval > 0);
    return Result::Ok;
}

Result SwapChain::resizeBuffers(uint32_t count, uint32_t width, uint32_t height, Format format, uint32_t flags) {
    ++resizes_;
    // A count above one means someone outside the chain still holds the old buffer and would go on
    // drawing to a picture that is no longer shown. Callers have to let go of it before resizing,
    // as in Direct3D.
    if (buffer_ && buffer_.use_count() > 1) return Result::Fail;
    if (width == 0 || height == 0 || width > kMaxTextureSize || height > kMaxTextureSize) return Result::InvalidArg;
    // Queued drawing may still target the old buffer, so it is finished before that buffer is
    // dropped.
    device_->renderer().flush();
    SwapChainDesc next = desc_;
    // Zero and Unknown mean keep the current value. The flags have no such value and are replaced
    // each time, so a caller passes the old ones to keep them.
    if (count != 0) next.bufferCount = count;
    if (format != Format::Unknown) next.format = format;
    next.width = width;
    next.height = height;
    next.flags = flags;
    const SwapChainDesc old = desc_;
    desc_ = next;
    // Dropping the old buffer before making the new one avoids holding both at once; at 8192 by
    // 8192 and four bytes a pixel each would take 256 MB.
    buffer_.reset();
    if (Result r = makeBuffer(); r != Result::Ok) {
        desc_ = old;
        return r;
    }
    return Result::Ok;
}

} // namespace d3d11

/*
 * Carries out Direct3D 9 style calls on a gpu::Renderer. The render state, sampler, viewport and
 * scissor setters pass a translated value on and keep the caller's own value for the getters.
 * Vertex declaration, stream and indices are only remembered when set and reach the renderer in
 * the draw calls. At a reset, buildSwapChain makes the implicit surfaces first, then
 * applyDefaultStates returns bindings and states to their defaults. While the device is lost,
 * valid clears and draws succeed without effect and present fails, until a reset succeeds.
 */
#include "platform/d3d9/Device.h"

#include "platform/gpu/Presenter.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/ShaderCode.h"
#include "platform/gpu/Surface.h"

#include <vector>

namespace d3d9 {

namespace {

// Turns a raw state value into an enum whose enumerators must run from 0 to last without gaps. A
// larger value returns false and leaves out untouched, so callers can pass a field of the live
// pipeline directly: with last equal to 3, the value 3 is stored and 4 changes nothing.
template <typename E>
bool toEnum(uint32_t value, E last, E* out) {
    if (value > uint32_t(last)) return false;
    *out = E(value);
    return true;
}

gpu::IntRect toIntRect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

} // namespace

// Keeps the settings and creates the renderer; back buffer, targets and default states come from
// buildSwapChain and applyDefaultStates. The last argument is ignored.
Device::Device(const AdapterConfig& config, PresentParameters params, uint32_t)
    : config_(config), shared_(std::make_shared<detail::DeviceShared>()), params_(params) {
    shared_->renderer = std::make_unique<gpu::Renderer>(config_.rasterThreads);
}

// Members are destroyed only after this body has run, so the flush happens while the surfaces,
// textures and buffers they hold still exist.
Device::~Device() {
    if (shared_->renderer) shared_->renderer->flush();
}

gpu::Renderer& Device::renderer() { return *shared_->renderer; }
void Device::finish() { shared_->renderer->flush(); }

// Completes the parameters in place and makes the implicit surfaces from them. All checks come
// before the first member is assigned, so a refused request leaves the current surfaces alone. The
// parameters may by then be partly filled in, so reset works on a copy.
Result Device::buildSwapChain(PresentParameters* p) {
    if (p->windowed) {
        // Each zero dimension is filled in by itself: a request of 0 by 600 in a window with an
        // 800 by 500 client area becomes 800 by 600.
        if (p->backBufferWidth == 0 || p->backBufferHeight == 0) {
            gpu::ClientSize size = p->deviceWindow ? p->deviceWindow->clientSize() : gpu::ClientSize{};
            if (p->backBufferWidth == 0) p->backBufferWidth = size.width;
            if (p->backBufferHeight == 0) p->backBufferHeight = size.height;
        }
        if (p->backBufferFormat == Format::Unknown) p->backBufferFormat = Format::X8R8G8B8;
    } else {
        bool found = false;
        // Full screen needs a listed mode with exactly this width and height; the refresh rate is
        // not compared. An Unknown format is not replaced on this path and is refused below.
        for (const DisplayMode& m : config_.modes)
            found |= m.width == p->backBufferWidth && m.height == p->backBufferHeight;
        if (!found) return Result::InvalidCall;
    }
    // The client size may itself be zero, so this test has to follow the filling in. 8192 is still
    // accepted.
    if (p->backBufferWidth == 0 || p->backBufferHeight == 0 || p->backBufferWidth > 8192 || p->backBufferHeight > 8192)
        return Result::InvalidCall;
    if (p->backBufferFormat != Format::X8R8G8B8 && p->backBufferFormat != Format::A8R8G8B8) return Result::InvalidCall;
    if (p->backBufferCount == 0) p->backBufferCount = 1;
    std::shared_ptr<Surface> depth;
    if (p->enableAutoDepthStencil) {
        Format df = p->autoDepthStencilFormat;
        if (df != Format::D16 && !(df == Format::D24S8 && config_.depth24Stencil8)) return Result::InvalidCall;
        gpu::Format gf = gpu::Format::D16;
        toGpuFormat(df, &gf);
        // Made without the shared state that createDepthStencilSurface passes on; reset checks the
        // implicit surfaces by their reference counts.
        depth = std::make_shared<Surface>(std::make_shared<gpu::Surface>(gf, p->backBufferWidth, p->backBufferHeight),
                                          SurfaceDesc{df, kUsageDepthStencil, Pool::Default, p->backBufferWidth, p->backBufferHeight},
                                          nullptr, nullptr);
    }
    gpu::Format bf = gpu::Format::X8R8G8B8;
    toGpuFormat(p->backBufferFormat, &bf);
    backBuffer_ = std::make_shared<Surface>(std::make_shared<gpu::Surface>(bf, p->backBufferWidth, p->backBufferHeight),
                                            SurfaceDesc{p->backBufferFormat, kUsageRenderTarget, Pool::Default,
                                                        p->backBufferWidth, p->backBufferHeight},
                                            nullptr, nullptr);
    // Null when no automatic depth surface was asked for. That also clears the depth binding, and
    // applyDefaultStates then leaves the depth test off.
    autoDepth_ = depth;
    renderTarget_ = backBuffer_;
    depthStencil_ = autoDepth_;
    return Result::Ok;
}

// Passes both images to the renderer together, null for one that is not set. Call it after any
// change to renderTarget_ or depthStencil_, or the renderer keeps the former images.
void Device::bindTargets() {
    renderer().setTargets(renderTarget_ ? renderTarget_->image() : nullptr, depthStencil_ ? depthStencil_->image() : nullptr);
}

// Needs the implicit surfaces and params_ to be up to date: the depth test follows autoDepth_, and
// the viewport and scissor rectangle follow the back buffer size.
void Device::applyDefaultStates() {
    auto& rs = renderStates_;
    // States not named below stay 0, which turns off the alpha test, blending, the scissor test
    // and the stencil test.
    rs.fill(0);
    rs[size_t(RenderState::ZEnable)] = autoDepth_ ? 1 : 0;
    rs[size_t(RenderState::ZWriteEnable)] = 1;
    rs[size_t(RenderState::ZFunc)] = uint32_t(CompareFunc::LessEqual);
    rs[size_t(RenderState::AlphaFunc)] = uint32_t(CompareFunc::Always);
    rs[size_t(RenderState::SrcBlend)] = uint32_t(BlendFactor::One);
    rs[size_t(RenderState::DestBlend)] = uint32_t(BlendFactor::Zero);
    rs[size_t(RenderState::SrcBlendAlpha)] = uint32_t(BlendFactor::One);
    rs[size_t(RenderState::DestBlendAlpha)] = uint32_t(BlendFactor::Zero);
    rs[size_t(RenderState::CullMode)] = uint32_t(Cull::CounterClockwise);
    rs[size_t(RenderState::ColorWriteEnable)] = 0xf;
    rs[size_t(RenderState::StencilFunc)] = uint32_t(CompareFunc::Always);
    // getRenderState reports all 32 bits, but setRenderState gives the pipeline only the low 8, so
    // this mask acts as 0xff.
    rs[size_t(RenderState::StencilMask)] = 0xffffffffu;
    rs[size_t(RenderState::StencilWriteMask)] = 0xffffffffu;
    // Going through setRenderState brings the renderer's pipeline in step with the array; each
    // value is merely stored over itself there.
    for (uint32_t i = 0; i < uint32_t(RenderState::Count); ++i) setRenderState(RenderState(i), rs[i]);
    for (uint32_t s = 0; s < 16; ++s) {
        // The values follow the order of SamplerStateType: three filters, then three address
        // modes.
        samplerStates_[s] = {uint32_t(TextureFilter::Point), uint32_t(TextureFilter::Point), uint32_t(TextureFilter::None),
                             uint32_t(TextureAddress::Wrap), uint32_t(TextureAddress::Wrap), uint32_t(TextureAddress::Wrap)};
        renderer().setSampler(s, gpu::SamplerState{});
        renderer().setTexture(s, nullptr);
        textures_[s].reset();
    }
    // Until a declaration and both shaders are set again, draws return InvalidCall.
    indices_.reset();
    stream_.reset();
    declaration_.reset();
    vertexShader_.reset();
    pixelShader_.reset();
    renderer().setPrograms(nullptr, nullptr);
    bindTargets();
    setViewport({0, 0, params_.backBufferWidth, params_.backBufferHeight, 0.0f, 1.0f});
    setScissorRect({0, 0, int32_t(params_.backBufferWidth), int32_t(params_.backBufferHeight)});
    inScene_ = false;
}

// A lost device first reports DeviceLost and, once loseDevice has been called with resettable
// true, DeviceNotReset; only then does reset get past its first checks.
Result Device::testCooperativeLevel() const {
    if (!lost_) return Result::Ok;
    return resettable_ ? Result::DeviceNotReset : Result::DeviceLost;
}

// Only sets the flags and releases nothing. It may be called again on a lost device to change
// whether a reset is allowed.
void Device::loseDevice(bool resettable) {
    lost_ = true;
    resettable_ = resettable;
}

// Replaces the implicit surfaces and returns the device to its default state. The caller's record
// is written only on success, and a failure after the first two checks leaves the device lost.
Result Device::reset(PresentParameters* params) {
    ++calls_.reset;
    if (!params) return Result::InvalidCall;
    if (lost_ && !resettable_) return Result::DeviceLost;
    renderer().flush();
    // Every default-pool object and every reference to the implicit surfaces must be gone.
    auto held = [&](const std::shared_ptr<Surface>& s) {
        // Counts the device's own references. A back buffer that is also the current render target
        // has two, so a use count of 3 means that someone outside still holds it; once another
        // target is bound, a count of 2 already does.
        long own = 1 + (renderTarget_ == s ? 1 : 0) + (depthStencil_ == s ? 1 : 0);
        return s && s.use_count() > own;
    };
    // An object still bound to the device is alive too, because bindings are cleared only later,
    // in applyDefaultStates. Callers must therefore unbind default-pool textures and buffers
    // before a reset, not just drop their own pointers.
    if (shared_->defaultPoolObjects.load() > 0 || held(backBuffer_) || held(autoDepth_)) {
        lost_ = true;
        return Result::InvalidCall;
    }
    PresentParameters p = *params;
    if (!p.deviceWindow) p.deviceWindow = params_.deviceWindow;
    // Takes the old images away from the renderer before the surfaces are replaced. If
    // buildSwapChain then fails, no target is bound: getRenderTarget returns InvalidCall and
    // getDepthStencilSurface returns NotFound.
    renderTarget_.reset();
    depthStencil_.reset();
    bindTargets();
    Result r = buildSwapChain(&p);
    if (r != Result::Ok) {
        lost_ = true;
        return r;
    }
    // Must come before applyDefaultStates, which takes the size of the viewport and scissor
    // rectangle from params_.
    params_ = p;
    *params = p;
    applyDefaultStates();
    lost_ = false;
    return Result::Ok;
}

// A lost device shows nothing and returns DeviceLost, so this is where a frame loop notices the
// loss; clears and draws do not report it. A missing window is not an error.
Result Device::present() {
    ++calls_.present;
    if (lost_) return Result::DeviceLost;
    // Flushed before the window is given the back buffer's image, so that drawing issued earlier
    // is part of the picture.
    renderer().flush();
    // With drawing off the window keeps the last picture drawn.
    if (params_.deviceWindow && backBuffer_ && renderer().drawingEnabled())
        params_.deviceWindow->present(*backBuffer_->image(), params_.presentationInterval == PresentInterval::One);
    return Result::Ok;
}

// The flag only enforces pairing: a second begin without an end fails, as does an end without a
// begin. A reset clears it, so a scene open at that time must not be ended afterwards.
Result Device::beginScene() {
    if (inScene_) return Result::InvalidCall;
    inScene_ = true;
    return Result::Ok;
}

Result Device::endScene() {
    if (!inScene_) return Result::InvalidCall;
    inScene_ = false;
    return Result::Ok;
}

Result Device::getDeviceCaps(Caps* out) const {
    if (!out) return Result::InvalidCall;
    *out = Caps{};
    return Result::Ok;
}

// Shares ownership of the surface. A caller that keeps the pointer makes the next reset fail.
Result Device::getBackBuffer(uint32_t index, std::shared_ptr<Surface>* out) {
    if (index != 0 || !out || !backBuffer_) return Result::InvalidCall;
    *out = backBuffer_;
    return Result::Ok;
}

// Returns whichever depth surface is bound now, which need not be the automatic one. NotFound
// tells that none is bound, as opposed to a null out.
Result Device::getDepthStencilSurface(std::shared_ptr<Surface>* out) {
    if (!out) return Result::InvalidCall;
    if (!depthStencil_) return Result::NotFound;
    *out = depthStencil_;
    return Result::Ok;
}

Result Device::getRenderTarget(uint32_t index, std::shared_ptr<Surface>* out) {
    if (index != 0 || !out || !renderTarget_) return Result::InvalidCall;
    *out = renderTarget_;
    return Result::Ok;
}

// Accepts colour formats up to 4096 by 4096 with a level count of 0 or 1; createTextureAdjusted
// bends other requests to fit.
Result Device::createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format, Pool pool,
                             std::shared_ptr<Texture>* out) {
    if (!out || width == 0 || height == 0 || width > 4096 || height > 4096 || levels > 1) return Result::InvalidCall;
    gpu::Format gf;
    if (!toGpuFormat(format, &gf) || gpu::isDepthFormat(gf)) return Result::InvalidCall;
    // Render-target and dynamic textures exist in the default pool only, so the caller has to
    // release them before a reset.
    if ((usage & (kUsageRenderTarget | kUsageDynamic)) && pool != Pool::Default) return Result::InvalidCall;
    if (usage & kUsageDepthStencil) return Result::InvalidCall;
    *out = std::make_shared<Texture>(shared_, SurfaceDesc{format, usage, pool, width, height});
    return Result::Ok;
}

// The unnamed bool is ignored. The surface gets the shared state, unlike the automatic depth
// surface.
Result Device::createDepthStencilSurface(uint32_t width, uint32_t height, Format format, bool,
                                         std::shared_ptr<Surface>* out) {
    if (!out || width == 0 || height == 0 || width > 8192 || height > 8192) return Result::InvalidCall;
    if (format != Format::D16 && !(format == Format::D24S8 && config_.depth24Stencil8)) return Result::InvalidCall;
    gpu::Format gf = gpu::Format::D16;
    toGpuFormat(format, &gf);
    *out = std::make_shared<Surface>(std::make_shared<gpu::Surface>(gf, width, height),
                                     SurfaceDesc{format, kUsageDepthStencil, Pool::Default, width, height}, nullptr, shared_);
    return Result::Ok;
}

Result Device::createIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                 std::shared_ptr<IndexBuffer>* out) {
    if (!out || length == 0 || (format != Format::Index16 && format != Format::Index32)) return Result::InvalidCall;
    // Looser than for textures: a dynamic buffer may also live in system memory, only the managed
    // pool is refused.
    if ((usage & kUsageDynamic) && pool == Pool::Managed) return Result::InvalidCall;
    *out = std::make_shared<IndexBuffer>(shared_, length, usage, format, pool);
    return Result::Ok;
}

Result Device::createVertexBuffer(uint32_t length, uint32_t usage, uint32_t, Pool pool, std::shared_ptr<VertexBuffer>* out) {
    if (!out || length == 0) return Result::InvalidCall;
    if ((usage & kUsageDynamic) && pool == Pool::Managed) return Result::InvalidCall;
    *out = std::make_shared<VertexBuffer>(shared_, length, usage, pool);
    return Result::Ok;
}

// Copies elements up to the terminator, which is recognised by its stream number 0xff alone. The
// caller's array must contain one, since its length is not passed.
Result Device::createVertexDeclaration(const VertexElement* elements, std::shared_ptr<VertexDeclaration>* out) {
    if (!elements || !out) return Result::InvalidCall;
    std::vector<VertexElement> list;
    for (uint32_t i = 0;; ++i) {
        // Bounds the search for the terminator: it may stand at index 64 at the latest, so at most
        // 64 elements are accepted.
        if (i > 64) return Result::InvalidCall;
        const VertexElement& e = elements[i];
        if (e.stream == 0xff) break;
        if (e.stream != 0 || e.type == DeclType::Unused || uint32_t(e.type) > uint32_t(DeclType::UByte4) ||
            uint32_t(e.usage) > uint32_t(DeclUsage::Tangent))
            return Result::InvalidCall;
        // A usage and its index name one shader input, so a pair may occur once: TexCoord 0 and
        // TexCoord 1 go together, two of TexCoord 0 do not.
        for (const VertexElement& o : list)
            if (o.usage == e.usage && o.usageIndex == e.usageIndex) return Result::InvalidCall;
        list.push_back(e);
    }
    *out = std::make_shared<VertexDeclaration>(std::move(list));
    return Result::Ok;
}

// Code that yields no program and code for the pixel stage are refused alike, so a VertexShader
// made here holds a vertex program. createPixelShader mirrors this.
Result Device::createVertexShader(std::span<const uint8_t> code, std::shared_ptr<VertexShader>* out) {
    if (!out) return Result::InvalidCall;
    auto program = gpu::ShaderProgram::create(code);
    if (!program || program->stage() != gpu::ShaderStage::Vertex) return Result::InvalidCall;
    *out = std::make_shared<VertexShader>(std::move(program));
    return Result::Ok;
}

Result Device::createPixelShader(std::span<const uint8_t> code, std::shared_ptr<PixelShader>* out) {
    if (!out) return Result::InvalidCall;
    auto program = gpu::ShaderProgram::create(code);
    if (!program || program->stage() != gpu::ShaderStage::Pixel) return Result::InvalidCall;
    *out = std::make_shared<PixelShader>(std::move(program));
    return Result::Ok;
}

// Replaces the colour target, which cannot be unbound with null. Set a custom viewport after this
// call, as it is overwritten here.
Result Device::setRenderTarget(uint32_t index, std::shared_ptr<Surface> surface) {
    if (index != 0 || !surface) return Result::InvalidCall;
    SurfaceDesc desc;
    surface->getDesc(&desc);
    if (!(desc.usage & kUsageRenderTarget)) return Result::InvalidCall;
    renderTarget_ = std::move(surface);
    bindTargets();
    // A new target brings a viewport covering all of it; the scissor rectangle stays.
    setViewport({0, 0, desc.width, desc.height, 0.0f, 1.0f});
    return Result::Ok;
}

// Null is allowed and unbinds depth, after which clearing depth or stencil fails. The viewport is
// left alone, unlike in setRenderTarget.
Result Device::setDepthStencilSurface(std::shared_ptr<Surface> surface) {
    if (surface) {
        SurfaceDesc desc;
        surface->getDesc(&desc);
        if (!(desc.usage & kUsageDepthStencil)) return Result::InvalidCall;
    }
    depthStencil_ = std::move(surface);
    bindTargets();
    return Result::Ok;
}

Result Device::setViewport(const Viewport& v) {
    viewport_ = v;
    renderer().setViewport({int32_t(v.x), int32_t(v.y), v.width, v.height, v.minZ, v.maxZ});
    return Result::Ok;
}

Result Device::getViewport(Viewport* out) const {
    if (!out) return Result::InvalidCall;
    *out = viewport_;
    return Result::Ok;
}

// Stored in the pipeline even while the scissor test is off; ScissorTestEnable decides separately
// whether it applies.
Result Device::setScissorRect(const Rect& rect) {
    scissor_ = rect;
    renderer().pipeline().scissor = toIntRect(rect);
    return Result::Ok;
}

Result Device::getScissorRect(Rect* out) const {
    if (!out) return Result::InvalidCall;
    *out = scissor_;
    return Result::Ok;
}

// Translates one state into the renderer's pipeline. A refused value changes neither the pipeline
// nor the stored value, because toEnum writes only on success and the array is updated last.
Result Device::setRenderState(RenderState state, uint32_t value) {
    if (uint32_t(state) >= uint32_t(RenderState::Count)) return Result::InvalidCall;
    gpu::PipelineState& p = renderer().pipeline();
    bool ok = true;
    switch (state) {
    case RenderState::ZEnable: p.depthEnable = value != 0; break;
    case RenderState::ZWriteEnable: p.depthWrite = value != 0; break;
    case RenderState::ZFunc: ok = toEnum(value, CompareFunc::Always, &p.depthFunc); break;
    case RenderState::AlphaTestEnable: p.alphaTestEnable = value != 0; break;
    case RenderState::AlphaFunc: ok = toEnum(value, CompareFunc::Always, &p.alphaFunc); break;
    // Only the low 8 bits reach the pipeline: 0x1ff acts as 0xff, while getRenderState still
    // returns 0x1ff.
    case RenderState::AlphaRef: p.alphaRef = uint8_t(value); break;
    case RenderState::AlphaBlendEnable: p.blendEnable = value != 0; break;
    case RenderState::SeparateAlphaBlendEnable: p.separateAlpha = value != 0; break;
    case RenderState::SrcBlend: ok = toEnum(value, BlendFactor::InvDestColor, &p.colorSrc); break;
    case RenderState::DestBlend: ok = toEnum(value, BlendFactor::InvDestColor, &p.colorDst); break;
    case RenderState::BlendOp: ok = toEnum(value, BlendOp::Max, &p.colorOp); break;
    case RenderState::SrcBlendAlpha: ok = toEnum(value, BlendFactor::InvDestColor, &p.alphaSrc); break;
    case RenderState::DestBlendAlpha: ok = toEnum(value, BlendFactor::InvDestColor, &p.alphaDst); break;
    case RenderState::BlendOpAlpha: ok = toEnum(value, BlendOp::Max, &p.alphaOp); break;
    case RenderState::CullMode: {
        // Goes through a local because the gpu cull mode is a different enum and is mapped by
        // name, not by number.
        Cull c;
        ok = toEnum(value, Cull::CounterClockwise, &c);
        if (ok) p.cull = c == Cull::None ? gpu::CullMode::None : c == Cull::Clockwise ? gpu::CullMode::Clockwise
                                                                                     : gpu::CullMode::CounterClockwise;
        break;
    }
    case RenderState::ScissorTestEnable: p.scissorEnable = value != 0; break;
    case RenderState::ColorWriteEnable: p.colorWriteMask = uint8_t(value & 0xf); break;
    case RenderState::StencilEnable: p.stencilEnable = value != 0; break;
    case RenderState::StencilFunc: ok = toEnum(value, CompareFunc::Always, &p.stencilFunc); break;
    case RenderState::StencilRef: p.stencilRef = uint8_t(value); break;
    case RenderState::StencilMask: p.stencilReadMask = uint8_t(value); break;
    case RenderState::StencilWriteMask: p.stencilWriteMask = uint8_t(value); break;
    case RenderState::StencilFail: ok = toEnum(value, StencilOp::Decr, &p.stencilFail); break;
    case RenderState::StencilZFail: ok = toEnum(value, StencilOp::Decr, &p.stencilDepthFail); break;
    case RenderState::StencilPass: ok = toEnum(value, StencilOp::Decr, &p.stencilPass); break;
    case RenderState::Count: ok = false; break;
    }
    if (!ok) return Result::InvalidCall;
    renderStates_[size_t(state)] = value;
    return Result::Ok;
}

Result Device::getRenderState(RenderState state, uint32_t* out) const {
    if (!out || uint32_t(state) >= uint32_t(RenderState::Count)) return Result::InvalidCall;
    *out = renderStates_[size_t(state)];
    return Result::Ok;
}

// Works on a copy of the renderer's sampler and writes it back at the end, so an early return for
// a bad value leaves both the sampler and the stored values unchanged.
Result Device::setSamplerState(uint32_t sampler, SamplerStateType type, uint32_t value) {
    if (sampler >= 16 || uint32_t(type) >= uint32_t(SamplerStateType::Count)) return Result::InvalidCall;
    gpu::SamplerState st = renderer().sampler(sampler);
    switch (type) {
    case SamplerStateType::MinFilter:
    case SamplerStateType::MagFilter: {
        TextureFilter f;
        if (!toEnum(value, TextureFilter::Linear, &f)) return Result::InvalidCall;
        gpu::Filter g = f == TextureFilter::Linear ? gpu::Filter::Linear : gpu::Filter::Point;
        (type == SamplerStateType::MinFilter ? st.minFilter : st.magFilter) = g;
        break;
    }
    case SamplerStateType::MipFilter: {
        TextureFilter f;
        if (!toEnum(value, TextureFilter::Linear, &f)) return Result::InvalidCall;
        break;  // one level only: nothing to filter between
    }
    case SamplerStateType::AddressU:
    case SamplerStateType::AddressV:
    case SamplerStateType::AddressW: {
        TextureAddress a;
        if (!toEnum(value, TextureAddress::Clamp, &a)) return Result::InvalidCall;
        gpu::AddressMode g = a == TextureAddress::Clamp ? gpu::AddressMode::Clamp : gpu::AddressMode::Wrap;
        // All three directions are checked and remembered, but only U and V are passed to the
        // renderer's sampler.
        if (type == SamplerStateType::AddressU) st.addressU = g;
        if (type == SamplerStateType::AddressV) st.addressV = g;
        break;
    }
    case SamplerStateType::Count: return Result::InvalidCall;
    }
    renderer().setSampler(sampler, st);
    samplerStates_[sampler][size_t(type)] = value;
    return Result::Ok;
}

Result Device::getSamplerState(uint32_t sampler, SamplerStateType type, uint32_t* out) const {
    if (!out || sampler >= 16 || uint32_t(type) >= uint32_t(SamplerStateType::Count)) return Result::InvalidCall;
    *out = samplerStates_[sampler][size_t(type)];
    return Result::Ok;
}

// The call counter goes up before the arguments are checked, here as in the other counted calls,
// so refused calls count too.
Result Device::setTexture(uint32_t stage, std::shared_ptr<Texture> texture) {
    ++calls_.setTexture;
    if (stage >= 16) return Result::InvalidCall;
    // The image has to be read before the pointer is moved into textures_, which keeps the texture
    // alive while it is bound. Null unbinds the stage.
    renderer().setTexture(stage, texture ? texture->image() : nullptr);
    textures_[stage] = std::move(texture);
    return Result::Ok;
}

Result Device::setIndices(std::shared_ptr<IndexBuffer> buffer) {
    ++calls_.setIndices;
    indices_ = std::move(buffer);
    return Result::Ok;
}

// Nothing reaches the renderer yet; buffer, offset and stride are handed over at each draw. A null
// buffer unbinds the stream.
Result Device::setStreamSource(uint32_t stream, std::shared_ptr<VertexBuffer> buffer, uint32_t offset, uint32_t stride) {
    ++calls_.setStreamSource;
    if (stream != 0) return Result::InvalidCall;
    stream_ = std::move(buffer);
    streamOffset_ = offset;
    streamStride_ = stride;
    return Result::Ok;
}

Result Device::setVertexDeclaration(std::shared_ptr<VertexDeclaration> declaration) {
    ++calls_.setVertexDeclaration;
    declaration_ = std::move(declaration);
    return Result::Ok;
}

// Null clears the renderer's program as well, and draws then fail until a shader is set. The
// program is read before the pointer is moved away.
Result Device::setVertexShader(std::shared_ptr<VertexShader> shader) {
    ++calls_.setVertexShader;
    renderer().setVertexProgram(shader ? shader->program() : nullptr);
    vertexShader_ = std::move(shader);
    return Result::Ok;
}

Result Device::setPixelShader(std::shared_ptr<PixelShader> shader) {
    ++calls_.setPixelShader;
    renderer().setPixelProgram(shader ? shader->program() : nullptr);
    pixelShader_ = std::move(shader);
    return Result::Ok;
}

Result Device::setVertexShaderConstantF(uint32_t start, const float* data, uint32_t count) {
    ++calls_.setVertexShaderConstantF;
    // Added in 64 bits because a 32-bit sum could wrap: start 0xffffffff with count 2 would give 1
    // and pass. A range that ends exactly at the limit is accepted.
    if (!data || uint64_t(start) + count > gpu::kVertexConstCount) return Result::InvalidCall;
    renderer().setVertexConstants(start, data, count);
    return Result::Ok;
}

Result Device::setPixelShaderConstantF(uint32_t start, const float* data, uint32_t count) {
    ++calls_.setPixelShaderConstantF;
    if (!data || uint64_t(start) + count > gpu::kPixelConstCount) return Result::InvalidCall;
    renderer().setPixelConstants(start, data, count);
    return Result::Ok;
}

// Bad arguments are refused even on a lost device; only a valid clear is then skipped with Ok.
Result Device::clear(uint32_t rectCount, const Rect* rects, uint32_t flags, uint32_t argb, float z, uint32_t stencil) {
    ++calls_.clear;
    // Bits outside the three clear flags are refused: with a mask of 7, flags of 9 leave 8 and
    // fail.
    if ((rectCount > 0 && !rects) || (flags & ~uint32_t(kClearTarget | kClearZBuffer | kClearStencil))) return Result::InvalidCall;
    if ((flags & (kClearZBuffer | kClearStencil)) && !depthStencil_) return Result::InvalidCall;
    if (lost_) return Result::Ok;
    std::vector<gpu::IntRect> list;
    for (uint32_t i = 0; i < rectCount; ++i) list.push_back(toIntRect(rects[i]));
    // Translated bit by bit, so the two sets of clear flags need not share their values.
    uint32_t gflags = (flags & kClearTarget ? uint32_t(gpu::kClearColor) : 0u) |
                      (flags & kClearZBuffer ? uint32_t(gpu::kClearDepth) : 0u) |
                      (flags & kClearStencil ? uint32_t(gpu::kClearStencil) : 0u);
    renderer().clear(list, gflags, argb, z, stencil);
    return Result::Ok;
}

// Gives the renderer the vertex layout and stream just before a draw. The buffer's address, size
// and stamp are read here rather than in setStreamSource, so the draw sees them as they are now.
static void bindVertexInput(gpu::Renderer& r, const VertexDeclaration& decl, const VertexBuffer* vb, uint32_t offset,
                            uint32_t stride) {
    std::vector<gpu::VertexElement> elements;
    for (const VertexElement& e : decl.elements())
        elements.push_back({e.offset, gpu::VertexType(uint8_t(e.type)), gpu::Usage(uint8_t(e.usage)), e.usageIndex});
    r.setVertexLayout(elements);
    gpu::VertexStream s;
    // Without a buffer the stream keeps its default data and size, with only stride and offset
    // set.
    if (vb) {
        s.data = vb->bytes().data();
        s.size = vb->bytes().size();
        s.stamp = vb->stamp();
    }
    s.stride = stride;
    s.offset = offset;
    r.setVertexStream(s);
}

// A declaration and both shaders are required, a vertex buffer is not. These checks come before
// the test for a lost device, so an incomplete setup is reported even then.
Result Device::drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
    ++calls_.drawPrimitive;
    if (!declaration_ || !vertexShader_ || !pixelShader_) return Result::InvalidCall;
    if (lost_) return Result::Ok;
    bindVertexInput(renderer(), *declaration_, stream_.get(), streamOffset_, streamStride_);
    renderer().draw(type, startVertex, primitiveCount);
    return Result::Ok;
}

// The two unnamed arguments are ignored. Index data is bound here, like the vertex stream, and the
// base vertex is signed, so it may be negative.
Result Device::drawIndexedPrimitive(PrimitiveType type, int32_t baseVertexIndex, uint32_t, uint32_t, uint32_t startIndex,
                                    uint32_t primitiveCount) {
    ++calls_.drawIndexedPrimitive;
    if (!declaration_ || !vertexShader_ || !pixelShader_ || !indices_) return Result::InvalidCall;
    if (lost_) return Result::Ok;
    bindVertexInput(renderer(), *declaration_, stream_.get(), streamOffset_, streamStride_);
    renderer().setIndexStream(
        {indices_->bytes().data(), indices_->bytes().size(), indices_->format() == Format::Index32, indices_->stamp()});
    renderer().drawIndexed(type, baseVertexIndex, startIndex, primitiveCount);
    return Result::Ok;
}

// Bends a request to what createTexture takes: 0 by 16 with 5 levels becomes 1 by 16 with 1 level.
// A level count of 0 stays 0, and sizes that are too large are still refused.
Result createTextureAdjusted(Device& device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                             Format format, Pool pool, std::shared_ptr<Texture>* out) {
    return device.createTexture(width ? width : 1, height ? height : 1, levels > 1 ? 1 : levels, usage, format, pool, out);
}

} // namespace d3d9

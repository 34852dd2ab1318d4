/*
 * Executes graphics commands on a Direct3D 11 device: handlers turn a record into device calls or
 * into a change of a kept description. State handlers such as onSetBlendMode only edit the blend,
 * depth-stencil, rasterizer or sampler descriptions, and prepareDraw makes state objects from them
 * just before a draw. Device objects live in parts behind handles, and the ids in bound let a
 * binding be skipped when the same part is already set, so a write that replaces a buffer also
 * zeroes its id. onInit has to run first, since it creates the device, the swap chain and the quad
 * that onClear draws.
 */
#include "engine/render/QorGraD3D11.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorTimer.h"
#include "engine/render/QorGraCodeMaps.h"
#include "engine/render/QorGraHandlePart.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorGraTexUpload.h"
#include "engine/render/QorResShaderSource.h"
#include "engine/storage/QorSResPool.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/gpu/Presenter.h"
#include "platform/shadercode/BuiltinShaderCode.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace QorGraCodeMap;

bool ok(d3d11::Result r) { return d3d11::succeeded(r); }

// The facade's comparison, stencil and blend codes lie in the software core's order.
static_assert(uint8_t(gpu::CompareFunc::GreaterEqual) == uint8_t(d3d11::Comparison::GreaterEqual));
static_assert(uint8_t(gpu::StencilOp::Decr) == uint8_t(d3d11::StencilOp::Decr));
static_assert(uint8_t(gpu::BlendFactor::InvDestColor) == uint8_t(d3d11::Blend::InvDestColor));
static_assert(uint8_t(gpu::BlendOp::RevSubtract) == uint8_t(d3d11::BlendOp::RevSubtract));

// These casts keep the number and change only the type. The assertions above compare one entry of
// each enum, so an entry added to or moved in one enum has to be matched in the other.
d3d11::Comparison toComparison(gpu::CompareFunc f) { return d3d11::Comparison(uint8_t(f)); }
d3d11::StencilOp toStencilOp(gpu::StencilOp op) { return d3d11::StencilOp(uint8_t(op)); }
d3d11::Blend toBlend(gpu::BlendFactor f) { return d3d11::Blend(uint8_t(f)); }
d3d11::BlendOp toBlendOp(gpu::BlendOp op) { return d3d11::BlendOp(uint8_t(op)); }

// Gives the input semantic for an element's usage number, which is the index into the table. A
// usage of 7 or more gives null, and onCreateSeparateShader then fails the vertex shader.
const char* semanticOf(uint32_t usage) {
    static constexpr const char* kSemantics[] = {"SV_Position", "BLENDWEIGHT", "BLENDINDICES", "NORMAL",
                                                 "TEXCOORD",    "COLOR",       "TANGENT"};
    return usage < 7 ? kSemantics[usage] : nullptr;
}

// An element type without a case gives Unknown, which fails the vertex shader in the same way as a
// missing semantic.
d3d11::Format elementFormat(uint32_t elementType) {
    switch (elementType) {
    case QorVertexElement::kFloat1: return d3d11::Format::R32Float;
    case QorVertexElement::kFloat2: return d3d11::Format::R32G32Float;
    case QorVertexElement::kFloat3: return d3d11::Format::R32G32B32Float;
    case QorVertexElement::kFloat4: return d3d11::Format::R32G32B32A32Float;
    case QorVertexElement::kUByte4: return d3d11::Format::R8G8B8A8Uint;
    default: return d3d11::Format::Unknown;
    }
}

// The clear quad's vertex: a clip-space position and the clear colour.
struct QorClearVertex {
    float x, y, z;
    float color[4];
};
static_assert(sizeof(QorClearVertex) == 28, "clear vertices are uploaded as they lie in memory");

// Describes QorClearVertex member by member: three floats at byte 0 and four at byte 12. The input
// layout and the vertex stride of the clear quad are both derived from this list, so it has to
// change together with the struct.
const std::vector<QorVertexElement>& clearElements() {
    static const std::vector<QorVertexElement> elements = {
        {QorVertexElement::kFloat3, QorVertexElement::kPosition, 0, "position"},
        {QorVertexElement::kFloat4, QorVertexElement::kColor, 0, "color"},
    };
    return elements;
}

// Gives bytes that lie on the stack or in static storage an owner that a command's buffer range
// can share. The length test is needed because memcpy wants valid pointers even when it copies
// nothing.
QorSharedBuffer::SPtr copyOf(const uint8_t* bytes, uint32_t length) {
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(length));
    if (length != 0) std::memcpy(buffer->data, bytes, length);
    return buffer;
}

} // namespace

// --- the back end ---------------------------------------------------------------------------

QorSGraEng::QorImplDX11::QorImplDX11(QorCmdHandOver* engineHandOver) : QorImplDX11(engineHandOver, QorOptions{}) {}

// Only the settings are stored here. The device and the swap chain are made in onInit, so until
// that command runs the handlers meet empty device and context pointers.
QorSGraEng::QorImplDX11::QorImplDX11(QorCmdHandOver* engineHandOver, QorOptions options)
    : QorImpl(engineHandOver),
      frameTimer(QorTimer::create()),
      adapterConfig(options.adapter),
      window(options.window),
      shaderCompiler(std::move(options.compiler)) {}

// The render thread has to stop before anything is released, since the handlers use the device
// objects and the current handles. The handles held as members are then dropped under the shared
// reference lock, the same lock under which they are assigned elsewhere.
QorSGraEng::QorImplDX11::~QorImplDX11() {
    stopRenderThread();
    releaseDeviceObjects();
    QorScopedLock lock(sharedReferenceLock());
    for (QorHandleSeparateShader::SPtr& shader : currentShader) shader.reset();
    currentVertexBuffer.reset();
    currentIndexBuffer.reset();
    clearShader.reset();
    clearVertices.reset();
    clearIndices.reset();
}

// Goes from the dependent objects to the device: views first, while the context still exists to
// unbind them, then the state objects, the swap chain, the context and the device. It may run when
// nothing has been created yet, as onInit does, because resetting an empty pointer has no effect.
void QorSGraEng::QorImplDX11::releaseDeviceObjects() {
    releaseDisplayViews();
    depthStencilState.reset();
    blendState.reset();
    rasterizerState.reset();
    for (QorSampler& sampler : samplers) sampler.state.reset();
    swapChain.reset();
    context.reset();
    device.reset();
}

// onCreateTex creates the texture in this format and onWriteTex takes its texel size from it, so
// both have to go through this function. Codes without a case are treated as R8G8B8A8Unorm.
d3d11::Format QorSGraEng::QorImplDX11::mapTextureFormat(uint32_t format) {
    switch (format) {
    case QorGraCode::kFormatARGB8:
    case QorGraCode::kFormatRGB8:
    // Four bits a channel are widened on upload, as the other back end's device samples them.
    case QorGraCode::kFormatARGB4: return d3d11::Format::B8G8R8A8Unorm;
    case QorGraCode::kFormatA1RGB5: return d3d11::Format::B5G5R5A1Unorm;
    case QorGraCode::kFormatR5G6B5: return d3d11::Format::B5G6R5Unorm;
    case QorGraCode::kFormatA8:
    case QorGraCode::kFormatA8Second: return d3d11::Format::A8Unorm;
    default: return d3d11::Format::R8G8B8A8Unorm;
    }
}

// This and the next four functions choose the part class that goes behind a new handle. The
// handlers ask partOf for these same classes, so a part of another class would not match what they
// work with.
std::unique_ptr<QorSGraEng::QorHandleIB::QorImpl> QorSGraEng::QorImplDX11::newIBPart(uint32_t id) {
    return std::make_unique<QorHandleIB::QorImplDX11>(id);
}
std::unique_ptr<QorSGraEng::QorHandleVB::QorImpl> QorSGraEng::QorImplDX11::newVBPart(uint32_t id) {
    return std::make_unique<QorHandleVB::QorImplDX11>(id);
}
std::unique_ptr<QorSGraEng::QorHandleTexture::QorImpl> QorSGraEng::QorImplDX11::newTexturePart(uint32_t id) {
    return std::make_unique<QorHandleTexture::QorImplDX11>(id);
}
std::unique_ptr<QorSGraEng::QorHandleRTarget::QorImpl> QorSGraEng::QorImplDX11::newRTargetPart(uint32_t id) {
    return std::make_unique<QorHandleRTarget::QorImplDX11>(id);
}
std::unique_ptr<QorSGraEng::QorHandleSeparateShader::QorImpl> QorSGraEng::QorImplDX11::newSeparateShaderPart(
    uint32_t id, uint32_t stage, const QorSharedBuffer::SPtr& layout) {
    return std::make_unique<QorHandleSeparateShader::QorImplDX11>(id, stage, layout);
}

// --- device creation, display views, frame -------------------------------------------------------

void QorSGraEng::QorImplDX11::releaseDisplayViews() {
    // The targets are unbound before the views are dropped, because a bound view keeps the back
    // buffer referenced and resizing a swap chain requires that no reference to its buffers is
    // left.
    if (context) context->omSetRenderTargets(nullptr, nullptr);
    backBufferView.reset();
    backBufferTexture.reset();
    depthView.reset();
    depthTexture.reset();
}

// The depth texture takes displayWidth and displayHeight, so the caller sets them beforehand to
// the back buffer's size; a colour and a depth view bound together must agree in size. A false
// result may leave the back buffer view made and the depth view missing.
bool QorSGraEng::QorImplDX11::createDisplayViews() {
    if (!ok(swapChain->getBuffer(0, &backBufferTexture)) ||
        !ok(device->createRenderTargetView(backBufferTexture, &backBufferView)))
        return false;
    d3d11::Texture2DDesc depth;
    depth.width = displayWidth;
    depth.height = displayHeight;
    depth.format = d3d11::Format::D24UnormS8Uint;
    depth.bindFlags = d3d11::kBindDepthStencil;
    return ok(device->createTexture2D(depth, nullptr, &depthTexture)) &&
           ok(device->createDepthStencilView(depthTexture, &depthView));
}

bool QorSGraEng::QorImplDX11::createClearResources() {
    const std::span<const uint8_t> vertexCode = gpu::builtinShaderModel5Code(gpu::shaders::kClearVertex);
    const std::span<const uint8_t> pixelCode = gpu::builtinShaderModel5Code(gpu::shaders::kClearPixel);
    {
        // Only the assignment of the members is done under the lock. It is released before the
        // handlers below run, some of which take the same lock themselves.
        QorScopedLock lock(sharedReferenceLock());
        clearShader = QorResShader::SPtr(new QorResShader());
        clearVertices = QorResVB::SPtr(new QorResVB());
        clearIndices = QorResIB::SPtr(new QorResIB());
    }
    // The handlers are called directly with local records instead of recording new ones, as this
    // already runs inside the execution of onInit.
    CmdCreateShader shader(*clearShader, "", "", "", "", vertexCode.data(), static_cast<uint32_t>(vertexCode.size()),
                           pixelCode.data(), static_cast<uint32_t>(pixelCode.size()), clearElements());
    onCreateShader(shader);
    // No vertices are written here. This only gives the buffer part its stride, and onClear writes
    // the four corners each time, since they carry the colour and the depth.
    CmdCreateVB vertices(*clearVertices, 0, clearElements(), 4, 0);
    onCreateVB(vertices);
    CmdCreateIB indices(*clearIndices, 0, 0, 6, 0);
    onCreateIB(indices);
    // Two triangles over the corners in the order in which onClear lists them. They share the
    // diagonal from corner 0 at (-1, -1) to corner 2 at (1, 1) and so cover the whole clip-space
    // square.
    static constexpr uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    CmdWriteIB write(*clearIndices, QorSharedBufferRange(copyOf(reinterpret_cast<const uint8_t*>(kQuad), sizeof kQuad), 0,
                                                         sizeof kQuad));
    onWriteIB(write);
    return clearShader->handle->impl->vertex && clearShader->handle->impl->pixel;
}

void QorSGraEng::QorImplDX11::onInit(CmdInit&) {
    // Objects of an earlier initialisation are dropped first, so that the command can be executed
    // again.
    releaseDeviceObjects();
    // Listed by preference: level 11.0 is tried first and 10.0 is accepted where it is not
    // supported.
    static constexpr d3d11::FeatureLevel kLevels[] = {d3d11::FeatureLevel::Level11_0, d3d11::FeatureLevel::Level10_0};
    d3d11::FeatureLevel level;
    if (!ok(d3d11::createDevice(d3d11::DriverType::Hardware, 0, kLevels, d3d11::kSdkVersion, adapterConfig, &device,
                                &level, &context))) {
        // Device and context are emptied together. The handlers rely on this: onDraw, for one,
        // tests only the context although preparing the draw uses the device as well.
        device.reset();
        context.reset();
        return;
    }
    std::shared_ptr<d3d11::Factory> factory = device->adapterFactory();
    // A window given in the options takes precedence over the engine's frame window. Without
    // either, the client size keeps its default value.
    gpu::Presenter* target = window != nullptr ? window : frameWindowHandle;
    const gpu::ClientSize client = target != nullptr ? target->clientSize() : gpu::ClientSize{};

    d3d11::SwapChainDesc desc;
    desc.width = client.width;
    desc.height = client.height;
    desc.refreshNumerator = 60;
    desc.refreshDenominator = 1;
    desc.format = d3d11::Format::R8G8B8A8Unorm;
    desc.scaling = d3d11::Scaling::Stretch;
    desc.bufferUsage = d3d11::kUsageShaderInput | d3d11::kUsageRenderTargetOutput | d3d11::kUsageUnorderedAccess;
    desc.bufferCount = 1;
    desc.windowed = true;
    desc.swapEffect = d3d11::SwapEffect::Discard;
    desc.flags = d3d11::kSwapChainAllowModeSwitch;
    if (!factory || !ok(factory->createSwapChain(device, target, desc, &swapChain))) {
        swapChain.reset();
        return;
    }
    // The display size comes from the description of the chain that was made, not from the client
    // size that was asked for. The description is kept because onReset passes its flags on when it
    // resizes the buffers.
    swapChainDesc = swapChain->desc();
    displayWidth = swapChainDesc.width;
    displayHeight = swapChainDesc.height;

    createClearResources();
    if (!createDisplayViews()) return;
    // The order matters: beginning the scene fills the state descriptions, and choosing the null
    // target binds the back buffer and sets viewport and scissor. The clear that follows is an
    // ordinary draw and needs both.
    CmdBeginScene begin;
    onBeginScene(begin);
    CmdSetCurrentRTarget display(nullptr);
    onSetCurrentRTarget(display);
    CmdClear clear(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0, QorGraCode::kClearColor | QorGraCode::kClearDepth);
    onClear(clear);
}

// Only descriptions change here. Nothing reaches the device until prepareDraw makes state objects
// from them, so the cost of a state change is paid at the next draw.
void QorSGraEng::QorImplDX11::resetDescriptions() {
    depthStencilDesc = d3d11::DepthStencilDesc{};
    depthStencilDesc.depthEnable = false;
    depthStencilDesc.depthWriteAll = true;
    depthStencilDesc.depthFunc = d3d11::Comparison::LessEqual;
    depthStencilDesc.stencilEnable = false;
    depthStencilDesc.stencilReadMask = 0xff;
    depthStencilDesc.stencilWriteMask = 0xff;
    depthStencilDesc.frontFace = d3d11::DepthStencilOpDesc{};
    depthStencilDesc.backFace = d3d11::DepthStencilOpDesc{};
    stencilRef = 0;

    blendDesc = d3d11::BlendDesc{};
    for (d3d11::RenderTargetBlendDesc& target : blendDesc.renderTarget) target = d3d11::RenderTargetBlendDesc{};

    rasterizerDesc = d3d11::RasterizerDesc{};
    rasterizerDesc.fillMode = d3d11::FillMode::Solid;
    rasterizerDesc.cullMode = d3d11::CullMode::Back;
    rasterizerDesc.frontCounterClockwise = false;
    rasterizerDesc.depthClipEnable = true;
    // With the scissor test always on, the scissor rectangle has to cover the target by default.
    // setTargetArea takes care of that whenever the target changes.
    rasterizerDesc.scissorEnable = true;

    for (QorSampler& sampler : samplers) {
        sampler.desc = d3d11::SamplerDesc{};
        sampler.desc.minFilter = sampler.desc.magFilter = sampler.desc.mipFilter = d3d11::FilterType::Linear;
        sampler.desc.addressU = sampler.desc.addressV = sampler.desc.addressW = d3d11::AddressMode::Clamp;
        // The widest possible range, so that the level of detail is not clamped.
        sampler.desc.minLod = -FLT_MAX;
        sampler.desc.maxLod = FLT_MAX;
        // The flags have to agree with the filters set above, because onSetSamplerState derives
        // both filters from the two flags. Setting only the minifying filter to point thus keeps
        // the magnifying one linear.
        sampler.minLinear = sampler.magLinear = true;
    }
}

void QorSGraEng::QorImplDX11::onBeginScene(CmdBeginScene&) {
    if (frameTimer) frameTimer->restart();
    // The texture ids stay: the views stay bound from frame to frame.
    bound.vertexShader = bound.pixelShader = 0;
    // An id of 0 means that nothing is known to be bound, so the first draw of the frame binds its
    // buffers again even when the current handles have not changed.
    bound.vertexBuffer = bound.indexBuffer = 0;
    resetDescriptions();
}

void QorSGraEng::QorImplDX11::onFlip(CmdFlip&) {
    // The time is read before present, which waits for the vertical blank at an interval of 1;
    // that wait is therefore not counted in frameTime.
    if (frameTimer) frameTime = frameTimer->elapsedSeconds();
    if (swapChain) swapChain->present(1, 0);
}

// Needed when device objects may have been made anew behind unchanged ids, as around the pool's
// release and restore in onReset. A comparison by id would then find nothing to do and leave the
// old object bound.
void QorSGraEng::QorImplDX11::forgetBoundShadersAndTextures() {
    bound.vertexShader = bound.pixelShader = 0;
    for (uint32_t& texture : bound.textures) texture = 0;
}

// Records the target's size for onSetCissorRect and opens viewport and scissor to the whole
// target, which discards a scissor rectangle set for the previous one. The size is capped at
// 0x7fffffff because the rectangle's edges are signed. The caller makes sure that there is a
// context.
void QorSGraEng::QorImplDX11::setTargetArea(uint32_t width, uint32_t height) {
    targetWidth = width;
    targetHeight = height;
    context->rsSetViewport({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, 1.0f});
    context->rsSetScissorRect({0, 0, static_cast<int32_t>(std::min<uint32_t>(width, 0x7fffffff)),
                               static_cast<int32_t>(std::min<uint32_t>(height, 0x7fffffff))});
}

void QorSGraEng::QorImplDX11::onReset(CmdReset& cmd) {
    // A zero size, as a minimised window may report, is ignored before anything is released, so
    // the present buffers stay usable.
    if (!device || !swapChain || cmd.width == 0 || cmd.height == 0) return;
    QorSResPool* pool = QorSResPool::instance();
    // The pooled resources give up their device objects before the display buffers are resized and
    // get them back afterwards, once the new views have been attempted.
    if (pool != nullptr) pool->releaseDeviceObjects();
    displayWidth = cmd.width;
    displayHeight = cmd.height;
    releaseDisplayViews();
    // A buffer count of 0 and the format Unknown keep what the chain has; only the size changes.
    // If the call fails, the earlier description stays in place.
    if (ok(swapChain->resizeBuffers(0, cmd.width, cmd.height, d3d11::Format::Unknown, swapChainDesc.flags)))
        swapChainDesc = swapChain->desc();
    const bool viewsMade = createDisplayViews();
    if (pool != nullptr) pool->restoreDeviceObjects();
    // The display becomes the target again, with a viewport and scissor of its new size.
    if (viewsMade) context->omSetRenderTargets(backBufferView, depthView);
    setTargetArea(cmd.width, cmd.height);
    forgetBoundShadersAndTextures();
}

// Clears by drawing a quad over the target, so the current viewport and scissor rectangle limit
// what is cleared. The descriptions and the stencil reference are saved and put back, but the
// quad's vertex and index buffers remain the current ones, so a later draw has to select its own.
void QorSGraEng::QorImplDX11::onClear(CmdClear& cmd) {
    if (!context || !clearShader || !clearVertices || !clearIndices) return;
    const d3d11::RasterizerDesc savedRasterizer = rasterizerDesc;
    const d3d11::BlendDesc savedBlend = blendDesc;
    const d3d11::DepthStencilDesc savedDepthStencil = depthStencilDesc;
    const uint32_t savedStencilRef = stencilRef;

    // The colour as the other back end's device clears it: each channel truncated to a byte.
    const float color[4] = {static_cast<float>(channelByte(cmd.red)) / 255.0f,
                            static_cast<float>(channelByte(cmd.green)) / 255.0f,
                            static_cast<float>(channelByte(cmd.blue)) / 255.0f,
                            static_cast<float>(channelByte(cmd.alpha)) / 255.0f};
    // The depth travels as the z of each corner, so the depth write stores it across the quad. A
    // red of 0.5 has become 127 / 255 by now, about 0.498.
    const QorClearVertex quad[4] = {
        {-1.0f, -1.0f, cmd.depth, {color[0], color[1], color[2], color[3]}},
        {-1.0f, 1.0f, cmd.depth, {color[0], color[1], color[2], color[3]}},
        {1.0f, 1.0f, cmd.depth, {color[0], color[1], color[2], color[3]}},
        {1.0f, -1.0f, cmd.depth, {color[0], color[1], color[2], color[3]}},
    };
    {
        CmdWriteVB write(*clearVertices,
                         QorSharedBufferRange(copyOf(reinterpret_cast<const uint8_t*>(quad), sizeof quad), 0, sizeof quad));
        // Each clear makes a new immutable buffer behind the same handle. onWriteVB zeroes the
        // bound id if that buffer was bound, so that the draw below picks up the new one.
        onWriteVB(write);
    }
    {
        CmdSetCurrentShader shader(clearShader->handle);
        onSetCurrentShader(shader);
    }
    {
        QorScopedLock lock(sharedReferenceLock());
        currentIndexBuffer = clearIndices->handle;
        currentVertexBuffer = clearVertices->handle;
    }
    // Without culling, the winding of the quad's corners does not matter.
    rasterizerDesc.cullMode = d3d11::CullMode::None;
    d3d11::RenderTargetBlendDesc& target = blendDesc.renderTarget[0];
    target.blendEnable = false;
    // When the colour is not to be cleared the quad is still drawn for depth or stencil, but a
    // write mask of 0 keeps it from changing any colour.
    target.renderTargetWriteMask = (cmd.flags & QorGraCode::kClearColor) ? d3d11::kColorWriteAll : 0;
    // Direct3D writes depth only while the depth test is enabled. The test is therefore on with a
    // function that always passes, and the write switch below alone decides whether the depth
    // changes.
    depthStencilDesc.depthEnable = true;
    depthStencilDesc.depthFunc = d3d11::Comparison::Always;
    depthStencilDesc.depthWriteAll = (cmd.flags & QorGraCode::kClearDepth) != 0;
    if (cmd.flags & QorGraCode::kClearStencil) {
        depthStencilDesc.stencilEnable = true;
        depthStencilDesc.stencilReadMask = 0xff;
        depthStencilDesc.stencilWriteMask = 0xff;
        for (d3d11::DepthStencilOpDesc* face : {&depthStencilDesc.frontFace, &depthStencilDesc.backFace}) {
            face->stencilFunc = d3d11::Comparison::Always;
            // Replace is set for each outcome, so the reference value is written whatever the
            // stencil and depth tests say. With both masks at 0xff the whole stencil byte is
            // replaced.
            face->stencilFailOp = face->stencilDepthFailOp = face->stencilPassOp = d3d11::StencilOp::Replace;
        }
        stencilRef = cmd.stencil;
    } else {
        depthStencilDesc.stencilEnable = false;
    }
    CmdDrawIndexed draw(QorGraCode::kTriangles, 0, 6);
    onDrawIndexed(draw);

    // Restoring the descriptions is enough, because the next draw makes its state objects from
    // them again.
    rasterizerDesc = savedRasterizer;
    blendDesc = savedBlend;
    depthStencilDesc = savedDepthStencil;
    stencilRef = savedStencilRef;
}

// --- index and vertex buffers --------------------------------------------------------------------

void QorSGraEng::QorImplDX11::onCreateIB(CmdCreateIB& cmd) {
    // Only the index width and count are noted. The device buffer is immutable and needs its
    // content at creation, so it is made in onWriteIB.
    if (auto* part = partOf<QorHandleIB::QorImplDX11>(cmd.handle)) {
        part->is32Bit = cmd.is32Bit;
        part->count = cmd.count;
    }
}

namespace {

// Replaces a part's buffer by an immutable one holding the range's bytes.
std::shared_ptr<d3d11::Buffer> immutableBuffer(d3d11::Device* device, const QorSharedBufferRange& range,
                                               uint32_t bindFlags, uint32_t stride) {
    const uint8_t* bytes = range.bytes();
    // An immutable buffer can neither be empty nor be filled later, so without a device or data
    // the result is null and the part is left without a buffer.
    if (device == nullptr || bytes == nullptr || range.length == 0) return nullptr;
    d3d11::BufferDesc desc;
    desc.byteWidth = range.length;
    desc.usage = d3d11::Usage::Immutable;
    desc.bindFlags = bindFlags;
    desc.structureByteStride = stride;
    d3d11::SubresourceData data{bytes, 0};
    std::shared_ptr<d3d11::Buffer> buffer;
    device->createBuffer(desc, &data, &buffer);
    return buffer;
}

} // namespace

void QorSGraEng::QorImplDX11::onWriteIB(CmdWriteIB& cmd) {
    auto* part = partOf<QorHandleIB::QorImplDX11>(cmd.handle);
    if (!part) return;
    // The old buffer is dropped before the new one is made, so a failed write leaves the part
    // empty instead of holding outdated indices.
    part->buffer.reset();
    part->buffer = immutableBuffer(device.get(), cmd.data, d3d11::kBindIndexBuffer, 0);
    // A new buffer behind the same handle: the next draw binds it again.
    if (part->id == bound.indexBuffer) bound.indexBuffer = 0;
}

void QorSGraEng::QorImplDX11::onDeleteIB(CmdDeleteIB& cmd) {
    // Only the device buffer goes. The part stays behind its handle with the same id, and a later
    // write can give it a buffer again.
    if (auto* part = partOf<QorHandleIB::QorImplDX11>(cmd.handle)) part->buffer.reset();
}

void QorSGraEng::QorImplDX11::onSetCurrentIB(CmdSetCurrentIB& cmd) {
    // Nothing is bound here; prepareDraw compares the handle's part with the bound id when a draw
    // needs it.
    QorScopedLock lock(sharedReferenceLock());
    currentIndexBuffer = cmd.handle;
}

void QorSGraEng::QorImplDX11::onCreateVB(CmdCreateVB& cmd) {
    auto* part = partOf<QorHandleVB::QorImplDX11>(cmd.handle);
    if (!part) return;
    // Vertices are packed without gaps, so the stride is the sum of the element sizes: a float3
    // and a float4 give 12 + 16 = 28. onCreateSeparateShader adds up its element offsets by the
    // same rule, and the two have to agree.
    uint32_t stride = 0;
    for (const QorVertexElement& element : cmd.elements) stride += QorVertexElement::byteSize(element.elementType);
    part->stride = stride;
}

void QorSGraEng::QorImplDX11::onWriteVB(CmdWriteVB& cmd) {
    auto* part = partOf<QorHandleVB::QorImplDX11>(cmd.handle);
    if (!part) return;
    part->buffer.reset();
    // The stride comes from onCreateVB, so the create command has to be executed before the write.
    part->buffer = immutableBuffer(device.get(), cmd.data, d3d11::kBindVertexBuffer, part->stride);
    if (part->id == bound.vertexBuffer) bound.vertexBuffer = 0;
}

void QorSGraEng::QorImplDX11::onDeleteVB(CmdDeleteVB& cmd) {
    if (auto* part = partOf<QorHandleVB::QorImplDX11>(cmd.handle)) part->buffer.reset();
}

void QorSGraEng::QorImplDX11::onSetCurrentVB(CmdSetCurrentVB& cmd) {
    QorScopedLock lock(sharedReferenceLock());
    currentVertexBuffer = cmd.handle;
}

// --- textures and render targets ----------------------------------------------------------------

void QorSGraEng::QorImplDX11::onCreateTex(CmdCreateTex& cmd) {
    auto* part = partOf<QorHandleTexture::QorImplDX11>(cmd.handle);
    // A zero size or a missing device leaves the part as it was, with any earlier texture still in
    // it.
    if (!part || !device || cmd.width == 0 || cmd.height == 0) return;
    part->view.reset();
    part->texture.reset();
    d3d11::Texture2DDesc desc;
    desc.width = cmd.width;
    desc.height = cmd.height;
    desc.format = mapTextureFormat(cmd.format);
    // A render target's texture is also bindable as a shader resource, so that its content can be
    // sampled later.
    desc.bindFlags = d3d11::kBindShaderResource | ((cmd.flags & QorGraCode::kRenderTarget) ? d3d11::kBindRenderTarget : 0u);
    std::shared_ptr<d3d11::Texture2D> texture;
    // The part receives the texture only when its shader view was made as well. After a failure
    // part->texture stays empty, and onWriteTex and onCreateRTarget test for that.
    if (ok(device->createTexture2D(desc, nullptr, &texture)) && ok(device->createShaderResourceView(texture, &part->view)))
        part->texture = std::move(texture);
    part->width = cmd.width;
    part->height = cmd.height;
    // The engine's own format code is kept, not the device format, because onWriteTex compares it
    // with the incoming data and chooses the conversion by it.
    part->format = cmd.format;
    part->dynamic = cmd.dynamic;
    part->flags = cmd.flags;
}

void QorSGraEng::QorImplDX11::onWriteTex(CmdWriteTex& cmd) {
    auto* part = partOf<QorHandleTexture::QorImplDX11>(cmd.handle);
    // The rows are read according to the part's format, so data in another format is ignored, not
    // reinterpreted.
    if (!part || !part->texture || !context || cmd.format != part->format) return;
    QorGraTexUpload upload;
    if (!upload.plan(cmd, part->width, part->height)) return;

    // The rows the range holds whole, then at most one row that it holds only in part.
    int64_t fullRows = 0;
    while (fullRows < upload.height() && upload.pixelsHeld(fullRows) == upload.width()) ++fullRows;
    // For an area 4 wide and 3 high whose data ends after 10 pixels, the rows hold 4, 4 and 2:
    // fullRows is 2 and partPixels is 2. With complete data there is no partial row and this is 0.
    const int64_t partPixels = fullRows < upload.height() ? upload.pixelsHeld(fullRows) : 0;

    // Every row converted into the device format's texels, side by side in one block.
    const uint32_t texelBytes = d3d11::formatBytes(mapTextureFormat(part->format));
    // The pitch belongs to the converted block, not to the source, whose rows are found through
    // rowSource. At 4 bytes a texel, a width of 4 gives 16 bytes.
    const int64_t pitch = upload.width() * texelBytes;
    const int64_t rows = fullRows + (partPixels > 0 ? 1 : 0);
    std::vector<uint8_t> block(static_cast<size_t>(rows * pitch));
    for (int64_t row = 0; row < rows; ++row) {
        const int64_t pixels = upload.pixelsHeld(row);
        uint8_t* to = block.data() + row * pitch;
        // Formats that the conversion declines are copied as they are, which relies on a source
        // pixel being as large as a device texel.
        if (!qorExpandToArgb32(part->format, upload.rowSource(row), to, static_cast<uint32_t>(pixels)))
            std::memcpy(to, upload.rowSource(row), static_cast<size_t>(pixels * texelBytes));
    }
    const uint32_t left = static_cast<uint32_t>(upload.left), top = static_cast<uint32_t>(upload.top);
    if (fullRows > 0) {
        // The right and bottom edges of a box are exclusive. With top 8 and two full rows it
        // covers rows 8 and 9, and the partial row below goes to row 10.
        const d3d11::Box box{left, top, 0, static_cast<uint32_t>(upload.right), top + static_cast<uint32_t>(fullRows), 1};
        context->updateSubresource(*part->texture, &box, block.data(), static_cast<uint32_t>(pitch));
    }
    // A box is a rectangle, so the shorter last row needs an update of its own. Widening it to the
    // full width would overwrite texels for which there is no data.
    if (partPixels > 0) {
        const uint32_t row = top + static_cast<uint32_t>(fullRows);
        const d3d11::Box box{left, row, 0, left + static_cast<uint32_t>(partPixels), row + 1, 1};
        context->updateSubresource(*part->texture, &box, block.data() + fullRows * pitch, static_cast<uint32_t>(pitch));
    }
}

void QorSGraEng::QorImplDX11::onDeleteTex(CmdDeleteTex& cmd) {
    if (auto* part = partOf<QorHandleTexture::QorImplDX11>(cmd.handle)) {
        part->view.reset();
        part->texture.reset();
    }
}

void QorSGraEng::QorImplDX11::onSetCurrentTex(CmdSetCurrentTex& cmd) {
    if (cmd.stage >= kTextureStages || !context) return;
    auto* part = partOf<QorHandleTexture::QorImplDX11>(cmd.handle);
    // A handle without a part counts as id 0, and the call below then unbinds the stage by setting
    // a null view. Ids are compared first, so selecting the same texture again costs no device
    // call.
    const uint32_t id = part ? part->id : 0;
    if (id == bound.textures[cmd.stage]) return;
    context->psSetShaderResource(cmd.stage, part ? part->view : nullptr);
    bound.textures[cmd.stage] = id;
}

void QorSGraEng::QorImplDX11::onCreateRTarget(CmdCreateRTarget& cmd) {
    if (!cmd.target || !cmd.target->texture || !device) return;
    QorResRTarget& target = *cmd.target;
    auto* part = partOf<QorHandleRTarget::QorImplDX11>(target.handle);
    if (!part) return;
    {
        // The colour texture is made by the ordinary texture handler, with the flag that lets it
        // be rendered to. Its part must be filled before the render target view below can be made
        // on it.
        CmdCreateTex create(*target.texture, 0, cmd.format, cmd.width, cmd.height, QorGraCode::kRenderTarget);
        onCreateTex(create);
    }
    part->view.reset();
    part->depthView.reset();
    part->depthTexture.reset();
    auto* texturePart = partOf<QorHandleTexture::QorImplDX11>(target.texture->handle);
    // Without a texture the target has no view, and onSetCurrentRTarget then selects the display
    // instead.
    if (texturePart && texturePart->texture) device->createRenderTargetView(texturePart->texture, &part->view);
    // Each target gets its own depth and stencil texture of the colour texture's size, because the
    // two are bound together.
    d3d11::Texture2DDesc depth;
    depth.width = cmd.width;
    depth.height = cmd.height;
    depth.format = d3d11::Format::D24UnormS8Uint;
    depth.bindFlags = d3d11::kBindDepthStencil;
    if (ok(device->createTexture2D(depth, nullptr, &part->depthTexture)))
        device->createDepthStencilView(part->depthTexture, &part->depthView);
}

void QorSGraEng::QorImplDX11::onSetCurrentRTarget(CmdSetCurrentRTarget& cmd) {
    if (!context) return;
    auto* part = partOf<QorHandleRTarget::QorImplDX11>(cmd.handle);
    if (part && part->view) {
        context->omSetRenderTargets(part->view, part->depthView);
        auto* texturePart = partOf<QorHandleTexture::QorImplDX11>(cmd.handle->texture);
        // The viewport follows the size of the colour texture, which is kept in the texture's part
        // and not in that of the target.
        setTargetArea(texturePart ? texturePart->width : 0, texturePart ? texturePart->height : 0);
    } else {
        context->omSetRenderTargets(backBufferView, depthView);
        setTargetArea(displayWidth, displayHeight);
    }
}

void QorSGraEng::QorImplDX11::onDeleteRTarget(CmdDeleteRTarget& cmd) {
    // Drops the target's own views and depth texture. The colour texture belongs to the texture
    // handle and is released through onDeleteTex.
    if (auto* part = partOf<QorHandleRTarget::QorImplDX11>(cmd.handle)) {
        part->depthView.reset();
        part->depthTexture.reset();
        part->view.reset();
    }
}

// --- state descriptions -----------------------------------------------------------------------------

void QorSGraEng::QorImplDX11::onSetCissorRect(CmdSetCissorRect& cmd) {
    if (!context) return;
    const uint32_t W = targetWidth, H = targetHeight;
    const int32_t maxW = static_cast<int32_t>(std::min<uint32_t>(W, 0x7fffffff));
    const int32_t maxH = static_cast<int32_t>(std::min<uint32_t>(H, 0x7fffffff));
    // A negative or NaN size fails the comparison and becomes 0, which gives an empty rectangle.
    const float w = cmd.width > 0.0f ? cmd.width : 0.0f;
    const float h = cmd.height > 0.0f ? cmd.height : 0.0f;
    // Origin at the target's centre with y up; an odd size puts the centre on the right or lower
    // of the two middle pixels, for a rectangle that has a size.
    const float correctionX = w > 0.0f ? static_cast<float>(W % 2) : 0.0f;
    const float correctionY = h > 0.0f ? static_cast<float>(H % 2) : 0.0f;
    // On a target of 801 by 600, x -100, y -50, width 200 and height 100 give a left edge of 400 -
    // 100 + 1 = 301 and a top edge of 300 + 50 - 100 = 250. The rectangle runs from (301, 250) to
    // (501, 350).
    const float leftEdge = static_cast<float>(W / 2) + cmd.x + correctionX;
    const float topEdge = static_cast<float>(H / 2) - cmd.y - h;
    d3d11::Rect rect;
    rect.left = integerPart(leftEdge, 0, maxW);
    rect.top = integerPart(topEdge, 0, maxH);
    // The far edges are computed from the edges before clamping, so a rectangle that hangs over
    // the side loses only its hidden part. On a width of 800, x -500 with width 200 runs from -100
    // to 100 and is cut to 0 to 100.
    rect.right = integerPart(leftEdge + w, 0, maxW);
    rect.bottom = integerPart(topEdge + h + correctionY, 0, maxH);
    context->rsSetScissorRect(rect);
}

void QorSGraEng::QorImplDX11::onSetBlendMode(CmdSetBlendMode& cmd) {
    d3d11::RenderTargetBlendDesc& target = blendDesc.renderTarget[0];
    if (!blendEnabled(cmd.colorMode, cmd.alphaMode)) {
        target.blendEnable = false;
        // The blend mode also governs depth writing. Going back to an opaque mode has to switch it
        // on again, since the blended mode before it may have switched it off.
        depthStencilDesc.depthWriteAll = true;
        return;
    }
    QorBlendFactors color, alpha;
    // Both modes are looked up before anything is changed, so an unknown one leaves the earlier
    // blending fully in force.
    if (!mapBlendMode(cmd.colorMode, color) || !mapBlendMode(cmd.alphaMode, alpha)) return;
    target.blendEnable = true;
    depthStencilDesc.depthWriteAll = blendWritesDepth(cmd.colorMode, cmd.alphaMode);
    target.blendOp = toBlendOp(mapOperation(color.operation));
    target.srcBlend = toBlend(mapFactor(color.source));
    target.destBlend = toBlend(mapFactor(color.destination));
    target.blendOpAlpha = toBlendOp(mapOperation(alpha.operation));
    target.srcBlendAlpha = toBlend(mapFactor(alpha.source));
    target.destBlendAlpha = toBlend(mapFactor(alpha.destination));
}

void QorSGraEng::QorImplDX11::onSetSamplerState(CmdSetSamplerState& cmd) {
    // Only the values 0 and 1 have a meaning: point and linear for the filters, wrap and clamp for
    // the address modes. Other values and stages beyond the last are ignored.
    if (cmd.stage >= kTextureStages || cmd.value > 1) return;
    QorSampler& sampler = samplers[cmd.stage];
    switch (cmd.kind) {
    case QorGraCode::kMinFilter: sampler.minLinear = cmd.value == 1; break;
    case QorGraCode::kMagFilter: sampler.magLinear = cmd.value == 1; break;
    case QorGraCode::kAddressU:
        sampler.desc.addressU = cmd.value == 0 ? d3d11::AddressMode::Wrap : d3d11::AddressMode::Clamp;
        break;
    case QorGraCode::kAddressV:
        sampler.desc.addressV = cmd.value == 0 ? d3d11::AddressMode::Wrap : d3d11::AddressMode::Clamp;
        break;
    default: return;
    }
    sampler.desc.minFilter = sampler.minLinear ? d3d11::FilterType::Linear : d3d11::FilterType::Point;
    sampler.desc.magFilter = sampler.magLinear ? d3d11::FilterType::Linear : d3d11::FilterType::Point;
    // Reached after an accepted change of any kind, so even a new address mode moves the mip
    // filter from the linear start value to point.
    sampler.desc.mipFilter = d3d11::FilterType::Point;
}

void QorSGraEng::QorImplDX11::onSetFaceCullingMode(CmdSetFaceCullingMode& cmd) {
    if (cmd.mode > 2) return;
    static constexpr d3d11::CullMode kModes[] = {d3d11::CullMode::None, d3d11::CullMode::Front, d3d11::CullMode::Back};
    // The mode is the index: 0 culls nothing, 1 front faces and 2 back faces. resetDescriptions
    // starts each scene with the equivalent of mode 2.
    rasterizerDesc.cullMode = kModes[cmd.mode];
}

void QorSGraEng::QorImplDX11::onSetColorMask(CmdSetColorMask& cmd) {
    // Direct3D 11 keeps the write mask in the blend description. onSetBlendMode leaves this field
    // alone, so the mask survives a change of blend mode and lasts until the next scene begins.
    blendDesc.renderTarget[0].renderTargetWriteMask =
        static_cast<uint8_t>((cmd.red ? d3d11::kColorWriteRed : 0) | (cmd.green ? d3d11::kColorWriteGreen : 0) |
                             (cmd.blue ? d3d11::kColorWriteBlue : 0) | (cmd.alpha ? d3d11::kColorWriteAlpha : 0));
}

void QorSGraEng::QorImplDX11::onSetRenderState(CmdSetRenderState& cmd) {
    // Only a value of 1 switches a state on and other values switch it off. State codes other than
    // these two change nothing.
    const bool on = cmd.value == 1;
    if (cmd.state == QorGraCode::kStencilTest) depthStencilDesc.stencilEnable = on;
    else if (cmd.state == QorGraCode::kDepthTest) depthStencilDesc.depthEnable = on;
}

void QorSGraEng::QorImplDX11::onSetStencilFunc(CmdSetStencilFunc& cmd) {
    gpu::CompareFunc function;
    // An unknown function leaves the previous function, mask and reference together, so no mixture
    // of old and new settings arises.
    if (!mapStencilFunc(cmd.function, &function)) return;
    depthStencilDesc.frontFace.stencilFunc = depthStencilDesc.backFace.stencilFunc = toComparison(function);
    // The read mask is one byte wide, as the stencil buffer is, so a mask of 0x1ff is cut to 0xff.
    depthStencilDesc.stencilReadMask = static_cast<uint8_t>(cmd.mask);
    depthStencilDesc.stencilWriteMask = 0xff;
    stencilRef = cmd.reference;
}

void QorSGraEng::QorImplDX11::onSetStencilOp(CmdSetStencilOp& cmd) {
    gpu::StencilOp fail, depthFail, pass;
    // The three codes are translated before either face is touched; if one is unknown, both faces
    // keep their earlier operations.
    if (!mapStencilOp(cmd.failOp, &fail) || !mapStencilOp(cmd.depthFailOp, &depthFail) || !mapStencilOp(cmd.passOp, &pass))
        return;
    for (d3d11::DepthStencilOpDesc* face : {&depthStencilDesc.frontFace, &depthStencilDesc.backFace}) {
        face->stencilFailOp = toStencilOp(fail);
        face->stencilDepthFailOp = toStencilOp(depthFail);
        face->stencilPassOp = toStencilOp(pass);
    }
}

// --- shaders and the fixed block --------------------------------------------------------------------

QorSharedBuffer::SPtr QorSGraEng::QorImplDX11::compileShaderSource(const QorResShaderSource& source,
                                                                   std::string& messages) {
    // Without a compiler the caller gets null and a message saying why, so source shaders fail
    // while ready-made code can still be used.
    if (!shaderCompiler) {
        messages = "shader compiler not available";
        return nullptr;
    }
    // The profile text is not used: this device takes shader model 5 code of the source's stage.
    const char* profile = source.stage == kVertexStage ? "vs_5_0" : "ps_5_0";
    std::vector<uint8_t> code;
    std::string text;
    const bool compiled = shaderCompiler(source.source.getCStr(), profile, "main", code, text);
    // The text is passed on before the result is checked, so that the compiler's errors reach the
    // caller when null is returned.
    messages = text;
    // Empty code counts as a failure even if the compiler reports success. The size limit guards
    // the cast below, since a shared buffer's length has 32 bits.
    if (!compiled || code.empty() || code.size() > std::numeric_limits<uint32_t>::max()) return nullptr;
    return copyOf(code.data(), static_cast<uint32_t>(code.size()));
}

void QorSGraEng::QorImplDX11::takeMessagesOfSuccess(QorResShaderSource& source, const std::string& compilerMessages,
                                                    const QorHandleSeparateShader::QorImpl&) {
    // Warnings stay readable after a success.
    if (!compilerMessages.empty()) source.messages.setText(compilerMessages.c_str());
}

void QorSGraEng::QorImplDX11::onCreateShader(CmdCreateShader& cmd) {
    if (!cmd.handle) return;
    // A combined shader is a pair of separate shaders, one for each stage. They are given no
    // uniform layout, which is why the vertex stage later gets a constant buffer of the fixed
    // block's size.
    QorResSeparateShader::SPtr vertex(new QorResSeparateShader(kVertexStage, nullptr));
    QorResSeparateShader::SPtr pixel(new QorResSeparateShader(kPixelStage, nullptr));
    // The elements have to be in place before onCreateSeparateShader runs, because it builds the
    // input layout from them.
    vertex->handle->impl->elements = cmd.elements;
    {
        QorScopedLock lock(sharedReferenceLock());
        cmd.handle->impl->vertex = vertex;
        cmd.handle->impl->pixel = pixel;
    }
    const uint8_t* vertexCode = cmd.vertexCode != nullptr ? cmd.vertexCode : reinterpret_cast<const uint8_t*>("");
    const uint8_t* pixelCode = cmd.pixelCode != nullptr ? cmd.pixelCode : reinterpret_cast<const uint8_t*>("");
    {
        // Missing code is passed on with length 0, whatever length the command states.
        // onCreateSeparateShader creates nothing from an empty range and marks the part as failed.
        const uint32_t length = cmd.vertexCode != nullptr ? cmd.vertexCodeLength : 0;
        CmdCreateSeparateShader create(*vertex, QorSharedBufferRange(copyOf(vertexCode, length), 0, length));
        onCreateSeparateShader(create);
    }
    {
        const uint32_t length = cmd.pixelCode != nullptr ? cmd.pixelCodeLength : 0;
        CmdCreateSeparateShader create(*pixel, QorSharedBufferRange(copyOf(pixelCode, length), 0, length));
        onCreateSeparateShader(create);
    }
}

void QorSGraEng::QorImplDX11::onCreateSeparateShader(CmdCreateSeparateShader& cmd) {
    auto* part = partOf<QorHandleSeparateShader::QorImplDX11>(cmd.handle);
    if (!part) return;
    const uint8_t* bytes = cmd.code.bytes();
    bool created = false;
    if (device && bytes != nullptr && cmd.code.length != 0) {
        const std::span<const uint8_t> code(bytes, cmd.code.length);
        if (part->stage == kVertexStage) {
            // The input layout is made here, together with the shader, because the device checks
            // it against the input signature in the vertex code.
            std::vector<d3d11::InputElementDesc> layout;
            uint32_t offset = 0;
            bool known = true;
            for (const QorVertexElement& element : part->elements) {
                d3d11::InputElementDesc e;
                e.semanticName = semanticOf(element.usage);
                e.semanticIndex = element.usageIndex;
                e.format = elementFormat(element.elementType);
                e.inputSlot = 0;
                e.alignedByteOffset = offset;
                // One unknown usage or type is enough to clear this for good. The loop still runs
                // to its end, but the creation below is then skipped.
                known = known && e.semanticName != nullptr && e.format != d3d11::Format::Unknown;
                layout.push_back(e);
                offset += QorVertexElement::byteSize(element.elementType);
            }
            part->inputLayout.reset();
            created = known && ok(device->createInputLayout(layout, code, &part->inputLayout)) &&
                      ok(device->createVertexShader(code, &part->vertexShader));
        } else if (part->stage == kPixelStage) {
            created = ok(device->createPixelShader(code, &part->pixelShader));
        }
    }
    if (!created) {
        // The return also skips the constant buffer, so a failed part does not get one here.
        part->failed = 1;
        return;
    }
    // Uniforms go through a constant buffer of the layout's size, or of the fixed block for a
    // vertex shader without a layout.
    uint32_t constantBytes = 0;
    // The size field fills bytes 12 to 15, so a layout shorter than 16 bytes cannot hold it and
    // yields no constant buffer.
    if (part->layout && part->layout->size >= 16) {
        constantBytes = qorLoadU32(part->layout->data + 12);  // the layout's totalSize
    } else if (!part->layout && part->stage == kVertexStage) {
        constantBytes = kFixedBlockSize;
    }
    part->constantBuffer.reset();
    // A Direct3D 11 constant buffer holds at most 65536 bytes. A size of 0 or above the limit
    // leaves the part without a buffer, and prepareDraw then passes the stage over.
    if (constantBytes > 0 && constantBytes <= 65536) {
        d3d11::BufferDesc desc;
        // Constant buffer sizes must be multiples of 16, so 100 is rounded up to 112 while 64
        // stays 64. The limit is itself a multiple of 16, so rounding cannot exceed it.
        desc.byteWidth = (constantBytes + 15) & ~15u;
        desc.bindFlags = d3d11::kBindConstantBuffer;
        device->createBuffer(desc, nullptr, &part->constantBuffer);
    }
}

void QorSGraEng::QorImplDX11::makeSeparateShaderCurrent(const QorHandleSeparateShader::SPtr& handle) {
    auto* part = partOf<QorHandleSeparateShader::QorImplDX11>(handle);
    if (!part || !context) return;
    if (part->stage == kVertexStage) {
        // The same id means that this shader was made current since the ids were last cleared, so
        // the engine's layout and currentShader are left alone too.
        if (part->id == bound.vertexShader) return;
        // The input layout is set along with the vertex shader because it was made for that
        // shader's inputs.
        context->iaSetInputLayout(part->inputLayout);
        context->vsSetShader(part->vertexShader);
        bound.vertexShader = part->id;
    } else if (part->stage == kPixelStage) {
        if (part->id == bound.pixelShader) return;
        context->psSetShader(part->pixelShader);
        bound.pixelShader = part->id;
    } else {
        return;
    }
    // The engine's staged uniforms have to follow the layout of the new shader, since prepareDraw
    // copies those bytes unchanged into the shader's constant buffer.
    if (QorSGraEng* engine = QorSGraEng::instance()) engine->selectStageLayout(*handle);
    QorScopedLock lock(sharedReferenceLock());
    currentShader[part->stage] = handle;
}

// --- drawing ----------------------------------------------------------------------------------------------

void QorSGraEng::QorImplDX11::prepareDraw() {
    // The state objects of the descriptions in force, made anew for every draw.
    device->createRasterizerState(rasterizerDesc, &rasterizerState);
    device->createBlendState(blendDesc, &blendState);
    device->createDepthStencilState(depthStencilDesc, &depthStencilState);
    static constexpr float kBlendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    context->rsSetState(rasterizerState);
    context->omSetBlendState(blendState, kBlendFactor, 0xffffffffu);
    // The stencil reference is not part of the state object and is passed beside it, which is why
    // it is kept and saved separately from the description.
    context->omSetDepthStencilState(depthStencilState, stencilRef);
    std::shared_ptr<d3d11::SamplerState> states[kTextureStages];
    for (uint32_t stage = 0; stage < kTextureStages; ++stage) {
        device->createSamplerState(samplers[stage].desc, &states[stage]);
        // The member keeps a reference to the state after the local array is gone; it is replaced
        // at the next draw.
        samplers[stage].state = states[stage];
    }
    context->psSetSamplers(0, states);

    auto* vertexPart = partOf<QorHandleVB::QorImplDX11>(currentVertexBuffer);
    // A buffer is bound only when its part differs from the bound one. Without a current buffer
    // the earlier binding stays as it is.
    if (vertexPart && vertexPart->id != bound.vertexBuffer) {
        context->iaSetVertexBuffer(0, vertexPart->buffer, vertexPart->stride, 0);
        bound.vertexBuffer = vertexPart->id;
    }
    auto* indexPart = partOf<QorHandleIB::QorImplDX11>(currentIndexBuffer);
    if (indexPart && indexPart->id != bound.indexBuffer) {
        context->iaSetIndexBuffer(indexPart->buffer,
                                  indexPart->is32Bit ? d3d11::Format::R32Uint : d3d11::Format::R16Uint, 0);
        bound.indexBuffer = indexPart->id;
    }

    QorSGraEng* engine = QorSGraEng::instance();
    // Without an engine there are no staged uniforms to copy; the states and buffers set above
    // still apply to the draw.
    if (!engine) return;
    for (uint32_t stage = 0; stage < kStageCount; ++stage) {
        // A stage with nothing staged keeps the contents and the binding of its constant buffer.
        if (engine->getStagedSize(stage) == 0) continue;
        auto* part = partOf<QorHandleSeparateShader::QorImplDX11>(currentShader[stage]);
        if (!part || !part->constantBuffer) continue;
        const std::vector<uint8_t>& staging = engine->getStagingBytes(stage);
        // The buffer is updated as a whole, so the staged bytes are copied into a block of its
        // full size that starts at zero. With a buffer of 112 bytes, 256 bytes of staging and 100
        // of them staged, 100 are copied and the last 12 stay zero.
        std::vector<uint8_t> bytes(part->constantBuffer->bytes().size(), 0);
        std::memcpy(bytes.data(), staging.data(), std::min({bytes.size(), staging.size(), size_t(engine->getStagedSize(stage))}));
        context->updateSubresource(*part->constantBuffer, bytes.data());
        if (stage == kVertexStage) context->vsSetConstantBuffer(0, part->constantBuffer);
        else context->psSetConstantBuffer(0, part->constantBuffer);
    }
}

namespace {

// Returns false for a primitive without a topology and leaves the output unset, so the caller may
// use it only after a true result.
bool topologyOf(uint32_t primitive, d3d11::Topology* out) {
    switch (primitive) {
    case QorGraCode::kPoints: *out = d3d11::Topology::PointList; return true;
    case QorGraCode::kLines: *out = d3d11::Topology::LineList; return true;
    case QorGraCode::kTriangles: *out = d3d11::Topology::TriangleList; return true;
    case QorGraCode::kTriangleStrip: *out = d3d11::Topology::TriangleStrip; return true;
    default: return false;
    }
}

} // namespace

void QorSGraEng::QorImplDX11::onDraw(CmdDraw& cmd) {
    if (!context) return;
    d3d11::Topology topology;
    // Stays 0 for an unknown primitive: the state is still prepared, but the draw covers no
    // vertices.
    uint32_t vertices = 0;
    if (topologyOf(cmd.primitive, &topology)) {
        context->iaSetPrimitiveTopology(topology);
        const uint64_t n = cmd.primitiveCount;
        // Ten lines need 20 vertices, ten separate triangles 30 and a strip of ten 12. The count
        // is made in 64 bits, so that 3 * n cannot wrap before it is held at the 32-bit maximum.
        const uint64_t count = cmd.primitive == QorGraCode::kPoints      ? n
                               : cmd.primitive == QorGraCode::kLines     ? 2 * n
                               : cmd.primitive == QorGraCode::kTriangles ? 3 * n
                                                                         : n + 2;
        vertices = static_cast<uint32_t>(std::min<uint64_t>(count, std::numeric_limits<uint32_t>::max()));
    }
    prepareDraw();
    context->draw(vertices, cmd.firstVertex);
}

void QorSGraEng::QorImplDX11::onDrawIndexed(CmdDrawIndexed& cmd) {
    if (!context) return;
    d3d11::Topology topology;
    if (topologyOf(cmd.primitive, &topology)) context->iaSetPrimitiveTopology(topology);
    prepareDraw();
    // The command counts indices, not primitives, so no conversion as in onDraw is needed. The
    // final 0 is the offset added to each index, so indices count from the start of the vertex
    // buffer.
    context->drawIndexed(cmd.indexCount, cmd.firstIndex, 0);
}

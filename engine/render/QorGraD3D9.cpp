/*
 * Carries out engine commands on a Direct3D 9 style device, creating and filling resources,
 * setting states and drawing. Each handler finds the part behind the command's handle, calls the
 * device and notes the result in the part or in the cache of bound ids, which lets repeated
 * bindings be skipped. Without a device the handlers leave the device work undone. Creation
 * records enough in each part to repeat it, because a device reset destroys everything in the
 * default pool: resetDevice releases those objects, resets, and has them made again through the
 * same handlers that made them first. Uniforms are staged in the engine and sent right before each
 * draw.
 */
#include "engine/render/QorGraD3D9.h"

#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorTimer.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorGraTexUpload.h"
#include "engine/render/QorGraHandlePart.h"
#include "engine/render/QorGraCodeMaps.h"
#include "engine/render/QorResShaderSource.h"
#include "engine/storage/QorSResPool.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/gpu/ShaderCompiler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// Wraps the platform compiler in a callable without state of its own, so the copies held by
// several back ends do not affect one another.
QorShaderCompiler defaultShaderCompiler() {
    return [](const std::string& source, const std::string& profile, const std::string& entry,
              std::vector<uint8_t>& code, std::string& messages) {
        return gpu::compileShader(source, profile, entry, code, messages);
    };
}

namespace {

using Eng = QorSGraEng;
using d3d9::RenderState;
using namespace QorGraCodeMap;

bool ok(d3d9::Result r) { return d3d9::succeeded(r); }

// Creates the kept copy of a part, or resizes it keeping the smaller of the old and new contents.
void resizeKeptCopy(QorSharedBuffer::SPtr& kept, uint32_t length) {
    // An equal length keeps the buffer and its contents. A restore depends on this: it runs the
    // create handler again with the old size and then uploads from this very copy.
    if (kept && kept->size == length) return;
    QorSharedBuffer::SPtr fresh(new QorSharedBuffer(length));
    // Clears everything first so that a grown tail is defined: going from 64 to 96 bytes copies 64
    // and leaves the last 32 at zero.
    std::memset(fresh->data, 0, length);
    if (kept) std::memcpy(fresh->data, kept->data, std::min(kept->size, length));
    // The lock covers just the change of the shared reference. The allocation and the copying are
    // done before it, so other threads wait briefly.
    QorScopedLock lock(sharedReferenceLock());
    kept = fresh;
}

} // namespace

// --- the back end ---------------------------------------------------------------------------

QorSGraEng::QorImplDX9::QorImplDX9(QorCmdHandOver* engineHandOver) : QorImplDX9(engineHandOver, QorOptions{}) {}

// Stores the options and creates no device; that waits for onInit. The options come by value so
// that their members can be moved out.
QorSGraEng::QorImplDX9::QorImplDX9(QorCmdHandOver* engineHandOver, QorOptions options)
    : QorImpl(engineHandOver),
      frameTimer(QorTimer::create()),
      adapterConfig(std::move(options.adapter)),
      window(options.window),
      shaderCompiler(std::move(options.compiler)) {
    // A size to report before any device exists. onInit replaces the whole structure.
    presentParams.backBufferWidth = 1920;
    presentParams.backBufferHeight = 1080;
}

// The render thread must stop first, because its handlers use the device and the members released
// here. The current shaders are shared references, so they are dropped under the common lock.
QorSGraEng::QorImplDX9::~QorImplDX9() {
    stopRenderThread();
    releaseDeviceObjects();
    QorScopedLock lock(sharedReferenceLock());
    for (QorHandleSeparateShader::SPtr& shader : currentShader) shader.reset();
}

// Goes from the dependent objects to their makers: surfaces, then the device, then the interface
// that created it. Objects held by resource parts are not touched here.
void QorSGraEng::QorImplDX9::releaseDeviceObjects() {
    backBuffer.reset();
    depthSurface.reset();
    device.reset();
    direct3D.reset();
}

// Gives the device format and the bytes per pixel of the stored texel, which can differ from the
// upload: RGB8 is stored with 4 bytes and expanded by onWriteTex. An unlisted format gives Unknown
// and 0 bytes, and onWriteTex takes the 0 as a reason to drop the upload. The byte count may be
// null when it is not wanted.
d3d9::Format QorSGraEng::QorImplDX9::mapTextureFormat(uint32_t format, uint32_t* bytesPerPixel) {
    d3d9::Format result = d3d9::Format::Unknown;
    uint32_t bytes = 0;
    switch (format) {
    case QorGraCode::kFormatARGB8:
    case QorGraCode::kFormatRGB8: result = d3d9::Format::A8R8G8B8; bytes = 4; break;
    case QorGraCode::kFormatA1RGB5: result = d3d9::Format::A1R5G5B5; bytes = 2; break;
    case QorGraCode::kFormatR5G6B5: result = d3d9::Format::R5G6B5; bytes = 2; break;
    case QorGraCode::kFormatARGB4: result = d3d9::Format::A4R4G4B4; bytes = 2; break;
    case QorGraCode::kFormatA8:
    case QorGraCode::kFormatA8Second: result = d3d9::Format::A8; bytes = 1; break;
    default: break;
    }
    if (bytesPerPixel != nullptr) *bytesPerPixel = bytes;
    return result;
}

// A new part carries just its id. Its device objects come later from the matching create command,
// and so it is with the factories below.
std::unique_ptr<QorSGraEng::QorHandleIB::QorImpl> QorSGraEng::QorImplDX9::newIBPart(uint32_t id) {
    return std::make_unique<QorHandleIB::QorImplDX9>(id);
}
std::unique_ptr<QorSGraEng::QorHandleVB::QorImpl> QorSGraEng::QorImplDX9::newVBPart(uint32_t id) {
    return std::make_unique<QorHandleVB::QorImplDX9>(id);
}
std::unique_ptr<QorSGraEng::QorHandleTexture::QorImpl> QorSGraEng::QorImplDX9::newTexturePart(uint32_t id) {
    return std::make_unique<QorHandleTexture::QorImplDX9>(id);
}
std::unique_ptr<QorSGraEng::QorHandleRTarget::QorImpl> QorSGraEng::QorImplDX9::newRTargetPart(uint32_t id) {
    return std::make_unique<QorHandleRTarget::QorImplDX9>(id);
}
std::unique_ptr<QorSGraEng::QorHandleSeparateShader::QorImpl> QorSGraEng::QorImplDX9::newSeparateShaderPart(
    uint32_t id, uint32_t stage, const QorSharedBuffer::SPtr& layout) {
    return std::make_unique<QorHandleSeparateShader::QorImplDX9>(id, stage, layout);
}

void QorSGraEng::QorImplDX9::setViewport(uint32_t width, uint32_t height) {
    device->setViewport({0, 0, width, height, 0.0f, 0.0f});
}

// --- device creation, reset, frame ------------------------------------------------------------

void QorSGraEng::QorImplDX9::onInit(CmdInit&) {
    // A second init starts from nothing, so objects of an earlier device cannot mix with the new
    // one.
    releaseDeviceObjects();
    direct3D = d3d9::Direct3D::create(d3d9::kSdkVersion, adapterConfig);
    // Leaves the device null, which the other handlers test before they touch it.
    if (!direct3D) return;

    d3d9::PresentParameters params;
    params.deviceWindow = window != nullptr ? window : frameWindowHandle;
    params.windowed = true;
    params.swapEffect = d3d9::SwapEffect::Discard;
    params.backBufferFormat = d3d9::Format::X8R8G8B8;
    params.backBufferCount = 1;
    params.enableAutoDepthStencil = true;
    params.flags = d3d9::kPresentFlagDiscardDepthStencil;
    params.presentationInterval = d3d9::PresentInterval::One;
    // For a windowed device a size of zero means the client area of the window. The device writes
    // the real size back into the structure it is given, which is why the code after creation
    // reads presentParams and not params.
    params.backBufferWidth = 0;
    params.backBufferHeight = 0;
    // D24S8 is preferred because it has stencil bits. D16 has none, so on the fallback the stencil
    // commands have nothing to work on.
    params.autoDepthStencilFormat =
        ok(direct3D->checkDeviceFormat(d3d9::kDefaultAdapter, d3d9::DeviceType::Hardware, d3d9::Format::X8R8G8B8,
                                       d3d9::kUsageDepthStencil, d3d9::ResourceType::Surface, d3d9::Format::D24S8))
            ? d3d9::Format::D24S8
            : d3d9::Format::D16;
    presentParams = params;

    // Software vertex processing is tried just when the hardware attempt fails, as the && stops
    // after a success. The body runs when both have failed.
    if (!ok(direct3D->createDevice(d3d9::kDefaultAdapter, d3d9::DeviceType::Hardware, params.deviceWindow,
                                   d3d9::kCreateHardwareVertexProcessing, &presentParams, &device)) &&
        !ok(direct3D->createDevice(d3d9::kDefaultAdapter, d3d9::DeviceType::Hardware, params.deviceWindow,
                                   d3d9::kCreateSoftwareVertexProcessing, &presentParams, &device))) {
        device.reset();
        return;
    }
    d3d9::Caps caps;
    device->getDeviceCaps(&caps);
    // Both display surfaces are held so that onSetCurrentRTarget can return to them after drawing
    // into a texture.
    device->getBackBuffer(0, &backBuffer);
    device->getDepthStencilSurface(&depthSurface);
    setViewport(presentParams.backBufferWidth, presentParams.backBufferHeight);
    targetWidth = presentParams.backBufferWidth;
    targetHeight = presentParams.backBufferHeight;
}

// Runs in a fixed order: unbind, release, choose the mode, reset, restore. A failed reset leaves
// before the restore, with the surfaces empty and the default-pool objects released, and a later
// call can try again. A missing device or a zero size is turned down before anything is released.
void QorSGraEng::QorImplDX9::resetDevice(uint32_t width, uint32_t height, uint8_t windowedFlag) {
    if (!device || width == 0 || height == 0) return;
    // After a failed reset the display surfaces are gone; the device still has its back buffer.
    if (!backBuffer) device->getBackBuffer(0, &backBuffer);

    // The device counts its own bindings as references to default-pool objects, and a reset
    // needs none left: it lets go of textures, buffers and targets first.
    for (uint32_t stage = 0; stage < kTextureStages; ++stage) device->setTexture(stage, nullptr);
    device->setIndices(nullptr);
    device->setStreamSource(0, nullptr, 0, 0);
    // Render target 0 cannot be set to null in Direct3D 9, so the back buffer takes the place of
    // any texture target that is still bound.
    if (backBuffer) device->setRenderTarget(0, backBuffer);
    device->setDepthStencilSurface(depthSurface);

    // The references held here count as well, so they go before the reset, and the pool then
    // releases the resources.
    backBuffer.reset();
    depthSurface.reset();
    QorSResPool* pool = QorSResPool::instance();
    if (pool != nullptr) pool->releaseDeviceObjects();

    const uint32_t modeCount = direct3D->getAdapterModeCount(d3d9::kDefaultAdapter, d3d9::Format::X8R8G8B8);
    // A full-screen request also ends up windowed when the adapter lists no mode for this format.
    if (windowedFlag != 0 || modeCount == 0) {
        presentParams.backBufferWidth = width;
        presentParams.backBufferHeight = height;
        presentParams.windowed = true;
        windowed = 1;
    } else {
        d3d9::DisplayMode best;
        uint64_t bestArea = 0;
        for (uint32_t index = 0; index < modeCount; ++index) {
            d3d9::DisplayMode mode;
            if (!ok(direct3D->enumAdapterModes(d3d9::kDefaultAdapter, d3d9::Format::X8R8G8B8, index, &mode))) continue;
            // Widened before multiplying, so that two large 32-bit sizes cannot wrap. For example,
            // 1920 by 1080 gives 2073600 and beats 1280 by 1024 with 1310720.
            const uint64_t area = static_cast<uint64_t>(mode.width) * mode.height;
            // Only a strictly larger mode replaces the chosen one: the first of equal modes wins.
            if (area > bestArea) {
                best = mode;
                bestArea = area;
            }
        }
        presentParams.backBufferWidth = best.width;
        presentParams.backBufferHeight = best.height;
        presentParams.windowed = false;
        windowed = 0;
    }
    // Zero is what a windowed device requires, and in full screen it asks for the default rate.
    presentParams.fullScreenRefreshRate = 0;
    if (!ok(device->reset(&presentParams))) return;

    // Default-pool objects can be created again just after a successful reset, so this cannot move
    // up.
    if (pool != nullptr) pool->restoreDeviceObjects();
    device->getBackBuffer(0, &backBuffer);
    device->getDepthStencilSurface(&depthSurface);
    setViewport(width, height);
    targetWidth = width;
    targetHeight = height;
    // The bindings were removed above. Were the old ids kept, the next set command for the same
    // resource would be taken for a repeat and skipped, leaving nothing bound.
    clearBoundCache();
}

// Sets its states again in each scene, since a device reset puts all states back to their
// defaults. The timer starts before the device check, so a frame is timed even without a device.
void QorSGraEng::QorImplDX9::onBeginScene(CmdBeginScene&) {
    if (frameTimer) frameTimer->restart();
    if (!device) return;
    device->beginScene();
    // Each scene begins without depth testing; a kDepthTest command turns it on through
    // onSetRenderState.
    device->setRenderState(RenderState::ZEnable, 0);
    device->setRenderState(RenderState::ScissorTestEnable, 1);
    // With the function Greater and the reference 0 below, pixels whose alpha is 0 are dropped and
    // write neither colour nor depth, while an alpha of 1 out of 255 passes.
    device->setRenderState(RenderState::AlphaTestEnable, 1);
    device->setRenderState(RenderState::AlphaFunc, static_cast<uint32_t>(gpu::CompareFunc::Greater));
    device->setRenderState(RenderState::AlphaRef, 0);
    // Without this the device would ignore the alpha factors that onSetBlendMode sets and blend
    // alpha like colour.
    device->setRenderState(RenderState::SeparateAlphaBlendEnable, 1);
    // With LessEqual, a later draw at the same depth covers the earlier one.
    device->setRenderState(RenderState::ZFunc, static_cast<uint32_t>(gpu::CompareFunc::LessEqual));
}

void QorSGraEng::QorImplDX9::onEndScene(CmdEndScene&) {
    if (device) device->endScene();
}

void QorSGraEng::QorImplDX9::onClear(CmdClear& cmd) {
    if (!device) return;
    // The engine's flags are translated one by one, so their values need not match those of the
    // device. Flags other than these three have no effect.
    uint32_t flags = 0;
    if (cmd.flags & QorGraCode::kClearColor) flags |= d3d9::kClearTarget;
    if (cmd.flags & QorGraCode::kClearDepth) flags |= d3d9::kClearZBuffer;
    if (cmd.flags & QorGraCode::kClearStencil) flags |= d3d9::kClearStencil;
    // Packs the channels with alpha in the top byte: the bytes 255, 255, 128 and 0 for alpha, red,
    // green and blue give 0xFFFF8000.
    const uint32_t argb = channelByte(cmd.alpha) << 24 | channelByte(cmd.red) << 16 | channelByte(cmd.green) << 8 |
                          channelByte(cmd.blue);
    // No rectangles are passed, so the clear covers the current viewport, which follows the size
    // of the current target.
    device->clear(0, nullptr, flags, argb, cmd.depth, cmd.stencil);
}

void QorSGraEng::QorImplDX9::onFlip(CmdFlip&) {
    // A lost device can be reset just when it reports DeviceNotReset. While it is still lost
    // nothing happens here, and the next flip asks again. The reset repeats the current size and
    // window mode.
    if (device && device->present() == d3d9::Result::DeviceLost &&
        device->testCooperativeLevel() == d3d9::Result::DeviceNotReset)
        resetDevice(presentParams.backBufferWidth, presentParams.backBufferHeight, windowed);
    // Read after present, so the frame time includes the wait for the display.
    if (frameTimer) frameTime = frameTimer->elapsedSeconds();
}

void QorSGraEng::QorImplDX9::onReset(CmdReset& cmd) {
    resetDevice(cmd.width, cmd.height, cmd.windowed);
    // Needed here as well, because resetDevice can return before its own call, for instance after
    // a failed reset that had already removed the bindings.
    clearBoundCache();
}

// --- index and vertex buffers --------------------------------------------------------------------

void QorSGraEng::QorImplDX9::onCreateIB(CmdCreateIB& cmd) {
    // Makes or remakes the buffer of a part. The old buffer goes first, so after a failure the
    // part has none, and the write and set handlers then skip it instead of using stale data.
    auto* part = partOf<QorHandleIB::QorImplDX9>(cmd.handle);
    if (!part || !device) return;
    part->buffer.reset();
    // Computed in 64 bits: 2147483648 indices of 2 bytes are 4294967296 bytes, one more than 32
    // bits can hold, and are refused instead of wrapping to 0.
    const uint64_t length = static_cast<uint64_t>(cmd.count) * (cmd.is32Bit ? 4 : 2);
    if (length > std::numeric_limits<uint32_t>::max()) return;
    const bool dynamic = cmd.dynamic != 0;
    std::shared_ptr<d3d9::IndexBuffer> buffer;
    // A managed buffer survives a device reset because Direct3D keeps a system copy. Dynamic usage
    // is not allowed in that pool, so a dynamic buffer goes to the default pool and has to be
    // released and restored around a reset.
    if (!ok(device->createIndexBuffer(static_cast<uint32_t>(length),
                                      dynamic ? d3d9::kUsageDynamic | d3d9::kUsageWriteOnly : 0,
                                      cmd.is32Bit ? d3d9::Format::Index32 : d3d9::Format::Index16,
                                      dynamic ? d3d9::Pool::Default : d3d9::Pool::Managed, &buffer)))
        return;
    part->buffer = std::move(buffer);
    // The new buffer is empty. If the old range stayed, writeBuffer would skip an upload of the
    // same range and the buffer would never be filled.
    part->written = QorSharedBufferRange();
    part->dynamic = cmd.dynamic;
    part->is32Bit = cmd.is32Bit;
    part->count = cmd.count;
    part->flags = cmd.flags;
    // Happens after the buffer is in place, so a failed creation leaves an earlier kept copy as it
    // was.
    if (cmd.flags & QorGraCode::kKeepCopy) resizeKeptCopy(part->keptCopy, static_cast<uint32_t>(length));
}

namespace {

// Copies an upload to the start of a locked buffer and of the kept copy. Recorded uploads are
// never written after they are recorded (the render thread reads them later), so the very
// upload the buffer holds already is not copied again: a map-chip object hands over the same
// snapshot while its chips stay put.
template <class Part>
void writeBuffer(Part& part, const QorSharedBufferRange& range) {
    // Serves index and vertex parts alike, as both have the same members for the buffer, the kept
    // copy and the last upload. An empty range or a part without a buffer changes nothing.
    const uint8_t* bytes = range.bytes();
    if (!part.buffer || bytes == nullptr || range.length == 0) return;
    const QorSharedBufferRange& held = part.written;
    // Compares which bytes are meant, not what they contain. Equal contents in another buffer are
    // copied again, and changing a recorded buffer in place would go unnoticed.
    if (held.buffer == range.buffer && held.offset == range.offset && held.length == range.length) return;
    void* target = nullptr;
    // Forgotten before the lock and set again at the end, so that after a failed lock the same
    // upload is not mistaken for one already held. The reference named held sees this change too,
    // so the comparison must come first.
    part.written = QorSharedBufferRange();
    // Discard hands out fresh memory instead of waiting for draws that still read the old
    // contents. Everything in a dynamic buffer is replaced by this, including bytes beyond the
    // uploaded range.
    if (!ok(part.buffer->lock(0, range.length, &target, part.dynamic ? d3d9::kLockDiscard : 0))) return;
    std::memcpy(target, bytes, range.length);
    // A restore uploads the kept copy itself, so source and target can be the same bytes, which
    // memmove allows and memcpy does not.
    if ((part.flags & QorGraCode::kKeepCopy) && part.keptCopy)
        std::memmove(part.keptCopy->data, bytes, std::min(range.length, part.keptCopy->size));
    part.buffer->unlock();
    part.written = range;
}

} // namespace

void QorSGraEng::QorImplDX9::onWriteIB(CmdWriteIB& cmd) {
    if (auto* part = partOf<QorHandleIB::QorImplDX9>(cmd.handle)) writeBuffer(*part, cmd.data);
}

// Drops the device buffer and the note of its contents together. The part and any kept copy stay.
void QorSGraEng::QorImplDX9::onDeleteIB(CmdDeleteIB& cmd) {
    if (auto* part = partOf<QorHandleIB::QorImplDX9>(cmd.handle)) {
        part->buffer.reset();
        part->written = QorSharedBufferRange();
    }
}

void QorSGraEng::QorImplDX9::onSetCurrentIB(CmdSetCurrentIB& cmd) {
    auto* part = partOf<QorHandleIB::QorImplDX9>(cmd.handle);
    // Ids stand for bindings here, so binding the current part again costs no device call. The id
    // is stored after success alone, so a refused call is tried again next time.
    if (!part || !part->buffer || !device || part->id == bound.indexBuffer) return;
    if (ok(device->setIndices(part->buffer))) bound.indexBuffer = part->id;
}

void QorSGraEng::QorImplDX9::onCreateVB(CmdCreateVB& cmd) {
    auto* part = partOf<QorHandleVB::QorImplDX9>(cmd.handle);
    if (!part || !device) return;
    // Buffer and declaration are dropped together, since both depend on the vertex layout and a
    // new layout must not meet an old buffer.
    part->buffer.reset();
    part->declaration.reset();

    std::vector<d3d9::VertexElement> declaration;
    uint32_t offset = 0;
    for (const QorVertexElement& element : cmd.elements) {
        // One element of unknown size, with a usage beyond kTangent or an offset that does not fit
        // 16 bits rejects the whole layout, and the part stays without declaration and buffer.
        const uint32_t size = QorVertexElement::byteSize(element.elementType);
        if (size == 0 || element.usage > QorVertexElement::kTangent || offset > 0xffff) return;
        d3d9::VertexElement e;
        e.stream = 0;
        e.offset = static_cast<uint16_t>(offset);
        // A plain cast, so the engine's element types must keep the numbering of the device's
        // types. The same holds for the usages below.
        e.type = static_cast<d3d9::DeclType>(element.elementType);
        e.method = d3d9::DeclMethod::Default;
        e.usage = static_cast<d3d9::DeclUsage>(element.usage);
        e.usageIndex = static_cast<uint8_t>(element.usageIndex);
        declaration.push_back(e);
        // Elements are packed without gaps. Sizes of 12, 4 and 8 bytes get the offsets 0, 12 and
        // 16, and the final 24 becomes the stride.
        offset += size;
    }
    // The device is given a pointer and no count, so this end marker is what stops its reading.
    declaration.push_back(d3d9::kDeclEnd);
    std::shared_ptr<d3d9::VertexDeclaration> vertexDeclaration;
    if (!ok(device->createVertexDeclaration(declaration.data(), &vertexDeclaration))) return;
    part->declaration = std::move(vertexDeclaration);

    const uint32_t stride = offset;
    const uint64_t length = static_cast<uint64_t>(stride) * cmd.vertexCount;
    if (length > std::numeric_limits<uint32_t>::max()) return;
    const bool dynamic = cmd.dynamic != 0;
    std::shared_ptr<d3d9::VertexBuffer> buffer;
    if (!ok(device->createVertexBuffer(static_cast<uint32_t>(length),
                                       dynamic ? d3d9::kUsageDynamic | d3d9::kUsageWriteOnly : 0, 0,
                                       dynamic ? d3d9::Pool::Default : d3d9::Pool::Managed, &buffer)))
        return;
    part->buffer = std::move(buffer);
    part->written = QorSharedBufferRange();
    part->dynamic = cmd.dynamic;
    // The layout, count, stride and flags are what restoreDeviceObjects and onSetCurrentVB work
    // from later.
    part->elements = cmd.elements;
    part->vertexCount = cmd.vertexCount;
    part->stride = stride;
    part->flags = cmd.flags;
    if (cmd.flags & QorGraCode::kKeepCopy) resizeKeptCopy(part->keptCopy, static_cast<uint32_t>(length));
}

void QorSGraEng::QorImplDX9::onWriteVB(CmdWriteVB& cmd) {
    if (auto* part = partOf<QorHandleVB::QorImplDX9>(cmd.handle)) writeBuffer(*part, cmd.data);
}

void QorSGraEng::QorImplDX9::onDeleteVB(CmdDeleteVB& cmd) {
    if (auto* part = partOf<QorHandleVB::QorImplDX9>(cmd.handle)) {
        part->buffer.reset();
        part->written = QorSharedBufferRange();
        part->declaration.reset();
    }
}

void QorSGraEng::QorImplDX9::onSetCurrentVB(CmdSetCurrentVB& cmd) {
    auto* part = partOf<QorHandleVB::QorImplDX9>(cmd.handle);
    if (!part || !device) return;
    // Declaration and stream have separate cache entries, so if one call fails, the next command
    // repeats that one alone.
    if (part->id != bound.declaration && ok(device->setVertexDeclaration(part->declaration)))
        bound.declaration = part->id;
    if (part->id != bound.vertexBuffer && ok(device->setStreamSource(0, part->buffer, 0, part->stride)))
        bound.vertexBuffer = part->id;
    // onDrawIndexed passes this count to the device as the range of vertices its indices may use,
    // so a vertex buffer has to be set before an indexed draw.
    currentVertexCount = part->vertexCount;
}

// --- textures and render targets ----------------------------------------------------------------

void QorSGraEng::QorImplDX9::onCreateTex(CmdCreateTex& cmd) {
    auto* part = partOf<QorHandleTexture::QorImplDX9>(cmd.handle);
    if (!part || !device) return;
    part->texture.reset();
    uint32_t bytesPerPixel = 0;
    const d3d9::Format format = mapTextureFormat(cmd.format, &bytesPerPixel);
    const bool dynamic = cmd.dynamic != 0;
    const bool renderTarget = (cmd.flags & QorGraCode::kRenderTarget) != 0;
    const uint32_t usage = (dynamic ? d3d9::kUsageDynamic : 0) | (renderTarget ? d3d9::kUsageRenderTarget : 0);
    // Direct3D 9 allows neither dynamic textures nor render targets in the managed pool. This
    // choice must agree with the test in the texture part's releaseDeviceObjects.
    const d3d9::Pool pool = !dynamic && !renderTarget ? d3d9::Pool::Managed : d3d9::Pool::Default;
    std::shared_ptr<d3d9::Texture> texture;
    if (ok(d3d9::createTextureAdjusted(*device, cmd.width, cmd.height, 1, usage, format, pool, &texture)))
        part->texture = std::move(texture);
    // The part keeps what was asked for even when creation failed.
    part->width = cmd.width;
    part->height = cmd.height;
    part->format = cmd.format;
    part->dynamic = cmd.dynamic;
    part->flags = cmd.flags;
    if (cmd.flags & QorGraCode::kKeepCopy) {
        // The copy has the stored texel size and no row padding: 256 by 256 at 4 bytes takes
        // 262144 bytes. When the length does not fit 32 bits the copy is left alone while the
        // texture stays usable.
        const uint64_t length = static_cast<uint64_t>(cmd.width) * cmd.height * bytesPerPixel;
        if (length <= std::numeric_limits<uint32_t>::max()) resizeKeptCopy(part->keptCopy, static_cast<uint32_t>(length));
    }
}

void QorSGraEng::QorImplDX9::onWriteTex(CmdWriteTex& cmd) {
    auto* part = partOf<QorHandleTexture::QorImplDX9>(cmd.handle);
    // There is no conversion between engine formats, so an upload in another format than the
    // texture's is ignored.
    if (!part || !part->texture || cmd.format != part->format) return;
    uint32_t bytesPerPixel = 0;
    mapTextureFormat(part->format, &bytesPerPixel);
    QorGraTexUpload upload;
    if (bytesPerPixel == 0 || !upload.plan(cmd, part->width, part->height)) return;
    const bool rgb24 = part->format == QorGraCode::kFormatRGB8;

    // Locks just the rectangle that the upload covers, so the texels around it keep their values.
    const d3d9::Rect rect{static_cast<int32_t>(upload.left), static_cast<int32_t>(upload.top),
                          static_cast<int32_t>(upload.right), static_cast<int32_t>(upload.bottom)};
    d3d9::LockedRect locked;
    if (!ok(part->texture->lockRect(0, &locked, &rect, 0))) return;
    // The copy has the stored texel layout, so rows of an RGB8 upload, which have 3 bytes per
    // pixel, are not put into it.
    const bool keep = !rgb24 && (part->flags & QorGraCode::kKeepCopy) && part->keptCopy;
    const int64_t textureWidth = part->width;
    for (int64_t row = 0; row < upload.height(); ++row) {
        const int64_t pixels = upload.pixelsHeld(row);
        // An upload that runs out of data ends here, and the remaining rows keep what they had.
        if (pixels == 0) break;
        const uint8_t* from = upload.rowSource(row);
        // The locked bits begin at the corner of the rectangle, so left and top are not added.
        // Rows are stepped by the pitch because the driver may pad them.
        uint8_t* to = locked.bits + row * static_cast<int64_t>(locked.pitch);
        if (rgb24) {
            qorExpandToArgb32(part->format, from, to, static_cast<uint32_t>(pixels));
        } else {
            std::memcpy(to, from, static_cast<size_t>(pixels * bytesPerPixel));
        }
        if (keep) {
            // Unlike the locked bits, the kept copy starts at the texture's corner. With a width
            // of 256, left 10, top 2 and 4 bytes per pixel, row 1 starts at ((2 + 1) * 256 + 10) *
            // 4 = 3112.
            const int64_t offset = ((upload.top + row) * textureWidth + upload.left) * bytesPerPixel;
            const int64_t length = pixels * bytesPerPixel;
            // A restore uploads the kept copy onto itself: the rows may be the same bytes.
            if (offset + length <= part->keptCopy->size)
                std::memmove(part->keptCopy->data + offset, from, static_cast<size_t>(length));
        }
    }
    part->texture->unlockRect(0);
}

void QorSGraEng::QorImplDX9::onDeleteTex(CmdDeleteTex& cmd) {
    if (auto* part = partOf<QorHandleTexture::QorImplDX9>(cmd.handle)) part->texture.reset();
}

// A handle without a part of this back end clears the stage, which the cache records as id 0. The
// stage is checked first because it indexes the cache.
void QorSGraEng::QorImplDX9::onSetCurrentTex(CmdSetCurrentTex& cmd) {
    if (cmd.stage >= kTextureStages || !device) return;
    auto* part = partOf<QorHandleTexture::QorImplDX9>(cmd.handle);
    const uint32_t id = part ? part->id : 0;
    if (id == bound.textures[cmd.stage]) return;
    if (ok(device->setTexture(cmd.stage, part ? part->texture : nullptr))) bound.textures[cmd.stage] = id;
}

void QorSGraEng::QorImplDX9::onCreateRTarget(CmdCreateRTarget& cmd) {
    if (!cmd.target || !cmd.target->texture || !device) return;
    QorResRTarget& target = *cmd.target;
    auto* part = partOf<QorHandleRTarget::QorImplDX9>(target.handle);
    if (!part) return;
    {
        // The colour texture goes through the ordinary texture handler, so its part holds the same
        // records as any other texture. The dynamic argument is 0 and the flag alone makes it a
        // render target.
        CmdCreateTex create(*target.texture, 0, cmd.format, cmd.width, cmd.height, QorGraCode::kRenderTarget);
        onCreateTex(create);
    }
    part->colorSurface.reset();
    part->depthSurface.reset();
    auto* texturePart = partOf<QorHandleTexture::QorImplDX9>(target.texture->handle);
    // The surface is a view of the texture's level 0, so whatever is drawn into it can be sampled
    // from the texture afterwards. If the texture could not be created, the colour surface stays
    // empty.
    if (texturePart && texturePart->texture) texturePart->texture->getSurfaceLevel(0, &part->colorSurface);
    // Each target has a depth surface of its own size, because Direct3D 9 needs one at least as
    // large as the colour target.
    device->createDepthStencilSurface(cmd.width, cmd.height, d3d9::Format::D24S8, true, &part->depthSurface);
}

void QorSGraEng::QorImplDX9::onSetCurrentRTarget(CmdSetCurrentRTarget& cmd) {
    if (!device) return;
    // A handle selects a texture target and a null handle goes back to the display surfaces.
    // Colour and depth are switched together so that their sizes match.
    if (cmd.handle) {
        auto* part = partOf<QorHandleRTarget::QorImplDX9>(cmd.handle);
        if (!part) return;
        device->setRenderTarget(0, part->colorSurface);
        device->setDepthStencilSurface(part->depthSurface);
        auto* texturePart = partOf<QorHandleTexture::QorImplDX9>(cmd.handle->texture);
        // onSetCissorRect measures from the centre of this size, so a scissor rectangle has to be
        // sent after the target it is meant for.
        targetWidth = texturePart ? texturePart->width : 0;
        targetHeight = texturePart ? texturePart->height : 0;
    } else {
        device->setRenderTarget(0, backBuffer);
        device->setDepthStencilSurface(depthSurface);
        targetWidth = presentParams.backBufferWidth;
        targetHeight = presentParams.backBufferHeight;
    }
    // Must follow setRenderTarget, which replaces the viewport in Direct3D 9.
    setViewport(targetWidth, targetHeight);
}

// Frees the two surfaces alone. The colour texture has its own handle and its own delete command.
void QorSGraEng::QorImplDX9::onDeleteRTarget(CmdDeleteRTarget& cmd) {
    if (auto* part = partOf<QorHandleRTarget::QorImplDX9>(cmd.handle)) {
        part->colorSurface.reset();
        part->depthSurface.reset();
    }
}

// --- states -----------------------------------------------------------------------------------------

void QorSGraEng::QorImplDX9::onSetCissorRect(CmdSetCissorRect& cmd) {
    if (!device) return;
    const uint32_t W = targetWidth, H = targetHeight;
    // The limits must fit the signed fields of the rectangle, so the size is capped before the
    // cast.
    const int32_t maxW = static_cast<int32_t>(std::min<uint32_t>(W, 0x7fffffff));
    const int32_t maxH = static_cast<int32_t>(std::min<uint32_t>(H, 0x7fffffff));
    // Origin at the target's centre with y up; an odd size puts the centre on the right or lower
    // of the two middle pixels.
    const float leftEdge = static_cast<float>(W / 2) + cmd.x + static_cast<float>(W % 2);
    // The given y is the lower edge, so the height is subtracted as well to reach the top. On a
    // 1280 by 720 target, x -100, y -50, width 200 and height 100 give left 540, top 310, right
    // 740 and bottom 410.
    const float topEdge = static_cast<float>(H / 2) - cmd.y - cmd.height;
    d3d9::Rect rect;
    rect.left = integerPart(leftEdge, 0, maxW);
    rect.top = integerPart(topEdge, 0, maxH);
    rect.right = integerPart(leftEdge + cmd.width, 0, maxW);
    // An odd height adds one pixel at the bottom: with 721 rows the same rectangle runs from 310
    // to 411.
    rect.bottom = integerPart(topEdge + cmd.height + static_cast<float>(H % 2), 0, maxH);
    device->setScissorRect(rect);
}

void QorSGraEng::QorImplDX9::onSetBlendMode(CmdSetBlendMode& cmd) {
    if (!device) return;
    // Without blending, depth writing is turned on, so a command of this kind also undoes what an
    // earlier blend mode did to depth.
    if (!blendEnabled(cmd.colorMode, cmd.alphaMode)) {
        device->setRenderState(RenderState::AlphaBlendEnable, 0);
        device->setRenderState(RenderState::ZWriteEnable, 1);
        return;
    }
    QorBlendFactors color, alpha;
    // Both modes are mapped before any state is set, so an unknown mode leaves the previous
    // blending whole.
    if (!mapBlendMode(cmd.colorMode, color) || !mapBlendMode(cmd.alphaMode, alpha)) return;
    device->setRenderState(RenderState::AlphaBlendEnable, 1);
    // Depth writing follows from the blend mode, as the render state handler switches just the
    // stencil and depth tests.
    device->setRenderState(RenderState::ZWriteEnable, blendWritesDepth(cmd.colorMode, cmd.alphaMode) ? 1 : 0);
    device->setRenderState(RenderState::BlendOp, static_cast<uint32_t>(mapOperation(color.operation)));
    device->setRenderState(RenderState::SrcBlend, static_cast<uint32_t>(mapFactor(color.source)));
    device->setRenderState(RenderState::DestBlend, static_cast<uint32_t>(mapFactor(color.destination)));
    device->setRenderState(RenderState::BlendOpAlpha, static_cast<uint32_t>(mapOperation(alpha.operation)));
    device->setRenderState(RenderState::SrcBlendAlpha, static_cast<uint32_t>(mapFactor(alpha.source)));
    device->setRenderState(RenderState::DestBlendAlpha, static_cast<uint32_t>(mapFactor(alpha.destination)));
}

void QorSGraEng::QorImplDX9::onSetSamplerState(CmdSetSamplerState& cmd) {
    // The two accepted values mean point or linear for filters, and wrap or clamp for addressing.
    // Others are ignored.
    if (!device || cmd.value > 1) return;
    switch (cmd.kind) {
    case QorGraCode::kMinFilter:
    case QorGraCode::kMagFilter:
        device->setSamplerState(cmd.stage,
                                cmd.kind == QorGraCode::kMinFilter ? d3d9::SamplerStateType::MinFilter
                                                                   : d3d9::SamplerStateType::MagFilter,
                                static_cast<uint32_t>(cmd.value == 0 ? d3d9::TextureFilter::Point
                                                                     : d3d9::TextureFilter::Linear));
        break;
    case QorGraCode::kAddressU:
    case QorGraCode::kAddressV:
        device->setSamplerState(cmd.stage,
                                cmd.kind == QorGraCode::kAddressU ? d3d9::SamplerStateType::AddressU
                                                                  : d3d9::SamplerStateType::AddressV,
                                static_cast<uint32_t>(cmd.value == 0 ? d3d9::TextureAddress::Wrap
                                                                     : d3d9::TextureAddress::Clamp));
        break;
    default: break;
    }
}

void QorSGraEng::QorImplDX9::onSetFaceCullingMode(CmdSetFaceCullingMode& cmd) {
    // The mode indexes the table below, so this bound must match the table's three entries.
    if (!device || cmd.mode > 2) return;
    static constexpr d3d9::Cull kModes[] = {d3d9::Cull::None, d3d9::Cull::Clockwise, d3d9::Cull::CounterClockwise};
    device->setRenderState(RenderState::CullMode, static_cast<uint32_t>(kModes[cmd.mode]));
}

void QorSGraEng::QorImplDX9::onSetColorMask(CmdSetColorMask& cmd) {
    if (!device) return;
    const uint32_t mask = (cmd.red ? d3d9::kColorWriteRed : 0) | (cmd.green ? d3d9::kColorWriteGreen : 0) |
                          (cmd.blue ? d3d9::kColorWriteBlue : 0) | (cmd.alpha ? d3d9::kColorWriteAlpha : 0);
    device->setRenderState(RenderState::ColorWriteEnable, mask);
}

void QorSGraEng::QorImplDX9::onSetRenderState(CmdSetRenderState& cmd) {
    if (!device) return;
    // A value of exactly 1 turns the state on, and any other value, 2 included, turns it off.
    const uint32_t on = cmd.value == 1 ? 1 : 0;
    if (cmd.state == QorGraCode::kStencilTest) device->setRenderState(RenderState::StencilEnable, on);
    else if (cmd.state == QorGraCode::kDepthTest) device->setRenderState(RenderState::ZEnable, on);
}

void QorSGraEng::QorImplDX9::onSetStencilFunc(CmdSetStencilFunc& cmd) {
    gpu::CompareFunc function;
    // The mapping comes first, so an unknown function leaves function, reference and mask as they
    // were.
    if (!device || !mapStencilFunc(cmd.function, &function)) return;
    device->setRenderState(RenderState::StencilFunc, static_cast<uint32_t>(function));
    device->setRenderState(RenderState::StencilRef, cmd.reference);
    device->setRenderState(RenderState::StencilMask, cmd.mask);
}

void QorSGraEng::QorImplDX9::onSetStencilOp(CmdSetStencilOp& cmd) {
    gpu::StencilOp fail, depthFail, pass;
    // All three operations must map before the first is set, otherwise the device could be left
    // with a mixture of old and new ones.
    if (!device || !mapStencilOp(cmd.failOp, &fail) || !mapStencilOp(cmd.depthFailOp, &depthFail) ||
        !mapStencilOp(cmd.passOp, &pass))
        return;
    device->setRenderState(RenderState::StencilFail, static_cast<uint32_t>(fail));
    device->setRenderState(RenderState::StencilZFail, static_cast<uint32_t>(depthFail));
    device->setRenderState(RenderState::StencilPass, static_cast<uint32_t>(pass));
}

// --- shaders and the fixed block --------------------------------------------------------------------

QorSharedBuffer::SPtr QorSGraEng::QorImplDX9::compileShaderSource(const QorResShaderSource& source,
                                                                  std::string& messages) {
    // The compiler can be replaced through the options, so it may be empty. The caller gets null
    // together with a text that explains it.
    if (!shaderCompiler) {
        messages = "shader compiler not available";
        return nullptr;
    }
    std::vector<uint8_t> code;
    std::string text;
    // The entry point is fixed, so each source must define main. Empty code counts as a failure
    // even if the compiler reports success. The compiler's text is handed on for failures alone.
    if (!shaderCompiler(source.source.getCStr(), source.profile.getCStr(), "main", code, text) || code.empty() ||
        code.size() > std::numeric_limits<uint32_t>::max()) {
        messages = text;
        return nullptr;
    }
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(code.size())));
    std::memcpy(buffer->data, code.data(), code.size());
    return buffer;
}

void QorSGraEng::QorImplDX9::onCreateSeparateShader(CmdCreateSeparateShader& cmd) {
    auto* part = partOf<QorHandleSeparateShader::QorImplDX9>(cmd.handle);
    if (!part) return;
    const uint8_t* bytes = cmd.code.bytes();
    bool created = false;
    // Stays false with no device, no code, an unknown stage or a refusal by the device, and each
    // of these marks the part as failed. The span refers to the command's bytes without copying
    // them.
    if (device && bytes != nullptr) {
        const std::span<const uint8_t> code(bytes, cmd.code.length);
        if (part->stage == kVertexStage) created = ok(device->createVertexShader(code, &part->vertexShader));
        else if (part->stage == kPixelStage) created = ok(device->createPixelShader(code, &part->pixelShader));
    }
    if (!created) part->failed = 1;
}

// Binds the shader for its own stage and leaves the other stage alone. A shader that is already
// bound returns early, as its uniform layout was selected when it was bound. If the device
// refuses, the cache, the layout and the current shader all stay as they were.
void QorSGraEng::QorImplDX9::makeSeparateShaderCurrent(const QorHandleSeparateShader::SPtr& handle) {
    auto* part = partOf<QorHandleSeparateShader::QorImplDX9>(handle);
    if (!part || !device) return;
    if (part->stage == kVertexStage) {
        if (part->id == bound.vertexShader) return;
        if (!ok(device->setVertexShader(part->vertexShader))) return;
        bound.vertexShader = part->id;
    } else if (part->stage == kPixelStage) {
        if (part->id == bound.pixelShader) return;
        if (!ok(device->setPixelShader(part->pixelShader))) return;
        bound.pixelShader = part->id;
    } else {
        return;
    }
    // The engine stages uniforms by the layout of the current shader, and uploadUniforms reads
    // those bytes at the next draw, so the layout has to change together with the shader.
    if (QorSGraEng* engine = QorSGraEng::instance()) engine->selectStageLayout(*handle);
    // Replacing the reference may release the previous shader's handle, so the assignment is made
    // under the common lock.
    QorScopedLock lock(sharedReferenceLock());
    currentShader[part->stage] = handle;
}

// --- drawing ----------------------------------------------------------------------------------------------

void QorSGraEng::QorImplDX9::uploadUniforms() {
    QorSGraEng* engine = QorSGraEng::instance();
    if (!engine) return;
    for (uint32_t stage = 0; stage < kStageCount; ++stage) {
        const uint32_t staged = engine->getStagedSize(stage);
        if (staged == 0) continue;
        const std::vector<uint8_t>& bytes = engine->getStagingBytes(stage);
        // A register is four floats, or 16 bytes, and whole registers are sent: 100 staged bytes
        // give 6 registers. The smaller of the two sizes keeps the copy inside the staging bytes.
        const uint32_t registers = static_cast<uint32_t>(std::min<size_t>(staged, bytes.size()) / 16);
        if (registers == 0) continue;
        // The device takes floats, so the bytes are copied into a float array instead of being
        // read through a cast pointer. Six registers need 24 floats. The vector is a member, so
        // its memory is reused from draw to draw.
        constantScratch.resize(size_t(registers) * 4);
        std::memcpy(constantScratch.data(), bytes.data(), size_t(registers) * 16);
        if (stage == kVertexStage) device->setVertexShaderConstantF(0, constantScratch.data(), registers);
        else device->setPixelShaderConstantF(0, constantScratch.data(), registers);
    }
}

void QorSGraEng::QorImplDX9::onDraw(CmdDraw& cmd) {
    // The number is cast straight to the device's primitive type, so both must agree up to
    // kTriangleStrip, and larger values are dropped.
    if (!device || cmd.primitive > QorGraCode::kTriangleStrip) return;
    uploadUniforms();
    device->drawPrimitive(static_cast<d3d9::PrimitiveType>(cmd.primitive), cmd.firstVertex, cmd.primitiveCount);
}

void QorSGraEng::QorImplDX9::onDrawIndexed(CmdDrawIndexed& cmd) {
    if (!device || cmd.primitive > QorGraCode::kTriangleStrip) return;
    // The command counts indices but the device counts primitives: 12 indices make 12 points, 6
    // lines, 4 triangles or a strip of 10 triangles. Left-over indices are rounded away, and a
    // strip with fewer than 2 gives 0 instead of wrapping below zero.
    const uint32_t n = cmd.indexCount;
    uint32_t primitives = 0;
    switch (cmd.primitive) {
    case QorGraCode::kPoints: primitives = n; break;
    case QorGraCode::kLines: primitives = n / 2; break;
    case QorGraCode::kTriangles: primitives = n / 3; break;
    default: primitives = n >= 2 ? n - 2 : 0; break;
    }
    uploadUniforms();
    device->drawIndexedPrimitive(static_cast<d3d9::PrimitiveType>(cmd.primitive), 0, 0, currentVertexCount,
                                 cmd.firstIndex, primitives);
}

// --- the handle parts around a device reset --------------------------------------------------------

namespace {

// The back end that is resetting: a part may outlive the back end that made it, so it never
// keeps one of its own.
QorSGraEng::QorImplDX9* resettingBackEnd() {
    // The cast gives null when another kind of back end is running, and the restore methods below
    // then do nothing.
    QorSGraEng* engine = QorSGraEng::instance();
    return engine != nullptr ? dynamic_cast<QorSGraEng::QorImplDX9*>(engine->getBackEnd()) : nullptr;
}

} // namespace

void QorSGraEng::QorHandleIB::QorImplDX9::releaseDeviceObjects() {
    // Static buffers are managed and survive the reset, so they keep their contents and need no
    // restore.
    if (dynamic) buffer.reset();
}

void QorSGraEng::QorHandleIB::QorImplDX9::restoreDeviceObjects(QorResIB& res) {
    QorSGraEng::QorImplDX9* backEnd = resettingBackEnd();
    if (backEnd == nullptr) return;
    if (!dynamic) return;
    // Goes back through the create handler with the values it stored earlier. That handler also
    // forgets the last upload, so the write below is not skipped as a repeat.
    CmdCreateIB create(res, 1, is32Bit, count, flags);
    backEnd->onCreateIB(create);
    // Contents come back from the kept copy alone. A buffer without the flag returns empty and has
    // to be written again by its user.
    if ((flags & QorGraCode::kKeepCopy) && keptCopy) {
        CmdWriteIB write(res, QorSharedBufferRange(keptCopy, 0, keptCopy->size));
        backEnd->onWriteIB(write);
    }
}

void QorSGraEng::QorHandleVB::QorImplDX9::releaseDeviceObjects() {
    if (dynamic) buffer.reset();
}

// Works as for index buffers, but also needs the stored elements, since the create handler builds
// the declaration anew from them.
void QorSGraEng::QorHandleVB::QorImplDX9::restoreDeviceObjects(QorResVB& res) {
    QorSGraEng::QorImplDX9* backEnd = resettingBackEnd();
    if (backEnd == nullptr) return;
    if (!dynamic) return;
    CmdCreateVB create(res, 1, elements, vertexCount, flags);
    backEnd->onCreateVB(create);
    if ((flags & QorGraCode::kKeepCopy) && keptCopy) {
        CmdWriteVB write(res, QorSharedBufferRange(keptCopy, 0, keptCopy->size));
        backEnd->onWriteVB(write);
    }
}

void QorSGraEng::QorHandleTexture::QorImplDX9::releaseDeviceObjects() {
    // The same condition that put the texture into the default pool on creation. One such texture
    // left alive would make the reset fail.
    if (dynamic || (flags & QorGraCode::kRenderTarget)) texture.reset();
}

void QorSGraEng::QorHandleTexture::QorImplDX9::restoreDeviceObjects(QorResTexture& res) {
    QorSGraEng::QorImplDX9* backEnd = resettingBackEnd();
    if (backEnd == nullptr) return;
    // Render targets are left to the restore of the target part, which creates its colour texture
    // itself; doing it here too would make the texture twice.
    if (!dynamic || (flags & QorGraCode::kRenderTarget)) return;
    CmdCreateTex create(res, 1, format, width, height, flags);
    backEnd->onCreateTex(create);
    if ((flags & QorGraCode::kKeepCopy) && keptCopy) {
        // Uploads the whole area from corner to corner. onWriteTex then copies each row onto
        // itself in the kept copy, which leaves the copy unchanged.
        CmdWriteTex write(res, QorSharedBufferRange(keptCopy, 0, keptCopy->size), format, 0, 0,
                          static_cast<int32_t>(width), static_cast<int32_t>(height));
        backEnd->onWriteTex(write);
    }
}

void QorSGraEng::QorHandleRTarget::QorImplDX9::releaseDeviceObjects() {
    // Both surfaces go without a condition, as they belong to the default pool. The colour surface
    // also refers to its texture, so keeping it would hold the texture as well.
    colorSurface.reset();
    depthSurface.reset();
}

void QorSGraEng::QorHandleRTarget::QorImplDX9::restoreDeviceObjects(QorResRTarget& res) {
    QorSGraEng::QorImplDX9* backEnd = resettingBackEnd();
    if (backEnd == nullptr) return;
    // Takes format and size from the resource, as this part does not store them. Texture and
    // surfaces are new and the earlier picture is not brought back, so the target has to be drawn
    // again.
    CmdCreateRTarget create(res, res.format, res.width, res.height);
    backEnd->onCreateRTarget(create);
}

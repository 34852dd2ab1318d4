/*
 * Implements the memory behind textures and buffers and the rules for locking it. A lock hands out
 * a raw pointer into the object's own storage, and a second lock is refused until the unlock.
 * Textures flush the renderer when locked, while buffers take a fresh stamp when unlocked.
 * Default-pool objects are counted through a PoolTicket from construction to destruction.
 */
#include "platform/d3d9/Resources.h"

#include "platform/gpu/Renderer.h"
#include "platform/gpu/Surface.h"

namespace d3d9 {

uint32_t formatBytes(Format f) {
    switch (f) {
    case Format::A8R8G8B8: case Format::X8R8G8B8: case Format::D24S8: case Format::Index32: return 4;
    case Format::A1R5G5B5: case Format::R5G6B5: case Format::A4R4G4B4: case Format::D16: case Format::Index16: return 2;
    case Format::A8: return 1;
    case Format::Unknown: return 0;
    }
    // Reached by a value outside the enumerators; the switch has no default case.
    return 0;
}

// Leaves *out untouched when it returns false, and the Texture constructor relies on that for its
// fallback.
bool toGpuFormat(Format f, gpu::Format* out) {
    switch (f) {
    case Format::A8R8G8B8: *out = gpu::Format::A8R8G8B8; return true;
    case Format::X8R8G8B8: *out = gpu::Format::X8R8G8B8; return true;
    case Format::A1R5G5B5: *out = gpu::Format::A1R5G5B5; return true;
    case Format::R5G6B5: *out = gpu::Format::R5G6B5; return true;
    case Format::A4R4G4B4: *out = gpu::Format::A4R4G4B4; return true;
    case Format::A8: *out = gpu::Format::A8; return true;
    case Format::D24S8: *out = gpu::Format::D24S8; return true;
    case Format::D16: *out = gpu::Format::D16; return true;
    default: return false;
    }
}

namespace detail {
// The body goes through shared_, since the parameter has been moved from by then.
PoolTicket::PoolTicket(std::shared_ptr<DeviceShared> shared, Pool pool)
    : shared_(std::move(shared)), counted_(pool == Pool::Default) {
    if (counted_) ++shared_->defaultPoolObjects;
}
// Members are destroyed after this body, so shared_ still keeps the counter alive here.
PoolTicket::~PoolTicket() {
    if (counted_) --shared_->defaultPoolObjects;
}
} // namespace detail

Surface::Surface(std::shared_ptr<gpu::Surface> image, SurfaceDesc desc, std::shared_ptr<const void> owner,
                 std::shared_ptr<detail::DeviceShared> shared)
    : image_(std::move(image)), desc_(desc), owner_(std::move(owner)) {
    // A stand-alone surface (a depth-stencil buffer) counts itself; a level is its texture's.
    if (!owner_ && shared) ticket_ = std::make_unique<detail::PoolTicket>(std::move(shared), desc_.pool);
}
Surface::~Surface() = default;

Result Surface::getDesc(SurfaceDesc* out) const {
    if (!out) return Result::InvalidCall;
    *out = desc_;
    return Result::Ok;
}

Texture::Texture(std::shared_ptr<detail::DeviceShared> shared, SurfaceDesc desc) : ticket_(std::move(shared), desc.pool), desc_(desc) {
    // Stays in force when toGpuFormat does not know the format, so the image always has a valid
    // one.
    gpu::Format f = gpu::Format::A8R8G8B8;
    toGpuFormat(desc.format, &f);
    image_ = std::make_shared<gpu::Surface>(f, desc.width, desc.height);
}

Result Texture::getLevelDesc(uint32_t level, SurfaceDesc* out) const {
    if (level != 0 || !out) return Result::InvalidCall;
    *out = desc_;
    return Result::Ok;
}

// Makes a new Surface on each call, so two results for one texture are different pointers over the
// same image. The level owns the texture, whose ticket therefore stays counted while the level is
// held. shared_from_this needs the texture itself to be held by a shared pointer.
Result Texture::getSurfaceLevel(uint32_t level, std::shared_ptr<Surface>* out) {
    if (level != 0 || !out) return Result::InvalidCall;
    *out = std::make_shared<Surface>(image_, desc_, shared_from_this(), nullptr);
    return Result::Ok;
}

Result Texture::lockRect(uint32_t level, LockedRect* out, const Rect* rect, uint32_t) {
    if (level != 0 || !out || locked_) return Result::InvalidCall;
    // A managed texture passes, a default-pool one passes if dynamic, and a render target fails in
    // either case.
    bool lockable = !(desc_.usage & kUsageRenderTarget) && (desc_.pool != Pool::Default || (desc_.usage & kUsageDynamic));
    if (!lockable) return Result::InvalidCall;
    Rect r{0, 0, int32_t(desc_.width), int32_t(desc_.height)};
    if (rect) {
        // A rectangle that is empty or reaches outside the level is refused, not clipped.
        if (rect->left < 0 || rect->top < 0 || rect->right > r.right || rect->bottom > r.bottom ||
            rect->left >= rect->right || rect->top >= rect->bottom)
            return Result::InvalidCall;
        r = *rect;
    }
    // Queued draws may still read this texture.
    ticket_.shared().renderer->flush();
    uint32_t bpp = gpu::bytesPerPixel(image_->format());
    out->pitch = int32_t(image_->pitch());
    // Points at the rectangle's first texel, while the pitch remains that of the whole image. At
    // left 8 and top 2 with 4-byte texels this is 2 * pitch + 32 bytes in.
    out->bits = image_->row(uint32_t(r.top)) + size_t(r.left) * bpp;
    locked_ = true;
    return Result::Ok;
}

Result Texture::unlockRect(uint32_t level) {
    if (level != 0 || !locked_) return Result::InvalidCall;
    locked_ = false;
    return Result::Ok;
}

// ticket_ is declared before stamp_ and so is ready when the stamp is drawn from it; the shared
// parameter is already moved from.
Buffer::Buffer(std::shared_ptr<detail::DeviceShared> shared, uint32_t length, uint32_t usage, Pool pool)
    : ticket_(std::move(shared), pool), bytes_(length, 0), stamp_(++ticket_.shared().bufferStamps), usage_(usage),
      pool_(pool) {}

Result Buffer::lock(uint32_t offset, uint32_t size, void** data, uint32_t) {
    if (!data || locked_) return Result::InvalidCall;
    // Added in 64 bits, as a 32-bit sum could wrap: offset 0xFFFFFFF0 plus size 0x20 would become
    // 0x10 and pass. With size 0 the end says nothing about the offset, hence its separate test
    // below.
    uint64_t end = size == 0 ? bytes_.size() : uint64_t(offset) + size;
    if (offset > bytes_.size() || end > bytes_.size()) return Result::InvalidCall;
    // Vertices and indices are read when a draw is made, so queued work never reads a buffer.
    *data = bytes_.data() + offset;
    locked_ = true;
    return Result::Ok;
}

Result Buffer::unlock() {
    if (!locked_) return Result::InvalidCall;
    locked_ = false;
    // Renewed even if nothing was written, since the lock cannot tell. Counting up before use
    // makes the first stamp 1, which leaves 0 free to mean locked.
    stamp_ = ++ticket_.shared().bufferStamps;
    return Result::Ok;
}

} // namespace d3d9

#pragma once
// The objects a device creates. They are held through shared pointers, as the back end holds
// its device objects; releasing the last pointer releases the object.
#include "platform/d3d9/D3d9Types.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace gpu {
class Renderer;
class ShaderProgram;
class Surface;
}

namespace d3d9 {

namespace detail {
// What a device shares with its objects: the rasteriser (objects flush it before their memory
// changes under queued work) and the count of live default-pool objects (a reset needs none).
struct DeviceShared {
    std::unique_ptr<gpu::Renderer> renderer;
    std::atomic<int> defaultPoolObjects{0};
    // The last stamp given to a buffer's bytes (see Buffer::stamp).
    std::atomic<uint64_t> bufferStamps{0};
};

// Counts one default-pool object for as long as it lives.
class PoolTicket {
public:
    PoolTicket(std::shared_ptr<DeviceShared> shared, Pool pool);
    ~PoolTicket();
    PoolTicket(const PoolTicket&) = delete;
    PoolTicket& operator=(const PoolTicket&) = delete;
    DeviceShared& shared() const { return *shared_; }

private:
    std::shared_ptr<DeviceShared> shared_;
    bool counted_;
};
} // namespace detail

class Surface {
public:
    Surface(std::shared_ptr<gpu::Surface> image, SurfaceDesc desc, std::shared_ptr<const void> owner,
            std::shared_ptr<detail::DeviceShared> shared);
    ~Surface();
    Result getDesc(SurfaceDesc* out) const;
    const std::shared_ptr<gpu::Surface>& image() const { return image_; }

private:
    std::shared_ptr<gpu::Surface> image_;
    SurfaceDesc desc_;
    std::shared_ptr<const void> owner_;  // the texture of a level, which the level keeps alive
    std::unique_ptr<detail::PoolTicket> ticket_;
};

class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(std::shared_ptr<detail::DeviceShared> shared, SurfaceDesc desc);
    uint32_t getLevelCount() const { return 1; }
    Result getLevelDesc(uint32_t level, SurfaceDesc* out) const;
    Result getSurfaceLevel(uint32_t level, std::shared_ptr<Surface>* out);
    // rect null locks the whole level. Render targets and plain default-pool textures cannot be locked.
    Result lockRect(uint32_t level, LockedRect* out, const Rect* rect, uint32_t flags);
    Result unlockRect(uint32_t level);
    const std::shared_ptr<gpu::Surface>& image() const { return image_; }

private:
    detail::PoolTicket ticket_;
    SurfaceDesc desc_;
    std::shared_ptr<gpu::Surface> image_;
    bool locked_ = false;
};

class Buffer {
public:
    Buffer(std::shared_ptr<detail::DeviceShared> shared, uint32_t length, uint32_t usage, Pool pool);
    // size 0 locks from offset to the end.
    Result lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    Result unlock();
    uint32_t length() const { return uint32_t(bytes_.size()); }
    uint32_t usage() const { return usage_; }
    Pool pool() const { return pool_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // Names the bytes as they are: a new stamp, unique on the device, after every lock (which
    // may write them), and none (0) while locked. The device's renderer then knows unchanged
    // vertices and indices without comparing them.
    uint64_t stamp() const { return locked_ ? 0 : stamp_; }

private:
    detail::PoolTicket ticket_;
    std::vector<uint8_t> bytes_;
    uint64_t stamp_;
    uint32_t usage_;
    Pool pool_;
    bool locked_ = false;
};

class IndexBuffer : public Buffer {
public:
    IndexBuffer(std::shared_ptr<detail::DeviceShared> shared, uint32_t length, uint32_t usage, Format format, Pool pool)
        : Buffer(std::move(shared), length, usage, pool), format_(format) {}
    Format format() const { return format_; }

private:
    Format format_;
};

class VertexBuffer : public Buffer {
public:
    using Buffer::Buffer;
};

class VertexDeclaration {
public:
    explicit VertexDeclaration(std::vector<VertexElement> elements) : elements_(std::move(elements)) {}
    const std::vector<VertexElement>& elements() const { return elements_; }

private:
    std::vector<VertexElement> elements_;
};

class VertexShader {
public:
    explicit VertexShader(std::shared_ptr<const gpu::ShaderProgram> p) : program_(std::move(p)) {}
    const std::shared_ptr<const gpu::ShaderProgram>& program() const { return program_; }

private:
    std::shared_ptr<const gpu::ShaderProgram> program_;
};

class PixelShader {
public:
    explicit PixelShader(std::shared_ptr<const gpu::ShaderProgram> p) : program_(std::move(p)) {}
    const std::shared_ptr<const gpu::ShaderProgram>& program() const { return program_; }

private:
    std::shared_ptr<const gpu::ShaderProgram> program_;
};

} // namespace d3d9

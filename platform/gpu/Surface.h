#pragma once
// A two-dimensional image of one format: a texture's level 0, a render target, a back buffer
// or a depth-stencil buffer. Colour rows are tightly packed (pitch = width * bytes per pixel).
#include "platform/gpu/GpuTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gpu {

class Surface;

// Memory outside a colour surface that holds its pixels for a while: the window's picture, so
// that the device draws straight into the window instead of copying every frame there. The
// lender keeps the memory until it ends the loan (ending it, or destroying the loan, moves the
// pixels back into the surface's own storage), and ends it before the memory goes away; a
// surface destroyed first leaves the loan ended. Both sides are used by one thread, while the
// device runs no batch on the surface.
class SurfaceLoan {
public:
    SurfaceLoan() = default;
    ~SurfaceLoan() { end(); }
    SurfaceLoan(const SurfaceLoan&) = delete;
    SurfaceLoan& operator=(const SurfaceLoan&) = delete;

    // Moves the pixels of tenant (a colour surface of pitch() * height() bytes) into memory,
    // ending this loan's last tenancy and the tenant's last loan first.
    void lend(Surface& tenant, uint8_t* memory);
    void end();
    const Surface* tenant() const { return tenant_; }
    const uint8_t* memory() const { return memory_; }

private:
    friend class Surface;
    Surface* tenant_ = nullptr;
    uint8_t* memory_ = nullptr;
};

class Surface {
public:
    Surface(Format format, uint32_t width, uint32_t height);
    ~Surface();
    // A copy holds its pixels in its own storage, whatever holds the original's.
    Surface(const Surface& other);
    Surface& operator=(const Surface& other);

    Format format() const { return format_; }
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    uint32_t pitch() const { return pitch_; }
    IntRect bounds() const { return {0, 0, int32_t(width_), int32_t(height_)}; }

    // Colour formats: the texel bytes. Depth formats: empty.
    // Rows of 32-bit formats may also be read and written as uint32_t words.
    // Every writable access (data, row, depth, stencil, setPixel, fill) changes the version.
    uint8_t* data() {
        ++version_;
        return bits_;
    }
    const uint8_t* data() const { return bits_; }
    uint8_t* row(uint32_t y) { return data() + std::size_t(y) * pitch_; }
    const uint8_t* row(uint32_t y) const { return data() + std::size_t(y) * pitch_; }
    // Depth formats: one depth value per pixel (24 or 16 significant bits) and one stencil byte.
    uint32_t* depth() {
        ++version_;
        return depth_.data();
    }
    const uint32_t* depth() const { return depth_.data(); }
    uint8_t* stencil() {
        ++version_;
        return stencil_.data();
    }
    const uint8_t* stencil() const { return stencil_.data(); }

    // Counts the writable accesses: while it stays the same, so do the pixels. (The writer that
    // holds a pointer from one access writes before its next draw, as a lock's holder does.)
    uint64_t version() const { return version_; }

    uint32_t pixel(uint32_t x, uint32_t y) const;  // ARGB word of a colour pixel
    void setPixel(uint32_t x, uint32_t y, uint32_t argb);
    void fill(uint32_t argb);

    // The largest depth value of the format (depth 1.0).
    uint32_t depthMax() const { return format_ == Format::D16 ? 0xffffu : 0xffffffu; }

    // The loan whose memory holds the pixels, or null while they are in the surface's storage.
    const SurfaceLoan* loan() const { return loan_; }

private:
    friend class SurfaceLoan;
    void moveHome();

    Format format_;
    uint32_t width_, height_, pitch_;
    std::vector<uint32_t> words_;  // the texel bytes, in whole words, while no loan holds them
    uint8_t* bits_ = nullptr;      // where the texel bytes are: words_ or a loan's memory
    SurfaceLoan* loan_ = nullptr;
    std::vector<uint32_t> depth_;
    std::vector<uint8_t> stencil_;
    uint64_t version_ = 0;
};

} // namespace gpu

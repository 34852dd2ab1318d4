#pragma once
// A two-dimensional image of one format: a texture's level 0, a render target, a back buffer
// or a depth-stencil buffer. Colour rows are tightly packed (pitch = width * bytes per pixel).
#include "platform/gpu/GpuTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gpu {

class Surface {
public:
    Surface(Format format, uint32_t width, uint32_t height);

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
        return reinterpret_cast<uint8_t*>(words_.data());
    }
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(words_.data()); }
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

private:
    Format format_;
    uint32_t width_, height_, pitch_;
    std::vector<uint32_t> words_;  // the texel bytes, in whole words
    std::vector<uint32_t> depth_;
    std::vector<uint8_t> stencil_;
    uint64_t version_ = 0;
};

} // namespace gpu

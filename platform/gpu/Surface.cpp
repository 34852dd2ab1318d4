/*
 * Translates texels between packed formats and ARGB words, and tracks where a surface's pixels
 * live. Colour texels sit in words_ or, during a loan, in the lender's memory; bits_ points at the
 * current place, and pixel, setPixel and fill go through it. Surface and SurfaceLoan point at each
 * other, and lend, end and the Surface destructor keep both ends in step. Depth formats use
 * separate depth and stencil arrays and leave words_ empty, which is how the colour paths
 * recognise and skip them.
 */
#include "platform/gpu/Surface.h"

#include <algorithm>
#include <cstring>

namespace gpu {

uint32_t bytesPerPixel(Format f) {
    switch (f) {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
    case Format::D24S8: return 4;
    case Format::A1R5G5B5:
    case Format::R5G6B5:
    case Format::A4R4G4B4:
    case Format::D16: return 2;
    case Format::A8: return 1;
    }
    return 4;
}

// Repeating the top bits at the bottom stretches the range fully: 31 gives 248 | 7 = 255, where a
// plain shift would stop at 248.
static uint32_t expand5(uint32_t v) { return (v << 3) | (v >> 2); }
static uint32_t expand6(uint32_t v) { return (v << 2) | (v >> 4); }

uint32_t decodeTexel(Format f, const uint8_t* t) {
    switch (f) {
    case Format::A8R8G8B8:
        return uint32_t(t[0]) | uint32_t(t[1]) << 8 | uint32_t(t[2]) << 16 | uint32_t(t[3]) << 24;
    case Format::X8R8G8B8:
        return uint32_t(t[0]) | uint32_t(t[1]) << 8 | uint32_t(t[2]) << 16 | 0xff000000u;
    case Format::A1R5G5B5: {
        uint32_t v = uint32_t(t[0]) | uint32_t(t[1]) << 8;
        // The single alpha bit becomes 0 or 255.
        uint32_t a = (v & 0x8000) ? 0xffu : 0u;
        return a << 24 | expand5((v >> 10) & 31) << 16 | expand5((v >> 5) & 31) << 8 | expand5(v & 31);
    }
    case Format::R5G6B5: {
        uint32_t v = uint32_t(t[0]) | uint32_t(t[1]) << 8;
        return 0xff000000u | expand5((v >> 11) & 31) << 16 | expand6((v >> 5) & 63) << 8 | expand5(v & 31);
    }
    case Format::A4R4G4B4: {
        uint32_t v = uint32_t(t[0]) | uint32_t(t[1]) << 8;
        // Times 17 repeats a nibble in both halves of the byte: 8 becomes 0x88, 15 becomes 0xff.
        return ((v >> 12) & 15) * 17u << 24 | ((v >> 8) & 15) * 17u << 16 | ((v >> 4) & 15) * 17u << 8 |
               (v & 15) * 17u;
    }
    case Format::A8: return uint32_t(t[0]) << 24;
    case Format::D24S8:
    case Format::D16: return 0;
    }
    return 0;
}

// Narrow formats drop low bits without rounding. Red 200 in R5G6B5 is stored as 25 and decodes to
// 206, which encodes to 25 again, so repeated round trips do not drift. Depth formats leave t
// untouched.
void encodeTexel(Format f, uint32_t c, uint8_t* t) {
    uint32_t a = c >> 24, r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
    uint32_t v = 0;
    switch (f) {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
        t[0] = uint8_t(b);
        t[1] = uint8_t(g);
        t[2] = uint8_t(r);
        t[3] = uint8_t(a);
        return;
    case Format::A1R5G5B5: v = (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3); break;
    case Format::R5G6B5: v = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3); break;
    case Format::A4R4G4B4: v = (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4); break;
    case Format::A8: t[0] = uint8_t(a); return;
    case Format::D24S8:
    case Format::D16: return;
    }
    t[0] = uint8_t(v);
    t[1] = uint8_t(v >> 8);
}

// Source and destination must not overlap: four bytes are written for each three read, so writes
// would overtake unread input.
void convertRgb24ToArgb32(const uint8_t* rgb, uint8_t* out, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i, rgb += 3, out += 4) {
        out[0] = rgb[2];
        out[1] = rgb[1];
        out[2] = rgb[0];
        out[3] = 0xff;
    }
}

IntRect intersect(const IntRect& a, const IntRect& b) {
    IntRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    if (r.empty()) r = {};
    return r;
}

Surface::Surface(Format format, uint32_t width, uint32_t height)
    : format_(format), width_(width), height_(height), pitch_(width * bytesPerPixel(format)) {
    size_t count = size_t(width) * height;
    if (isDepthFormat(format)) {
        depth_.assign(count, 0);
        stencil_.assign(count, 0);
        pitch_ = 0;
    } else {
        // Rounds up to whole words: a 3x1 R5G6B5 surface needs 6 bytes and gets 2 words.
        words_.assign((count * bytesPerPixel(format) + 3) / 4, 0);
    }
    bits_ = reinterpret_cast<uint8_t*>(words_.data());
}

Surface::~Surface() {
    // Clears the loan directly instead of calling end(), as the storage that the pixels would
    // return to is going away.
    if (loan_) {
        loan_->tenant_ = nullptr;
        loan_->memory_ = nullptr;
    }
}

Surface::Surface(const Surface& other)
    : format_(other.format_), width_(other.width_), height_(other.height_), pitch_(other.pitch_),
      words_(other.words_), depth_(other.depth_), stencil_(other.stencil_), version_(other.version_) {
    bits_ = reinterpret_cast<uint8_t*>(words_.data());
    // During a loan the original's words_ still holds the pixels from before it, so the current
    // ones are copied over them.
    if (other.loan_) std::memcpy(bits_, other.bits_, size_t(pitch_) * height_);
}

Surface& Surface::operator=(const Surface& other) {
    if (this == &other) return *this;
    // Must come before the size and words_ change, because moveHome copies pitch_ * height_ bytes
    // into the old storage.
    if (loan_) loan_->end();
    format_ = other.format_;
    width_ = other.width_;
    height_ = other.height_;
    pitch_ = other.pitch_;
    words_ = other.words_;
    depth_ = other.depth_;
    stencil_ = other.stencil_;
    version_ = other.version_ + 1;
    bits_ = reinterpret_cast<uint8_t*>(words_.data());
    if (other.loan_) std::memcpy(bits_, other.bits_, size_t(pitch_) * height_);
    return *this;
}

// Handles the surface's half of ending a loan; SurfaceLoan::end calls it and then clears its own
// half. The version stays, since the pixels keep their values.
void Surface::moveHome() {
    uint8_t* home = reinterpret_cast<uint8_t*>(words_.data());
    if (bits_ != home) std::memcpy(home, bits_, size_t(pitch_) * height_);
    bits_ = home;
    loan_ = nullptr;
}

void SurfaceLoan::lend(Surface& tenant, uint8_t* memory) {
    if (tenant_ == &tenant && memory_ == memory) return;
    // Both loans end before the copy, so tenant.bits_ is back at its own storage. Lending the same
    // tenant to new memory therefore passes through words_.
    end();
    if (tenant.loan_) tenant.loan_->end();
    // With null memory or no colour storage, the loan simply stays ended.
    if (!memory || tenant.words_.empty()) return;
    std::memcpy(memory, tenant.bits_, size_t(tenant.pitch_) * tenant.height_);
    tenant.bits_ = memory;
    tenant.loan_ = this;
    tenant_ = &tenant;
    memory_ = memory;
}

void SurfaceLoan::end() {
    if (tenant_) tenant_->moveHome();
    tenant_ = nullptr;
    memory_ = nullptr;
}

uint32_t Surface::pixel(uint32_t x, uint32_t y) const {
    if (x >= width_ || y >= height_ || words_.empty()) return 0;
    return decodeTexel(format_, row(y) + x * bytesPerPixel(format_));
}

void Surface::setPixel(uint32_t x, uint32_t y, uint32_t argb) {
    if (x >= width_ || y >= height_ || words_.empty()) return;
    encodeTexel(format_, argb, row(y) + x * bytesPerPixel(format_));
}

// Encodes the colour once and repeats its bytes; going through data() once raises the version by
// one for the whole fill.
void Surface::fill(uint32_t argb) {
    if (words_.empty()) return;
    uint32_t bpp = bytesPerPixel(format_);
    uint8_t texel[4];
    encodeTexel(format_, argb, texel);
    uint8_t* bytes = data();
    size_t size = size_t(pitch_) * height_;
    for (size_t i = 0; i < size; i += bpp) std::memcpy(bytes + i, texel, bpp);
}

} // namespace gpu

/*
 * Clips a texture write to the texture and works out where each remaining row starts in the
 * uploaded bytes. plan has to return true before pixelsHeld or rowSource are used, because both
 * rest on the pitch and start it computes.
 */
#include "engine/render/QorGraTexUpload.h"

#include "platform/gpu/GpuTypes.h"

#include <algorithm>
#include <cstring>

uint32_t QorGraTexUpload::sourceBytesPerPixel(uint32_t format) {
    switch (format) {
    case QorGraCode::kFormatARGB8: return 4;
    case QorGraCode::kFormatRGB8: return 3;
    case QorGraCode::kFormatA1RGB5:
    case QorGraCode::kFormatR5G6B5:
    case QorGraCode::kFormatARGB4: return 2;
    case QorGraCode::kFormatA8:
    case QorGraCode::kFormatA8Second: return 1;
    default: return 0;
    }
}

bool QorGraTexUpload::plan(const QorGraCmd::CmdWriteTex& cmd, uint32_t textureWidth, uint32_t textureHeight) {
    const int64_t x = cmd.x, y = cmd.y, w = cmd.width, h = cmd.height;
    const int64_t tw = textureWidth, th = textureHeight;
    // The sums are done in 64 bits, so x + w cannot overflow for 32-bit coordinates.
    if (w <= 0 || h <= 0 || !(x > -w && x < tw && y > -h && y < th)) return false;
    sourceBpp = sourceBytesPerPixel(cmd.format);
    if (sourceBpp == 0) return false;
    left = std::max<int64_t>(x, 0);
    top = std::max<int64_t>(y, 0);
    right = std::min(x + w, tw);
    bottom = std::min(y + h, th);
    sourcePitch = w * sourceBpp;
    // Skips the rows and pixels cut off at the top and left: an 8 wide, 4-byte write at (-2, -1)
    // has pitch 32 and starts at 32 + 8 = 40.
    sourceStart = (top - y) * sourcePitch + (left - x) * sourceBpp;
    source = cmd.data.bytes();
    available = source != nullptr ? cmd.data.length : 0;
    return pixelsHeld(0) > 0;
}

int64_t QorGraTexUpload::pixelsHeld(int64_t row) const {
    // The range may hold fewer bytes than the rectangle needs: only whole pixels inside it count.
    const int64_t rowStart = sourceStart + row * sourcePitch;
    if (row >= height() || rowStart >= available) return 0;
    // With 10 bytes left and 4 per pixel this gives 2; the odd bytes are ignored.
    return std::min(width(), (available - rowStart) / sourceBpp);
}

bool qorExpandToArgb32(uint32_t format, const uint8_t* from, uint8_t* to, uint32_t pixels) {
    switch (format) {
    case QorGraCode::kFormatRGB8: gpu::convertRgb24ToArgb32(from, to, pixels); return true;
    case QorGraCode::kFormatARGB4:
        for (uint32_t i = 0; i < pixels; ++i, from += 2, to += 4) {
            const uint32_t argb = gpu::decodeTexel(gpu::Format::A4R4G4B4, from);
            to[0] = uint8_t(argb);
            to[1] = uint8_t(argb >> 8);
            to[2] = uint8_t(argb >> 16);
            to[3] = uint8_t(argb >> 24);
        }
        return true;
    case QorGraCode::kFormatARGB8: std::memcpy(to, from, size_t(pixels) * 4); return true;
    default: return false;
    }
}

/*
 * Writes rows of caller pixels into a box of a surface's image, either byte for byte or with red
 * and blue exchanged.
 */
#include "platform/d3d11/Resources.h"

#include "platform/gpu/Surface.h"

#include <cstring>

namespace d3d11 {

void copyToTexture(gpu::Surface& image, Format format, const Box& box, const uint8_t* data, uint32_t rowPitch) {
    const uint32_t bytesPerPixel = gpu::bytesPerPixel(image.format());
    const size_t rowBytes = size_t(box.right - box.left) * bytesPerPixel;
    for (uint32_t row = box.top; row < box.bottom; ++row) {
        const uint8_t* from = data + size_t(row - box.top) * rowPitch;
        uint8_t* to = image.row(row) + size_t(box.left) * bytesPerPixel;
        if (format == Format::R8G8B8A8Unorm) {
            // A source pixel of bytes 10, 20, 30, 40 is stored as 30, 20, 10, 40; green and alpha
            // keep their places.
            for (size_t i = 0; i < rowBytes; i += 4) {
                to[i] = from[i + 2];
                to[i + 1] = from[i + 1];
                to[i + 2] = from[i];
                to[i + 3] = from[i + 3];
            }
        } else {
            std::memcpy(to, from, rowBytes);
        }
    }
}

} // namespace d3d11

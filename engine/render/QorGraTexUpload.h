#pragma once
// What both back ends do with a texture upload before it reaches their device: the rectangle
// clipped to the texture, where each clipped row starts in the record's bytes, how many whole
// pixels of it the range really holds, and the expansion of a format's upload pixels into the
// texels that the Direct3D 9 back end's device stores.
#include "engine/render/QorGraCmd.h"

#include <cstdint>

class QorGraTexUpload {
public:
    // Bytes of one pixel in the rows of an upload of an engine format: three for the 24-bit
    // format, the stored texel's size for the others; 0 for a format of no known size.
    static uint32_t sourceBytesPerPixel(uint32_t format);

    // Clips a write of a texture of the given size. False when nothing of the range lies on the
    // texture (outside it, an empty rectangle, or a range that holds none of the clipped
    // rectangle's first row).
    bool plan(const QorGraCmd::CmdWriteTex& cmd, uint32_t textureWidth, uint32_t textureHeight);

    // The clipped rectangle, in texels.
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    int64_t width() const { return right - left; }
    int64_t height() const { return bottom - top; }
    uint32_t bytesPerPixel() const { return static_cast<uint32_t>(sourceBpp); }
    // Whole pixels that the range holds of a clipped row (0 from the first row it ends in).
    int64_t pixelsHeld(int64_t row) const;
    // The first byte of a clipped row in the range.
    const uint8_t* rowSource(int64_t row) const { return source + sourceStart + row * sourcePitch; }

private:
    const uint8_t* source = nullptr;
    int64_t available = 0;
    int64_t sourceBpp = 0;
    int64_t sourcePitch = 0;
    int64_t sourceStart = 0;
};

// Expands pixels of an upload into 32-bit texels (blue, green, red, alpha in memory): the 24-bit
// format gets full alpha, the four-bit format its channels by bit replication, the 32-bit format
// is copied. False for a format that stays as it is uploaded.
bool qorExpandToArgb32(uint32_t format, const uint8_t* from, uint8_t* to, uint32_t pixels);

#pragma once
// PNG files of ARGB pixels through libpng: frames written for inspection, and golden images.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gpu {

class Surface;

struct PngImage {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> argb;  // row by row
};

// Writes a colour surface as 8-bit RGBA (formats without alpha are written opaque).
bool writePng(const std::string& path, const Surface& surface);
bool writePng(const std::string& path, const PngImage& image);
// Reads any PNG that libpng can expand to 8-bit RGBA; nothing on any fault.
std::optional<PngImage> readPng(const std::string& path);
PngImage toImage(const Surface& surface);

} // namespace gpu

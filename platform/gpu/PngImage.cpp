/*
 * Converts between Surface pixels, PngImage's packed ARGB words and PNG files. Writing a surface
 * goes through toImage and then the PngImage overload, which feeds libpng one RGBA row at a time;
 * readPng has libpng bring a file to the same four-byte layout and packs it back. Both directions
 * take libpng's errors through setjmp and report them by their return value.
 */
#include "platform/gpu/PngImage.h"

#include "platform/gpu/Surface.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace gpu {

namespace {
struct FileCloser {
    // unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;
} // namespace

PngImage toImage(const Surface& s) {
    PngImage img;
    img.width = s.width();
    img.height = s.height();
    img.argb.resize(size_t(s.width()) * s.height());
    for (uint32_t y = 0; y < s.height(); ++y)
        for (uint32_t x = 0; x < s.width(); ++x) img.argb[size_t(y) * s.width() + x] = s.pixel(x, y);
    return img;
}

bool writePng(const std::string& path, const Surface& surface) { return writePng(path, toImage(surface)); }

bool writePng(const std::string& path, const PngImage& image) {
    // Checked before fopen, because mode "wb" would already have emptied an existing file.
    if (image.width == 0 || image.height == 0 || image.argb.size() != size_t(image.width) * image.height) return false;
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Allocated before setjmp, so that an error jump skips no destructor of it.
    std::vector<uint8_t> row(size_t(image.width) * 4);
    // A libpng error in the calls below jumps back here with a non-zero value. With a null info
    // the test stops before setjmp.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (uint32_t y = 0; y < image.height; ++y) {
        for (uint32_t x = 0; x < image.width; ++x) {
            uint32_t c = image.argb[size_t(y) * image.width + x];
            // PNG wants the bytes in the order R, G, B, A whatever the machine's byte order:
            // 0x80FF4020 becomes FF 40 20 80.
            row[x * 4 + 0] = uint8_t(c >> 16);
            row[x * 4 + 1] = uint8_t(c >> 8);
            row[x * 4 + 2] = uint8_t(c);
            row[x * 4 + 3] = uint8_t(c >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail to reach the file only now, and FileCloser discards fclose's result,
    // so the flush is what reports it.
    return std::fflush(file.get()) == 0;
}

std::optional<PngImage> readPng(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    PngImage img;
    std::vector<uint8_t> pixels;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return std::nullopt;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // The limit bounds the pixel buffer at 16384 * 16384 * 4 bytes, 1 GiB.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    // Palette, low-depth grey and transparency chunks are expanded, 16-bit samples cut to 8, grey
    // made RGB, and an opaque alpha added where there is none. png_read_update_info must follow,
    // or the row size below would still describe the file's own layout.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    pixels.resize(size_t(w) * h * 4);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + size_t(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    img.width = w;
    img.height = h;
    img.argb.resize(size_t(w) * h);
    for (size_t i = 0; i < img.argb.size(); ++i) {
        const uint8_t* p = &pixels[i * 4];
        // The inverse of writePng's split: FF 40 20 80 gives 0x80FF4020.
        img.argb[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    return img;
}

} // namespace gpu

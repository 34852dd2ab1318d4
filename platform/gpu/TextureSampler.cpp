#include "platform/gpu/TextureSampler.h"

#include "platform/gpu/Surface.h"

namespace gpu {

namespace {

// floor() of a scaled coordinate as an integer, limited so that huge or invalid values stay
// defined; written so that it vectorises.
inline int32_t floorToInt(float f) {
    f = f > -1.0e9f ? (f < 1.0e9f ? f : 1.0e9f) : -1.0e9f;  // NaN becomes -1e9
    int32_t i = int32_t(f);
    return i - int32_t(f < float(i));
}

inline int32_t address(int32_t i, int32_t size, AddressMode mode) {
    if (mode == AddressMode::Clamp) return i < 0 ? 0 : (i >= size ? size - 1 : i);
    int32_t m = i % size;
    return m < 0 ? m + size : m;
}

inline uint32_t fetch(const Surface& tex, int32_t x, int32_t y) {
    Format f = tex.format();
    const uint8_t* p = tex.row(uint32_t(y)) + size_t(x) * bytesPerPixel(f);
    if (f == Format::A8R8G8B8) return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return decodeTexel(f, p);
}

} // namespace

void samplePoint(const Surface& tex, AddressMode au, AddressMode av, const float* u, const float* v, uint32_t n,
                 uint32_t* out) {
    const int32_t w = int32_t(tex.width()), h = int32_t(tex.height());
    const float fw = float(w), fh = float(h);
    int32_t xs[64], ys[64];
    for (uint32_t base = 0; base < n; base += 64) {
        uint32_t m = n - base < 64 ? n - base : 64;
        for (uint32_t l = 0; l < m; ++l) {
            xs[l] = floorToInt(u[base + l] * fw);
            ys[l] = floorToInt(v[base + l] * fh);
        }
        for (uint32_t l = 0; l < m; ++l) {
            xs[l] = address(xs[l], w, au);
            ys[l] = address(ys[l], h, av);
        }
        if (tex.format() == Format::A8R8G8B8) {
            const uint8_t* data = tex.data();
            const uint32_t pitch = tex.pitch();
            for (uint32_t l = 0; l < m; ++l) {
                const uint8_t* p = data + size_t(ys[l]) * pitch + size_t(xs[l]) * 4;
                uint32_t word;
                __builtin_memcpy(&word, p, 4);
                out[base + l] = word;
            }
        } else {
            for (uint32_t l = 0; l < m; ++l) out[base + l] = fetch(tex, xs[l], ys[l]);
        }
    }
}

void sampleLinear(const Surface& tex, AddressMode au, AddressMode av, const float* u, const float* v, uint32_t n,
                  uint32_t* out) {
    const int32_t w = int32_t(tex.width()), h = int32_t(tex.height());
    for (uint32_t l = 0; l < n; ++l) {
        float tu = u[l] * float(w) - 0.5f, tv = v[l] * float(h) - 0.5f;
        int32_t x0 = floorToInt(tu), y0 = floorToInt(tv);
        int32_t fx = int32_t((tu - float(x0)) * 256.0f), fy = int32_t((tv - float(y0)) * 256.0f);
        fx = fx < 0 ? 0 : (fx > 255 ? 255 : fx);
        fy = fy < 0 ? 0 : (fy > 255 ? 255 : fy);
        int32_t xa = address(x0, w, au), xb = address(x0 + 1, w, au);
        int32_t ya = address(y0, h, av), yb = address(y0 + 1, h, av);
        uint32_t t00 = fetch(tex, xa, ya), t10 = fetch(tex, xb, ya), t01 = fetch(tex, xa, yb), t11 = fetch(tex, xb, yb);
        uint32_t result = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            uint32_t a = (t00 >> sh) & 0xff, b = (t10 >> sh) & 0xff, c = (t01 >> sh) & 0xff, d = (t11 >> sh) & 0xff;
            uint32_t top = a * uint32_t(256 - fx) + b * uint32_t(fx);
            uint32_t bottom = c * uint32_t(256 - fx) + d * uint32_t(fx);
            uint32_t value = (top * uint32_t(256 - fy) + bottom * uint32_t(fy) + 32768u) >> 16;
            result |= value << sh;
        }
        out[l] = result;
    }
}

} // namespace gpu

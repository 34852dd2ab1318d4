/*
 * Turns texture coordinates into texel indices and fetches ARGB words, either the nearest texel or
 * a blend of four. Point sampling runs in blocks of up to 64 lanes: floorRun scales and floors the
 * coordinates, addressRun wraps or clamps the indices, and the texels are then read. Bilinear
 * sampling works lane by lane, with linearTap giving two indices and a weight per axis. Texels are
 * read without bounds checks, so the addressing step must come first. The SSE2 loops and the
 * scalar tails must agree, or a lane's result would depend on its place in the run.
 */
#include "platform/gpu/TextureSampler.h"

#include "platform/gpu/Surface.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gpu {

namespace {

using sampling::address;
using sampling::floorToInt;

// Requires x and y already wrapped or clamped. A8R8G8B8 is decoded here, skipping the call and
// switch of decodeTexel.
inline uint32_t fetch(const Surface& tex, int32_t x, int32_t y) {
    Format f = tex.format();
    const uint8_t* p = tex.row(uint32_t(y)) + size_t(x) * bytesPerPixel(f);
    if (f == Format::A8R8G8B8) return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return decodeTexel(f, p);
}

} // namespace

// floorToInt(v[l] * scale) for a run, four lanes at a time where the machine allows.
static void floorRun(const float* v, float scale, uint32_t m, int32_t* out) {
    uint32_t l = 0;
#if defined(__SSE2__)
    const __m128i one = _mm_set1_epi32(1);
    // The limits keep the conversion below within int32_t, matching floorToInt.
    const __m128 s = _mm_set1_ps(scale), lo = _mm_set1_ps(-1.0e9f), hi = _mm_set1_ps(1.0e9f);
    for (; l + 4 <= m; l += 4) {
        __m128 f = _mm_mul_ps(_mm_loadu_ps(v + l), s);
        f = _mm_min_ps(_mm_max_ps(f, lo), hi);  // max gives its second operand for NaN: -1e9
        __m128i i = _mm_cvttps_epi32(f);
        __m128 back = _mm_cvtepi32_ps(i);
        // Conversion truncates toward zero, so lanes whose value lies below the result lose one:
        // -1.25 gives -1, then -2.
        i = _mm_sub_epi32(i, _mm_and_si128(_mm_castps_si128(_mm_cmplt_ps(f, back)), one));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + l), i);
    }
#endif
    for (; l < m; ++l) out[l] = floorToInt(v[l] * scale);
}

// Wrap or clamp a run of texel indices. Power-of-two wraps are a mask (two's complement
// makes it the positive remainder); other sizes take the remainder only when out of range.
static void addressRun(int32_t* idx, uint32_t m, int32_t size, AddressMode mode) {
    if (mode == AddressMode::Clamp) {
        uint32_t l = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), last = _mm_set1_epi32(size - 1);
        for (; l + 4 <= m; l += 4) {
            __m128i i = _mm_loadu_si128(reinterpret_cast<const __m128i*>(idx + l));
            i = _mm_andnot_si128(_mm_cmpgt_epi32(zero, i), i);  // below 0: 0
            const __m128i over = _mm_cmpgt_epi32(i, last);     // size or more: size - 1
            i = _mm_or_si128(_mm_andnot_si128(over, i), _mm_and_si128(over, last));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(idx + l), i);
        }
#endif
        for (; l < m; ++l) idx[l] = idx[l] < 0 ? 0 : (idx[l] >= size ? size - 1 : idx[l]);
    } else if ((size & (size - 1)) == 0) {
        for (uint32_t l = 0; l < m; ++l) idx[l] &= size - 1;
    } else {
        for (uint32_t l = 0; l < m; ++l)
            if (uint32_t(idx[l]) >= uint32_t(size)) idx[l] = address(idx[l], size, mode);
    }
}

// out needs room for n indices. With size 8, coordinate 1.25 scales to 10, which wraps to 2 or
// clamps to 7.
void pointIndices(const float* coords, uint32_t n, uint32_t size, AddressMode mode, int32_t* out) {
    for (uint32_t base = 0; base < n; base += 64) {
        uint32_t m = n - base < 64 ? n - base : 64;
        floorRun(coords + base, float(size), m, out + base);
        addressRun(out + base, m, int32_t(size), mode);
    }
}

void samplePoint(const Surface& tex, AddressMode au, AddressMode av, const float* u, const float* v, uint32_t n,
                 uint32_t* out) {
    const int32_t w = int32_t(tex.width()), h = int32_t(tex.height());
    const float fw = float(w), fh = float(h);
    int32_t xs[64], ys[64];
    const uint8_t* data = tex.data();
    const uint32_t pitch = tex.pitch();
    for (uint32_t base = 0; base < n; base += 64) {
        uint32_t m = n - base < 64 ? n - base : 64;
        const float* ub = u + base;
        const float* vb = v + base;
        floorRun(ub, fw, m, xs);
        addressRun(xs, m, w, au);
        // Lanes with the same bits give the same row.
        uint32_t first, differ = 0;
        // Compares bit patterns, not floats: equal NaNs match, while 0.0 and -0.0 differ and
        // merely take the general path to the same row. The block holds at least one lane, so
        // vb[0] exists.
        std::memcpy(&first, vb, 4);
        for (uint32_t l = 1; l < m; ++l) {
            uint32_t bits;
            std::memcpy(&bits, vb + l, 4);
            differ |= bits ^ first;
        }
        bool sameRow = differ == 0;
        if (sameRow) {
            // One row index serves the whole block; the other entries of ys stay unset and must
            // not be read.
            ys[0] = floorToInt(vb[0] * fh);
            addressRun(ys, 1, h, av);
        } else {
            floorRun(vb, fh, m, ys);
            addressRun(ys, m, h, av);
        }
        uint32_t* o = out + base;
        if (tex.format() == Format::A8R8G8B8) {
            if (sameRow) {
                // Reading a whole word gives the same ARGB value as fetch on a little-endian
                // machine.
                const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(ys[0]) * pitch);
                for (uint32_t l = 0; l < m; ++l) o[l] = row[xs[l]];
            } else {
                for (uint32_t l = 0; l < m; ++l)
                    o[l] = reinterpret_cast<const uint32_t*>(data + size_t(ys[l]) * pitch)[xs[l]];
            }
        } else {
            for (uint32_t l = 0; l < m; ++l) o[l] = fetch(tex, xs[l], ys[sameRow ? 0 : l]);
        }
    }
}

LinearTap linearTap(float coord, uint32_t size, AddressMode mode) {
    const int32_t n = int32_t(size);
    // The half-texel shift puts texel centres on whole numbers. With size 8, coordinate 0.5 gives
    // 3.5: texels 3 and 4, weight 128. Coordinate 0 gives -0.5: texels 7 and 0 when wrapping, 0
    // twice when clamping.
    float t = coord * float(n) - 0.5f;
    int32_t i = floorToInt(t);
    int32_t f = int32_t((t - float(i)) * 256.0f);
    // A t just below zero can round to a fraction of 1.0 and give 256; the limit keeps the weight
    // within a byte.
    f = f < 0 ? 0 : (f > 255 ? 255 : f);
    return {address(i, n, mode), address(i + 1, n, mode), f};
}

void sampleLinear(const Surface& tex, AddressMode au, AddressMode av, const float* u, const float* v, uint32_t n,
                  uint32_t* out) {
    for (uint32_t l = 0; l < n; ++l) {
        const LinearTap tx = linearTap(u[l], tex.width(), au), ty = linearTap(v[l], tex.height(), av);
        const uint32_t fx = uint32_t(tx.weight), fy = uint32_t(ty.weight);
        uint32_t t00 = fetch(tex, tx.first, ty.first), t10 = fetch(tex, tx.second, ty.first);
        uint32_t t01 = fetch(tex, tx.first, ty.second), t11 = fetch(tex, tx.second, ty.second);
        uint32_t result = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            uint32_t a = (t00 >> sh) & 0xff, b = (t10 >> sh) & 0xff, c = (t01 >> sh) & 0xff, d = (t11 >> sh) & 0xff;
            uint32_t top = a * (256 - fx) + b * fx;
            uint32_t bottom = c * (256 - fx) + d * fx;
            // The four weights sum to 65536, and 32768 rounds to nearest. Blending 0 and 255 at fx
            // = 128 gives 128. The result cannot pass 255, so no channel spills into the next.
            uint32_t value = (top * (256 - fy) + bottom * fy + 32768u) >> 16;
            result |= value << sh;
        }
        out[l] = result;
    }
}

} // namespace gpu

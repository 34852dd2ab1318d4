#pragma once
// Texel fetches of the device: point and linear filtering, wrap and clamp addressing.
// Texel centres lie at (i + 0.5) / size; linear weights are quantised to 1/256.
#include "platform/gpu/GpuTypes.h"

#include <cstdint>

namespace gpu {

class Surface;

// Texel indices of point sampling along one axis: floor(coord * size), then wrapped or
// clamped. samplePoint is built from this, so callers that keep indices get the same texels.
void pointIndices(const float* coords, uint32_t n, uint32_t size, AddressMode mode, int32_t* out);
namespace sampling {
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
} // namespace sampling

// The same for one coordinate (inline: rows of a primitive find their texel row with it).
inline int32_t pointIndex(float coord, uint32_t size, AddressMode mode) {
    int32_t i = sampling::floorToInt(coord * float(size));
    const int32_t n = int32_t(size);
    if (mode == AddressMode::Clamp) return i < 0 ? 0 : (i >= n ? n - 1 : i);
    if ((n & (n - 1)) == 0) return i & (n - 1);
    return uint32_t(i) >= uint32_t(n) ? sampling::address(i, n, mode) : i;
}

// One axis of bilinear sampling: the two texel indices, wrapped or clamped, and the weight of
// the second in 1/256. sampleLinear is built from this, so callers that keep the indices and
// weights get the same texels.
struct LinearTap {
    int32_t first, second, weight;
};
LinearTap linearTap(float coord, uint32_t size, AddressMode mode);

// Point sampling: ARGB words for n lanes.
void samplePoint(const Surface& tex, AddressMode au, AddressMode av, const float* u, const float* v, uint32_t n,
                 uint32_t* out);
// Bilinear sampling: ARGB words for n lanes.
void sampleLinear(const Surface& tex, AddressMode au, AddressMode av, const float* u, const float* v, uint32_t n,
                  uint32_t* out);

} // namespace gpu

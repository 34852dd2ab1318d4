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
// The same for one coordinate.
int32_t pointIndex(float coord, uint32_t size, AddressMode mode);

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

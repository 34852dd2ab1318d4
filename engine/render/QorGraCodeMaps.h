#pragma once
// The engine's codes of the graphics layer (blend factors and operations, stencil functions and
// operations) as the software device core's values, which both back ends' devices share.
#include "platform/gpu/GpuTypes.h"

#include <cstdint>

namespace QorGraCodeMap {

// An unknown factor reads as one.
gpu::BlendFactor mapFactor(uint32_t factor);
gpu::BlendOp mapOperation(uint32_t operation);
// False for a code above 7.
bool mapStencilFunc(uint32_t code, gpu::CompareFunc* out);
bool mapStencilOp(uint32_t code, gpu::StencilOp* out);
// One colour channel as a byte: value times 255 truncated, out-of-range values held at the ends.
uint32_t channelByte(float value);
// The integer part of a float, held inside [low, high] (NaN reads as low).
int32_t integerPart(float value, int32_t low, int32_t high);

} // namespace QorGraCodeMap

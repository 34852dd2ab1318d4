#pragma once
// The encoders of the engine's two sound forms, from interleaved signed 16-bit PCM.
#include <cstdint>
#include <vector>

namespace qordata {

// The Range form: blocks of framesPerBlock frames, each channel quantised uniformly with bits
// (1 to 8) bits per sample between the block's own low and high values. Channels 1 or 2.
std::vector<uint8_t> encodeRange(const std::vector<int16_t>& samples, uint32_t channels, uint32_t framesPerBlock,
                                 uint32_t bits);

// The DCT form: blocks of 16 frames, coefficientCount (1 to 16) coefficients per channel, every
// quantiser step multiplied by scale (1 to 255). Channels 1 or 2; stereo is coded as mid and side.
std::vector<uint8_t> encodeDct(const std::vector<int16_t>& samples, uint32_t channels, uint32_t coefficientCount,
                               uint8_t scale);

// The quantiser step of DCT coefficient k (before the scale).
int32_t dctStep(uint32_t coefficient);

} // namespace qordata

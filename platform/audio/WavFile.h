#pragma once
// RIFF WAVE files of 16-bit PCM, written and read byte by byte.
#include "platform/audio/AudioTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace audio {

struct WavSound {
    WaveFormat format;
    std::vector<int16_t> samples;  // interleaved
};

std::vector<uint8_t> encodeWav(const WaveFormat& format, const std::vector<int16_t>& samples);
bool writeWavFile(const std::string& path, const WaveFormat& format, const std::vector<int16_t>& samples);

// The sound of a 16-bit PCM file with 1 or 2 channels; nothing, with the reason in error, for any
// other or a damaged file.
std::optional<WavSound> decodeWav(const std::vector<uint8_t>& bytes, std::string& error);

} // namespace audio

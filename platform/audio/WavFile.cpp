/*
 * Converts between 16-bit samples and WAV bytes. Encoding writes a fixed 44-byte header followed
 * by the samples; decoding walks the chunks until it has a format and then data. Integers are
 * assembled from single bytes, low byte first, so the result does not depend on the machine's byte
 * order.
 */
#include "platform/audio/WavFile.h"

#include <cstring>
#include <fstream>

namespace audio {
namespace {

// Low byte first: 0x1234 is written as 34 12, and higher bits are dropped.
void putU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void putU32(std::vector<uint8_t>& out, uint32_t value) {
    putU16(out, value & 0xFFFFu);
    putU16(out, value >> 16);
}
constexpr int kTagBytes = 4;
// Byte by byte: a range insert into the freshly reserved vector makes GCC see a write past an
// empty region, which it is not.
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < kTagBytes; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

uint32_t loadU16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t loadU32(const uint8_t* p) { return loadU16(p) | loadU16(p + 2) << 16; }

} // namespace

std::vector<uint8_t> encodeWav(const WaveFormat& format, const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts everything after this field: two samples give 4 data bytes, a value of 40 and a file
    // of 48 bytes.
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, 1);
    putU16(out, format.channels);
    putU32(out, format.sampleRate);
    putU32(out, format.averageBytesPerSecond());
    putU16(out, format.blockAlign());
    putU16(out, format.bitsPerSample);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (int16_t sample : samples) putU16(out, static_cast<uint16_t>(sample));
    return out;
}

bool writeWavFile(const std::string& path, const WaveFormat& format, const std::vector<int16_t>& samples) {
    const std::vector<uint8_t> bytes = encodeWav(format, samples);
    std::ofstream file(path, std::ios::binary);
    // If the file could not be opened, the stream is already in a failed state, the write does
    // nothing and the result is false.
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::optional<WavSound> decodeWav(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    std::optional<WaveFormat> format;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t size = loadU32(chunk + 4);
        // Subtracting from the known size avoids the overflow that adding a huge chunk size could
        // cause. A chunk cut short ends the walk, so truncated data is reported as "no data
        // chunk".
        if (size > bytes.size() - at - 8) break;
        const uint8_t* body = chunk + 8;
        // Unknown chunks, a format chunk that is too short and data that comes before any format
        // are all skipped.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (loadU16(body) != 1) {
                error = "not linear PCM";
                return std::nullopt;
            }
            WaveFormat f;
            f.channels = static_cast<uint16_t>(loadU16(body + 2));
            f.sampleRate = loadU32(body + 4);
            f.bitsPerSample = static_cast<uint16_t>(loadU16(body + 14));
            if (f.bitsPerSample != 16 || !f.isValid()) {
                error = "only 16-bit mono or stereo PCM is read";
                return std::nullopt;
            }
            format = f;
        } else if (std::memcmp(chunk, "data", 4) == 0 && format) {
            WavSound sound{*format, {}};
            // Rounds down to whole frames: 10 bytes of stereo give 2 frames, and the last 2 bytes
            // are ignored.
            const uint32_t frames = size / format->blockAlign();
            sound.samples.resize(static_cast<size_t>(frames) * format->channels);
            for (size_t i = 0; i < sound.samples.size(); ++i) {
                sound.samples[i] = static_cast<int16_t>(loadU16(body + 2 * i));
            }
            return sound;
        }
        // Chunks are padded to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    error = format ? "no data chunk" : "no format chunk before the data";
    return std::nullopt;
}

} // namespace audio

/*
 * Compresses PCM into two self-contained byte layouts. The Range path puts block headers and
 * sample codes through one bit writer and deflates the result as a whole. The DCT path predicts
 * each quantised coefficient from the two blocks before it, then splits the residual in two: bit
 * widths go to a deflated stream per channel and coefficient, the bits themselves to one shared
 * area that is not deflated. No state survives a call, and a bad shape throws before any encoding.
 */
#include "tools/QordataSoundCodecs.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace qordata {
namespace {

constexpr std::array<int32_t, 16> kStep = {4, 6, 8, 10, 12, 12, 13, 15, 16, 16, 20, 24, 28, 35, 41, 41};
constexpr double kPi = 3.14159265358979323846;

// Stores value little-endian over four bytes that must already exist; it never grows the buffer.
void putU32(std::vector<uint8_t>& out, uint32_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A zlib stream of the bytes.
std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& bytes) {
    // compressBound gives the worst-case size, so the buffer has room even for data that does not
    // shrink. compress2 then replaces size with the real length, which the resize below relies on.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9) != Z_OK) {
        throw std::runtime_error("zlib could not compress");
    }
    out.resize(size);
    return out;
}

// Bits packed least significant first.
class BitWriter {
public:
    // Values may straddle bytes, and bits of value above count are ignored. put(5, 3) then put(3,
    // 2) gives the single byte 0x1D.
    void put(uint32_t value, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i) {
            if (bit_ == 0) bytes.push_back(0);
            bytes.back() |= static_cast<uint8_t>(((value >> i) & 1u) << bit_);
            bit_ = (bit_ + 1) & 7u;
        }
    }
    // The next value starts on a fresh byte.
    void align() { bit_ = 0; }

    std::vector<uint8_t> bytes;

private:
    uint32_t bit_ = 0;
};

void checkChannels(uint32_t channels) {
    if (channels != 1 && channels != 2) throw std::invalid_argument("sound channels must be 1 or 2");
}

} // namespace

int32_t dctStep(uint32_t coefficient) { return kStep.at(coefficient); }

std::vector<uint8_t> encodeRange(const std::vector<int16_t>& samples, uint32_t channels, uint32_t framesPerBlock,
                                 uint32_t bits) {
    checkChannels(channels);
    if (bits < 1 || bits > 8 || framesPerBlock == 0) throw std::invalid_argument("bad Range block shape");
    // Samples left over after the last whole frame are dropped.
    const uint32_t frames = static_cast<uint32_t>(samples.size() / channels);
    const int32_t levels = (1 << bits) - 1;
    BitWriter writer;
    for (uint32_t first = 0; first < frames; first += framesPerBlock) {
        const uint32_t count = std::min(framesPerBlock, frames - first);
        std::array<int32_t, 2> low{}, high{};
        for (uint32_t c = 0; c < channels; ++c) {
            int32_t lo = 32767, hi = -32768;
            for (uint32_t f = first; f < first + count; ++f) {
                lo = std::min<int32_t>(lo, samples[f * channels + c]);
                hi = std::max<int32_t>(hi, samples[f * channels + c]);
            }
            // Low is kept in steps of 32 (rounded down), high in steps of 64 (rounded up, at most
            // 32704, the largest the header holds).
            low[c] = static_cast<int32_t>(std::floor(lo / 32.0)) * 32;
            high[c] = std::min(32704, static_cast<int32_t>(std::ceil(hi / 64.0)) * 64);
            // The cap on high can leave it under low: if every sample is 32767, low is 32736 and
            // high 32704. Lowering low makes the span 0 instead of negative.
            low[c] = std::min(low[c], high[c]);
            // Bits 0 to 2 hold bits - 1, bits 3 to 13 low / 32 and bits 14 to 23 high / 64, both
            // in two's complement. The masks keep a negative bound from spilling into its
            // neighbour.
            const uint32_t g = (static_cast<uint32_t>(bits) - 1) | ((static_cast<uint32_t>(low[c]) >> 5) & 0x7FFu) << 3 |
                               ((static_cast<uint32_t>(high[c]) >> 6) & 0x3FFu) << 14;
            writer.align();
            writer.put(g, 24);
        }
        for (uint32_t f = first; f < first + count; ++f) {
            for (uint32_t c = 0; c < channels; ++c) {
                const int32_t span = high[c] - low[c];
                int32_t v = 0;
                // A zero span codes every sample as 0 and avoids the division. Otherwise, with low
                // -64, high 128 and 8 bits, sample 0 becomes 64 * 255 / 192 = 85.
                if (span > 0) {
                    v = static_cast<int32_t>(std::lround((samples[f * channels + c] - low[c]) * double(levels) / span));
                    // Samples can lie above the capped high: for a block from 32640 to 32767 the
                    // span is 64, and the top sample would give 506 instead of 255.
                    v = std::clamp(v, 0, levels);
                }
                writer.put(static_cast<uint32_t>(v), bits);
            }
        }
        writer.align();
    }
    std::vector<uint8_t> out(4, 0);
    const std::vector<uint8_t> packed = deflateBytes(writer.bytes);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

std::vector<uint8_t> encodeDct(const std::vector<int16_t>& samples, uint32_t channels, uint32_t coefficientCount,
                               uint8_t scale) {
    checkChannels(channels);
    if (coefficientCount < 1 || coefficientCount > 16 || scale == 0) throw std::invalid_argument("bad DCT shape");
    const uint32_t frames = static_cast<uint32_t>(samples.size() / channels);
    // Rounds up, so 17 frames make two blocks and the rest of the second stays zero. The header
    // stores the frame count, which tells padding from sound.
    const uint32_t blocks = (frames + 15) / 16;

    // The coded channels: mono as it is, stereo as mid (L + R) / 2 and side (L - R) / 2.
    std::vector<std::vector<double>> coded(channels, std::vector<double>(blocks * 16, 0.0));
    for (uint32_t f = 0; f < frames; ++f) {
        if (channels == 1) {
            coded[0][f] = samples[f];
        } else {
            const double left = samples[2 * f], right = samples[2 * f + 1];
            coded[0][f] = (left + right) / 2;
            coded[1][f] = (left - right) / 2;
        }
    }

    std::vector<std::vector<uint8_t>> widthNibbles(channels * 16);
    BitWriter residuals;
    std::array<std::array<std::array<int32_t, 16>, 2>, 2> history{};  // [channel][one, two blocks back][k]
    for (uint32_t b = 0; b < blocks; ++b) {
        for (uint32_t c = 0; c < channels; ++c) {
            for (uint32_t k = 0; k < coefficientCount; ++k) {
                double sum = 0.0;
                for (uint32_t m = 0; m < 16; ++m) sum += coded[c][b * 16 + m] * std::cos((2 * m + 1) * k * kPi / 32);
                // These factors make the 16-point transform orthonormal. A constant 100 sums to
                // 1600, scales to 400, and with step 4 and scale 1 quantises to 100.
                const double norm = k == 0 ? 0.25 : std::sqrt(2.0) / 4;
                const int32_t q =
                    std::clamp(static_cast<int32_t>(std::lround(sum * norm / (kStep[k] * double(scale)))), -32768, 32767);
                // The prediction continues the line through the last two values: after 90 and 100
                // it is 110, so 113 leaves 3. The cast wraps modulo 65536, which loses nothing
                // because q itself fits 16 bits: -57233 becomes 8303, and adding the prediction
                // modulo 65536 restores q.
                const int16_t residual = static_cast<int16_t>(q - (2 * history[c][0][k] - history[c][1][k]));
                history[c][1][k] = history[c][0][k];
                history[c][0][k] = q;
                uint32_t width;
                uint32_t code;
                // 0 and -1 share width 0 and are told apart by one bit. They must be taken out
                // first, since both would otherwise pass 0 to __builtin_clz, which is undefined.
                if (residual == 0 || residual == -1) {
                    width = 0;
                    code = residual == -1 ? 1 : 0;
                } else if (residual > 0) {
                    width = 32 - __builtin_clz(static_cast<uint32_t>(residual));
                    code = static_cast<uint32_t>(residual);
                } else {
                    // The top bit of a code gives the sign: 5 is 101 and -5 is 011, both of width
                    // 3. The largest width is 15, for 32767 and -32768, so a width always fits a
                    // nibble.
                    width = 32 - __builtin_clz(static_cast<uint32_t>(-residual - 1));
                    code = static_cast<uint32_t>(residual + (1 << width));
                }
                widthNibbles[c * 16 + k].push_back(static_cast<uint8_t>(width));
                residuals.put(code, width == 0 ? 1 : width);
            }
        }
    }

    // The stream offsets start at 12 and their sizes at 140, 32 entries each, 16 per channel. The
    // second channel's first coefficient is entry 16, at 76 and 204. Entries of absent channels or
    // coefficients stay zero.
    std::vector<uint8_t> out(276, 0);
    out[4] = scale;
    out[5] = static_cast<uint8_t>(coefficientCount);
    out[6] = static_cast<uint8_t>(channels);
    putU32(out, 8, frames);
    for (uint32_t c = 0; c < channels; ++c) {
        for (uint32_t k = 0; k < coefficientCount; ++k) {
            const std::vector<uint8_t>& nibbles = widthNibbles[c * 16 + k];
            std::vector<uint8_t> packed((nibbles.size() + 1) / 2, 0);
            // The earlier block takes the low nibble: widths 3 and 5 pack to 0x53.
            for (size_t i = 0; i < nibbles.size(); ++i) packed[i / 2] |= static_cast<uint8_t>(nibbles[i] << (4 * (i & 1)));
            const std::vector<uint8_t> stream = deflateBytes(packed);
            const uint32_t entry = c * 16 + k;
            // The offset must be read before the stream is appended. The size counts the four zero
            // bytes put ahead of the zlib data.
            putU32(out, 12 + 4 * entry, static_cast<uint32_t>(out.size()));
            putU32(out, 140 + 4 * entry, static_cast<uint32_t>(stream.size() + 4));
            out.insert(out.end(), 4, 0);
            out.insert(out.end(), stream.begin(), stream.end());
        }
    }
    std::vector<uint8_t> area = residuals.bytes;
    // Pads to a multiple of four, and the size stored below includes the padding.
    area.resize((area.size() + 3) & ~size_t(3), 0);
    putU32(out, 268, static_cast<uint32_t>(out.size()));
    putU32(out, 272, static_cast<uint32_t>(area.size()));
    out.insert(out.end(), area.begin(), area.end());
    return out;
}

} // namespace qordata

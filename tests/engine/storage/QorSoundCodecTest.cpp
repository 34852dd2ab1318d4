#include "engine/storage/QorSoundCodecDecoderDCT.h"
#include "engine/storage/QorSoundCodecDecoderRange.h"
#include "tools/QordataSoundCodecs.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> zlibStream(const std::vector<uint8_t>& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> out(size);
    compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9);
    out.resize(size);
    return out;
}

// A Range stream: the unread word, then the blocks deflated.
std::vector<uint8_t> rangeStream(const std::vector<uint8_t>& blocks) {
    std::vector<uint8_t> out(4, 0xEE);
    const std::vector<uint8_t> packed = zlibStream(blocks);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

// A channel's 3-byte block header.
std::vector<uint8_t> rangeHeader(uint32_t bits, int32_t low, int32_t high) {
    const uint32_t g = (bits - 1) | ((static_cast<uint32_t>(low) >> 5) & 0x7FFu) << 3 |
                       ((static_cast<uint32_t>(high) >> 6) & 0x3FFu) << 14;
    return {static_cast<uint8_t>(g), static_cast<uint8_t>(g >> 8), static_cast<uint8_t>(g >> 16)};
}

std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

std::vector<int16_t> decodeAll(QorSoundCodecDecoderBase& decoder, uint32_t channels, uint32_t chunk = 100) {
    std::vector<int16_t> out;
    for (int guard = 0; guard < 100000; ++guard) {
        std::vector<int16_t> part(static_cast<size_t>(chunk) * channels);
        uint32_t written = 0;
        const bool done = decoder.decode(part.data(), chunk, written);
        out.insert(out.end(), part.begin(), part.begin() + static_cast<size_t>(written) * channels);
        if (done) return out;
    }
    ADD_FAILURE() << "the decoder never reported its end";
    return out;
}

struct RangeCase {
    const char* name;
    uint8_t channels;
    uint32_t framesPerBlock;
    uint32_t totalFrames;
    std::vector<uint8_t> blocks;
    std::vector<int16_t> expected;
};

TEST(QorSoundCodecDecoderRange, DecodesBlockHeadersAndPackedValues) {
    const auto eightBit = [](int32_t v) { return static_cast<int16_t>(-32768 + v * 65472 / 255); };
    const std::vector<RangeCase> cases = {
        {"8 bits from -32768 to 32704", 1, 4, 4,
         concat({rangeHeader(8, -32768, 32704), {0, 1, 128, 255}}),
         {-32768, eightBit(1), eightBit(128), 32704}},
        // Values 5, 2, 6, 1 at 3 bits: the third takes bits 6-7 of the first byte and bit 0 of the second.
        {"3 bits, a value across two bytes", 1, 4, 4,
         concat({rangeHeader(3, 0, 448), {5 | 2 << 3 | (6 & 3) << 6, (6 >> 2) | 1 << 1}}),
         {320, 128, 384, 64}},
        // Three frames per block, five in all: the second block holds two, after its own headers.
        {"the short last block, stereo", 2, 3, 5,
         concat({rangeHeader(1, 0, 64), rangeHeader(2, -128, 64), {0b0'1'00'0'11'1, 0b1},
                 rangeHeader(1, -64, 0), rangeHeader(1, 0, 64), {0b1100}}),
         {64, 64, 0, -128, 64, 0, -64, 0, 0, 64}},
        // -64 / 3 truncates toward zero.
        {"a high below its low", 1, 4, 4, concat({rangeHeader(2, 64, 0), {0 | 1 << 2 | 2 << 4 | 3 << 6}}),
         {64, 43, 22, 0}},
        {"three channels give nothing", 3, 4, 4, concat({rangeHeader(8, 0, 64), {1, 2, 3, 4}}), {}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> stream = rangeStream(c.blocks);
        QorSoundCodecDecoderRange decoder;
        decoder.source = stream.data();
        decoder.sourceSize = static_cast<uint32_t>(stream.size());
        decoder.totalFrames = c.totalFrames;
        decoder.framesPerBlock = c.framesPerBlock;
        decoder.channelCount = c.channels;
        decoder.reset();
        EXPECT_EQ(decodeAll(decoder, c.channels, 2), c.expected);
    }
}

TEST(QorSoundCodecDecoderRange, AStreamThatRunsOutGivesZeros) {
    const std::vector<uint8_t> stream = rangeStream(concat({rangeHeader(8, 0, 32704), {255, 255}}));
    QorSoundCodecDecoderRange decoder;
    decoder.source = stream.data();
    decoder.sourceSize = static_cast<uint32_t>(stream.size());
    decoder.totalFrames = 6;
    decoder.framesPerBlock = 3;
    decoder.channelCount = 1;
    decoder.reset();
    // The second block's header reads as zeros: 1 bit between 0 and 0.
    EXPECT_EQ(decodeAll(decoder, 1), (std::vector<int16_t>{32704, 32704, 0, 0, 0, 0}));

    // A stream that ends in its second window: what it could not give is silence, never the
    // bytes of the window before it played again.
    const uint32_t given = 2048;
    const std::vector<uint8_t> longer =
        rangeStream(concat({rangeHeader(8, 0, 32704), std::vector<uint8_t>(given, 255)}));
    decoder.source = longer.data();
    decoder.sourceSize = static_cast<uint32_t>(longer.size());
    decoder.totalFrames = decoder.framesPerBlock = 2 * given;
    decoder.reset();
    std::vector<int16_t> expected(given, 32704);
    expected.resize(2 * given, 0);
    EXPECT_EQ(decodeAll(decoder, 1), expected);
}

// A DCT stream of our own making: widths[c][k] and the residual codes in reading order.
struct DctStream {
    uint8_t scale = 1;
    uint8_t coefficients = 1;
    uint8_t channels = 1;
    uint32_t totalFrames = 0;
    std::vector<std::vector<std::vector<uint8_t>>> widths;  // [channel][coefficient][block]
    std::vector<std::pair<uint32_t, uint32_t>> residualBits; // {value, bit count}

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out(276, 0);
        const auto put = [&](uint32_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
        };
        out[4] = scale;
        out[5] = coefficients;
        out[6] = channels;
        put(8, totalFrames);
        for (size_t c = 0; c < widths.size(); ++c) {
            for (size_t k = 0; k < widths[c].size(); ++k) {
                std::vector<uint8_t> packed((widths[c][k].size() + 1) / 2, 0);
                for (size_t i = 0; i < widths[c][k].size(); ++i) packed[i / 2] |= widths[c][k][i] << (4 * (i & 1));
                const std::vector<uint8_t> stream = zlibStream(packed);
                put(12 + 4 * static_cast<uint32_t>(c * 16 + k), static_cast<uint32_t>(out.size()));
                put(140 + 4 * static_cast<uint32_t>(c * 16 + k), static_cast<uint32_t>(stream.size() + 4));
                out.insert(out.end(), 4, 0);
                out.insert(out.end(), stream.begin(), stream.end());
            }
        }
        std::vector<uint8_t> area;
        uint32_t bit = 0;
        for (auto [value, count] : residualBits) {
            for (uint32_t i = 0; i < count; ++i, ++bit) {
                if (bit % 8 == 0) area.push_back(0);
                area.back() |= ((value >> i) & 1) << (bit % 8);
            }
        }
        // Starting one byte past a word boundary shows the area need not be aligned.
        out.push_back(0xAA);
        put(268, static_cast<uint32_t>(out.size()));
        put(272, static_cast<uint32_t>(area.size()));
        out.insert(out.end(), area.begin(), area.end());
        return out;
    }
};

// Residuals of widths 0, 1 and 2, one coefficient, scale 3: each block is 16 equal samples
// 3 x q, with q predicted as 2 q[-1] - q[-2] plus the residual.
DctStream residualLadder() {
    DctStream s;
    s.scale = 3;
    s.totalFrames = 8 * 16;
    s.widths = {{{0, 0, 1, 1, 2, 2, 2, 2}}};
    // Residuals 0, -1, -2, 1, -4, -3, 2, 3.
    s.residualBits = {{0, 1}, {1, 1}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}};
    return s;
}

TEST(QorSoundCodecDecoderDCT, DecodesResidualsPredictionAndBlocks) {
    // q: 0, -1, -4, -6, -12, -21, -28, -32.
    const std::vector<int16_t> q = {0, -1, -4, -6, -12, -21, -28, -32};
    const std::vector<uint8_t> bytes = residualLadder().bytes();
    QorSoundCodecDecoderDCT decoder;
    decoder.setup(bytes.data(), static_cast<uint32_t>(bytes.size()));
    std::vector<int16_t> out(128, 999);
    uint32_t written = 0;
    // 12 frames, then 10: four from the first block and six from the second.
    EXPECT_FALSE(decoder.decode(out.data(), 12, written));
    EXPECT_EQ(written, 12u);
    EXPECT_FALSE(decoder.decode(out.data() + 12, 10, written));
    EXPECT_EQ(written, 10u);
    EXPECT_TRUE(decoder.decode(out.data() + 22, 200, written));
    EXPECT_EQ(written, 106u);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], 3 * q[i / 16]) << "frame " << i;

    decoder.reset();
    EXPECT_EQ(decodeAll(decoder, 1, 7), out);
}

TEST(QorSoundCodecDecoderDCT, JoinsMidAndSide) {
    DctStream s;
    s.channels = 2;
    s.totalFrames = 16;
    s.widths = {{{3}}, {{2}}};
    s.residualBits = {{5, 3}, {2, 2}};  // mid q = 5, side q = 2
    const std::vector<uint8_t> bytes = s.bytes();
    QorSoundCodecDecoderDCT decoder;
    decoder.setup(bytes.data(), static_cast<uint32_t>(bytes.size()));
    const std::vector<int16_t> out = decodeAll(decoder, 2);
    ASSERT_EQ(out.size(), 32u);
    for (size_t f = 0; f < 16; ++f) {
        EXPECT_EQ(out[2 * f], 7);
        EXPECT_EQ(out[2 * f + 1], 3);
    }
}

TEST(QorSoundCodecDecoderDCT, RejectsCountsOutsideTheFormAndReadsNothingOutsideItsBytes) {
    struct Case {
        const char* name;
        uint8_t coefficients;
        uint8_t channels;
    };
    for (const Case& c : {Case{"no coefficient", 0, 1}, Case{"17 coefficients", 17, 1}, Case{"no channel", 1, 0},
                          Case{"3 channels", 1, 3}}) {
        SCOPED_TRACE(c.name);
        DctStream s = residualLadder();
        std::vector<uint8_t> bytes = s.bytes();
        bytes[5] = c.coefficients;
        bytes[6] = c.channels;
        QorSoundCodecDecoderDCT decoder;
        decoder.setup(bytes.data(), static_cast<uint32_t>(bytes.size()));
        EXPECT_TRUE(decodeAll(decoder, 2).empty());
    }

    // Width streams and the residual area placed past the stream's end read as zeros (width 0,
    // residual bit 0), so the whole stream is silence.
    std::vector<uint8_t> bytes = residualLadder().bytes();
    for (uint32_t at : {12u, 268u}) {
        bytes[at + 3] = 0x7F;
    }
    QorSoundCodecDecoderDCT decoder;
    decoder.setup(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(decodeAll(decoder, 1), std::vector<int16_t>(128, 0));

    // A header cut short produces nothing.
    decoder.setup(bytes.data(), 200);
    EXPECT_TRUE(decodeAll(decoder, 1).empty());
}

// A test signal: two sines and a slow sweep, well inside full scale.
std::vector<int16_t> testSignal(uint32_t frames, uint32_t channels) {
    std::vector<int16_t> out;
    for (uint32_t f = 0; f < frames; ++f) {
        for (uint32_t c = 0; c < channels; ++c) {
            const double t = f / 48000.0;
            const double v = 9000 * std::sin(2 * M_PI * (220 + 110 * c) * t) + 3000 * std::sin(2 * M_PI * 1500 * t) +
                             2000 * std::sin(2 * M_PI * (50 + 400 * t) * t);
            out.push_back(static_cast<int16_t>(std::lround(v)));
        }
    }
    return out;
}

int32_t maxError(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    int32_t worst = 0;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

TEST(QorSoundCodecRoundTrip, StaysWithinTheQuantisationErrorAndRestartsOnReset) {
    for (uint32_t channels : {1u, 2u}) {
        SCOPED_TRACE(channels == 1 ? "mono" : "stereo");
        const uint32_t frames = 1000;  // not a whole number of blocks
        const std::vector<int16_t> signal = testSignal(frames, channels);
        {
            SCOPED_TRACE("Range");
            // A block's span is at most 28000 plus the rounding of its ends, 255 steps of 8 bits.
            const std::vector<uint8_t> stream = qordata::encodeRange(signal, channels, 128, 8);
            QorSoundCodecDecoderRange decoder;
            decoder.source = stream.data();
            decoder.sourceSize = static_cast<uint32_t>(stream.size());
            decoder.totalFrames = frames;
            decoder.framesPerBlock = 128;
            decoder.channelCount = static_cast<uint8_t>(channels);
            decoder.reset();
            const std::vector<int16_t> first = decodeAll(decoder, channels, 333);
            ASSERT_EQ(first.size(), signal.size());
            EXPECT_LE(maxError(first, signal), (28000 + 96) / 255 + 1);
            decoder.reset();
            EXPECT_EQ(decodeAll(decoder, channels, 64), first);
        }
        {
            SCOPED_TRACE("DCT");
            // Each coefficient is off by at most half its step; summed over the orthonormal basis
            // (sqrt(2)/4 at most) that is below 54 a coded channel, twice that for left and right
            // built from mid and side.
            const std::vector<uint8_t> stream = qordata::encodeDct(signal, channels, 16, 1);
            QorSoundCodecDecoderDCT decoder;
            decoder.setup(stream.data(), static_cast<uint32_t>(stream.size()));
            const std::vector<int16_t> first = decodeAll(decoder, channels, 333);
            ASSERT_EQ(first.size(), signal.size());
            EXPECT_LE(maxError(first, signal), channels == 1 ? 54 : 108);
            decoder.reset();
            EXPECT_EQ(decodeAll(decoder, channels, 5), first);
        }
    }
}

} // namespace

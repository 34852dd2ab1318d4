#pragma once
// The DCT form: blocks of 16 frames, each channel coded as up to 16 transform coefficients that
// are predicted from the two previous blocks. The residual's bit width comes from a zlib stream
// of 4-bit widths per channel and coefficient, the residual bits from one raw area; stereo is
// stored as mid and side.
//
// Header (offsets from the stream's first byte): 4 scale, 5 coefficient count (1 to 16), 6 channel
// count (1 or 2), 8 total frames, 12 the 32 width-stream offsets, 140 their sizes, 268 the residual
// area's offset, 272 its size. Every read stays inside the stream's bytes; a width stream or a
// residual area that runs out, or lies outside them, reads as zeros.
#include "engine/storage/QorSoundCodecDecoderBase.h"
#include "engine/storage/QorSoundInflateStream.h"

#include <array>
#include <cstdint>

class QorSoundCodecDecoderDCT : public QorSoundCodecDecoderBase {
public:
    static constexpr uint32_t kHeaderSize = 276;
    static constexpr uint32_t kBlockFrames = 16;
    static constexpr uint32_t kMaxCoefficients = 16;
    static constexpr uint32_t kMaxChannels = 2;
    static constexpr std::array<int32_t, 16> kStep = {4, 6, 8, 10, 12, 12, 13, 15, 16, 16, 20, 24, 28, 35, 41, 41};

    QorSoundCodecDecoderDCT() = default;

    // Keeps the stream, builds the synthesis table from its scale and resets. A stream shorter
    // than its header, or whose coefficient or channel count lies outside what the form allows,
    // produces nothing.
    void setup(const uint8_t* stream, uint32_t size);

    bool decode(int16_t* out, uint32_t maxFrames, uint32_t& framesWritten) override;
    void reset() override;

    uint32_t channelCount() const { return channels_; }
    uint32_t totalFrames() const { return totalFrames_; }

private:
    struct WidthStream {
        QorSoundInflateStream inflater;
        std::array<uint8_t, 256> buffer{};
    };
    // Where each width stream's reading stands, kept apart from the buffers: every block reads
    // all of them.
    struct WidthCursor {
        uint16_t nibble = 0;      // the next 4-bit width in the buffer
        uint16_t nibbleCount = 0; // widths the last inflate produced
    };

    uint32_t readWidth(uint32_t channel, uint32_t coefficient);
    uint32_t readResidualBits(uint32_t count);
    void decodeBlock();

    const uint8_t* stream_ = nullptr;
    uint32_t size_ = 0;
    bool valid_ = false;
    uint32_t scale_ = 0;
    uint32_t coefficients_ = 0;
    uint32_t channels_ = 0;
    uint32_t totalFrames_ = 0;

    std::array<WidthStream, kMaxChannels * kMaxCoefficients> widths_;
    std::array<WidthCursor, kMaxChannels * kMaxCoefficients> cursors_{};
    const uint8_t* residual_ = nullptr;
    uint64_t residualBit_ = 0;
    uint64_t residualBitLimit_ = 0;

    // table_[k][m]: the weight of coefficient k in output sample m, scale and step folded in.
    std::array<std::array<float, kBlockFrames>, kMaxCoefficients> table_{};
    std::array<std::array<std::array<int16_t, kMaxCoefficients>, 4>, kMaxChannels> history_{};
    uint32_t blockPhase_ = 0;
    std::array<int16_t, kBlockFrames * kMaxChannels> block_{};
    uint32_t decodedFrames_ = 0;
};

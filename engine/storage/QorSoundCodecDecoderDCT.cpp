/*
 * Turns blocks of predicted transform coefficients into interleaved 16-bit frames. setup checks
 * the header and builds the synthesis table, then reset opens the width streams and puts the
 * readers and the prediction history at their starting state. decode copies frames out of block_
 * and calls decodeBlock whenever decodedFrames_ stands at a multiple of 16. Width cursors,
 * residual position and history advance together in coded order, so a later frame can be reached
 * only by decoding up to it from a reset. The stream's bytes are borrowed and must stay alive
 * while decoding goes on.
 */
#include "engine/storage/QorSoundCodecDecoderDCT.h"

#include "engine/core/QorLittleEndian.h"

#include <algorithm>
#include <cstring>

namespace {

// c(k) x cos(m pi / 32) for m = 0 to 15, the orthonormal 16-point scale folded in.
constexpr std::array<float, 16> kBasis = {0.25f,      0.3518510f, 0.3467600f, 0.3383290f, 0.3266410f, 0.3118060f,
                                          0.2939690f, 0.2733000f, 0.25f,      0.2242920f, 0.1964240f, 0.1666640f,
                                          0.1352990f, 0.1026310f, 0.0689750f, 0.0346540f};

// The bytes [offset, offset + size) when they lie inside a stream of streamSize bytes.
bool inside(uint32_t offset, uint32_t size, uint32_t streamSize) {
    // Widened before adding: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32 bits and
    // pass.
    return static_cast<uint64_t>(offset) + size <= streamSize;
}

typedef float Lanes __attribute__((vector_size(16)));

// To the nearest integer, halves away from zero, kept to 16 bits. Sums stay below 2^31 in
// magnitude (16 coefficients of at most 32768 x 3700), and the fraction is exact.
int16_t roundHalfAway(float value) {
    // The cast truncates toward zero, so the fraction keeps the value's sign: -2.5 gives -2 and
    // -0.5, then -3.
    int32_t whole = static_cast<int32_t>(value);
    const float fraction = value - static_cast<float>(whole);
    if (fraction >= 0.5f) {
        ++whole;
    } else if (fraction <= -0.5f) {
        --whole;
    }
    return static_cast<int16_t>(whole);
}

} // namespace

void QorSoundCodecDecoderDCT::setup(const uint8_t* stream, uint32_t size) {
    stream_ = stream;
    size_ = stream != nullptr ? size : 0;
    valid_ = false;
    if (size_ >= kHeaderSize) {
        scale_ = stream_[4];
        coefficients_ = stream_[5];
        channels_ = stream_[6];
        totalFrames_ = qorLoadU32(stream_ + 8);
        valid_ = coefficients_ >= 1 && coefficients_ <= kMaxCoefficients && channels_ >= 1 && channels_ <= kMaxChannels;
    }
    // Zeroed counts make decode report the end at once without touching block_.
    if (!valid_) {
        coefficients_ = channels_ = totalFrames_ = 0;
        scale_ = 0;
    }
    std::array<float, 16> scaled{};
    for (uint32_t m = 0; m < 16; ++m) scaled[m] = kBasis[m] * static_cast<float>(scale_);
    for (uint32_t k = 0; k < kMaxCoefficients; ++k) {
        for (uint32_t r = 0; r < kBlockFrames; ++r) {
            // The cosine repeats every 64 steps of pi / 32, and the quadrant folds it onto the 16
            // stored values: k = 3, r = 5 gives 33, quadrant 2, m = 1, so -scaled[1].
            const uint32_t angle = ((2 * r + 1) * k) % 64;
            const uint32_t quadrant = angle / 16;
            const uint32_t m = angle % 16;
            float value;
            switch (quadrant) {
            case 0: value = scaled[m]; break;
            // The index 16 - m never reaches 16: 2r + 1 is odd, so for k below 16 the angle is a
            // multiple of 16 only at k = 0, which is quadrant 0.
            case 1: value = -scaled[16 - m]; break;
            case 2: value = -scaled[m]; break;
            default: value = scaled[16 - m]; break;
            }
            table_[k][r] = value * static_cast<float>(kStep[k]);
        }
    }
    reset();
}

void QorSoundCodecDecoderDCT::reset() {
    // Closing all slots first leaves those not reopened below reading as width 0.
    for (WidthStream& slot : widths_) slot.inflater.close();
    cursors_.fill(WidthCursor{});
    residual_ = nullptr;
    residualBit_ = residualBitLimit_ = 0;
    if (valid_) {
        for (uint32_t c = 0; c < channels_; ++c) {
            for (uint32_t k = 0; k < coefficients_; ++k) {
                // Channels lie 16 entries apart whatever the coefficient count: channel 1,
                // coefficient 2 is entry 18, with its offset at byte 84 and its size at byte 212.
                const uint32_t entry = c * 16 + k;
                const uint32_t offset = qorLoadU32(stream_ + 12 + 4 * entry);
                const uint32_t size = qorLoadU32(stream_ + 140 + 4 * entry);
                if (size > 4 && inside(offset, size, size_)) widths_[entry].inflater.open(stream_ + offset + 4, size - 4);
            }
        }
        const uint32_t offset = qorLoadU32(stream_ + 268);
        const uint32_t size = qorLoadU32(stream_ + 272);
        if (offset <= size_) {
            residual_ = stream_ + offset;
            // Cut to the bytes that exist: offset 1000 and size 500 in a 1200-byte stream leave
            // 200 bytes, 1600 bits.
            residualBitLimit_ = static_cast<uint64_t>(std::min(size, size_ - offset)) * 8;
        }
    }
    // With a zero history the first block's residuals are its coefficients.
    for (auto& channel : history_)
        for (auto& slot : channel) slot.fill(0);
    blockPhase_ = 0;
    decodedFrames_ = 0;
}

// Refills the slot's buffer when its widths run out, then takes the low half of a byte before the
// high: 0x3A gives 10, then 3.
uint32_t QorSoundCodecDecoderDCT::readWidth(uint32_t channel, uint32_t coefficient) {
    const uint32_t entry = channel * 16 + coefficient;
    WidthCursor& cursor = cursors_[entry];
    if (cursor.nibble >= cursor.nibbleCount) {
        WidthStream& slot = widths_[entry];
        const uint32_t produced = slot.inflater.inflateInto(slot.buffer.data(), static_cast<uint32_t>(slot.buffer.size()));
        cursor.nibbleCount = static_cast<uint16_t>(2 * produced);
        cursor.nibble = 0;
        if (produced == 0) return 0;
    }
    const uint8_t byte = widths_[entry].buffer[cursor.nibble / 2];
    const uint32_t width = (cursor.nibble & 1) != 0 ? byte >> 4 : byte & 15u;
    ++cursor.nibble;
    return width;
}

uint32_t QorSoundCodecDecoderDCT::readResidualBits(uint32_t count) {
    // Bits are taken least significant first from little-endian words, which is the same order
    // as least significant first from consecutive bytes. Bits past the area read as zeros.
    const uint64_t byte = residualBit_ >> 3;
    if (byte + 4 <= residualBitLimit_ >> 3) {
        // Counts are at most 15 bits, so with at most 7 bits of offset one word holds them.
        const uint32_t word = qorLoadU32(residual_ + byte) >> (residualBit_ & 7);
        residualBit_ += count;
        return word & ((1u << count) - 1u);
    }
    uint32_t value = 0;
    uint32_t got = 0;
    while (got < count && residualBit_ < residualBitLimit_) {
        const uint32_t shift = static_cast<uint32_t>(residualBit_ & 7);
        const uint32_t take = std::min({8 - shift, count - got, static_cast<uint32_t>(residualBitLimit_ - residualBit_)});
        const uint32_t byte = residual_[residualBit_ >> 3];
        value |= ((byte >> shift) & ((1u << take) - 1u)) << got;
        got += take;
        residualBit_ += take;
    }
    if (got < count) residualBit_ += count - got;
    return value;
}

void QorSoundCodecDecoderDCT::decodeBlock() {
    // history_ is a ring of four blocks: at phase 0 the previous block is slot 3 and the one
    // before it slot 2.
    const uint32_t previous = (blockPhase_ + 3) & 3;
    const uint32_t beforeThat = (blockPhase_ + 2) & 3;
    std::array<int16_t, kBlockFrames> samples{};
    for (uint32_t c = 0; c < channels_; ++c) {
        auto& history = history_[c];
        for (uint32_t k = 0; k < coefficients_; ++k) {
            const uint32_t width = readWidth(c, k);
            int32_t residual;
            if (width > 0) {
                residual = static_cast<int32_t>(readResidualBits(width));
                // A clear top bit marks the negative half: width 3 gives 4 to 7 unchanged and 0 to
                // 3 as -8 to -5, while width 0 covers 0 and -1 with a single bit.
                if (residual < (1 << (width - 1))) residual -= 1 << width;
            } else {
                residual = -static_cast<int32_t>(readResidualBits(1));
            }
            // Extends the line through the last two blocks: 90 then 100 predicts 110.
            const int32_t predicted = 2 * history[previous][k] - history[beforeThat][k];
            history[blockPhase_][k] = static_cast<int16_t>(predicted + residual);
        }
        const auto& q = history[blockPhase_];
        // Each output sums its terms in coefficient order, four outputs side by side (the same
        // multiplies and adds, in the same order, as one output at a time).
        Lanes sums[4] = {};
        for (uint32_t k = 0; k < coefficients_; ++k) {
            const float coefficient = static_cast<float>(q[k]);
            const Lanes spread = {coefficient, coefficient, coefficient, coefficient};
            for (uint32_t j = 0; j < 4; ++j) {
                Lanes row;
                std::memcpy(&row, table_[k].data() + 4 * j, sizeof row);
                sums[j] += spread * row;
            }
        }
        for (uint32_t m = 0; m < kBlockFrames; ++m) samples[m] = roundHalfAway(sums[m / 4][m % 4]);
        if (channels_ == 1) {
            for (uint32_t m = 0; m < kBlockFrames; ++m) block_[m] = samples[m];
        } else if (c == 0) {
            for (uint32_t m = 0; m < kBlockFrames; ++m) block_[2 * m] = samples[m];
        } else {
            for (uint32_t m = 0; m < kBlockFrames; ++m) {
                // The mid sample is read before its slot is overwritten: mid 1000 and side 200
                // give 1200 and 800.
                const int32_t mid = block_[2 * m];
                block_[2 * m] = static_cast<int16_t>(mid + samples[m]);
                block_[2 * m + 1] = static_cast<int16_t>(mid - samples[m]);
            }
        }
    }
    blockPhase_ = (blockPhase_ + 1) & 3;
}

bool QorSoundCodecDecoderDCT::decode(int16_t* out, uint32_t maxFrames, uint32_t& framesWritten) {
    framesWritten = 0;
    uint32_t remaining = std::min(maxFrames, totalFrames_ - decodedFrames_);
    while (remaining > 0) {
        const uint32_t inBlock = decodedFrames_ % kBlockFrames;
        // A call that ends inside a block leaves the rest in block_ for the next call to copy.
        if (inBlock == 0) decodeBlock();
        const uint32_t count = std::min(kBlockFrames - inBlock, remaining);
        const int16_t* from = block_.data() + inBlock * channels_;
        out = std::copy(from, from + count * channels_, out);
        decodedFrames_ += count;
        framesWritten += count;
        remaining -= count;
    }
    return decodedFrames_ >= totalFrames_;
}

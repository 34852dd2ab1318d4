#include "engine/storage/QorSoundCodecDecoderRange.h"

#include <algorithm>
#include <cstring>

void QorSoundCodecDecoderRange::reset() {
    valid_ = (channelCount == 1 || channelCount == 2) && framesPerBlock != 0;
    if (source != nullptr && sourceSize > 4) {
        stream_.open(source + 4, sourceSize - 4);
    } else {
        stream_.close();
    }
    readPosition_ = 0xFFFFFFFFu;
    decodedFrames_ = 0;
    blockFramesLeft_ = 0;
    bitBuffer_ = bitCount_ = 0;
}

uint8_t QorSoundCodecDecoderRange::nextByte() {
    if (readPosition_ >= kInflateWindow) {
        const uint32_t produced = stream_.inflateInto(inflateBuffer_.data(), kInflateWindow);
        // What the stream could not give reads as zeros rather than as an older window.
        std::memset(inflateBuffer_.data() + produced, 0, kInflateWindow - produced);
        readPosition_ = 0;
    }
    return inflateBuffer_[readPosition_++];
}

void QorSoundCodecDecoderRange::readBlockHeaders() {
    for (uint32_t c = 0; c < channelCount; ++c) {
        const uint32_t b0 = nextByte();
        const uint32_t b1 = nextByte();
        const uint32_t b2 = nextByte();
        const uint32_t g = b0 | b1 << 8 | b2 << 16;
        Channel& channel = channels_[c];
        channel.bits = static_cast<int16_t>((g & 7u) + 1);
        channel.mask = static_cast<int16_t>((1 << channel.bits) - 1);
        channel.low = static_cast<int16_t>(static_cast<uint16_t>((g >> 3) << 5));
        channel.high = static_cast<int16_t>(static_cast<uint16_t>((g >> 14) << 6));
        // With v < 2^8 and |span| < 2^16 the product stays below 2^24, where a 40-bit reciprocal
        // of a divisor below 256 gives every quotient exactly.
        const int32_t span = static_cast<int32_t>(channel.high) - static_cast<int32_t>(channel.low);
        const uint64_t reciprocal = (uint64_t{1} << 40) / static_cast<uint64_t>(channel.mask) + 1;
        channel.factor = static_cast<uint64_t>(span < 0 ? -span : span) * reciprocal;
        channel.sign = span < 0 ? -1 : 0;
    }
    blockFramesLeft_ = std::min(framesPerBlock, totalFrames - decodedFrames_);
    bitBuffer_ = bitCount_ = 0;
}

int16_t QorSoundCodecDecoderRange::readSample(const Channel& channel) {
    // A value continues into the next byte when the current one has too few bits left.
    const uint32_t bits = static_cast<uint32_t>(channel.bits);
    while (bitCount_ < bits) {
        bitBuffer_ |= static_cast<uint32_t>(nextByte()) << bitCount_;
        bitCount_ += 8;
    }
    const uint32_t value = bitBuffer_ & static_cast<uint32_t>(channel.mask);
    bitBuffer_ >>= bits;
    bitCount_ -= bits;
    // The quotient truncates toward zero, so a negative span negates it.
    const int32_t quotient = static_cast<int32_t>((static_cast<uint64_t>(value) * channel.factor) >> 40);
    return static_cast<int16_t>(channel.low + ((quotient ^ channel.sign) - channel.sign));
}

bool QorSoundCodecDecoderRange::decode(int16_t* out, uint32_t maxFrames, uint32_t& framesWritten) {
    framesWritten = 0;
    if (!valid_) return true;
    while (decodedFrames_ < totalFrames) {
        if (framesWritten >= maxFrames) return false;
        if (blockFramesLeft_ == 0) readBlockHeaders();
        while (blockFramesLeft_ > 0) {
            for (uint32_t c = 0; c < channelCount; ++c) *out++ = readSample(channels_[c]);
            ++decodedFrames_;
            --blockFramesLeft_;
            ++framesWritten;
            if (framesWritten >= maxFrames) return decodedFrames_ >= totalFrames;
        }
        // Bits left over at the end of a block are skipped.
        bitBuffer_ = bitCount_ = 0;
    }
    return true;
}

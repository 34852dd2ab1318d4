#pragma once
// The Range form: one zlib stream (after a 4-byte word) of blocks, each starting with a 3-byte
// header per channel {bits per sample 1 to 8, low, high} followed by the block's frames, one
// value per channel packed least significant bit first; a value v stands for
// low + v * (high - low) / (2^bits - 1).
#include "engine/storage/QorSoundCodecDecoderBase.h"
#include "engine/storage/QorSoundInflateStream.h"

#include <array>
#include <cstdint>

class QorSoundCodecDecoderRange : public QorSoundCodecDecoderBase {
public:
    static constexpr uint32_t kInflateWindow = 2048;

    QorSoundCodecDecoderRange() = default;

    bool decode(int16_t* out, uint32_t maxFrames, uint32_t& framesWritten) override;
    // Reopens the stream over the source. A stream with a channel count other than 1 or 2, or
    // with no frames per block, produces nothing.
    void reset() override;

    // Filled by the player before reset. The source is not owned.
    const uint8_t* source = nullptr;
    uint32_t sourceSize = 0;
    uint32_t totalFrames = 0;
    uint32_t framesPerBlock = 0;
    uint8_t bitsPerSample = 16;  // every block header carries its own count; kept for the player
    uint8_t channelCount = 1;

private:
    struct Channel {
        int16_t low = 0;
        int16_t high = 0;
        int16_t bits = 1;
        int16_t mask = 1;
        // v x (high - low) / mask without a division: |high - low| times the reciprocal of the
        // mask, and 0 or -1 for the sign (exact for every value and span a header holds).
        uint64_t factor = 0;
        int32_t sign = 0;
    };

    uint8_t nextByte();
    void readBlockHeaders();
    int16_t readSample(const Channel& channel);

    uint32_t decodedFrames_ = 0;
    uint32_t readPosition_ = 0xFFFFFFFFu;
    std::array<uint8_t, kInflateWindow> inflateBuffer_{};
    QorSoundInflateStream stream_;
    uint32_t blockFramesLeft_ = 0;
    // The unread bits of the current byte (fewer than 8 between values), least significant first.
    uint32_t bitBuffer_ = 0;
    uint32_t bitCount_ = 0;
    std::array<Channel, 2> channels_{};
    bool valid_ = false;
};

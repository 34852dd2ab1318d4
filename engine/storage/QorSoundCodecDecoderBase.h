#pragma once
// A decoder of one of the engine's compressed sound forms: it gives interleaved signed 16-bit
// frames on demand, any number at a time, and starts over for loops.
#include <cstdint>

class QorSoundCodecDecoderBase {
public:
    QorSoundCodecDecoderBase() = default;
    virtual ~QorSoundCodecDecoderBase() = default;
    QorSoundCodecDecoderBase(const QorSoundCodecDecoderBase&) = delete;
    QorSoundCodecDecoderBase& operator=(const QorSoundCodecDecoderBase&) = delete;

    // Writes at most maxFrames frames (channel samples interleaved) and sets framesWritten; true
    // once the whole stream has been produced.
    virtual bool decode(int16_t* out, uint32_t maxFrames, uint32_t& framesWritten) = 0;
    // Starts the stream again from its beginning.
    virtual void reset() = 0;
};

#pragma once
// The records that pass between the mixer and its users: a voice's sample format, one queued
// buffer and the callbacks a voice makes on the mixer thread.
#include <cstdint>

namespace audio {

// Linear PCM, 8-bit unsigned or 16-bit signed little-endian, mono or stereo, interleaved.
struct WaveFormat {
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;

    uint32_t blockAlign() const { return static_cast<uint32_t>(bitsPerSample / 8) * channels; }
    uint32_t averageBytesPerSecond() const { return sampleRate * blockAlign(); }
    bool isValid() const {
        return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) && sampleRate > 0;
    }
};

// The flag of the last buffer of a stream: once it has played the voice reports the stream end.
constexpr uint32_t kEndOfStream = 0x40;

// A buffer handed to a voice. The bytes are the caller's and must stay untouched until the
// voice reports the buffer's end. A buffer may be empty when it only carries the end flag.
struct AudioBuffer {
    uint32_t flags = 0;
    uint32_t audioBytes = 0;
    const uint8_t* audioData = nullptr;
    void* context = nullptr;  // given back with the buffer's end
};

// What a source voice reports, on the mixer thread and outside the mixer lock, so a callback may
// submit the next buffer or change the voice.
class VoiceCallback {
public:
    virtual ~VoiceCallback() = default;
    // A buffer has played to its end and left the queue.
    virtual void onBufferEnd(void* context) { (void)context; }
    // The buffer with the end flag has played.
    virtual void onStreamEnd() {}
};

} // namespace audio

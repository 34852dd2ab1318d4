#pragma once
// Where the mix goes: an SDL audio device, a manual sink that a test pumps, or a sink that never
// opens. A sink asks its renderer for 16-bit stereo frames from its own mixer thread.
#include <cstdint>

namespace audio {

class AudioRenderer {
public:
    virtual ~AudioRenderer() = default;
    // Fills frames interleaved stereo frames.
    virtual void render(int16_t* out, uint32_t frames) = 0;
};

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Opens the output and gives its sample rate; false when there is no output.
    virtual bool open(uint32_t& sampleRate) = 0;
    // From now on the sink calls the renderer.
    virtual void start(AudioRenderer& renderer) = 0;
    // Once this returns the renderer is never called again.
    virtual void stop() = 0;
};

// A sink that never opens: the engine over it cannot be created.
class FailingAudioSink : public AudioSink {
public:
    bool open(uint32_t&) override { return false; }
    void start(AudioRenderer&) override {}
    void stop() override {}
};

} // namespace audio

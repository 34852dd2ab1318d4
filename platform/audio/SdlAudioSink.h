#pragma once
// The sound card through SDL: 16-bit stereo at the device's rate (48 kHz asked for), rendered
// on SDL's audio thread, which is then the mixer thread.
#include "platform/audio/AudioSink.h"

#include <cstdint>

namespace audio {

class SdlAudioSink : public AudioSink {
public:
    SdlAudioSink() = default;
    ~SdlAudioSink() override;
    SdlAudioSink(const SdlAudioSink&) = delete;
    SdlAudioSink& operator=(const SdlAudioSink&) = delete;

    bool open(uint32_t& sampleRate) override;
    void start(AudioRenderer& renderer) override;
    void stop() override;

private:
    static void fill(void* self, uint8_t* stream, int length);

    uint32_t device_ = 0;
    bool subsystem_ = false;
    AudioRenderer* renderer_ = nullptr;
};

} // namespace audio

#pragma once
// A sink that renders only when pumped, on the pumping thread, and keeps every frame it rendered,
// so a test hears exactly the same mix on every run and can write it as a WAV file.
#include "platform/audio/AudioSink.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace audio {

class ManualAudioSink : public AudioSink {
public:
    explicit ManualAudioSink(uint32_t sampleRate = 48000) : sampleRate_(sampleRate) {}

    bool open(uint32_t& sampleRate) override;
    void start(AudioRenderer& renderer) override;
    void stop() override;

    // Renders frames stereo frames and appends them to the capture (nothing before start or
    // after stop).
    void pump(uint32_t frames);
    // The rendered frames, interleaved stereo.
    std::vector<int16_t> captured() const;
    void clearCapture();
    bool writeWav(const std::string& path) const;

private:
    uint32_t sampleRate_;
    mutable std::mutex lock_;
    AudioRenderer* renderer_ = nullptr;
    std::vector<int16_t> capture_;
};

} // namespace audio

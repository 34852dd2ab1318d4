#pragma once
// One source voice of the mixer: a queue of PCM buffers played at a frequency ratio through a
// volume, channel volumes and an output matrix to the two mastering channels. Every call may
// come from any thread, a voice callback included. Destroying a voice waits for a callback of
// it that is in flight on the mixer thread (unless it is that callback destroying it).
#include "platform/audio/AudioTypes.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>

namespace audio {

class AudioEngine;

class SourceVoice {
public:
    struct State {
        uint32_t buffersQueued = 0;
        uint64_t samplesPlayed = 0;  // frames of the buffers that have played to their end
    };

    ~SourceVoice();
    SourceVoice(const SourceVoice&) = delete;
    SourceVoice& operator=(const SourceVoice&) = delete;

    void start();
    // Takes effect at once; the queue stays.
    void stop();
    bool isStarted() const;

    // False for a buffer whose size is not a whole number of frames, or without bytes but with
    // a size.
    bool submitSourceBuffer(const AudioBuffer& buffer);
    State state() const;

    void setVolume(float volume);
    // Clamped to [1/1024, the voice's maximum].
    void setFrequencyRatio(float ratio);
    // levels[destination * sourceChannels + source]; false unless the counts are the voice's
    // channels and 2.
    bool setOutputMatrix(uint32_t sourceChannels, uint32_t destinationChannels, const float* levels);
    bool setChannelVolumes(uint32_t channels, const float* volumes);

    float volume() const;
    float frequencyRatio() const;
    std::array<float, 4> outputMatrix() const;  // [destination * 2 + source]
    std::array<float, 2> channelVolumes() const;
    const WaveFormat& format() const { return format_; }

private:
    friend class AudioEngine;

    struct Queued {
        AudioBuffer buffer;
        uint32_t frames;
    };

    SourceVoice(std::shared_ptr<AudioEngine> engine, uint64_t id, const WaveFormat& format, float maxRatio,
                VoiceCallback* callback);
    // Under the mixer lock: adds this pass's frames to the stereo mix and records the ends.
    void mixInto(float* mix, uint32_t frames);
    float sampleAt(const Queued& buffer, uint32_t frame, uint32_t channel) const;
    void updateStep();

    std::shared_ptr<AudioEngine> engine_;
    uint64_t id_;
    WaveFormat format_;
    float maxRatio_;
    VoiceCallback* callback_;

    bool started_ = false;
    std::deque<Queued> queue_;
    uint64_t position_ = 0;  // 32.32 frames into the front buffer
    uint64_t step_ = 0;      // 32.32 source frames per output frame
    uint64_t samplesPlayed_ = 0;
    float volume_ = 1.0f;
    float ratio_ = 1.0f;
    std::array<float, 4> matrix_{};
    std::array<float, 2> channelVolumes_{1.0f, 1.0f};
};

} // namespace audio

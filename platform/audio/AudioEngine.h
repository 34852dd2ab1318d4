#pragma once
// Our mixer, shaped like the audio engines the game was written for: an engine over one sink,
// one mastering voice (stereo at the sink's rate) and source voices, each with a queue of
// buffers. The mix runs in passes of a hundredth of a second; after each pass the voices'
// callbacks run on the mixer thread outside the mixer lock, in the order their events arose.
// Resampling is linear over 32.32 fixed-point positions, so a mix depends only on the calls
// made between passes, never on timing.
#include "platform/audio/AudioSink.h"
#include "platform/audio/AudioTypes.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace audio {

class MasteringVoice;
class SourceVoice;

class AudioEngine : public AudioRenderer, public std::enable_shared_from_this<AudioEngine> {
public:
    // Null when the sink does not open. Voices keep the engine alive; the sink stops when the
    // last holder lets go.
    static std::shared_ptr<AudioEngine> create(std::unique_ptr<AudioSink> sink);
    ~AudioEngine() override;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The one mastering voice, 2 channels at the sink's rate; null for another channel count or
    // while one exists.
    std::unique_ptr<MasteringVoice> createMasteringVoice(uint32_t channels = 2);
    // Null for a format the mixer does not take or a maximum ratio outside (0, 32].
    std::unique_ptr<SourceVoice> createSourceVoice(const WaveFormat& format, float maxFrequencyRatio,
                                                   VoiceCallback* callback);

    uint32_t sampleRate() const { return sampleRate_; }
    uint32_t framesPerPass() const { return passFrames_; }

    void render(int16_t* out, uint32_t frames) override;

private:
    friend class MasteringVoice;
    friend class SourceVoice;

    struct Event {
        uint64_t voiceId;
        bool streamEnd;
        void* context;
    };

    AudioEngine(std::unique_ptr<AudioSink> sink, uint32_t sampleRate);
    void mixPass();
    void runEvents();
    SourceVoice* findVoice(uint64_t id) const;

    std::unique_ptr<AudioSink> sink_;
    uint32_t sampleRate_;
    uint32_t passFrames_;

    std::mutex lock_;  // the mixer lock: voices, their queues and settings, the master
    std::vector<SourceVoice*> voices_;
    uint64_t nextVoiceId_ = 1;
    MasteringVoice* master_ = nullptr;
    std::vector<float> mix_;
    std::vector<int16_t> pass_;
    uint32_t passPosition_ = 0;
    std::vector<Event> events_;
    std::vector<Event> running_;

    // The voice whose callback runs now, so that destroying it waits for the callback to return.
    SourceVoice* callbackVoice_ = nullptr;
    std::thread::id callbackThread_;
    std::condition_variable callbackDone_;
};

class MasteringVoice {
public:
    ~MasteringVoice();
    MasteringVoice(const MasteringVoice&) = delete;
    MasteringVoice& operator=(const MasteringVoice&) = delete;

    void setVolume(float volume);
    float volume() const;
    uint32_t channels() const { return 2; }

private:
    friend class AudioEngine;
    explicit MasteringVoice(std::shared_ptr<AudioEngine> engine) : engine_(std::move(engine)) {}

    std::shared_ptr<AudioEngine> engine_;
    float volume_ = 1.0f;
};

} // namespace audio

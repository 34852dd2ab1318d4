#pragma once
// The sound engine of the sound tests: over a manual sink at 48 kHz with the master at 1.0, as
// the game sets it up, with tones to encode and groups to register.
#include "engine/core/QorHashName.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/storage/QorSSoundEng.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "platform/audio/ManualAudioSink.h"
#include "platform/audio/SourceVoice.h"
#include "tools/QordataSoundGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace sound_test {

constexpr uint32_t kDeviceRate = 48000;
constexpr uint32_t kFrameFrames = kDeviceRate / 60;

inline std::vector<int16_t> tone(uint32_t frames, uint32_t channels, double hertz = 440, double amplitude = 8000) {
    std::vector<int16_t> out;
    for (uint32_t f = 0; f < frames; ++f) {
        for (uint32_t c = 0; c < channels; ++c) {
            out.push_back(static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hertz * (c + 1) * f / 48000.0))));
        }
    }
    return out;
}

inline QorSharedBuffer::SPtr bufferOf(const std::vector<uint8_t>& bytes) {
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(bytes.size())));
    if (!bytes.empty()) std::memcpy(buffer->data, bytes.data(), bytes.size());
    return buffer;
}

class SoundEngineTest : public testing::Test {
protected:
    void SetUp() override {
        auto sink = std::make_unique<audio::ManualAudioSink>(kDeviceRate);
        sink_ = sink.get();
        engine_ = std::make_unique<QorSSoundEng>();
        engine_->impl->initXAudio2(std::move(sink));
        engine_->impl->setMasterVolume(1.0f);
    }
    void TearDown() override { engine_.reset(); }

    QorSharedBuffer::SPtr registerGroup(const std::vector<qordata::SoundGroupCue>& cues) {
        QorSharedBuffer::SPtr group = bufferOf(qordata::writeSoundGroup(cues));
        engine_->registerGroupCues(group);
        return group;
    }
    QorSSoundEng::PlayerPtr play(const char* cue, uint32_t bus = 8, uint32_t priority = 0, float volume = 1.0f,
                                 float pitch = 1.0f) {
        QorSSoundEng::PlayerPtr player;
        engine_->play(player, bus, priority, hashName(cue), volume, pitch);
        return player;
    }
    // One frame: the update as the application frame runs it, then a sixtieth of a second of mix.
    virtual void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine_->update(1.0f);
            engine_->releaseQueuedGroups();
            sink_->pump(kFrameFrames);
        }
    }
    static float voiceVolume(const QorSSoundEng::PlayerPtr& player) { return player->impl->sourceVoice()->volume(); }

    audio::ManualAudioSink* sink_ = nullptr;
    std::unique_ptr<QorSSoundEng> engine_;
};

inline const std::vector<int16_t> kNone;

inline qordata::SoundGroupCue loopingCue(const char* label, uint32_t channels = 1) {
    return qordata::makeRangeCue(label, kDeviceRate, channels, kNone, tone(1600, channels), true);
}
// About `frames` frames of head and nothing after.
inline qordata::SoundGroupCue shortCue(const char* label, uint32_t frames) {
    return qordata::makeRangeCue(label, kDeviceRate, 1, tone(frames, 1), kNone, false);
}

} // namespace sound_test

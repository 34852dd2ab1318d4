/*
 * Plays a short stream through SDL's audio device and waits for the voice's end-of-stream
 * callback, which a promise carries from the device's thread to the test.
 */
#include "platform/audio/AudioEngine.h"
#include "platform/audio/SdlAudioSink.h"
#include "platform/audio/SourceVoice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

namespace {

class StreamEnd : public audio::VoiceCallback {
public:
    void onStreamEnd() override { ended.set_value(); }
    std::promise<void> ended;
};

// With SDL's dummy driver the device renders on SDL's own thread, like a sound card.
TEST(SdlAudioSink, PlaysAStreamToItsEndOnTheDeviceThread) {
    auto engine = audio::AudioEngine::create(std::make_unique<audio::SdlAudioSink>());
    if (engine == nullptr) GTEST_SKIP() << "no SDL audio driver";
    EXPECT_GE(engine->sampleRate(), 8000u);
    auto master = engine->createMasteringVoice();
    StreamEnd callback;
    auto voice = engine->createSourceVoice({2, 22050, 16}, 2.0f, &callback);
    // 2 channels of 2205 frames at 22050 Hz last 0.1 s; in bytes that is 4410 * 2 = 8820.
    std::vector<int16_t> samples(2 * 2205, 1000);
    audio::AudioBuffer buffer;
    buffer.audioBytes = static_cast<uint32_t>(samples.size() * 2);
    buffer.audioData = reinterpret_cast<const uint8_t*>(samples.data());
    buffer.flags = audio::kEndOfStream;
    ASSERT_TRUE(voice->submitSourceBuffer(buffer));
    voice->start();
    EXPECT_EQ(callback.ended.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // samples is declared after voice and would be destroyed first, so the voice is ended here
    // while the memory it was given still exists.
    voice.reset();
}

} // namespace

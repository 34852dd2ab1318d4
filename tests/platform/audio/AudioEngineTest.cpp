/*
 * These tests run the audio engine on a sink that moves only when pump is called, so the captured
 * samples can be compared exactly, without a sound device. A voice is created from the engine,
 * given buffers and started; each pump then mixes frames through the mastering voice into the
 * sink's interleaved stereo capture. Callbacks arrive on the thread that pumps, which the tests
 * use to check their order, that they may call back into the voice, and that destroying a voice
 * waits for them. The last test takes the capture through a WAV file and back.
 */
#include "platform/audio/AudioEngine.h"
#include "platform/audio/ManualAudioSink.h"
#include "platform/audio/SourceVoice.h"
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace audio;

// Copies the samples in the machine's own byte order, two bytes each.
std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// Records what a voice reports, in order.
class Recorder : public VoiceCallback {
public:
    // The context is a small number carried in the pointer and is never dereferenced; it tells
    // which buffer ended.
    void onBufferEnd(void* context) override { events.push_back("end " + std::to_string(reinterpret_cast<intptr_t>(context))); }
    void onStreamEnd() override { events.push_back("stream end"); }
    std::vector<std::string> events;
};

// Engine, sink and master at one rate. The engine owns the sink, so the raw pointer is good only
// as long as the engine lives. Members go in reverse order, which destroys the mastering voice
// before the engine. Tests declare their voices after the Mixer, so those go first of all.
struct Mixer {
    explicit Mixer(uint32_t rate = 1000) {
        // The address must be taken before the move hands the sink to the engine.
        auto owned = std::make_unique<ManualAudioSink>(rate);
        sink = owned.get();
        engine = AudioEngine::create(std::move(owned));
        master = engine->createMasteringVoice();
    }
    // The capture holds left and right samples in turn; every second one from index 0 is the left
    // channel.
    std::vector<int16_t> left() const {
        std::vector<int16_t> out;
        const std::vector<int16_t> all = sink->captured();
        for (size_t i = 0; i < all.size(); i += 2) out.push_back(all[i]);
        return out;
    }
    ManualAudioSink* sink;
    std::shared_ptr<AudioEngine> engine;
    std::unique_ptr<MasteringVoice> master;
};

// The buffer only points into bytes, so callers keep the vector alive while the voice may still
// read it.
AudioBuffer bufferOf(const std::vector<uint8_t>& bytes, intptr_t context, uint32_t flags = 0) {
    AudioBuffer buffer;
    buffer.audioBytes = static_cast<uint32_t>(bytes.size());
    buffer.audioData = bytes.data();
    buffer.context = reinterpret_cast<void*>(context);
    buffer.flags = flags;
    return buffer;
}

TEST(AudioEngine, PlaysTheQueueInOrderAndReportsBufferAndStreamEnds) {
    Mixer mixer;  // 1000 Hz: passes of 10 frames
    Recorder recorder;
    auto voice = mixer.engine->createSourceVoice({1, 1000, 16}, 2.0f, &recorder);
    const auto first = pcm16({100, 200, 300, 400, 500, 600});
    const auto second = pcm16({-100, -200, -300});
    ASSERT_TRUE(voice->submitSourceBuffer(bufferOf(first, 1)));
    // Only the second buffer carries the end flag, so the stream end is reported once, after that
    // buffer's own end.
    ASSERT_TRUE(voice->submitSourceBuffer(bufferOf(second, 2, kEndOfStream)));
    mixer.sink->pump(10);
    EXPECT_TRUE(mixer.left().empty() || mixer.left()[0] == 0) << "a voice is silent until started";
    mixer.sink->clearCapture();
    voice->start();
    mixer.sink->pump(20);
    // Six samples and three follow each other without a gap, and the rest of the twenty frames is
    // silence.
    EXPECT_EQ(mixer.left(),
              (std::vector<int16_t>{100, 200, 300, 400, 500, 600, -100, -200, -300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"end 1", "end 2", "stream end"}));
    EXPECT_EQ(voice->state().buffersQueued, 0u);
    // Counts the frames taken from the buffers, 6 + 3, and not the silence after them.
    EXPECT_EQ(voice->state().samplesPlayed, 9u);
    const std::vector<int16_t> captured = mixer.sink->captured();
    EXPECT_EQ(captured[0], captured[1]) << "mono goes to both speakers";

    // An empty buffer that only carries the end flag is reported too.
    recorder.events.clear();
    // The voice is still running from before, so the next pass picks this buffer up although it
    // adds no samples.
    ASSERT_TRUE(voice->submitSourceBuffer(bufferOf({}, 3, kEndOfStream)));
    mixer.sink->pump(10);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"end 3", "stream end"}));
}

// Refills from its own callback, as the streaming players do; would deadlock if callbacks ran
// inside the mixer lock.
class Refiller : public VoiceCallback {
public:
    void onBufferEnd(void*) override {
        // The first three ends each submit another block and the fourth does not. With the block
        // the test submits, four are played and the chain stops by itself.
        if (++ends > 3) return;
        voice->setVolume(0.5f);
        voice->submitSourceBuffer(bufferOf(block, 0));
    }
    SourceVoice* voice = nullptr;
    std::vector<uint8_t> block = pcm16({1000, 1000, 1000, 1000, 1000});
    int ends = 0;
};

TEST(AudioEngine, CallbacksRunOutsideTheMixerLockAndMaySubmit) {
    Mixer mixer;
    Refiller refiller;
    auto voice = mixer.engine->createSourceVoice({1, 1000, 16}, 2.0f, &refiller);
    // Must be set before the voice starts, as the callback uses the pointer without a check.
    refiller.voice = voice.get();
    voice->submitSourceBuffer(bufferOf(refiller.block, 0));
    voice->start();
    // Four passes of ten frames, each playing one block of five.
    mixer.sink->pump(40);
    EXPECT_EQ(refiller.ends, 4);
    // Pass 1 holds the first block at full volume and starves for the rest of the pass (the
    // refill comes after it); later blocks play at half volume.
    const std::vector<int16_t> left = mixer.left();
    EXPECT_EQ(left[0], 1000);
    EXPECT_EQ(left[5], 0);
    EXPECT_EQ(left[10], 500);
}

TEST(AudioEngine, ResamplesLinearlyAndTheSameEveryTime) {
    const std::vector<int16_t> ramp = {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000};
    struct Case {
        float ratio;
        uint32_t sourceRate;
        std::vector<int16_t> expected;
    };
    // The step through the source is ratio times source rate over the output rate. A ratio of 0.5
    // at 1000 Hz and a ratio of 1 at 500 Hz both step by half a sample, hence the same result:
    // halfway between 0 and 1000 lies 500.
    for (const Case& c : {Case{0.5f, 1000, {0, 500, 1000, 1500, 2000, 2500}}, Case{2.0f, 1000, {0, 2000, 4000, 6000, 8000, 10000}},
                          Case{1.0f, 500, {0, 500, 1000, 1500, 2000, 2500}}}) {
        SCOPED_TRACE(c.ratio);
        Mixer mixer;
        auto voice = mixer.engine->createSourceVoice({1, c.sourceRate, 16}, 2.0f, nullptr);
        const auto bytes = pcm16(ramp);
        voice->submitSourceBuffer(bufferOf(bytes, 0));
        voice->setFrequencyRatio(c.ratio);
        voice->start();
        mixer.sink->pump(10);
        const std::vector<int16_t> left = mixer.left();
        // At ratio 2 the twelve samples are used up after six frames, so only six are compared.
        EXPECT_EQ(std::vector<int16_t>(left.begin(), left.begin() + 6), c.expected);
    }
}

TEST(AudioEngine, AppliesVolumesMatrixMasterAndClampsTheMix) {
    Mixer mixer;
    const auto loud = pcm16(std::vector<int16_t>(10, 30000));
    auto mono = mixer.engine->createSourceVoice({1, 1000, 16}, 2.0f, nullptr);
    // One gain for each speaker: 30000 gives 15000 on the left and 7500 on the right.
    const float matrix[2] = {0.5f, 0.25f};
    ASSERT_TRUE(mono->setOutputMatrix(1, 2, matrix));
    mono->submitSourceBuffer(bufferOf(loud, 0));
    mono->start();
    // Stereo: channel volumes, then a second voice whose sum with the first passes full scale.
    const auto stereoBytes = pcm16({20000, -8000, 20000, -8000, 20000, -8000, 20000, -8000, 20000, -8000,
                                    20000, -8000, 20000, -8000, 20000, -8000, 20000, -8000, 20000, -8000});
    auto stereo = mixer.engine->createSourceVoice({2, 1000, 16}, 2.0f, nullptr);
    // Scales each source channel: 20000 stays and -8000 becomes -4000.
    const float volumes[2] = {1.0f, 0.5f};
    ASSERT_TRUE(stereo->setChannelVolumes(2, volumes));
    stereo->submitSourceBuffer(bufferOf(stereoBytes, 0));
    stereo->start();
    mixer.master->setVolume(2.0f);
    mixer.sink->pump(1);
    const std::vector<int16_t> out = mixer.sink->captured();
    EXPECT_EQ(out[0], 32767);                             // (15000 + 20000) x 2, clamped
    // The right side stays in range, 3500 x 2 = 7000, which shows that clamping the left leaves it
    // alone.
    EXPECT_EQ(out[1], static_cast<int16_t>((7500 - 4000) * 2));
    // The shapes the mixer refuses.
    EXPECT_FALSE(mono->setOutputMatrix(2, 2, matrix));
    EXPECT_FALSE(stereo->setChannelVolumes(1, volumes));
}

TEST(AudioEngine, ReadsUnsigned8BitSamples) {
    Mixer mixer;
    auto voice = mixer.engine->createSourceVoice({1, 1000, 8}, 2.0f, nullptr);
    const std::vector<uint8_t> bytes = {128, 255, 0};
    voice->submitSourceBuffer(bufferOf(bytes, 0));
    voice->start();
    mixer.sink->pump(3);
    // Unsigned samples have their middle at 128, so each becomes (value - 128) x 256: 255 gives
    // 32512 and 0 gives -32768.
    EXPECT_EQ(mixer.left(), (std::vector<int16_t>{0, 127 * 256, -128 * 256}));
}

TEST(AudioEngine, RefusesWhatItCannotPlay) {
    EXPECT_EQ(AudioEngine::create(std::make_unique<FailingAudioSink>()), nullptr);
    Mixer mixer;
    EXPECT_EQ(mixer.engine->createMasteringVoice(), nullptr) << "one mastering voice";
    // In order: too many channels, no channels, a rate of zero, 24 bits and zero bits.
    for (const WaveFormat& format : {WaveFormat{3, 1000, 16}, WaveFormat{0, 1000, 16}, WaveFormat{1, 0, 16},
                                     WaveFormat{1, 1000, 24}, WaveFormat{2, 1000, 0}}) {
        EXPECT_EQ(mixer.engine->createSourceVoice(format, 2.0f, nullptr), nullptr);
    }
    // The highest frequency ratio a voice may ask for is 32; 33 is refused at creation.
    EXPECT_EQ(mixer.engine->createSourceVoice({1, 1000, 16}, 33.0f, nullptr), nullptr);
    auto voice = mixer.engine->createSourceVoice({2, 1000, 16}, 32.0f, nullptr);
    // A stereo frame of 16 bits takes four bytes, so six bytes are a frame and a half.
    const std::vector<uint8_t> odd(6, 0);
    EXPECT_FALSE(voice->submitSourceBuffer(bufferOf(odd, 0))) << "not a whole number of frames";
    // A ratio above the voice's maximum is cut down to it and not refused.
    voice->setFrequencyRatio(100.0f);
    EXPECT_EQ(voice->frequencyRatio(), 32.0f);
}

TEST(AudioEngine, WithoutAMasteringVoiceNothingMoves) {
    Mixer mixer;
    mixer.master.reset();
    auto voice = mixer.engine->createSourceVoice({1, 1000, 16}, 2.0f, nullptr);
    const auto bytes = pcm16({5000, 5000});
    voice->submitSourceBuffer(bufferOf(bytes, 0));
    voice->start();
    mixer.sink->pump(10);
    // The sink still receives its ten frames, as silence, and the buffer stays queued: without a
    // mastering voice the voices are not advanced.
    EXPECT_EQ(mixer.left(), std::vector<int16_t>(10, 0));
    EXPECT_EQ(voice->state().buffersQueued, 1u);
}

// A callback that holds the mixer thread until the test lets it go.
class Blocker : public VoiceCallback {
public:
    // Good for one call only, since a promise can be set just once. The test therefore submits a
    // single buffer.
    void onBufferEnd(void*) override {
        entered.set_value();
        release.get_future().wait();
    }
    std::promise<void> entered;
    std::promise<void> release;
};

TEST(AudioEngine, DestroyingAVoiceWaitsForItsCallbackInFlight) {
    Mixer mixer;
    Blocker blocker;
    auto voice = mixer.engine->createSourceVoice({1, 1000, 16}, 2.0f, &blocker);
    const auto bytes = pcm16({1, 2});
    voice->submitSourceBuffer(bufferOf(bytes, 0));
    voice->start();
    std::thread mixerThread([&] { mixer.sink->pump(10); });
    // Waits until the callback is really running; otherwise the voice could be destroyed before it
    // began and the test would prove nothing.
    blocker.entered.get_future().wait();

    std::atomic<bool> destroyed{false};
    std::thread destroyer([&] {
        voice.reset();
        // Set only after reset has returned, so a true value means that the voice is gone.
        destroyed = true;
    });
    // Gives the destroyer time to get through if nothing held it back.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(destroyed.load()) << "the voice went while its callback ran";
    // Must come before both joins: the mixer thread waits for it inside the callback, and the
    // destroyer waits for that callback to return.
    blocker.release.set_value();
    destroyer.join();
    mixerThread.join();
    EXPECT_TRUE(destroyed.load());
}

TEST(ManualAudioSink, WritesTheMixAsAWavFile) {
    Mixer mixer(8000);
    auto voice = mixer.engine->createSourceVoice({1, 8000, 16}, 2.0f, nullptr);
    const auto bytes = pcm16({1234, -4321, 77});
    voice->submitSourceBuffer(bufferOf(bytes, 0));
    voice->start();
    mixer.sink->pump(100);
    const std::string path = (std::filesystem::temp_directory_path() / "qor-manual-sink.wav").string();
    ASSERT_TRUE(mixer.sink->writeWav(path));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being read as a function
    // declaration.
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    std::string error;
    const std::optional<WavSound> sound = decodeWav(file, error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->format.channels, 2);
    EXPECT_EQ(sound->format.sampleRate, 8000u);
    EXPECT_EQ(sound->samples, mixer.sink->captured());
    // Each mono sample appears twice, once for each speaker.
    EXPECT_EQ(std::vector<int16_t>(sound->samples.begin(), sound->samples.begin() + 6),
              (std::vector<int16_t>{1234, 1234, -4321, -4321, 77, 77}));
    // Thirty bytes cannot hold the 12-byte RIFF header and the 24 bytes of a PCM format chunk, so
    // the decoder has to refuse them.
    EXPECT_FALSE(decodeWav(std::vector<uint8_t>(file.begin(), file.begin() + 30), error));
}

} // namespace

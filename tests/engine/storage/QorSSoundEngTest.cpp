/*
 * Drives the sound engine with cue groups built in memory and a sink that mixes when the test asks
 * for it, so time passes in exact frame steps. A group is registered first, then played through a
 * handle; engine updates apply volumes, limits, fades and releases, while pumping the sink uses up
 * the queued sound. The fixture's frame helper does both, and some tests call the update alone to
 * see its effect by itself. The last tests build engines of their own, to compare whole runs, to
 * go without an output and to play from several threads.
 */
#include "engine/storage/QorSSoundEng.h"

#include "SoundTestEngine.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "engine/storage/QorSoundCodecDecoderDCT.h"
#include "engine/storage/QorSoundCodecDecoderRange.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/ManualAudioSink.h"
#include "platform/audio/SourceVoice.h"
#include "platform/audio/WavFile.h"
#include "tools/QordataSoundGroup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

using Player = QorSSoundEng::QorPlayer;
using qordata::SoundGroupCue;

using namespace sound_test;

class SoundEngine : public SoundEngineTest {};

TEST_F(SoundEngine, ABusOf16GivesNoPlayerAndCreatesNothing) {
    registerGroup({loopingCue("loop")});
    QorSSoundEng::PlayerPtr player = play("loop", 8);
    ASSERT_TRUE(player);
    // The handle already holds a playing loop. The refused call empties it, yet that loop stays in
    // its place on bus 8, as the count over the buses shows.
    engine_->play(player, 16, 0, hashName("loop"), 1.0f, 1.0f, 0);
    EXPECT_FALSE(player);
    for (uint32_t bus = 0; bus < QorSSoundEng::kBusCount; ++bus) EXPECT_EQ(engine_->busPlayers(bus).size(), bus == 8 ? 1u : 0u);
}

TEST_F(SoundEngine, ABusLimitMutesTheLaterPlayersUntilTheFirstEnds) {
    registerGroup({shortCue("short", 2000), loopingCue("loop")});
    // With room for one audible player, the one given 5 is heard over the one given 9. The other
    // is muted and not stopped: it keeps playing at volume 0.
    engine_->buses[0].limit = 1;
    QorSSoundEng::PlayerPtr first = play("short", 0, 5);
    QorSSoundEng::PlayerPtr second = play("loop", 0, 9);
    frame();
    EXPECT_GT(voiceVolume(first), 0.0f);
    EXPECT_EQ(voiceVolume(second), 0.0f);
    EXPECT_TRUE(second->isPlaying());
    int framesToEnd = 0;
    while (first->isPlaying() && framesToEnd < 20) {
        EXPECT_EQ(voiceVolume(second), 0.0f) << "silent while the first plays";
        frame();
        ++framesToEnd;
    }
    ASSERT_FALSE(first->isPlaying());
    // 2000 frames at 800 to a sixtieth of a second are two and a half frame steps, so the end has
    // to come by the fourth.
    EXPECT_LE(framesToEnd, 4);
    // Muting is worked out in the update. The first player ended after that point of the last
    // frame, so the second stays silent until the next update.
    EXPECT_EQ(voiceVolume(second), 0.0f);
    engine_->update(1.0f);
    EXPECT_GT(voiceVolume(second), 0.0f) << "heard from the frame after the first ended";

    // Between equal priorities the one started first is heard.
    QorSSoundEng::PlayerPtr third = play("loop", 1, 3);
    QorSSoundEng::PlayerPtr fourth = play("loop", 1, 3);
    // The limit is set after both have started, which shows that it is applied afresh each frame
    // and not just when a player starts.
    engine_->buses[1].limit = 1;
    frame();
    EXPECT_GT(voiceVolume(third), 0.0f);
    EXPECT_EQ(voiceVolume(fourth), 0.0f);
}

TEST_F(SoundEngine, ABusFadeIsLinearInFrameSteps) {
    QorSSoundEng::SoundBus& bus = engine_->buses[3];
    bus.fadeStart = 1.0f;
    bus.fadeTarget = 0.0f;
    bus.fadeDuration = 30.0f;
    bus.fadeClock = 0.0f;
    // Each update moves the clock on by 1 of 30: after 15 the volume is 1 - 15/30 = 0.5, after 29
    // it is still about 0.03, and from 30 on it is exactly 0. Update 31 checks that it does not
    // run below the target.
    for (int update = 1; update <= 31; ++update) {
        engine_->update(1.0f);
        if (update == 15) { EXPECT_FLOAT_EQ(bus.volume, 0.5f); }
        if (update == 29) { EXPECT_GT(bus.volume, 0.0f); }
        if (update >= 30) { EXPECT_EQ(bus.volume, 0.0f); }
    }
}

TEST_F(SoundEngine, APlayerWhoseHandleWasDroppedPlaysToItsEndAndDiesTheFrameAfter) {
    registerGroup({shortCue("short", 1200)});
    QorTWeakPointer<Player> watch;
    {
        QorSSoundEng::PlayerPtr player = play("short");
        watch = player;
    }
    int frames = 0;
    // Locking is sound here because the engine's ring still holds the player, although the test
    // has no handle left.
    while (watch.lock()->isPlaying()) {
        ASSERT_LT(frames, 10);
        frame();
        ++frames;
    }
    EXPECT_GE(frames, 1);
    EXPECT_TRUE(watch) << "alive while it is still in its ring";
    // The update finds the ended player and takes it out of its ring, which drops the last
    // reference.
    engine_->update(1.0f);
    EXPECT_FALSE(watch);
}

TEST_F(SoundEngine, AReleasedGroupLeavesTheCueMapAtTheNextFrameWhileItsPlayersPlayOn) {
    QorSharedBuffer::SPtr group = registerGroup({loopingCue("loop"), shortCue("short", 100)});
    QorSSoundEng::PlayerPtr player = play("loop");
    // This only queues the release; the cue map is changed by the next frame, as the two checks
    // around that frame show.
    engine_->queueGroupRelease(group);
    // With the test's reference gone, the playing sound is what keeps the group's bytes alive
    // after the release.
    group.reset();
    EXPECT_TRUE(engine_->hasCue(hashName("loop")));
    frame();
    EXPECT_FALSE(engine_->hasCue(hashName("loop")));
    EXPECT_FALSE(engine_->hasCue(hashName("short")));
    frame(5);
    EXPECT_TRUE(player->isPlaying()) << "the player holds its group";
    EXPECT_EQ(play("loop")->impl->sourceVoice(), nullptr) << "a new play waits for the cue's own group file";

    // Two groups with one cue: the later one names it until either is released.
    QorSharedBuffer::SPtr older = registerGroup({loopingCue("shared"), loopingCue("only old")});
    QorSharedBuffer::SPtr newer = registerGroup({shortCue("shared", 100)});
    EXPECT_EQ(engine_->cueMap.at(hashName("shared")).group, newer);
    // Releasing a group removes its cues by name, so "shared" goes as well, although the map entry
    // pointed at the newer group.
    engine_->queueGroupRelease(older);
    frame();
    EXPECT_FALSE(engine_->hasCue(hashName("shared")));
    EXPECT_FALSE(engine_->hasCue(hashName("only old")));

    // A directory that does not fit its buffer registers nothing.
    std::vector<uint8_t> bytes = qordata::writeSoundGroup({loopingCue("broken")});
    bytes[8] = 200;
    engine_->registerGroupCues(bufferOf(bytes));
    EXPECT_FALSE(engine_->hasCue(hashName("broken")));
}

TEST_F(SoundEngine, StopAtOnceAfterAFadeOrAfterADelay) {
    registerGroup({loopingCue("loop")});
    {
        SCOPED_TRACE("stop(0, 0)");
        QorSSoundEng::PlayerPtr player = play("loop");
        // With neither fade nor delay the player and its voice stop inside the call. The player
        // leaves its bus later, in the next frame.
        player->stop(0.0f, 0.0f);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(player->impl->sourceVoice()->isStarted());
        const uint32_t flags = player->flags.load();
        // A second stop must not touch a player that has already stopped: were the fade accepted,
        // the flags or the fade length would change.
        player->stop(30.0f, 0.0f);
        EXPECT_EQ(player->flags.load(), flags);
        EXPECT_EQ(player->fadeDuration, 0.0f);
        frame();
        EXPECT_TRUE(engine_->busPlayers(8).empty());
    }
    {
        SCOPED_TRACE("stop(30, 0)");
        QorSSoundEng::PlayerPtr player = play("loop");
        // The gain falls by 1/30 a frame: 0.5 after 15 frames, 1/30 after 29, where the player
        // still counts as playing, and 0 after the thirtieth, which ends it.
        player->stop(30.0f, 0.0f);
        frame(15);
        EXPECT_FLOAT_EQ(player->gain, 0.5f);
        EXPECT_FLOAT_EQ(voiceVolume(player), 0.5f * QorSSoundEng::kOutputScale);
        frame(14);
        EXPECT_TRUE(player->isPlaying());
        frame();
        EXPECT_FALSE(player->isPlaying());
    }
    {
        SCOPED_TRACE("stop(0, 10)");
        QorSSoundEng::PlayerPtr player = play("loop");
        // The second value is a delay without a fade: the player is still heard after ten frames
        // and stops in the eleventh.
        player->stop(0.0f, 10.0f);
        frame(10);
        EXPECT_TRUE(player->isPlaying());
        EXPECT_GT(voiceVolume(player), 0.0f);
        frame();
        EXPECT_FALSE(player->isPlaying());
    }
}

TEST_F(SoundEngine, ALoopingLoopPlaysForEverAndOneWithoutTheLoopBitEndsAtTheStreamEnd) {
    SoundGroupCue once = loopingCue("once");
    // Clears the loop bit and leaves the rest alone, so both cues have the same loop data and
    // differ only in whether it repeats.
    once.flags = 0;
    registerGroup({loopingCue("loop"), once});
    QorSSoundEng::PlayerPtr forever = play("loop");
    QorSSoundEng::PlayerPtr single = play("once");
    int framesToEnd = 0;
    for (int i = 0; i < 240; ++i) {
        frame();
        if (single->isPlaying()) ++framesToEnd;
    }
    EXPECT_TRUE(forever->isPlaying());
    // 1600 frames are two sixtieths; the stream end comes with the pass that plays the last one.
    EXPECT_GE(framesToEnd, 1);
    EXPECT_LE(framesToEnd, 3);
    // The cue that ended has left the bus, so the endless one is alone there.
    EXPECT_EQ(engine_->busPlayers(8).size(), 1u);
}

TEST_F(SoundEngine, MonoGoesThroughTheOutputMatrixAndStereoThroughTheChannelVolumes) {
    registerGroup({loopingCue("mono", 1), loopingCue("stereo", 2)});
    QorSSoundEng::PlayerPtr mono = play("mono");
    QorSSoundEng::PlayerPtr stereo = play("stereo");
    for (const auto& player : {mono, stereo}) {
        // The levels count in 256ths: 64 gives 0.25 and 128 gives 0.5. They are set on running
        // players and reach the voices at the next frame.
        player->levelLeft = 64;
        player->levelRight = 128;
    }
    frame();
    const audio::SourceVoice& monoVoice = *mono->impl->sourceVoice();
    // One mono channel is spread over both sides by the matrix, with its channel volumes left at
    // 1. For stereo it is the other way round: the matrix passes each side straight through and
    // the channel volumes carry the levels.
    EXPECT_EQ(monoVoice.outputMatrix(), (std::array<float, 4>{0.25f, 0.0f, 0.5f, 0.0f}));
    EXPECT_EQ(monoVoice.channelVolumes(), (std::array<float, 2>{1.0f, 1.0f}));
    const audio::SourceVoice& stereoVoice = *stereo->impl->sourceVoice();
    EXPECT_EQ(stereoVoice.outputMatrix(), (std::array<float, 4>{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(stereoVoice.channelVolumes(), (std::array<float, 2>{0.25f, 0.5f}));
}

TEST_F(SoundEngine, BuffersAreASixtiethOfASecondOf16BitFrames) {
    registerGroup({qordata::makeRangeCue("cd", 44100, 2, kNone, tone(4000, 2), true)});
    QorSSoundEng::PlayerPtr player = play("cd");
    EXPECT_EQ(player->impl->blockAlign, 4u);
    // 44100 / 60 = 735 frames, and 16 bits on two channels make 4 bytes a frame: 735 * 4 = 2940.
    // The ring holds four such blocks, all of them queued at the start.
    EXPECT_EQ(player->impl->blockSize, 2940u);
    EXPECT_EQ(player->impl->ring->size, 4u * 2940u);
    EXPECT_EQ(player->impl->sourceVoice()->format().bitsPerSample, 16);
    EXPECT_EQ(player->impl->sourceVoice()->state().buffersQueued, 4u);
}

TEST_F(SoundEngine, EveryBufferStartsOnAWholeFrameWhateverTheRate) {
    // 22050 and 11025 are no multiples of 60: a sixtieth of them is no whole number of frames.
    for (const auto& [rate, channels] : {std::pair{22050u, 1u}, {11025u, 2u}, {32000u, 1u}}) {
        SCOPED_TRACE(rate);
        const std::string name = "odd" + std::to_string(rate);
        registerGroup({qordata::makeRangeCue(name.c_str(), rate, channels, kNone, tone(4000, channels), true)});
        QorSSoundEng::PlayerPtr player = play(name.c_str());
        const uint32_t align = player->impl->blockAlign;
        // The frame count is rounded down before it is multiplied by the frame size. For 22050
        // mono that is 367 * 2 = 734 bytes; dividing the 44100 bytes of a second by 60 would give
        // 735 and cut a sample in half.
        EXPECT_EQ(player->impl->blockSize, align * (rate / 60));
        EXPECT_EQ(player->impl->blockSize % align, 0u);
        frame(3);
        EXPECT_TRUE(player->isPlaying());
    }
}

TEST_F(SoundEngine, GainIsBusTimesPlayerGainTimesLevelTimesTheOutputScaleAndZeroWhenMuted) {
    registerGroup({loopingCue("loop")});
    engine_->buses[2].volume = 0.5f;
    engine_->buses[2].limit = 1;
    QorSSoundEng::PlayerPtr heard = play("loop", 2, 0, 0.75f);
    QorSSoundEng::PlayerPtr muted = play("loop", 2, 1, 0.75f);
    heard->gain = 0.5f;
    frame();
    // The factors are the bus volume 0.5, the player's gain 0.5, the level 0.75 given at the start
    // and the output scale, about 0.158 in all. The scale is written out as a number, so a change
    // of the constant fails here.
    EXPECT_FLOAT_EQ(voiceVolume(heard), 0.5f * 0.5f * 0.75f * 0.8421f);
    EXPECT_EQ(voiceVolume(muted), 0.0f);
}

// A name for the trace and a function that spoils a cue which would otherwise play. Lambdas
// without captures convert to this plain function pointer.
struct BadCue {
    const char* name;
    void (*spoil)(SoundGroupCue&);
};

// Cues that cannot start give a player that is stopped at once and leaves at the next frame.
TEST_F(SoundEngine, ACueThatCannotStartGivesAStoppedPlayerFreedByTheNextFrame) {
    const std::vector<BadCue> cases = {
        {"both lengths 0", [](SoundGroupCue& c) { c.headLength = c.loopLength = 0; }},
        {"unknown type", [](SoundGroupCue& c) { c.type = 7; }},
        {"sequence cue without its bank", [](SoundGroupCue& c) { c.type = 2, c.channels = c.bitsPerSample = 0; }},
        {"no channel", [](SoundGroupCue& c) { c.channels = 0; }},
        {"three channels", [](SoundGroupCue& c) { c.channels = 3; }},
        {"rate 0", [](SoundGroupCue& c) { c.sampleRate = 0; }},
        {"a rate too high for any voice", [](SoundGroupCue& c) { c.sampleRate = 0x7fffffff; }},
    };
    for (const BadCue& c : cases) {
        SCOPED_TRACE(c.name);
        SoundGroupCue cue = loopingCue("bad");
        c.spoil(cue);
        QorSharedBuffer::SPtr group = bufferOf(qordata::writeSoundGroup({cue}));
        engine_->registerGroupCues(group);
        QorTWeakPointer<Player> watch;
        {
            QorSSoundEng::PlayerPtr player = play("bad");
            // The caller gets a player even when the start fails, so it can ask isPlaying without
            // testing for null. The engine's ring holds the player until the next frame.
            ASSERT_TRUE(player);
            EXPECT_FALSE(player->isPlaying());
            EXPECT_EQ(player->impl->sourceVoice(), nullptr);
            watch = player;
        }
        EXPECT_TRUE(watch);
        frame();
        EXPECT_FALSE(watch);
        // The next case registers "bad" again, so this group must be out of the map first.
        engine_->queueGroupRelease(group);
        frame();
    }
}

// Cues whose sections end early or hold nothing still reach their stream's end, so they free
// their place on a bus of limit 1.
TEST_F(SoundEngine, EverySampledCueReachesItsStreamEnd) {
    // Each case has its own way of coming to the end too early or with nothing to play. The head
    // that claims 50000 frames, for one, holds 100, so the end has to come from the stream and not
    // from the length in the record.
    const std::vector<BadCue> cases = {
        {"a head and no loop", [](SoundGroupCue&) {}},
        {"bits per sample 0 in the record", [](SoundGroupCue& c) { c.bitsPerSample = 0; }},
        {"a head longer than its stream",
         [](SoundGroupCue& c) { c = qordata::makeDctCue("c", kDeviceRate, 1, tone(100, 1), kNone, false), c.headLength = 50000; }},
        {"a looping loop without frames",
         [](SoundGroupCue& c) { c = qordata::makeDctCue("c", kDeviceRate, 1, kNone, tone(16, 1), true), c.loop[8] = 0; }},
        {"a DCT stream of other channels than its cue's",
         [](SoundGroupCue& c) { c = qordata::makeDctCue("c", kDeviceRate, 1, tone(900, 2), kNone, false), c.channels = 1; }},
    };
    // With one audible place, the looping cue behind can be heard only if the first player really
    // ended and gave its place up.
    engine_->buses[0].limit = 1;
    for (const BadCue& c : cases) {
        SCOPED_TRACE(c.name);
        SoundGroupCue cue = shortCue("ends", 1000);
        c.spoil(cue);
        // Set after the spoiling, because some cases replace the whole cue and with it the hash
        // the test plays it by.
        cue.cueHash = hashName("ends");
        QorSharedBuffer::SPtr group = registerGroup({cue, loopingCue("next")});
        QorSSoundEng::PlayerPtr first = play("ends", 0, 0);
        QorSSoundEng::PlayerPtr next = play("next", 0, 1);
        frame(5);
        EXPECT_FALSE(first->isPlaying());
        EXPECT_GT(voiceVolume(next), 0.0f);
        next->stop(0.0f, 0.0f);
        engine_->queueGroupRelease(group);
        frame();
    }
}

// What the mixer should give for one player: its decoded frames times its gain on both sides.
std::vector<int16_t> expectedMix(const SoundGroupCue& cue, uint32_t frames) {
    // Only the head is decoded, so this serves cues that consist of a head alone. The buffer has
    // room for headLength frames of all channels.
    std::vector<int16_t> decoded(static_cast<size_t>(cue.headLength) * cue.channels);
    uint32_t written = 0;
    if (cue.type == 0) {
        QorSoundCodecDecoderRange range;
        range.source = cue.head.data();
        range.sourceSize = static_cast<uint32_t>(cue.head.size());
        range.totalFrames = cue.headLength;
        range.framesPerBlock = cue.framesPerBlock;
        range.channelCount = cue.channels;
        range.reset();
        // The decoder reports in written how many frames it really gave, and the mix below goes no
        // further than that.
        range.decode(decoded.data(), cue.headLength, written);
    } else {
        QorSoundCodecDecoderDCT dct;
        dct.setup(cue.head.data(), static_cast<uint32_t>(cue.head.size()));
        dct.decode(decoded.data(), cue.headLength, written);
    }
    const float gain = 1.0f * 1.0f * 1.0f * QorSSoundEng::kOutputScale;
    // Starts out as silence, so frames beyond the end of the cue are expected to be zero.
    std::vector<int16_t> out(2 * static_cast<size_t>(frames), 0);
    for (uint32_t f = 0; f < std::min(frames, written); ++f) {
        for (uint32_t side = 0; side < 2; ++side) {
            // Frames are interleaved: side 1 of frame 3 in a stereo cue is sample 7. A mono cue
            // gives its one sample to both sides.
            const int16_t sample = decoded[f * cue.channels + (cue.channels == 2 ? side : 0)];
            // Rounds to the nearest whole sample, halves to even by default, and not towards zero.
            // The comparison is exact, so this has to agree with the mixer's own rounding.
            out[2 * f + side] = static_cast<int16_t>(std::lrint(static_cast<float>(sample) * gain));
        }
    }
    return out;
}

// A file that cannot be opened gives an empty vector and no error of its own; the decoding that
// follows has to report it.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(SoundEngine, PlayedIntoTheManualSinkACueGivesTheDecodedFramesMixed) {
    const std::vector<SoundGroupCue> cues = {
        qordata::makeRangeCue("range mono", kDeviceRate, 1, tone(3000, 1), kNone, false),
        qordata::makeDctCue("dct stereo", kDeviceRate, 2, tone(3000, 2), kNone, false),
    };
    const std::string path = (std::filesystem::temp_directory_path() / "qor-sound-mix.wav").string();
    const QorSharedBuffer::SPtr group = registerGroup(cues);
    for (const SoundGroupCue& cue : cues) {
        SCOPED_TRACE(cue.type == 0 ? "Range" : "DCT");
        // Without this the second cue would be compared with a capture that still starts with the
        // first.
        sink_->clearCapture();
        QorSSoundEng::PlayerPtr player;
        // Both cues have the device's own rate and play at full level, so no resampling comes in
        // between and the samples can be compared exactly.
        engine_->play(player, 8, 0, cue.cueHash, 1.0f, 1.0f, 0);
        frame(6);
        ASSERT_TRUE(sink_->writeWav(path));
        std::string error;
        const std::optional<audio::WavSound> sound = audio::decodeWav(readFile(path), error);
        ASSERT_TRUE(sound) << error;
        EXPECT_EQ(sound->samples, expectedMix(cue, 6 * kFrameFrames));
    }
    std::filesystem::remove(path);
}

TEST(SoundEngineRuns, ResampledMixesAreTheSameOnEveryRun) {
    // Builds sink, engine and players anew on each call, so nothing is carried over between runs,
    // and moves time on by a fixed number of frames instead of a clock.
    const auto run = [] {
        auto owned = std::make_unique<audio::ManualAudioSink>(kDeviceRate);
        // The engine takes over the sink in the next lines; this plain pointer stays usable
        // because the engine lives until the lambda returns.
        audio::ManualAudioSink* sink = owned.get();
        QorSSoundEng engine;
        engine.impl->initXAudio2(std::move(owned));
        const QorSharedBuffer::SPtr group = bufferOf(qordata::writeSoundGroup({
            qordata::makeRangeCue("a", 44100, 2, tone(500, 2), tone(2000, 2, 300), true),
            qordata::makeDctCue("b", 22050, 1, kNone, tone(3000, 1, 700), true),
        }));
        engine.registerGroupCues(group);
        QorSSoundEng::PlayerPtr a, b;
        // The cues are made at 44100 and 22050, neither of which is the device's rate, so both go
        // through the resampler.
        engine.play(a, 8, 0, hashName("a"), 0.7f, 1.07f, 0);
        engine.play(b, 9, 0, hashName("b"), 0.9f, 0.93f, 0);
        for (int i = 0; i < 30; ++i) {
            engine.update(1.0f);
            sink->pump(kFrameFrames);
        }
        return audio::encodeWav({2, kDeviceRate, 16}, sink->captured());
    };
    const std::vector<uint8_t> first = run();
    EXPECT_EQ(run(), first);
    // Skips the 44 bytes of the WAV header. Two silent runs would be equal as well, so the sound
    // itself has to hold more than 1000 bytes other than zero.
    EXPECT_GT(std::count_if(first.begin() + 44, first.end(), [](uint8_t b) { return b != 0; }), 1000);
}

TEST(SoundEngineWithoutOutput, ReportsTheFailureAndEveryPlayStopsAndIsFreed) {
    QorSSoundEng engine;
    testing::internal::CaptureStderr();
    engine.impl->initXAudio2(std::make_unique<audio::FailingAudioSink>());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Failed to init XAudio2 engine"), std::string::npos);
    const QorSharedBuffer::SPtr group = bufferOf(qordata::writeSoundGroup({loopingCue("loop")}));
    engine.registerGroupCues(group);
    std::vector<QorTWeakPointer<Player>> watches;
    // One registered cue and one that no group holds: the first fails for want of an output, the
    // second has to wait for a file that cannot come. The handles are dropped at the end of each
    // round.
    for (const char* cue : {"loop", "missing"}) {
        QorSSoundEng::PlayerPtr player;
        engine.play(player, 4, 0, hashName(cue), 1.0f, 1.0f, 0);
        ASSERT_TRUE(player);
        // A missing cue waits for its own group file, which without storage fails at the update.
        if (std::strcmp(cue, "loop") == 0) { EXPECT_FALSE(player->isPlaying()); }
        watches.emplace_back(player);
    }
    engine.update(1.0f);
    for (const auto& watch : watches) EXPECT_FALSE(watch);
}

TEST(SoundEngineThreads, PlaysFromASecondThreadDuringTheUpdateRunClean) {
    auto owned = std::make_unique<audio::ManualAudioSink>(kDeviceRate);
    audio::ManualAudioSink* sink = owned.get();
    QorSSoundEng engine;
    engine.impl->initXAudio2(std::move(owned));
    // The limit keeps the muting on bus 0 at work while another thread adds players to it.
    engine.buses[0].limit = 1;
    const QorSharedBuffer::SPtr group = bufferOf(qordata::writeSoundGroup({shortCue("short", 1000), loopingCue("loop")}));
    engine.registerGroupCues(group);

    std::atomic<bool> done{false};
    // Pumps without a pause in blocks of 256 frames, so mixing overlaps both the updates and the
    // starts at ever-changing points.
    std::thread mixer([&] {
        while (!done) sink->pump(256);
    });
    std::thread player([&] {
        for (int i = 0; i < 300; ++i) {
            QorSSoundEng::PlayerPtr p;
            // Walks through buses 0 to 2, with "loop" for even and "short" for odd rounds.
            engine.play(p, static_cast<uint32_t>(i % 3), static_cast<uint32_t>(i % 5), hashName(i % 2 ? "short" : "loop"),
                        1.0f, 1.0f + (i % 7) * 0.05f, 0);
            // Every third round is one on bus 0, so stops and fades of 0 to 3 frames fall there,
            // while the loops on buses 1 and 2 run on until the end.
            if (i % 3 == 0) p->stop(static_cast<float>(i % 4), 0.0f);
        }
    });
    for (int i = 0; i < 300; ++i) engine.update(1.0f);
    // Waits for the last start before the buses are emptied; a player added later would escape the
    // stops below.
    player.join();
    // Players already fading out finish their fades (at most 3 frame steps).
    for (uint32_t bus = 0; bus < 3; ++bus) {
        for (const auto& p : engine.busPlayers(bus)) p->stop(0.0f, 0.0f);
    }
    for (int i = 0; i < 5; ++i) engine.update(1.0f);
    // The mixer is kept running through the last updates and ended after them. It has to be joined
    // before the engine, and the sink with it, goes out of scope.
    done = true;
    mixer.join();
    for (uint32_t bus = 0; bus < 3; ++bus) EXPECT_TRUE(engine.busPlayers(bus).empty());
}

} // namespace

// Sequence cues: MIDI files played as pitched sampled cues on bus 15, stepped on a virtual clock.
#include "engine/storage/QorSoundMIDIPlayer.h"

#include "SoundTestEngine.h"
#include "platform/audio/WavFile.h"
#include "platform/os/Clock.h"
#include "tools/QordataMidi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace sound_test;
using nlohmann::json;
using Sequencer = QorSoundMIDIPlayer;
using Tune = QorSoundMIDIPlayer::QorPlayer;

// One microsecond counter answers both clock interfaces, so the two views of time cannot drift
// apart. Time moves only when a test adds to it, which makes the results independent of how fast
// the machine runs.
class VirtualClock : public os::MonotonicClock, public os::MillisecondClock {
public:
    int64_t frequency() const override { return 1000000; }
    int64_t count() const override { return micros; }
    // Division drops the fraction of a millisecond: 16667 microseconds read as 16.
    uint32_t milliseconds() const override { return static_cast<uint32_t>(micros / 1000); }
    int64_t micros = 0;
};

// A description that cannot be built records a failure with the builder's error and yields an
// empty file. EXPECT_TRUE does not stop the test, so callers go on with those empty bytes.
std::vector<uint8_t> midiOf(const json& description) {
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = qordata::buildMidiFile(description, error);
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or(std::vector<uint8_t>());
}

json track(std::initializer_list<json> events) {
    // Starting from json::array() keeps a track without events an array; a default json would stay
    // null.
    json out = json::array();
    for (const json& e : events) out.push_back(e);
    return out;
}
json tune(std::initializer_list<json> tracks, uint32_t division = 480) {
    json list = json::array();
    for (const json& t : tracks) list.push_back(t);
    return {{"division", division}, {"tracks", list}};
}
// Velocity 127 is the default so that a note's level is 1 unless the channel scales it, which the
// controller 11 case relies on.
json on(uint32_t tick, int channel, int note, int velocity = 127) {
    return {{"tick", tick}, {"noteOn", {channel, note, velocity}}};
}
json off(uint32_t tick, int channel, int note) { return {{"tick", tick}, {"noteOff", {channel, note}}}; }
// Lets a test spell out messages that the named helpers cannot, such as data bytes with no status
// byte before them.
json raw(uint32_t tick, std::vector<int> bytes) { return {{"tick", tick}, {"bytes", bytes}}; }

// Program 0 plays the looping "sine" cue, recorded at note 69, for every note and velocity.
std::vector<qordata::Instrument> sineBank() {
    // The root is the note at which the cue plays at its recorded pitch: note 69 gives a ratio of
    // 1 and note 81, twelve semitones up, a ratio of 2.
    qordata::InstrumentRegion region;
    region.cue = hashName("sine");
    region.root = 69;
    qordata::Instrument instrument;
    instrument.notes.push_back({0, 127, {region}});
    return {instrument};
}

// Runs the engine with a sequencer that reads the virtual clock. Tests drive it in two halves:
// step() moves time and runs the sequencer, while the base fixture's frame() runs the engine's
// side.
class SequenceCues : public SoundEngineTest {
protected:
    void SetUp() override {
        // The base must come first, because the new sequencer is given the engine it creates.
        SoundEngineTest::SetUp();
        engine_->impl->replaceSequencer(new Sequencer(engine_.get(), clock_, clock_, false));
    }
public:
    // Looked up on each call, so it stays right after SetUp has run again and replaced both engine
    // and sequencer.
    Sequencer& sequencer() { return *engine_->impl->midi; }

    // Registers the tune with the sine and its bank, and plays it.
    QorSSoundEng::PlayerPtr playTune(const json& description, uint32_t loopTick = 0) {
        // The fixture keeps the group, since the cue, its bank and its MIDI block are needed for
        // as long as the tune plays. Another call drops this reference to the previous group, so
        // the earlier tune should have been stopped and stepped out first.
        group_ = registerGroup({loopingCue("sine"), qordata::makeInstrumentBankCue("bank", sineBank()),
                                qordata::makeSequenceCue("tune", midiOf(description), "bank", loopTick)});
        return play("tune");
    }
    // The sequencer's thread step, seconds after the last one.
    void step(double seconds) {
        // The clock has to move before the sequencer looks at it, or the step would see no time
        // pass. Rounding keeps products just below a whole microsecond from losing one: 1/60
        // second becomes 16667.
        clock_.micros += static_cast<int64_t>(std::llround(seconds * 1e6));
        sequencer().step();
    }
    // Needs a tune that has started, since the node is dereferenced unchecked; the table test
    // asserts midiNode before calling this.
    static Tune& tuneOf(const QorSSoundEng::PlayerPtr& player) { return *player->impl->midiNode; }

    VirtualClock clock_;
    QorSharedBuffer::SPtr group_;
};

constexpr double kSequencePi = 3.14159265358979323846;

// The frequency ratio of the channel's first voice.
float sequenceRatioOf(Tune& tune, int channel) {
    // With no voice on the channel, at(0) throws and fails the test instead of reading outside the
    // list.
    return tune.channels[channel].voices.at(0).player->impl->sourceVoice()->frequencyRatio();
}

// The check receives a tune that has been played but not yet stepped, so each one chooses its own
// time steps and can look at the state before the first.
struct TuneCase {
    const char* name;
    json description;
    uint32_t loopTick;
    std::function<void(SequenceCues&, Tune&)> check;
};

TEST_F(SequenceCues, TimingLoopingControllersAndPitch) {
    // Bytes 7F 7F make 16383, which is 8191 above the centre of 8192. The top of the wheel is
    // therefore one part in 8192 short of the full two semitones, a ratio of about 1.1224.
    const float bendUp = std::exp2(2.0f * 8191.0f / 8192.0f / 12.0f);
    const std::vector<TuneCase> cases = {
        {"the first note at tick 960 sounds at the first update", tune({track({on(960, 0, 69), off(5000, 0, 69)})}), 0,
         [](SequenceCues& t, Tune& tune) {
             // A millisecond is worth less than one tick here, so reaching tick 960 shows that the
             // silence before the first note is skipped. Positions count 1024 units to a tick.
             t.step(0.001);
             EXPECT_EQ(tune.position, 960u * 1024);
             EXPECT_EQ(tune.channels[0].voices.size(), 1u);
         }},
        {"one second at division 480 advances 655360 units", tune({track({on(0, 0, 69), off(99999, 0, 69)})}), 0,
         [](SequenceCues& t, Tune& tune) {
             t.step(1.0);
             // 655360 / 1024 is 640 ticks, or 4/3 of a 480-tick quarter note. The default tempo is
             // thus 750000 microseconds a quarter, and later tests count on 640 ticks per
             // one-second step.
             EXPECT_EQ(tune.position, 655360u);
             EXPECT_EQ(tune.currentTick(), 640u);
         }},
        {"a stall longer than a second advances one second",
         tune({track({on(0, 0, 69), off(99999, 0, 69)})}), 0,
         [](SequenceCues& t, Tune& tune) {
             t.step(5.0);
             EXPECT_EQ(tune.position, 655360u);
         }},
        {"the tempo event 07 A1 20 sets 500000",
         tune({track({raw(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}), on(0, 0, 69), off(99999, 0, 69)})}), 0,
         [](SequenceCues& t, Tune& tune) {
             // Playing the tune reads no events yet: the tempo event at tick 0 takes effect in the
             // first step. Its bytes are big-endian: 7 x 65536 + 161 x 256 + 32 = 500000.
             EXPECT_EQ(tune.tempo, Tune::kDefaultTempo);
             t.step(0.01);
             EXPECT_EQ(tune.tempo, 500000u);
         }},
        {"the marker at 7680 loops from 1920; a track with nothing after 1920 stays",
         tune({track({on(0, 0, 60), off(100, 0, 60), on(1920, 0, 64), off(2000, 0, 64),
                      {{"tick", 7680}, {"marker", "]"}}, off(9000, 0, 64)}),
               track({on(0, 1, 60), off(100, 1, 60)})}),
         1920,
         [](SequenceCues& t, Tune& tune) {
             // Eleven steps of 640 ticks reach 7040, one step short of the marker, so the rewind
             // falls exactly in the twelfth.
             for (int second = 0; second < 11; ++second) t.step(1.0);
             EXPECT_EQ(tune.currentTick(), 7040u);
             t.step(1.0);  // tick 7680: the marker
             EXPECT_EQ(tune.currentTick(), 1920u);
             EXPECT_EQ(tune.channels[0].voices.size(), 1u) << "the note at 1920 sounds again";
             // Track 1 has no event at or after the loop start, so it has no place to return to.
             // It stays at its end while the other track keeps the tune playing.
             EXPECT_EQ(tune.tracks[1].loopAt, Tune::kNoLoop);
             EXPECT_EQ(tune.tracks[1].at, tune.tracks[1].end);
             EXPECT_EQ(tune.playing.load(), 1);
         }},
        {"a data byte after a meta event runs on the meta event's status, not the note's",
         tune({track({on(0, 0, 69), raw(0, {0xFF, 0x06, 0x01, 'x'}), raw(0, {69, 0}), off(99999, 0, 69)})}), 0,
         [](SequenceCues& t, Tune& tune) {
             t.step(0.01);
             // Under the note's status 0x90, the bytes 69 0 would be a note-on with velocity 0,
             // which MIDI treats as a note-off, and the voice would be gone. Under 0xFF they are a
             // meta event of type 69 and length 0.
             EXPECT_EQ(tune.channels[0].voices.size(), 1u) << "69 0 is read as a meta event, not as a note off";
             EXPECT_EQ(tune.tracks[0].runningStatus, 0xFF);
         }},
        {"controller 7 changes nothing, controller 11 squares the level",
         tune({track({raw(0, {0xB0, 7, 10}), raw(0, {0xB2, 11, 64}), on(0, 0, 69), on(0, 1, 69), on(0, 2, 69),
                      off(99999, 0, 69)})}),
         0,
         [](SequenceCues& t, Tune& tune) {
             // Status B0 addresses channel 0 and B2 channel 2, leaving channel 1 untouched for
             // comparison. Channel 2 ends at about 0.254.
             t.step(0.01);
             const auto level = [&](int channel) { return tune.channels[channel].voices.at(0).player->impl->level; };
             EXPECT_FLOAT_EQ(level(0), 1.0f);
             EXPECT_FLOAT_EQ(level(1), 1.0f);
             EXPECT_FLOAT_EQ(level(2), (64.0f / 127.0f) * (64.0f / 127.0f));
         }},
        {"two note-ons and one note-off stop the earlier voice",
         tune({track({on(0, 0, 69), on(10, 0, 69), off(20, 0, 69), off(99999, 0, 1)})}), 0,
         [](SequenceCues& t, Tune& tune) {
             // The first step covers under one tick, so only the first note sounds and its player
             // can be kept for comparison. The next adds 64 ticks, past both the second note-on at
             // 10 and the note-off at 20. The last event, for a note that never sounds, keeps the
             // track from ending.
             t.step(0.001);
             const QorSSoundEng::PlayerPtr earlier = tune.channels[0].voices.at(0).player;
             t.step(0.1);
             ASSERT_EQ(tune.channels[0].voices.size(), 1u);
             EXPECT_FALSE(earlier->isPlaying());
             EXPECT_TRUE(tune.channels[0].voices[0].player->isPlaying());
             EXPECT_NE(tune.channels[0].voices[0].player, earlier);
         }},
        {"pitch bend 7F 7F raises the note by 2 x 8191/8192 semitones",
         tune({track({raw(0, {0xE0, 0x7F, 0x7F}), on(0, 0, 69), off(99999, 0, 69)})}), 0,
         [bendUp](SequenceCues& t, Tune& tune) {
             // The bend precedes the note-on at the same tick, so the new voice has to start with
             // the channel's bend already applied.
             t.step(0.01);
             const auto& voice = *tune.channels[0].voices.at(0).player->impl->sourceVoice();
             EXPECT_FLOAT_EQ(voice.frequencyRatio(), bendUp);
         }},
        {"modulation sways the pitch at the default vibrato rate 16 and scale 1, its phase running on",
         tune({track({raw(0, {0xB0, 1, 127}), on(0, 0, 69), off(99999, 0, 69)})}), 0,
         [](SequenceCues& t, Tune& tune) {
             t.step(0.01);
             // Rate 16 times 0.4 is 6.4 cycles a second, so 0.01 second turns the phase by about
             // 0.402 radians. At modulation 127 and scale 1 the swing is one full semitone, hence
             // the division by 12 alone.
             const double first = 0.01 * 2.0 * kSequencePi * 16.0 * 0.4;
             EXPECT_NEAR(sequenceRatioOf(tune, 0), std::exp2(std::sin(first) / 12.0), 1e-5);
             t.step(0.02);
             // The second phase adds to the first. A phase restarted at each update would give
             // sin(0.804) here instead of sin(1.206).
             const double second = first + 0.02 * 2.0 * kSequencePi * 16.0 * 0.4;
             EXPECT_NEAR(sequenceRatioOf(tune, 0), std::exp2(std::sin(second) / 12.0), 1e-5);
         }},
        {"controllers 21 and 23 set the vibrato's rate and depth, 20 the bend's range",
         tune({track({raw(0, {0xB0, 1, 64}), raw(0, {0xB0, 21, 40}), raw(0, {0xB0, 23, 3}), raw(0, {0xB0, 20, 12}),
                      raw(0, {0xE0, 0x00, 0x50}), on(0, 0, 69), off(99999, 0, 69)})}),
         0,
         [](SequenceCues& t, Tune& tune) {
             // Bend bytes 00 50 make 80 x 128 = 10240, which is 2048 above the centre, and 2048 /
             // 8192 x 12 gives the three semitones. Modulation 64 at depth 3 swings by 64 x 3 /
             // 127, about 1.51 semitones.
             t.step(0.01);
             // A bend of 2048 over a range of 12 is three semitones.
             const double vibrato = std::sin(0.01 * 2.0 * kSequencePi * 40.0 * 0.4) * 64.0 * 3.0 / 127.0;
             EXPECT_NEAR(sequenceRatioOf(tune, 0), std::exp2((3.0 + vibrato) / 12.0), 1e-5);
         }},
        {"a vibrato rate set to 0 puts the pitch back at once and forgets the phase",
         tune({track({raw(0, {0xB0, 1, 127}), raw(0, {0xB0, 21, 40}), on(0, 0, 69), raw(100, {0xB0, 21, 0}),
                      off(99999, 0, 69)})}),
         0,
         [](SequenceCues& t, Tune& tune) {
             // This step ends near tick 6, so the vibrato is still running at rate 40. The next
             // adds 128 ticks and crosses the controller at tick 100.
             t.step(0.01);
             EXPECT_NE(sequenceRatioOf(tune, 0), 1.0f);
             t.step(0.2);  // past tick 100
             EXPECT_EQ(sequenceRatioOf(tune, 0), 1.0f);
             EXPECT_EQ(tune.channels[0].vibratoPhase, 0.0f);
         }},
    };
    for (const TuneCase& c : cases) {
        SCOPED_TRACE(c.name);
        QorSSoundEng::PlayerPtr player = playTune(c.description, c.loopTick);
        ASSERT_TRUE(player->isPlaying());
        ASSERT_TRUE(player->impl->midiNode);
        c.check(*this, tuneOf(player));
        // The cases share one engine, so each must leave it empty. The stop is noticed by the
        // sequencer in its next step, and the engine's frames then clear the stopped voices from
        // the bus.
        player->stop(0.0f, 0.0f);
        step(0.01);
        frame(2);
        EXPECT_TRUE(engine_->busPlayers(15).empty()) << "leaving stops every voice";
        EXPECT_EQ(sequencer().activeCount(), 0u);
    }
}

TEST_F(SequenceCues, NotesArePitchedFromTheirRegionsRootAndTheTuneEndsWithItsEvents) {
    QorSSoundEng::PlayerPtr player = playTune(tune({track({on(0, 0, 81), off(60, 0, 81)})}));
    // Playing only queues the tune; the sequencer takes it up in its next step.
    EXPECT_EQ(sequencer().pendingCount(), 1u);
    step(0.01);
    const std::vector<QorSSoundEng::PlayerPtr> notes = engine_->busPlayers(Tune::kBus);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_FLOAT_EQ(notes[0]->impl->sourceVoice()->frequencyRatio(), 2.0f) << "an octave above the root";
    // This adds 128 ticks, past the note-off at tick 60. The player list was taken beforehand, so
    // the stopped note can still be asked for its state.
    step(0.2);
    EXPECT_FALSE(notes[0]->isPlaying());
    step(0.01);
    EXPECT_FALSE(player->isPlaying());
    frame();
    EXPECT_TRUE(engine_->busPlayers(8).empty());
}

TEST_F(SequenceCues, ATunePlayedIntoTheManualSinkGivesTheSameWavOnEveryRun) {
    const json description = tune({track({{{"tick", 0}, {"tempo", 400000}}, on(0, 0, 69), off(240, 0, 69), on(240, 0, 73),
                                          {{"tick", 300}, {"control", {0, 1, 64}}}, off(480, 0, 73), on(480, 0, 76, 90),
                                          off(960, 0, 76), {{"tick", 960}, {"marker", "]"}}}),
                                   track({on(0, 1, 57, 80), {{"tick", 200}, {"bend", {1, 2048}}}, off(900, 1, 57)})});
    const auto run = [&] {
        // Fixture methods called by hand give each run a fresh engine, and the pairs still balance
        // with the test framework's own SetUp and TearDown. The clock is not set back, so the
        // second run starts at a later time and equal output also shows that only elapsed time
        // matters.
        TearDown();
        SetUp();
        sink_->clearCapture();
        QorSSoundEng::PlayerPtr player = playTune(description, 0);
        // At 400000 microseconds a quarter, 1200 ticks pass each second. These 2.5 seconds are
        // worth 3000 ticks, well beyond the marker at 960.
        for (int i = 0; i < 150; ++i) {
            step(1.0 / 60.0);
            frame();
        }
        player->stop(0.0f, 0.0f);
        return audio::encodeWav({2, kDeviceRate, 16}, sink_->captured());
    };
    const std::vector<uint8_t> first = run();
    EXPECT_EQ(run(), first);
    // Two silent runs would also be equal, so the sample bytes after the 44-byte WAV header must
    // hold real sound.
    EXPECT_GT(std::count_if(first.begin() + 44, first.end(), [](uint8_t b) { return b != 0; }), 10000);
}

// The default length means the body's true size. Any other value is written as given, which lets a
// chunk claim more bytes than follow it.
std::vector<uint8_t> withTrack(const std::vector<uint8_t>& body, uint32_t claimedLength = 0xFFFFFFFFu) {
    const uint32_t length = claimedLength == 0xFFFFFFFFu ? static_cast<uint32_t>(body.size()) : claimedLength;
    // Format 1 with one track and a division of 0x01E0, that is 480. MIDI numbers are big-endian,
    // hence the length's high byte first.
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k',
                                 static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                                 static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    for (uint8_t byte : body) file.push_back(byte);
    return file;
}

// Broken files never read past their end, never hang, and end their tune.
TEST_F(SequenceCues, ACutOrBrokenFileEndsItsTrackWithoutReadingPastIt) {
    // Only the sound cue goes through the engine. File and bank are handed straight to the
    // sequencer, so a file cannot be turned away before its parser sees it.
    group_ = registerGroup({loopingCue("sine")});
    const QorSharedBuffer::SPtr bankData = bufferOf(qordata::writeInstrumentBank(sineBank()));
    struct Broken {
        const char* name;
        std::vector<uint8_t> file;
    };
    // Bytes 00 90 69 100 are a sound note-on after no delay, so the cases that open with them
    // break while a voice is playing. In the cut delta time, 0x81 has its continuation bit set
    // with no byte after it; the five-byte one exceeds the four bytes MIDI allows.
    const std::vector<Broken> cases = {
        {"a chunk longer than the file", withTrack({0x00, 0x90, 69, 100}, 5000)},
        {"a cut delta time", withTrack({0x00, 0x90, 69, 100, 0x81})},
        {"a five-byte delta time", withTrack({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 69, 100})},
        {"a cut note", withTrack({0x00, 0x90, 69})},
        {"a running status before any status", withTrack({0x00, 69, 100})},
        {"an unended system-exclusive run", withTrack({0x00, 0x90, 69, 100, 0x00, 0xF0, 1, 2, 3})},
        {"a meta event longer than its track", withTrack({0x00, 0x90, 69, 100, 0x00, 0xFF, 0x06, 40, ']'})},
        {"a cut meta header", withTrack({0x00, 0x90, 69, 100, 0x00, 0xFF})},
        {"a cut program change", withTrack({0x00, 0x90, 69, 100, 0x00, 0xC0})},
        {"another system status at the end", withTrack({0x00, 0x90, 69, 100, 0x00, 0xF3, 1, 2})},
        {"a header cut inside a chunk header", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 3, 0x01, 0xE0, 'M', 'T', 'r'}},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        // The file sits at the very end of its buffer, so that the sanitizer sees any read past it.
        const QorSharedBuffer::SPtr data = bufferOf(c.file);
        Sequencer::PlayerSPtr player = sequencer().play(0, data, data->data, data->size, bankData, bankData->data,
                                                        bankData->size, 0);
        // A weak pointer observes the tune without keeping it alive, which a second strong one
        // would do.
        QorTWeakPointer<Tune> watch = player;
        // Four one-second steps are the limit, so a tune that keeps playing fails the next check
        // instead of looping here.
        for (int i = 0; i < 4 && player->playing.load() != 0; ++i) step(1.0);
        EXPECT_EQ(player->playing.load(), 0);
        // The test's own reference has to go first; the step after it then lets the sequencer
        // release the last one.
        player.reset();
        step(0.01);
        EXPECT_FALSE(watch) << "let go once it has ended";
        frame();
    }
}

TEST_F(SequenceCues, AFileWithoutMThdNeverPlaysAndDiesWithItsLastHolder) {
    // The MThd at byte 8 does not count: the file must begin with it, so a RIFF wrapper is
    // refused.
    const QorSharedBuffer::SPtr data = bufferOf({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'M', 'T', 'h', 'd', 0, 0, 0, 6});
    Sequencer::PlayerSPtr player = sequencer().play(0, data, data->data, data->size, nullptr, nullptr, 0, 0);
    EXPECT_EQ(player->playing.load(), 0);
    // Never being queued leaves the test as the only holder, which is why the tune dies at reset()
    // without a sequencer step.
    EXPECT_EQ(sequencer().pendingCount(), 0u);
    QorTWeakPointer<Tune> watch = player;
    player.reset();
    EXPECT_FALSE(watch);

    // Through the engine, a tune whose block is not a MIDI file does not start.
    group_ = registerGroup({qordata::makeInstrumentBankCue("bank", sineBank()),
                            qordata::makeSequenceCue("tune", {'R', 'I', 'F', 'F', 0, 0, 0, 0}, "bank", 0)});
    // A player comes back even when the tune cannot start, so callers learn of it from isPlaying()
    // here.
    EXPECT_FALSE(play("tune")->isPlaying());
}

TEST_F(SequenceCues, AMarkerAtOrBeforeTheLoopStartRewindsOncePerUpdate) {
    QorSSoundEng::PlayerPtr player =
        playTune(tune({track({on(0, 0, 69), on(1920, 0, 70), {{"tick", 1920}, {"marker", "]"}}, off(5000, 0, 69)})}),
                 1920);
    // The rewind meets the marker again at once; the update ends after one rewind.
    step(1.0);
    step(1.0);
    // Three steps of 640 ticks bring the tune to 1920, the tick of both the marker and the loop
    // start.
    step(1.0);
    EXPECT_EQ(tuneOf(player).currentTick(), 1920u);
    EXPECT_TRUE(player->isPlaying());
    // From 1920 the next update still gains its full 640 ticks, so the marker does not pin the
    // tune to its loop start.
    step(1.0);
    EXPECT_EQ(tuneOf(player).currentTick(), 2560u);
}

TEST_F(SequenceCues, ProgramsAndNoteSlotsStayInsideTheBank) {
    group_ = registerGroup({loopingCue("sine")});
    // Program 9 is asked for although the bank holds a single instrument. The late note-off keeps
    // the track running while the voices are counted.
    const QorSharedBuffer::SPtr data = bufferOf(midiOf(tune({track({raw(0, {0xC0, 9}), on(0, 0, 69), on(0, 0, 70),
                                                                    off(9999, 0, 69)})})));
    std::vector<uint8_t> bank = qordata::writeInstrumentBank(sineBank());
    // Note 70 names region 1000, which the bank does not have.
    const size_t slot = 16 + 8 + 4 * 70;
    // Each note slot takes four bytes, so note 70's begins at byte 304. E8 03 is 1000 in
    // little-endian order.
    bank[slot] = 0xE8, bank[slot + 1] = 0x03, bank[slot + 2] = 0, bank[slot + 3] = 1;
    struct BankCase {
        const char* name;
        std::vector<uint8_t> bank;
        size_t voices;
    };
    // Both variants are copied after the slot was changed, so they carry the region outside the
    // bank as well.
    std::vector<uint8_t> overCounted = bank;
    overCounted[12] = 0xFF;  // far more instruments than the bank holds
    std::vector<uint8_t> shortEntries = bank;
    shortEntries[4] = 8, shortEntries[5] = 0;  // entries without their note slots
    const std::vector<BankCase> cases = {
        {"a missing program keeps the instrument; a region outside the bank is silent", bank, 1},
        {"an instrument count past the bank's end gives no instruments", overCounted, 0},
        {"entries too short for their note slots give no instruments", shortEntries, 0},
    };
    for (const BankCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QorSharedBuffer::SPtr bankData = bufferOf(c.bank);
        Sequencer::PlayerSPtr player =
            sequencer().play(0, data, data->data, data->size, bankData, bankData->data, bankData->size, 0);
        step(0.01);
        // One voice means that note 69 sounds on the kept instrument while note 70 starts nothing.
        EXPECT_EQ(player->channels[0].voices.size(), c.voices);
        // No engine player stands in front of this tune, so clearing the flag is how the test
        // stops it. The step and frame that follow clear its voices before the next bank is tried.
        player->playing.store(0);
        step(0.01);
        frame();
    }
}

} // namespace

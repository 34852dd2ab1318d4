// The sound bank's instance groups, sound groups loaded ahead and on demand.
#include "engine/storage/QorResUpdaterLoadSound.h"
#include "engine/storage/QorSSoundEng.h"

#include "LoadingSoundEngineTest.h"
#include "engine/storage/QorSSoundEngGroupLoader.h"
#include "engine/storage/QorStreamCipher.h"
#include "platform/audio/AudioSink.h"
#include "qor_build_settings.h"
#include "tools/QordataBisar.h"
#include "tools/QordataMidi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace {

using namespace sound_test;
using qordata::SoundGroupCue;

std::string bytesText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A bank that cannot be built is recorded as a failure and returned as an empty vector, so the
// calling test goes on and reports its own checks as well.
std::vector<uint8_t> bankFile(const nlohmann::json& groups) {
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = qordata::buildBisarFile({{"groups", groups}}, ".", error);
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or(std::vector<uint8_t>());
}

// A cue that no loaded group holds is looked for in a file named after its hash: "Sounds/", eight
// lower-case hex digits and ".bigrp". These 21 characters and the terminator fit the buffer.
std::string onDemandName(const char* cue) {
    char name[40];
    std::snprintf(name, sizeof name, "Sounds/%08x.bigrp", hashName(cue));
    return name;
}

// Sound groups read through the storage threads into the engine.
class SoundGroups : public LoadingSoundEngineTest {
protected:
    // Frames (each after a short pause for the storage threads) until done holds; their number.
    int framesUntil(const std::function<bool()>& done) {
        int frames = 0;
        // The condition is tested first, so the result is 0 when it already holds. A result of
        // 3000 means that the wait was given up.
        while (!done() && frames < 3000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frame();
            ++frames;
        }
        return frames;
    }
    void writeGroup(const std::string& fileName, const std::vector<SoundGroupCue>& cues) {
        folder_.writeData(fileName, kDataLocationData, bytesText(qordata::writeSoundGroup(cues)));
    }
    // The name is given without its extension: "GROUP_A" reads "GROUP_A.bigrp". A resource also
    // turns ready when its load fails, so a test that needs the group has to check failed or group
    // afterwards.
    QorResUpdaterLoadSound::SPtr loadGroup(const char* name) {
        QorResUpdaterLoadSound::SPtr loader(new QorResUpdaterLoadSound(name, true));
        framesUntil([&] { return loader->resource->ready != 0; });
        return loader;
    }
    // A player whose group is still loading reads as playing but has no voice yet, so the voice is
    // what tells that sound has begun.
    static bool started(const QorSSoundEng::PlayerPtr& player) { return player->impl->sourceVoice() != nullptr; }
};

using SoundBank = SoundGroups;

TEST_F(SoundBank, StartUpReadsTheBankBeforeTheMixerAndALaterRecordOverwritesAnEarlierOne) {
    folder_.writeData("Dwu.bisar", kDataLocationData,
                      bytesText(bankFile({{{"name", "IG_SE"}, {"limit", 1}},
                                          {{"name", "IG_VOICE"}, {"limit", 3}},
                                          {{"name", "IG_SE"}, {"limit", 2}}})));
    // A failing mixer does not keep the bank from being read.
    QorSSoundEng engine;
    // Captured to keep the expected failure message of the sink out of the test's output.
    testing::internal::CaptureStderr();
    engine.impl->initXAudio2(std::make_unique<audio::FailingAudioSink>());
    testing::internal::GetCapturedStderr();
    // Three records give two entries because "IG_SE" occurs twice; its second record replaces the
    // limit 1 by 2.
    ASSERT_EQ(engine.instanceTable.size(), 2u);
    EXPECT_EQ(engine.instanceTable.at(hashName("IG_SE")).limit(), 2);
    EXPECT_EQ(engine.instanceTable.at(hashName("IG_VOICE")).limit(), 3);
    EXPECT_TRUE(engine_->instanceTable.empty()) << "the fixture's engine started without a bank";
}

TEST_F(SoundBank, ABankWithRecordsLongerThanAnEntryIsRejectedWhole) {
    // Twelve-byte records would run into the entry's player list.
    std::vector<uint8_t> bank = {12, 0, 0, 0, 12, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3, 4, 2, 0, 0, 0, 9, 9, 9, 9};
    // The bank is enciphered with the proper key, so it is the record length that gets it refused
    // and not unreadable bytes.
    encipherBuffer(qor_build::kKeySoundBank, bank.data(), bank.size());
    EXPECT_FALSE(engine_->registerSoundBank(bank.data(), static_cast<uint32_t>(bank.size())));
    EXPECT_TRUE(engine_->instanceTable.empty());
}

struct InstanceCase {
    const char* name;
    uint8_t insertion;
    std::vector<const char*> plays;   // cues in the order they start
    std::vector<bool> stillPlaying;  // afterwards, in the same order
};

// With a limit of 2 the third start pushes one player out. Ranked from the lowest up, "after
// equals" gives 5 (first), 5 (second), 7, so the first 5 goes; "before equals" gives 5 (second), 5
// (first), 7, so the second goes. For 7, 7, 5 the newcomer itself is lowest and stops.
TEST_F(SoundBank, AFullInstanceGroupStopsItsLowestRankedPlayer) {
    std::vector<uint8_t> bank = bankFile({{{"name", "IG_SE"}, {"limit", 2}}});
    ASSERT_TRUE(engine_->registerSoundBank(bank.data(), static_cast<uint32_t>(bank.size())));
    const std::vector<InstanceCase> cases = {
        {"5, 5, 7 after equals: the first 5 stops", 0, {"p5", "p5", "p7"}, {false, true, true}},
        {"5, 5, 7 before equals: the newest 5 stops", 1, {"p5", "p5", "p7"}, {true, false, true}},
        {"a newcomer below every running player stops at once", 0, {"p7", "p7", "p5"}, {true, true, false}},
    };
    for (const InstanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SoundGroupCue> cues = {loopingCue("p5"), loopingCue("p7")};
        for (SoundGroupCue& cue : cues) {
            cue.instanceGroup = hashName("IG_SE");
            cue.instanceInsertion = c.insertion;
        }
        cues[0].priority = 5;
        cues[1].priority = 7;
        const QorSharedBuffer::SPtr group = registerGroup(cues);
        // The handles are kept so that a player that was pushed out can still be asked whether it
        // plays.
        std::vector<QorSSoundEng::PlayerPtr> players;
        for (const char* cue : c.plays) players.push_back(play(cue));
        for (size_t i = 0; i < players.size(); ++i) EXPECT_EQ(players[i]->isPlaying(), c.stillPlaying[i]) << i;
        for (const auto& player : players) player->stop(0.0f, 0.0f);
        // The cases use the same cue names with other settings, so each one stops its players,
        // releases its group and runs a frame before the next registers its own.
        engine_->queueGroupRelease(group);
        frame();
        EXPECT_TRUE(engine_->instanceTable.at(hashName("IG_SE")).players.empty());
    }
}

TEST_F(SoundGroups, CuesRegisterWhenTheirGroupLoadsAndTheLaterOfTwoGroupsWinsUntilEitherGoes) {
    writeGroup("GROUP_A.bigrp", {loopingCue("shared"), loopingCue("only a")});
    writeGroup("GROUP_B.bigrp", {shortCue("shared", 4800)});
    QorResUpdaterLoadSound::SPtr a = loadGroup("GROUP_A");
    QorResUpdaterLoadSound::SPtr b = loadGroup("GROUP_B");
    ASSERT_EQ(a->failed, 0);
    ASSERT_TRUE(a->resource->group && b->resource->group);
    // Both groups carry "shared"; the map has one place for each cue hash, and the group loaded
    // last holds it.
    EXPECT_EQ(engine_->cueMap.at(hashName("shared")).group, b->resource->group);
    EXPECT_TRUE(engine_->hasCue(hashName("only a")));

    // A second loader of a group shares the pooled one.
    QorResUpdaterLoadSound::SPtr again(new QorResUpdaterLoadSound("GROUP_A", true));
    EXPECT_EQ(again->resource, a->resource);
    // Dropping the second loader releases nothing, since the first one still holds the same
    // resource.
    again.reset();

    // Releasing the older group takes the shared cue too; a cue that still plays plays on.
    QorSSoundEng::PlayerPtr playing = play("only a");
    // Dropping the last loader only hands the group in for release; the cues leave the map in the
    // frame that follows.
    a.reset();
    frame();
    EXPECT_FALSE(engine_->hasCue(hashName("shared")));
    EXPECT_FALSE(engine_->hasCue(hashName("only a")));
    EXPECT_TRUE(b->resource->group) << "the cue is gone although the later group still holds it";
    // The player keeps a reference to its group's bytes, so ten more frames can decode from them
    // although the cue can no longer be looked up.
    frame(10);
    EXPECT_TRUE(playing->isPlaying());
}

TEST_F(SoundGroups, ACueInNoGroupIsFetchedFromItsOwnFileAndStartsAtOnceWhileThatStaysLoaded) {
    writeGroup(onDemandName("voice"), {shortCue("voice", 6000)});
    QorSSoundEng::PlayerPtr first = play("voice");
    // Waiting counts as playing, so a caller that polls isPlaying does not take a sound that is
    // still loading for one that has ended.
    EXPECT_TRUE(first->isPlaying()) << "waiting, in its ring";
    EXPECT_FALSE(started(first));
    const int frames = framesUntil([&] { return started(first); });
    EXPECT_GE(frames, 1);
    // Below 3000 means that the voice appeared and the wait did not simply run out.
    EXPECT_LT(frames, 3000);
    EXPECT_TRUE(first->isPlaying());

    QorSSoundEng::PlayerPtr second = play("voice");
    EXPECT_TRUE(started(second)) << "the group is loaded while the first plays";

    // Once the players end, the loader lets the group go with them.
    framesUntil([&] { return !first->isPlaying() && !second->isPlaying(); });
    frame(2);
    EXPECT_FALSE(engine_->hasCue(hashName("voice")));
}

TEST_F(SoundGroups, AMissingRejectedOrSelfReferringGroupFileStopsTheWaitingPlayerSilently) {
    SoundGroupCue again = loopingCue("again");
    // The file fetched for "again" holds a type 1 cue of that same name. The player has to end
    // here instead of sending the engine after the same file without end.
    again.type = 1;
    writeGroup(onDemandName("again"), {again});
    // Loop data past the file's end: the whole group is refused.
    std::vector<uint8_t> broken = qordata::writeSoundGroup({loopingCue("broken")});
    broken[12 + 44] = 0xFF;
    folder_.writeData(onDemandName("broken"), kDataLocationData, bytesText(broken));
    for (const char* cue : {"absent", "again", "broken"}) {
        SCOPED_TRACE(cue);
        QorTWeakPointer<QorSSoundEng::QorPlayer> watch;
        {
            QorSSoundEng::PlayerPtr player = play(cue);
            watch = player;
            framesUntil([&] { return !player->isPlaying(); });
            EXPECT_FALSE(started(player));
            EXPECT_TRUE(engine_->busPlayers(8).empty());
        }
        frame();
        EXPECT_FALSE(watch);
        // A failed load must not leave its loader behind, or the list would grow with every cue
        // that cannot be found.
        EXPECT_TRUE(engine_->groupLoaders->loaders.empty());
        EXPECT_FALSE(engine_->hasCue(hashName(cue)));
    }
    // A group loaded ahead whose file is missing is failed and empty, as its loader is.
    QorResUpdaterLoadSound::SPtr missing = loadGroup("GROUP_MISSING");
    EXPECT_EQ(missing->failed, 1);
    EXPECT_EQ(missing->resource->failed, 1);
    EXPECT_FALSE(missing->resource->group);
}

// A sound that the game stops while its own group file is on the way is never started: a tune
// would otherwise begin to play once its group arrived, since its player then reads as playing.
TEST_F(SoundGroups, APlayerStoppedWhileItsGroupLoadsNeverStarts) {
    qordata::InstrumentRegion region;
    region.cue = hashName("sine");
    qordata::Instrument instrument;
    instrument.notes.push_back({0, 127, {region}});
    nlohmann::json track = nlohmann::json::array();
    track.push_back({{"tick", 0}, {"noteOn", {0, 69, 100}}});
    // The tune holds one note from tick 0 to tick 9600, long enough for a wrongly started tune to
    // be caught with its note still sounding.
    track.push_back({{"tick", 9600}, {"noteOff", {0, 69}}});
    nlohmann::json tracks = nlohmann::json::array();
    tracks.push_back(track);
    std::string error;
    const std::optional<std::vector<uint8_t>> midi = qordata::buildMidiFile({{"tracks", tracks}}, error);
    ASSERT_TRUE(midi) << error;
    writeGroup(onDemandName("voice"), {shortCue("voice", 6000)});
    // The file holds the tune with everything it needs, its bank and the looping cue its notes
    // use, so nothing but the stop can keep it silent.
    writeGroup(onDemandName("tune"), {loopingCue("sine"), qordata::makeInstrumentBankCue("bank", {instrument}),
                                      qordata::makeSequenceCue("tune", *midi, "bank", 0)});
    for (const char* cue : {"voice", "tune"}) {
        SCOPED_TRACE(cue);
        QorSSoundEng::PlayerPtr player = play(cue);
        // One loader in the list proves that the stop below comes while the group is still on its
        // way.
        ASSERT_EQ(engine_->groupLoaders->loaders.size(), 1u);
        player->stop(0.0f, 0.0f);
        // Waits for the loader to finish, since the risky moment is the arrival of the group. The
        // two frames after it give a wrong start time to show.
        framesUntil([&] { return engine_->groupLoaders->loaders.empty(); });
        frame(2);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(started(player));
        // A started tune would have a midi node and no voice of its own, so checking the voice
        // alone would miss it.
        EXPECT_FALSE(player->impl->midiNode);
        EXPECT_TRUE(engine_->busPlayers(15).empty()) << "no note of the tune sounds";
    }
}

} // namespace

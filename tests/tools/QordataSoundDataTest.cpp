// The sound writers: the bank, groups with every kind of cue, and MIDI fixtures.
#include "QordataFixture.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/CueRecord.h"
#include "engine/storage/QorSSoundEng.h"
#include "engine/storage/SoundDirectoryHeader.h"
#include "platform/audio/WavFile.h"
#include "tools/QordataMidi.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

class QordataSound : public QordataFixture {
protected:
    QordataSound() : QordataFixture("qordata-sound") {}
    // Binary counterpart of writeText: the length comes from the vector, so zero bytes inside a
    // WAV are written like the rest.
    void writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(QordataSound, TheBankCommandWritesTheScrambledInstanceGroupsTheEngineReads) {
    // One group is named by text and one by number, to cover both ways of giving a name.
    writeText("bank.json", R"({"groups": [{"name": "IG_SE", "limit": 2}, {"name": 1234, "limit": 0}]})");
    ASSERT_EQ(run({"bisar", path("bank.json"), path("Dwu.bisar")}), 0);
    ASSERT_EQ(run({"bisar", path("bank.json"), path("raw.bisar"), "--raw"}), 0);
    std::vector<uint8_t> bank = readBytes("Dwu.bisar");
    const std::vector<uint8_t> raw = readBytes("raw.bisar");
    // This has to come before the bank is registered, since registering changes the buffer.
    EXPECT_NE(bank, raw);
    // A 12-byte header and 8 bytes for each of the two groups, 28 in all.
    EXPECT_EQ(raw.size(), 12u + 2 * 8u);
    QorSSoundEng engine;
    // The engine gets a pointer to the vector's own bytes and rewrites them, which is why bank is
    // not const while raw is.
    ASSERT_TRUE(engine.registerSoundBank(bank.data(), static_cast<uint32_t>(bank.size())));
    EXPECT_EQ(bank, raw) << "unscrambled in place";
    EXPECT_EQ(engine.instanceTable.at(hashName("IG_SE")).limit(), 2);
    // A numeric name is used as the hash itself: the group is found under 1234, not under a hash
    // of its digits.
    EXPECT_EQ(engine.instanceTable.at(1234).limit(), 0);
}

TEST_F(QordataSound, TheGroupCommandWritesEveryKindOfCue) {
    std::vector<int16_t> samples(2000);
    // A sawtooth that repeats every 50 samples and runs from -7000 to 49 * 300 - 7000 = 7700, well
    // inside 16 bits.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 300 - 7000);
    writeBytes("hit.wav", audio::encodeWav({1, 22050, 16}, samples));
    writeText("tune.json", R"({"tracks": [[{"tick": 0, "noteOn": [0, 60, 100]}]]})");
    // The group below refers to tune.mid, so the MIDI file has to exist before bigrp runs.
    ASSERT_EQ(run({"midi", path("tune.json"), path("tune.mid")}), 0);
    // The cues cover sound from a WAV file and from listed samples, sequences from a file and
    // written in place, an instrument bank, and a cue kept in a group file of its own. The
    // sequences name their bank before it is listed, so a reference may point forward. Records
    // come out in the order of this list, which the indexes r[0] to r[5] rely on.
    writeText("group.json", R"({"cues": [
        {"name": "hit", "wav": "hit.wav", "codec": "range", "instanceGroup": "IG_SE", "priority": 5, "insertion": 1},
        {"name": "hum", "pcm": {"rate": 8000, "channels": 1, "samples": [0, 900, 1800, 900, 0, -900, -1800, -900]},
         "codec": "dct", "loop": true},
        {"name": "tune", "midi": "tune.mid", "bank": "bank", "loopTick": 1920, "volume": 90, "priority": 3},
        {"name": "inline", "midi": {"division": 96, "tracks": [[{"tick": 10, "noteOn": [0, 64, 127]}]]}, "bank": "bank"},
        {"name": "bank", "instruments": [{"program": 4, "gain": 100, "notes": [
            {"from": 60, "to": 72, "regions": [{"cue": "hum", "root": 66, "fineTune": -20, "lowVelocity": 1}]}]}]},
        {"name": "elsewhere", "ownGroupFile": true}
    ]})");
    ASSERT_EQ(run({"bigrp", path("group.json"), path("g.bigrp")}), 0);
    const std::vector<uint8_t> group = readBytes("g.bigrp");
    // The whole group is checked first, because the reads below follow offsets taken from its
    // bytes.
    ASSERT_TRUE(CueRecord::groupIsWhole(group.data(), static_cast<uint32_t>(group.size())));
    const auto header = SoundDirectoryHeader::read(group.data(), static_cast<uint32_t>(group.size()), CueRecord::kSize);
    ASSERT_EQ(header->recordCount, 6u);
    std::vector<CueRecord> r;
    for (uint32_t i = 0; i < 6; ++i) r.push_back(CueRecord::read(group.data() + header->recordOffset(i)));
    EXPECT_EQ(r[0].type, CueRecord::kTypeRange);
    EXPECT_EQ(r[0].sampleRate, 22050u);
    // One channel and no loop, so all 2000 samples are frames of the head.
    EXPECT_EQ(r[0].headLength, 2000u);
    EXPECT_EQ(r[0].instanceGroup, hashName("IG_SE"));
    EXPECT_EQ(r[0].instancePriority(), 5);
    EXPECT_EQ(r[0].instanceInsertion, 1);
    EXPECT_EQ(r[1].type, CueRecord::kTypeDct);
    EXPECT_TRUE(r[1].loops());
    // The whole sound loops: eight samples in one channel are eight frames.
    EXPECT_EQ(r[1].loopLength, 8u);
    EXPECT_EQ(r[1].instanceGroup, hashName(""));
    EXPECT_EQ(r[2].type, CueRecord::kTypeSequence);
    EXPECT_EQ(r[2].bankCue(), hashName("bank"));
    EXPECT_EQ(r[2].loopTick(), 1920u);
    EXPECT_EQ(r[2].sequenceVolume, 90);
    EXPECT_EQ(r[2].instancePriority(), 3);
    // A block offset counts from the start of its own record, not from the start of the group, so
    // the record's offset is added first.
    const uint8_t* tune = group.data() + header->recordOffset(2) + r[2].blockOffset();
    EXPECT_EQ(std::string(tune, tune + 4), "MThd");
    // This cue gives no volume, so the value is the writer's default.
    EXPECT_EQ(r[3].sequenceVolume, 180);
    EXPECT_EQ(r[4].type, CueRecord::kTypeInstrumentBank);
    // In the bank block the program's entry starts at byte 16 and holds 8 bytes followed by a
    // table of 4 bytes for each note, whose last byte is the number of regions.
    const uint8_t* bank = group.data() + header->recordOffset(4) + r[4].blockOffset();
    EXPECT_EQ(bank[16], 4) << "program";
    EXPECT_EQ(bank[17], 100) << "gain";
    // Note 66 lies in the range 60 to 72; its count is at 16 + 8 + 264 + 3 = 291.
    EXPECT_EQ(bank[16 + 8 + 4 * 66 + 3], 1) << "one region for note 66";
    EXPECT_EQ(bank[16 + 8 + 4 * 59 + 3], 0) << "none below the range";
    // The regions follow the note table: 8 + 128 * 4 = 520 bytes after the start of the program's
    // entry.
    const uint8_t* region = bank + 16 + 520;
    // A region refers to its sound by the cue's hash, stored little-endian.
    EXPECT_EQ(region[0] | region[1] << 8 | region[2] << 16 | static_cast<uint32_t>(region[3]) << 24, hashName("hum"));
    EXPECT_EQ(region[4], 1);
    EXPECT_EQ(region[6], 66);
    // The fine tune is a signed byte: -20 is stored as 236, so it is cast before the comparison.
    EXPECT_EQ(static_cast<int8_t>(region[7]), -20);
    EXPECT_EQ(r[5].type, CueRecord::kTypeOwnGroupFile);
}

TEST_F(QordataSound, TheMidiWriterPutsDeltasRunningStatusAndTheTrackEnd) {
    // Two notes on the same tick share a status byte. The second bend repeats the first exactly,
    // so only the marker between them can force its status to be written again.
    writeText("t.json", R"({"division": 480, "runningStatus": true, "tracks": [[
        {"tick": 0, "tempo": 500000}, {"tick": 200, "noteOn": [1, 60, 100]}, {"tick": 200, "noteOn": [1, 64, 90]},
        {"tick": 300, "bend": [1, 8191]}, {"tick": 300, "marker": "]"}, {"tick": 300, "bend": [1, 8191]}]]})");
    ASSERT_EQ(run({"midi", path("t.json"), path("t.mid")}), 0);
    // The track length of 32 counts the bytes after it: 7 + 5 + 3 + 4 + 5 + 4 + 4. The delta 200
    // is 1 * 128 + 72, hence 0x81 0x48, with the top bit marking that another byte follows. A bend
    // is stored with 8192 added, so 8191 becomes 16383, two bytes of seven set bits.
    const std::vector<uint8_t> expected = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 32,
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo
        0x81, 0x48, 0x91, 60, 100,                  // 200 ticks later
        0x00, 64, 90,                               // running status
        0x64, 0xE1, 0x7F, 0x7F,                     // 100 ticks later, bend up
        0x00, 0xFF, 0x06, 0x01, ']',                // loop end
        0x00, 0xE1, 0x7F, 0x7F,                     // a meta event ends the run: the status again
        0x00, 0xFF, 0x2F, 0x00};
    EXPECT_EQ(readBytes("t.mid"), expected);
}

TEST_F(QordataSound, DescriptionsThatCannotBeWrittenSayWhy) {
    struct Case {
        const char* command;
        const char* description;
        const char* says;
    };
    // Each description breaks one rule, and the last column is a fragment its message must
    // contain. The numbers sit just past what the format holds: velocity 128 needs an eighth bit,
    // channel 16 a fifth, and a tick falling from 5 to 4 would need a negative delta.
    const std::vector<Case> cases = {
        {"bisar", R"({"groups": [{"limit": 3}]})", "\"name\""},
        {"bisar", R"({"groups": [{"name": "a", "limit": 300}]})", "0 to 255"},
        {"bigrp", R"({"cues": [{"name": "a", "pcm": {"rate": 8000, "samples": [1]}, "codec": "mp3"}]})", "codec"},
        {"bigrp", R"({"cues": [{"name": "a", "midi": {"tracks": [[]]}}]})", "\"bank\""},
        {"bigrp", R"({"cues": [{"name": "a", "wav": "none.wav"}]})", "none.wav"},
        {"midi", R"({"tracks": [[{"tick": 5, "noteOn": [0, 1, 1]}, {"tick": 4, "noteOn": [0, 1, 1]}]]})", "tick order"},
        {"midi", R"({"tracks": [[{"noteOn": [0, 60, 128]}]]})", "0 to 127"},
        {"midi", R"({"tracks": [[{"noteOn": [16, 60, 1]}]]})", "channel"},
        {"midi", R"({"tracks": []})", "tracks"},
    };
    for (const Case& c : cases) {
        // Names the description in a failure, since all cases share the same two checks.
        SCOPED_TRACE(c.description);
        writeText("bad.json", c.description);
        std::string err;
        // Any status other than zero will do here; the message tells the faults apart.
        EXPECT_NE(run({c.command, path("bad.json"), path("out")}, &err), 0);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

} // namespace

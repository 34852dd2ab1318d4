#pragma once
// The writer of sound group buffers (".bigrp"): a 12-byte directory header {record table offset,
// record size, record count}, 52-byte cue records, then each cue's encoded head and loop data,
// whose offsets are counted from the start of their record. A sequence cue (type 2) carries its
// MIDI file as its block and names the instrument-bank record (type 4) whose block is its bank.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qordata {

struct SoundGroupCue {
    uint32_t cueHash = 0;
    uint32_t instanceGroup = 0;  // hashName("") for none; filled by makeSoundGroupCue
    uint8_t type = 0;            // 0 Range, 1 in its own group file, 2 sequence, 3 DCT
    uint8_t instanceInsertion = 0;
    uint32_t sampleRate = 0;
    uint8_t channels = 0;
    uint8_t bitsPerSample = 16;
    uint8_t priority = 0;
    uint32_t flags = 0;  // bit 0 loops the loop section
    uint32_t framesPerBlock = 0;
    uint32_t headLength = 0;
    std::vector<uint8_t> head;
    uint32_t loopLength = 0;
    std::vector<uint8_t> loop;
    // Sequences and instrument banks: the block (a MIDI file or a bank), for a sequence the bank
    // record's cue hash, the tick it loops back to, its volume (of 180) and instance priority.
    std::vector<uint8_t> block;
    uint32_t bankCue = 0;
    uint32_t loopTick = 0;
    uint8_t sequenceVolume = 180;
    uint8_t sequencePriority = 0;
};

// One sample of an instrument: the sampled cue that plays for the velocities lowVelocity to
// highVelocity, recorded at the root note, tuned by fineTune cents; gain of 127.
struct InstrumentRegion {
    uint32_t cue = 0;
    uint8_t lowVelocity = 0;
    uint8_t highVelocity = 127;
    uint8_t root = 60;
    int8_t fineTune = 0;
    uint8_t gain = 127;
};
// The regions that notes from to to (inclusive) choose among, first match first.
struct InstrumentNotes {
    uint8_t from = 0;
    uint8_t to = 127;
    std::vector<InstrumentRegion> regions;
};
struct Instrument {
    uint8_t program = 0;
    uint8_t gain = 127;
    std::vector<InstrumentNotes> notes;
};

// The instrument-bank block: {table offset 16, entry size 520, 0, count}, the 520-byte entries
// {program, gain, 6 unused, 128 note slots of (first region | count << 24)}, then the 16-byte
// regions.
std::vector<uint8_t> writeInstrumentBank(const std::vector<Instrument>& instruments);

// A sequence cue of a MIDI file that plays with the bank of the record named bankLabel.
SoundGroupCue makeSequenceCue(const std::string& label, std::vector<uint8_t> midi, const std::string& bankLabel,
                              uint32_t loopTick, uint8_t volume = 180, uint8_t priority = 0);
SoundGroupCue makeInstrumentBankCue(const std::string& label, const std::vector<Instrument>& instruments);

// A cue named by hashName(label), in no instance group.
SoundGroupCue makeSoundGroupCue(const std::string& label);

// Encodes interleaved 16-bit PCM as a Range cue (type 0) or a DCT cue (type 3); head or loop may
// be empty.
SoundGroupCue makeRangeCue(const std::string& label, uint32_t sampleRate, uint32_t channels,
                           const std::vector<int16_t>& head, const std::vector<int16_t>& loop, bool looping,
                           uint32_t framesPerBlock = 256, uint32_t bits = 8);
SoundGroupCue makeDctCue(const std::string& label, uint32_t sampleRate, uint32_t channels,
                         const std::vector<int16_t>& head, const std::vector<int16_t>& loop, bool looping,
                         uint32_t coefficientCount = 16, uint8_t scale = 1);

// A Range (type 0) or DCT (type 3) cue of a whole 16-bit WAV file as its head, or as its loop when
// looping; nothing, with the reason in error, for a file that is not 16-bit mono or stereo PCM.
std::optional<SoundGroupCue> makeCueFromWav(const std::string& label, uint8_t type, const std::vector<uint8_t>& wav,
                                            bool looping, std::string& error);

std::vector<uint8_t> writeSoundGroup(const std::vector<SoundGroupCue>& cues);

} // namespace qordata

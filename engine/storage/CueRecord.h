#pragma once
// One cue of a sound group, read from its 52 bytes (offsets from the record's start; data
// offsets count from there too):
//  0 cue hash, 4 instance-group hash, 8 type (0 Range, 1 in its own group file, 2 sequence,
//  3 DCT), 9 instance insertion, 12 sample rate (sequence: the data record's cue hash),
//  16 channels (sequence: 4-byte data offset), 17 bits per sample, 18 priority, 20 flags (bit 0
//  loops the loop section), 24 frames per block (sequence: its word), 28 head length in frames
//  (sequence: byte 28 volume, byte 29 priority), 32 head size, 36 head offset, 40 loop length,
//  44 loop size, 48 loop offset.
//
// A sequence cue finds its data in two blocks: its own block (its word at 16, from the record's
// start to the group's end) is the MIDI file, and the block of the instrument-bank record named
// by its word at 12 (that record's own word at 12) is the instrument bank, so tunes can share a
// bank. An instrument-bank record never plays.
#include <cstdint>

struct CueRecord {
    static constexpr uint32_t kSize = 52;
    enum Type : uint8_t {
        kTypeRange = 0,
        kTypeOwnGroupFile = 1,
        kTypeSequence = 2,
        kTypeDct = 3,
        kTypeInstrumentBank = 4
    };
    static constexpr uint32_t kFlagLoop = 1;

    uint32_t cueHash = 0;
    uint32_t instanceGroup = 0;
    uint8_t type = 0;
    uint8_t instanceInsertion = 0;
    uint32_t sampleRate = 0;
    uint8_t channels = 0;
    uint8_t bitsPerSample = 0;
    uint8_t priority = 0;
    uint32_t flags = 0;
    uint32_t framesPerBlock = 0;
    uint32_t headLength = 0;
    uint32_t headSize = 0;
    uint32_t headOffset = 0;
    uint32_t loopLength = 0;
    uint32_t loopSize = 0;
    uint32_t loopOffset = 0;
    uint32_t word16 = 0;  // a sequence's block offset
    uint8_t sequenceVolume = 0;
    uint8_t sequencePriority = 0;

    // The record at bytes, which the caller has checked holds kSize bytes.
    static CueRecord read(const uint8_t* bytes);

    bool isSampled() const { return type == kTypeRange || type == kTypeDct; }
    bool loops() const { return (flags & kFlagLoop) != 0; }
    // True when both data sections lie inside the available bytes from the record's start.
    bool dataInside(uint64_t bytesFromRecord) const;
    // The offset of a sequence's or an instrument bank's block from the record's start.
    uint32_t blockOffset() const { return type == kTypeSequence ? word16 : sampleRate; }
    // The sequence's record that holds its instrument bank.
    uint32_t bankCue() const { return sampleRate; }
    // The sequence word: the tick the music loops back to.
    uint32_t loopTick() const { return framesPerBlock; }
    // The priority that ranks the cue's players in their instance group.
    uint8_t instancePriority() const;

    // Whether a group's directory fits its bytes and every record's data ranges lie inside them.
    static bool groupIsWhole(const uint8_t* data, uint32_t size);
};

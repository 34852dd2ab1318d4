#pragma once
// One cue of a sound group, read from its 52 bytes (offsets from the record's start; data
// offsets count from there too):
//  0 cue hash, 4 instance-group hash, 8 type (0 Range, 1 in its own group file, 2 sequence,
//  3 DCT), 9 instance insertion, 12 sample rate (sequence: the data record's cue hash),
//  16 channels (sequence: 4-byte data offset), 17 bits per sample, 18 priority, 20 flags (bit 0
//  loops the loop section), 24 frames per block (sequence: its word), 28 head length in frames
//  (sequence: byte 28 volume, byte 29 priority), 32 head size, 36 head offset, 40 loop length,
//  44 loop size, 48 loop offset.
#include <cstdint>

struct CueRecord {
    static constexpr uint32_t kSize = 52;
    enum Type : uint8_t { kTypeRange = 0, kTypeOwnGroupFile = 1, kTypeSequence = 2, kTypeDct = 3 };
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

    // The record at bytes, which the caller has checked holds kSize bytes.
    static CueRecord read(const uint8_t* bytes);

    bool isSampled() const { return type == kTypeRange || type == kTypeDct; }
    bool loops() const { return (flags & kFlagLoop) != 0; }
    // True when both data sections lie inside the available bytes from the record's start.
    bool dataInside(uint64_t bytesFromRecord) const;
};

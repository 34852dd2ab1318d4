#pragma once
// The writer of sound group buffers (".bigrp"): a 12-byte directory header {record table offset,
// record size, record count}, 52-byte cue records, then each cue's encoded head and loop data,
// whose offsets are counted from the start of their record.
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
};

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

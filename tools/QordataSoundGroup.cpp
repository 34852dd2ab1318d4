/*
 * Builds cues in memory and lays them out as one relocatable buffer. The cue makers set the type
 * and fill either encoded head and loop data or a ready block; the group writer then reserves the
 * whole record table and appends the payloads behind it in cue order, patching each record as its
 * payload's place becomes known. A sequence finds its bank only through a hash of the bank's
 * label, so both must be made with the same label; nothing here checks that the bank is in the
 * group.
 */
#include "tools/QordataSoundGroup.h"

#include "engine/core/QorHashName.h"
#include "platform/audio/WavFile.h"
#include "tools/QordataSoundCodecs.h"

namespace qordata {
namespace {

constexpr uint32_t kSoundGroupHeaderSize = 12;
constexpr uint32_t kRecordSize = 52;

// Little-endian store over four existing bytes; callers size the buffer first.
void putU32At(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Fills what Range and DCT cues have in common. Lengths are in frames, not samples: 2000 stereo
// samples give 1000.
SoundGroupCue sampledCue(const std::string& label, uint8_t type, uint32_t sampleRate, uint32_t channels,
                         const std::vector<int16_t>& head, const std::vector<int16_t>& loop, bool looping) {
    SoundGroupCue cue = makeSoundGroupCue(label);
    cue.type = type;
    cue.sampleRate = sampleRate;
    cue.channels = static_cast<uint8_t>(channels);
    cue.flags = looping ? 1u : 0u;
    cue.headLength = static_cast<uint32_t>(head.size() / channels);
    cue.loopLength = static_cast<uint32_t>(loop.size() / channels);
    return cue;
}

} // namespace

SoundGroupCue makeSoundGroupCue(const std::string& label) {
    SoundGroupCue cue;
    cue.cueHash = hashName(label.c_str());
    cue.instanceGroup = hashName("");
    return cue;
}

SoundGroupCue makeRangeCue(const std::string& label, uint32_t sampleRate, uint32_t channels,
                           const std::vector<int16_t>& head, const std::vector<int16_t>& loop, bool looping,
                           uint32_t framesPerBlock, uint32_t bits) {
    SoundGroupCue cue = sampledCue(label, 0, sampleRate, channels, head, loop, looping);
    // The encoded Range data carries its bit depth but not its block length, so the record has to.
    // A DCT cue leaves this field 0, as its blocks are always 16 frames.
    cue.framesPerBlock = framesPerBlock;
    // An empty section is not encoded, because the encoder would still return a few bytes of
    // header and zlib stream for it. Skipping it keeps the stored size 0.
    if (!head.empty()) cue.head = encodeRange(head, channels, framesPerBlock, bits);
    if (!loop.empty()) cue.loop = encodeRange(loop, channels, framesPerBlock, bits);
    return cue;
}

SoundGroupCue makeDctCue(const std::string& label, uint32_t sampleRate, uint32_t channels,
                         const std::vector<int16_t>& head, const std::vector<int16_t>& loop, bool looping,
                         uint32_t coefficientCount, uint8_t scale) {
    SoundGroupCue cue = sampledCue(label, 3, sampleRate, channels, head, loop, looping);
    if (!head.empty()) cue.head = encodeDct(head, channels, coefficientCount, scale);
    if (!loop.empty()) cue.loop = encodeDct(loop, channels, coefficientCount, scale);
    return cue;
}

std::optional<SoundGroupCue> makeCueFromWav(const std::string& label, uint8_t type, const std::vector<uint8_t>& wav,
                                            bool looping, std::string& error) {
    if (type != 0 && type != 3) {
        error = "a sampled cue is of type 0 (Range) or 3 (DCT)";
        return std::nullopt;
    }
    const std::optional<audio::WavSound> sound = audio::decodeWav(wav, error);
    if (!sound) return std::nullopt;
    // The whole file goes into one section, and this empty vector stands in for the other.
    const std::vector<int16_t> none;
    const std::vector<int16_t>& head = looping ? none : sound->samples;
    const std::vector<int16_t>& loop = looping ? sound->samples : none;
    const uint32_t rate = sound->format.sampleRate;
    const uint32_t channels = sound->format.channels;
    // The codec settings are the declared defaults: 256 frames per block at 8 bits for Range, 16
    // coefficients at scale 1 for DCT.
    return type == 0 ? makeRangeCue(label, rate, channels, head, loop, looping)
                     : makeDctCue(label, rate, channels, head, loop, looping);
}

std::vector<uint8_t> writeInstrumentBank(const std::vector<Instrument>& instruments) {
    constexpr uint32_t kHeader = 16;
    constexpr uint32_t kEntry = 520;
    constexpr uint32_t kRegion = 16;
    // All entries are laid down before any region, so region r starts at 16 + 520 * count + 16 * r
    // and the slots can refer to regions by index.
    std::vector<uint8_t> out(kHeader + kEntry * instruments.size(), 0);
    putU32At(out, 0, kHeader);
    putU32At(out, 4, kEntry);
    putU32At(out, 12, static_cast<uint32_t>(instruments.size()));
    uint32_t regionCount = 0;
    for (size_t i = 0; i < instruments.size(); ++i) {
        const Instrument& instrument = instruments[i];
        const size_t at = kHeader + kEntry * i;
        out[at] = instrument.program;
        out[at + 1] = instrument.gain;
        for (const InstrumentNotes& notes : instrument.notes) {
            // Region indices run on across all instruments. The slot is taken before the loop
            // below advances the count: two regions starting at index 5 give 0x02000005.
            const uint32_t slot = regionCount | static_cast<uint32_t>(notes.regions.size()) << 24;
            // Notes past 127 are cut off, as they would write beyond the entry. Where ranges
            // overlap the later one wins, and a note in no range keeps slot 0, which has a region
            // count of 0.
            for (uint32_t n = notes.from; n <= notes.to && n < 128; ++n) putU32At(out, at + 8 + 4 * n, slot);
            for (const InstrumentRegion& region : notes.regions) {
                std::vector<uint8_t> bytes(kRegion, 0);
                putU32At(bytes, 0, region.cue);
                bytes[4] = region.lowVelocity;
                bytes[5] = region.highVelocity;
                bytes[6] = region.root;
                bytes[7] = static_cast<uint8_t>(region.fineTune);
                bytes[8] = region.gain;
                out.insert(out.end(), bytes.begin(), bytes.end());
                ++regionCount;
            }
        }
    }
    return out;
}

SoundGroupCue makeSequenceCue(const std::string& label, std::vector<uint8_t> midi, const std::string& bankLabel,
                              uint32_t loopTick, uint8_t volume, uint8_t priority) {
    SoundGroupCue cue = makeSoundGroupCue(label);
    cue.type = 2;
    cue.block = std::move(midi);
    // This must equal the cueHash of the bank's record, which makeSoundGroupCue derives from its
    // label with the same function.
    cue.bankCue = hashName(bankLabel.c_str());
    cue.loopTick = loopTick;
    cue.sequenceVolume = volume;
    cue.sequencePriority = priority;
    return cue;
}

SoundGroupCue makeInstrumentBankCue(const std::string& label, const std::vector<Instrument>& instruments) {
    SoundGroupCue cue = makeSoundGroupCue(label);
    cue.type = 4;
    cue.block = writeInstrumentBank(instruments);
    return cue;
}

std::vector<uint8_t> writeSoundGroup(const std::vector<SoundGroupCue>& cues) {
    const size_t tableEnd = kSoundGroupHeaderSize + kRecordSize * cues.size();
    // The table is reserved at full size so that payloads can be appended while records are still
    // being filled. Records are addressed by index, which stays valid when the vector reallocates.
    std::vector<uint8_t> out(tableEnd, 0);
    putU32At(out, 0, kSoundGroupHeaderSize);
    putU32At(out, 4, kRecordSize);
    putU32At(out, 8, static_cast<uint32_t>(cues.size()));
    for (size_t i = 0; i < cues.size(); ++i) {
        const SoundGroupCue& cue = cues[i];
        const size_t at = kSoundGroupHeaderSize + kRecordSize * i;
        putU32At(out, at + 0, cue.cueHash);
        putU32At(out, at + 4, cue.instanceGroup);
        out[at + 8] = cue.type;
        out[at + 9] = cue.instanceInsertion;
        putU32At(out, at + 20, cue.flags);
        // The record bytes from 12 on change meaning with the type: at 12 a sequence has its
        // bank's hash, a bank its block offset and a sampled cue its sample rate.
        if (cue.type == 2 || cue.type == 4) {
            // Taken before the block is appended, and relative to this record. With two cues the
            // table ends at 116, so the first record, at 12, gets offset 104.
            const uint32_t blockOffset = static_cast<uint32_t>(out.size() - at);
            if (cue.type == 2) {
                putU32At(out, at + 12, cue.bankCue);
                putU32At(out, at + 16, blockOffset);
                putU32At(out, at + 24, cue.loopTick);
                out[at + 28] = cue.sequenceVolume;
                out[at + 29] = cue.sequencePriority;
            } else {
                putU32At(out, at + 12, blockOffset);
            }
            out.insert(out.end(), cue.block.begin(), cue.block.end());
            // Falling through would overwrite these fields with the sampled layout.
            continue;
        }
        putU32At(out, at + 12, cue.sampleRate);
        out[at + 16] = cue.channels;
        out[at + 17] = cue.bitsPerSample;
        out[at + 18] = cue.priority;
        putU32At(out, at + 24, cue.framesPerBlock);
        putU32At(out, at + 28, cue.headLength);
        putU32At(out, at + 32, static_cast<uint32_t>(cue.head.size()));
        // Each offset is read just before its own data is appended, so this order matters. An
        // empty head still gets an offset, the same as the loop's; only its size of 0 marks it as
        // absent.
        putU32At(out, at + 36, static_cast<uint32_t>(out.size() - at));
        out.insert(out.end(), cue.head.begin(), cue.head.end());
        putU32At(out, at + 40, cue.loopLength);
        putU32At(out, at + 44, static_cast<uint32_t>(cue.loop.size()));
        putU32At(out, at + 48, static_cast<uint32_t>(out.size() - at));
        out.insert(out.end(), cue.loop.begin(), cue.loop.end());
    }
    return out;
}

} // namespace qordata

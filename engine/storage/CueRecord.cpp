/*
 * Decodes fixed-size cue records from the bytes of a sound group and checks that the data they
 * point to lies inside that group. Sequence and sampled cues use the same bytes for different
 * things, so read fills both sets of fields and the type decides which ones mean something. The
 * whole-group check stops at the first record that fails.
 */
#include "engine/storage/CueRecord.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/storage/SoundDirectoryHeader.h"

CueRecord CueRecord::read(const uint8_t* bytes) {
    CueRecord record;
    record.cueHash = qorLoadU32(bytes);
    record.instanceGroup = qorLoadU32(bytes + 4);
    record.type = bytes[8];
    record.instanceInsertion = bytes[9];
    record.sampleRate = qorLoadU32(bytes + 12);
    record.channels = bytes[16];
    record.bitsPerSample = bytes[17];
    record.priority = bytes[18];
    record.flags = qorLoadU32(bytes + 20);
    record.framesPerBlock = qorLoadU32(bytes + 24);
    record.headLength = qorLoadU32(bytes + 28);
    record.headSize = qorLoadU32(bytes + 32);
    record.headOffset = qorLoadU32(bytes + 36);
    record.loopLength = qorLoadU32(bytes + 40);
    record.loopSize = qorLoadU32(bytes + 44);
    record.loopOffset = qorLoadU32(bytes + 48);
    // Bytes 16 to 18 were already read as channels, bits per sample and priority; a sequence uses
    // 16 to 19 as one offset.
    record.word16 = qorLoadU32(bytes + 16);
    record.sequenceVolume = bytes[28];
    record.sequencePriority = bytes[29];
    return record;
}

bool CueRecord::dataInside(uint64_t bytesFromRecord) const {
    const auto fits = [bytesFromRecord](uint32_t offset, uint32_t size) {
        // The sum is taken in 64 bits: 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and seem to
        // fit.
        return static_cast<uint64_t>(offset) + size <= bytesFromRecord;
    };
    // A section of zero length is not checked, so its offset and size may hold anything.
    return (headLength == 0 || fits(headOffset, headSize)) && (loopLength == 0 || fits(loopOffset, loopSize));
}

uint8_t CueRecord::instancePriority() const {
    if (isSampled()) return priority;
    return type == kTypeSequence ? sequencePriority : 0;
}

bool CueRecord::groupIsWhole(const uint8_t* data, uint32_t size) {
    const auto header = SoundDirectoryHeader::read(data, size, kSize);
    if (!header) return false;
    for (uint32_t i = 0; i < header->recordCount; ++i) {
        const uint32_t at = header->recordOffset(i);
        const CueRecord record = read(data + at);
        // Offsets count from the record, so a record at 116 in a group of 1000 bytes has 884 to
        // point into.
        const uint64_t bytesFromRecord = size - at;
        if (record.isSampled() && !record.dataInside(bytesFromRecord)) return false;
        // These blocks carry no size of their own, so just their start is checked.
        if ((record.type == kTypeSequence || record.type == kTypeInstrumentBank) &&
            record.blockOffset() > bytesFromRecord) {
            return false;
        }
    }
    return true;
}

/*
 * Reads the three little-endian words of a sound directory and accepts them only when the whole
 * record table fits in the data.
 */
#include "engine/storage/SoundDirectoryHeader.h"

#include "engine/core/QorLittleEndian.h"

std::optional<SoundDirectoryHeader> SoundDirectoryHeader::read(const uint8_t* data, uint32_t size,
                                                               uint32_t minimumRecordSize) {
    if (data == nullptr || size < kSize) return std::nullopt;
    SoundDirectoryHeader header;
    header.tableOffset = qorLoadU32(data);
    header.recordSize = qorLoadU32(data + 4);
    header.recordCount = qorLoadU32(data + 8);
    if (header.recordSize < minimumRecordSize || header.recordSize == 0) return std::nullopt;
    // Summed in 64 bits: 0x10000 records of 0x10000 bytes would wrap to 0 in 32 bits and pass.
    const uint64_t end = header.tableOffset + static_cast<uint64_t>(header.recordSize) * header.recordCount;
    if (end > size) return std::nullopt;
    return header;
}

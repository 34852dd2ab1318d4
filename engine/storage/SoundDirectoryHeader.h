#pragma once
// The 12-byte directory at the start of sound banks and sound groups: {offset of the record
// table, size of one record, number of records}. Records are keyed by their first 32-bit word.
#include <cstdint>
#include <optional>

struct SoundDirectoryHeader {
    static constexpr uint32_t kSize = 12;

    uint32_t tableOffset = 0;
    uint32_t recordSize = 0;
    uint32_t recordCount = 0;

    // The header of size bytes when its whole table, with records of at least minimumRecordSize
    // bytes, lies inside them.
    static std::optional<SoundDirectoryHeader> read(const uint8_t* data, uint32_t size, uint32_t minimumRecordSize);

    uint32_t recordOffset(uint32_t index) const { return tableOffset + index * recordSize; }
};

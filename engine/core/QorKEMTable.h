#pragma once
// Search trees stored as arrays of 16-byte records {key, left index, right index, payload}, root
// first, -1 for no child, smaller keys to the left (unsigned). Script tables, the graphics
// engine's uniform lookup, the sound players and the file engine's load tasks keep them.
//
// The arrays come from data, so a search trusts no index: it is given the record count, stops at
// an index outside the array, and takes at most count steps (a cycle in the links cannot hang it).
#include <cstddef>
#include <cstdint>

class QorKEMTable {
public:
    struct Record {
        uint32_t key;
        int32_t left;
        int32_t right;
        uint32_t payload;
    };
    static constexpr std::size_t kRecordSize = 16;

    // The record holding key, or null.
    static const Record* findRecord(const Record* records, uint32_t count, uint32_t key);
    // The same over the stored bytes (little-endian records); the index of the record or -1.
    // Only whole records count; a trailing partial record is ignored.
    static int32_t findRecordIndex(const uint8_t* bytes, std::size_t size, uint32_t key);
    // Decodes record index of the stored bytes (index below size / 16).
    static Record readRecord(const uint8_t* bytes, std::size_t index);
};

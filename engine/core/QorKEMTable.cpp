#include "engine/core/QorKEMTable.h"

#include "engine/core/QorLittleEndian.h"

namespace {

// The shared search over any record source.
template <class ReadRecord>
int32_t search(uint32_t count, uint32_t key, ReadRecord read) {
    int64_t index = 0;
    for (uint32_t steps = 0; steps < count; ++steps) {
        if (index < 0 || index >= static_cast<int64_t>(count)) return -1;
        const QorKEMTable::Record record = read(static_cast<uint32_t>(index));
        if (record.key == key) return static_cast<int32_t>(index);
        index = key < record.key ? record.left : record.right;
    }
    return -1;
}

} // namespace

const QorKEMTable::Record* QorKEMTable::findRecord(const Record* records, uint32_t count, uint32_t key) {
    if (records == nullptr) return nullptr;
    int32_t index = search(count, key, [records](uint32_t i) { return records[i]; });
    return index < 0 ? nullptr : &records[index];
}

QorKEMTable::Record QorKEMTable::readRecord(const uint8_t* bytes, std::size_t index) {
    const uint8_t* p = bytes + index * kRecordSize;
    return Record{qorLoadU32(p), static_cast<int32_t>(qorLoadU32(p + 4)), static_cast<int32_t>(qorLoadU32(p + 8)), qorLoadU32(p + 12)};
}

int32_t QorKEMTable::findRecordIndex(const uint8_t* bytes, std::size_t size, uint32_t key) {
    if (bytes == nullptr) return -1;
    const std::size_t whole = size / kRecordSize;
    const uint32_t count = whole > 0x7fffffffu ? 0x7fffffffu : static_cast<uint32_t>(whole);
    return search(count, key, [bytes](uint32_t i) { return readRecord(bytes, i); });
}

/*
 * Fills and reads entries whose four value bytes are kept low byte first, whatever the byte order
 * of the host. An init function resets the entry and then writes the value area; the getters
 * rebuild the word by shifts and reinterpret its bits. No getter looks at the type tag, so the
 * caller must choose the one that fits the entry.
 */
#include "engine/core/cParamEntry.h"

#include <bit>
#include <cassert>
#include <utility>

void cParamEntry::reset(cParamEntry& entry, int32_t type, const char* nameText) {
    // Assigning a fresh entry zeroes the value area, so a list shorter than it leaves zeros behind
    // its last element.
    entry = cParamEntry();
    entry.type = type;
    entry.name.setText(nameText);
}

void cParamEntry::storeWord(uint32_t word) {
    for (uint32_t k = 0; k < kValueBytes; ++k) value[k] = static_cast<uint8_t>(word >> (8 * k));
}

void cParamEntry::initUnsigned(cParamEntry& entry, const char* nameText, uint32_t v) {
    reset(entry, kTypeUnsigned, nameText);
    entry.storeWord(v);
}

void cParamEntry::initInteger(cParamEntry& entry, const char* nameText, int32_t v) {
    reset(entry, kTypeInteger, nameText);
    entry.storeWord(static_cast<uint32_t>(v));
}

void cParamEntry::initFloat(cParamEntry& entry, const char* nameText, float v) {
    reset(entry, kTypeFloat, nameText);
    // The bit pattern is kept, not a rounded number: 1.0f is 0x3F800000 and is stored as 00 00 80
    // 3F.
    entry.storeWord(std::bit_cast<uint32_t>(v));
}

void cParamEntry::initFlags(cParamEntry& entry, const char* nameText, uint32_t flags) {
    reset(entry, kTypeFlags, nameText);
    entry.storeWord(flags);
}

void cParamEntry::initBytes(cParamEntry& entry, const char* nameText, std::vector<uint8_t> bytes) {
    reset(entry, kTypeBytes, nameText);
    for (size_t k = 0; k < bytes.size() && k < kValueBytes; ++k) entry.value[k] = bytes[k];
    std::vector<uint8_t>().swap(bytes);  // the list is not kept
}

void cParamEntry::initShortList(cParamEntry& entry, const char* nameText, std::vector<int16_t> values) {
    assert(values.size() <= kShortListValues && "a short list holds at most two values");
    reset(entry, kTypeShortList, nameText);
    // The second bound still drops surplus values in builds where assert does nothing.
    for (size_t k = 0; k < values.size() && k < kShortListValues; ++k) {
        const auto bits = static_cast<uint16_t>(values[k]);
        entry.value[2 * k] = static_cast<uint8_t>(bits);
        entry.value[2 * k + 1] = static_cast<uint8_t>(bits >> 8);
    }
    std::vector<int16_t>().swap(values);  // the list is not kept
}

int16_t cParamEntry::getShort(uint32_t n) const {
    if (n >= kShortListValues) return 0;
    // The bytes are joined as an unsigned number before the sign is taken: FE FF gives 0xFFFE,
    // which is -2.
    return static_cast<int16_t>(static_cast<uint16_t>(value[2 * n] | (value[2 * n + 1] << 8)));
}

uint32_t cParamEntry::getUnsigned() const {
    uint32_t word = 0;
    // Each byte is widened to unsigned first; as a promoted int, a shift by 24 could run into the
    // sign bit.
    for (uint32_t k = 0; k < kValueBytes; ++k) word |= static_cast<uint32_t>(value[k]) << (8 * k);
    return word;
}

int32_t cParamEntry::getInteger() const { return static_cast<int32_t>(getUnsigned()); }

float cParamEntry::getFloat() const { return std::bit_cast<float>(getUnsigned()); }

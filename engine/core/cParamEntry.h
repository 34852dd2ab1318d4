#pragma once
// One named tuning value of a parameter sheet: a type tag, a name whose hash is cached, and a
// 4-byte value area read as an unsigned, signed or float value, or as up to four bytes.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"

class cParamEntry {
public:
    static constexpr int32_t kTypeByteArray = 0;
    static constexpr int32_t kTypeBytes = 1;
    static constexpr int32_t kTypeShortList = 2;
    static constexpr int32_t kTypeUnsigned = 4;
    static constexpr int32_t kTypeInteger = 5;
    static constexpr int32_t kTypeFlags = 6;
    static constexpr int32_t kTypeFloat = 7;
    static constexpr uint32_t kValueBytes = 4;
    // Signed 16-bit values that fit in the value area, first value first.
    static constexpr uint32_t kShortListValues = 2;

    int32_t type = kTypeUnsigned;
    QorKEMString name;
    // Little-endian 32-bit pattern of the value, or the bytes themselves for kTypeBytes.
    uint8_t value[kValueBytes] = {0, 0, 0, 0};

    cParamEntry() { name.setText(""); }

    static void initUnsigned(cParamEntry& entry, const char* nameText, uint32_t v);
    static void initInteger(cParamEntry& entry, const char* nameText, int32_t v);
    static void initFloat(cParamEntry& entry, const char* nameText, float v);
    // A word of flag bits, stored as the unsigned entries are.
    static void initFlags(cParamEntry& entry, const char* nameText, uint32_t flags);
    // Copies the list's bytes in order; bytes past the four the value area holds are dropped.
    static void initBytes(cParamEntry& entry, const char* nameText, std::vector<uint8_t> bytes);
    // A list of signed 16-bit values; the count is not kept, its readers know it. A list longer
    // than the value area holds is a programming error.
    static void initShortList(cParamEntry& entry, const char* nameText, std::vector<int16_t> values);

    uint32_t getNameHash() const { return name.getHash(); }
    uint32_t getUnsigned() const;
    int32_t getInteger() const;
    float getFloat() const;
    // Byte n of the value area, 0 beyond it.
    uint8_t getByte(uint32_t n) const { return n < kValueBytes ? value[n] : 0; }
    // Value n of a short list, 0 beyond the value area.
    int16_t getShort(uint32_t n) const;

private:
    static void reset(cParamEntry& entry, int32_t type, const char* nameText);
    void storeWord(uint32_t word);
};

#pragma once
// Raw little-endian loads of values that the caller has already checked lie inside its bytes.
// Every file format and blob of the engine is little-endian whatever the machine; values are
// put together byte by byte, never read by casting.
#include <cstdint>
#include <cstring>

inline uint16_t qorLoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

inline uint32_t qorLoadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline float qorLoadF32(const uint8_t* p) {
    const uint32_t bits = qorLoadU32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

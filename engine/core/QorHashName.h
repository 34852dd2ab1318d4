#pragma once
// The 32-bit name hash by which the engine compares class, resource, label, sheet and entry names.
#include <cstdint>
#include <string_view>

// Null hashes to 0, the empty text to 0xcde723a5. Each byte counts as a signed 8-bit value, so
// UTF-8 bytes of 0x80 and above lower the sum before the multiplication.
uint32_t hashName(const char* text);

// The same hash over a text of known length (no terminator needed).
uint32_t hashName(const char* text, uint32_t length);

constexpr uint32_t kHashNameSeed = 0xcde723a5u;

// One byte of the hash: the byte counts as a signed 8-bit value.
constexpr uint32_t hashNameStep(uint32_t h, char c) {
    return (h + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)))) * 141u;
}

// The same hash at compile time, for label words fixed in the code.
constexpr uint32_t hashNameConst(std::string_view text) {
    uint32_t h = kHashNameSeed;
    for (char c : text) h = hashNameStep(h, c);
    return h;
}

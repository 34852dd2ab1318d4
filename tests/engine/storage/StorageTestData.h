#pragma once
// Sample bytes for storage tests: compressible, but not so regular that chunks look alike.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<uint8_t> storageSampleBytes(size_t size, uint32_t seed = 1) {
    std::vector<uint8_t> bytes(size);
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Runs of small values keep the stream compressible.
        bytes[i] = static_cast<uint8_t>((x & 0x300) ? (i >> 6) & 0x1f : x);
    }
    return bytes;
}

inline std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

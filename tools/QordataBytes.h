#pragma once
// A little-endian file under construction, for the writers: space is reserved word-aligned and
// filled in place. A file that would outgrow 32-bit offsets throws std::length_error.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace qordata {

class LeBytes {
public:
    // Appends zeroed space after aligning to 4 and returns its offset.
    uint32_t reserve(uint64_t length) {
        while (bytes.size() % 4 != 0) bytes.push_back(0);
        const uint64_t at = bytes.size();
        if (at + length > 0x7fffffffu) throw std::length_error("the file does not fit 32-bit offsets");
        bytes.resize(at + length, 0);
        return static_cast<uint32_t>(at);
    }
    uint32_t append(const std::vector<uint8_t>& data) {
        const uint32_t at = reserve(data.size());
        if (!data.empty()) std::memcpy(bytes.data() + at, data.data(), data.size());
        return at;
    }
    void u8(uint32_t at, uint32_t v) { bytes.at(at) = static_cast<uint8_t>(v); }
    void u32(uint32_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(at + i, v >> (8 * i));
    }
    void f32(uint32_t at, float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        u32(at, v);
    }
    uint32_t size() const { return static_cast<uint32_t>(bytes.size()); }

    std::vector<uint8_t> bytes;
};

} // namespace qordata

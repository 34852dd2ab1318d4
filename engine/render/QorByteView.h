#pragma once
// A bounds-checked little-endian view over bytes read from a file. Every read names its offset
// from the start of the view and fails, rather than reads, when the value does not lie wholly
// inside; offsets and lengths are taken as 64-bit so that no sum of file values can wrap.
#include "engine/core/QorLittleEndian.h"

#include <cstdint>
#include <span>

class QorByteView {
public:
    QorByteView() = default;
    explicit QorByteView(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    QorByteView(const uint8_t* data, uint64_t size) : bytes_(data, data != nullptr ? size : 0) {}

    uint64_t size() const { return bytes_.size(); }
    const uint8_t* data() const { return bytes_.data(); }

    // Whether [offset, offset + length) lies inside the view.
    bool has(uint64_t offset, uint64_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }

    bool u8(uint64_t offset, uint8_t& out) const {
        if (!has(offset, 1)) return false;
        out = bytes_[offset];
        return true;
    }
    bool u16(uint64_t offset, uint16_t& out) const {
        if (!has(offset, 2)) return false;
        out = qorLoadU16(bytes_.data() + offset);
        return true;
    }
    bool u32(uint64_t offset, uint32_t& out) const {
        if (!has(offset, 4)) return false;
        out = qorLoadU32(bytes_.data() + offset);
        return true;
    }
    bool i32(uint64_t offset, int32_t& out) const {
        uint32_t word = 0;
        if (!u32(offset, word)) return false;
        out = static_cast<int32_t>(word);
        return true;
    }
    bool f32(uint64_t offset, float& out) const {
        if (!has(offset, 4)) return false;
        out = qorLoadF32(bytes_.data() + offset);
        return true;
    }

    // The value or 0 when it does not lie inside, for fields whose absence the caller has
    // already ruled out or for which 0 is the natural reading.
    uint8_t u8or0(uint64_t offset) const {
        uint8_t v = 0;
        return u8(offset, v) ? v : 0;
    }
    uint16_t u16or0(uint64_t offset) const {
        uint16_t v = 0;
        return u16(offset, v) ? v : 0;
    }
    uint32_t u32or0(uint64_t offset) const {
        uint32_t v = 0;
        return u32(offset, v) ? v : 0;
    }
    float f32or0(uint64_t offset) const {
        float v = 0.0f;
        return f32(offset, v) ? v : 0.0f;
    }

    // The sub-view [offset, offset + length), or an empty view when it does not lie inside.
    QorByteView sub(uint64_t offset, uint64_t length) const {
        if (!has(offset, length)) return QorByteView();
        return QorByteView(bytes_.subspan(offset, length));
    }

private:
    std::span<const uint8_t> bytes_;
};

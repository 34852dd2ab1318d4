#pragma once
// Little helpers of the loader tests: bytes into a shared buffer, and words read and written in
// place to damage a written file.
#include "engine/core/QorSharedBuffer.h"

#include <cstdint>
#include <cstring>
#include <vector>

inline QorSharedBuffer::SPtr bufferOf(const std::vector<uint8_t>& bytes) {
    QorSharedBuffer::SPtr b(new QorSharedBuffer(static_cast<uint32_t>(bytes.size())));
    if (!bytes.empty()) std::memcpy(b->data, bytes.data(), bytes.size());
    return b;
}

inline uint32_t word(const std::vector<uint8_t>& b, uint32_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

inline void setWord(std::vector<uint8_t>& b, uint32_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

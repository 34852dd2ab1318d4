#pragma once
// The byte range a read request covers, and the chunks in which it travels through the storage
// threads.
#include <cstdint>
#include <optional>

// Read, unscramble and inflate all work in chunks of this size, so that the three threads can
// work on neighbouring chunks of one file at once.
inline constexpr uint32_t kStorageChunkSize = 0x60000;

// The number of bytes to read from offset in a file of fileLength bytes: size 0 means up to the
// end, and a size beyond the end is clipped to it. Nothing when the offset lies beyond the end or
// the range does not fit the 32-bit buffer size.
std::optional<uint32_t> clipReadRange(uint64_t fileLength, uint32_t offset, uint32_t size);

// Chunks a buffer of byteCount bytes travels in; an empty buffer still takes one (empty) chunk.
inline uint32_t storageChunkCount(uint32_t byteCount) {
    return byteCount == 0 ? 1 : (byteCount - 1) / kStorageChunkSize + 1;
}

// The bytes of a buffer of byteCount bytes that have arrived once chunkCount chunks have.
inline uint32_t storageBytesAfterChunks(uint32_t byteCount, uint32_t chunkCount) {
    uint64_t bytes = static_cast<uint64_t>(chunkCount) * kStorageChunkSize;
    return bytes < byteCount ? static_cast<uint32_t>(bytes) : byteCount;
}

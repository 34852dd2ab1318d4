#pragma once
// The stored form of compressed data: an unsigned 32-bit little-endian size, then a zlib stream
// (RFC 1950) that inflates to exactly that many bytes.
#include "engine/core/QorSharedBuffer.h"

#include <cstddef>
#include <cstdint>
#include <optional>

inline constexpr size_t kStoredSizeFieldBytes = 4;

// The size word of a stored block; nothing when the block is shorter than the word.
std::optional<uint32_t> readStoredSize(const uint8_t* block, size_t length);

// Whether a zlib stream of streamLength bytes can inflate to size bytes at all (deflate never
// packs more than 1032 bytes into one), so that a corrupt size word is refused before its buffer
// is allocated.
bool isPlausibleStoredSize(uint32_t size, size_t streamLength);

// Inflates the zlib stream that follows the size word into outSize bytes at out in one call.
// True only when the stream is well formed and ends exactly when outSize bytes are produced;
// otherwise out holds whatever inflate produced.
bool inflateStoredInto(const uint8_t* block, size_t length, uint8_t* out, size_t outSize);

// One-shot inflate of a stored block already in memory: out becomes a buffer of the stored size
// holding what the stream inflated to. Returns true only when the stream was complete and exactly
// that size; out is null when the block is shorter than its size word or the size is impossible.
bool inflateStored(QorSharedBuffer::SPtr& out, const uint8_t* block, uint32_t blockLength);

#pragma once
// The key-stream scrambler of stored data: a byte-wise exclusive or with a key stream drawn from a
// 64-bit state that absorbs every enciphered byte, so each byte's key depends on all bytes before
// it. The seed and multiplier are settings of the build (qor_build_settings.h).
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr uint32_t kStreamCipherChunkSize = 0x60000;
inline constexpr uint32_t kSaveBlockSize = 4080;

// The chunked deciphering of one buffer while it is still arriving.
struct StreamCipherState {
    uint64_t state = 0;
    uint8_t* cursor = nullptr;
    uint32_t position = 0;
    uint32_t totalSize = 0;
    uint32_t chunkLimit = kStreamCipherChunkSize;
};

// The state seeded from a key string (up to its terminator, if it has one).
uint64_t seedStreamCipher(std::string_view key);

// Enciphers exactly kSaveBlockSize bytes in place.
void encipherSaveBlock(std::string_view key, uint8_t* block);
// Enciphers or deciphers size bytes in place at once.
void encipherBuffer(std::string_view key, uint8_t* data, size_t size);
void decipherBuffer(std::string_view key, uint8_t* data, size_t size);

// Seeds state from the key and points it at size bytes at data, position 0.
void initStreamCipher(StreamCipherState& state, std::string_view key, uint8_t* data, uint32_t size);
// Deciphers the next bytes in place, at most the chunk limit and never beyond the total size;
// returns true once the whole buffer is done.
bool decipherStep(StreamCipherState& state);

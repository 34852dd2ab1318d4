/*
 * Scrambles and unscrambles bytes in place with a key stream that feeds on its own output. A key
 * string is folded into a 64-bit state, and each byte is then combined with bits of that state
 * before the state moves on. Deciphering runs in one go or, after initStreamCipher, in chunks
 * through decipherStep; the chunks must be taken in order because the state carries over.
 */
#include "engine/storage/QorStreamCipher.h"

#include "qor_build_settings.h"

namespace {

constexpr uint64_t kSeed = qor_build::kScramblerSeed;
constexpr uint64_t kMultiplier = qor_build::kScramblerMultiplier;

// The key of a byte depends on its absolute position, so a chunk continues where the last ended.
inline uint8_t keyByte(uint64_t state, uint64_t position) {
    // Position 33 shifts by 1, so the key is bits 1 to 8 of the state.
    return static_cast<uint8_t>(state >> (position % 32));
}

uint64_t decipherRange(uint64_t state, uint8_t* data, size_t count, uint64_t firstPosition) {
    for (size_t i = 0; i < count; ++i) {
        // Saved before the exclusive or overwrites it: the state must absorb the enciphered value,
        // as encipherBuffer does, or every later key would differ.
        uint8_t enciphered = data[i];
        data[i] = enciphered ^ keyByte(state, firstPosition + i);
        state = (state + enciphered) * kMultiplier;
    }
    return state;
}

} // namespace

uint64_t seedStreamCipher(std::string_view key) {
    uint64_t state = kSeed;
    for (char c : key) {
        if (c == '\0') break;
        // Each key character counts as a signed 8-bit value widened to 64 bits.
        state = (state + static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(c)))) * kMultiplier;
    }
    return state;
}

void encipherBuffer(std::string_view key, uint8_t* data, size_t size) {
    uint64_t state = seedStreamCipher(key);
    for (size_t i = 0; i < size; ++i) {
        uint8_t enciphered = data[i] ^ keyByte(state, i);
        data[i] = enciphered;
        state = (state + enciphered) * kMultiplier;
    }
}

void encipherSaveBlock(std::string_view key, uint8_t* block) { encipherBuffer(key, block, kSaveBlockSize); }

void decipherBuffer(std::string_view key, uint8_t* data, size_t size) {
    decipherRange(seedStreamCipher(key), data, size, 0);
}

void initStreamCipher(StreamCipherState& state, std::string_view key, uint8_t* data, uint32_t size) {
    state.state = seedStreamCipher(key);
    state.cursor = data;
    state.position = 0;
    state.totalSize = size;
    state.chunkLimit = kStreamCipherChunkSize;
}

bool decipherStep(StreamCipherState& state) {
    uint32_t remaining = state.totalSize - state.position;
    // A size of 0xA0000 takes 0x60000 bytes, then 0x40000, and the second call returns true. The
    // bytes of a chunk must already be in place when its step runs.
    uint32_t count = remaining < state.chunkLimit ? remaining : state.chunkLimit;
    state.state = decipherRange(state.state, state.cursor, count, state.position);
    state.cursor += count;
    state.position += count;
    return state.position == state.totalSize;
}

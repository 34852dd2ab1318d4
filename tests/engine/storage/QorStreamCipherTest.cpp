/*
 * Checks that enciphering and deciphering with one key cancel out, that a key becomes a state by
 * fixed arithmetic, and that the byte position picks the state bits used. The same data goes
 * through the whole-buffer functions and through decipherStep, which works a chunk at a time on a
 * StreamCipherState that keeps the cursor and position between calls.
 */
#include "engine/storage/QorStreamCipher.h"

#include "qor_build_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Takes the top byte of each step of a linear congruential generator with a fixed start, so a
// given size yields the same bytes on every run.
std::vector<uint8_t> patternBytes(size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t x = 0x12345678u;
    for (uint8_t& b : bytes) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(x >> 24);
    }
    return bytes;
}

} // namespace

TEST(QorStreamCipher, DecipheringUndoesEnciphering) {
    const std::vector<uint8_t> plain = patternBytes(5000);
    for (const char* key : {qor_build::kKeySpriteSequence, qor_build::kKeyScrollMap, qor_build::kKeyTextTable, ""}) {
        std::vector<uint8_t> data = plain;
        encipherBuffer(key, data.data(), data.size());
        EXPECT_NE(data, plain) << key;
        decipherBuffer(key, data.data(), data.size());
        EXPECT_EQ(data, plain) << key;
    }
    std::vector<uint8_t> data = plain;
    encipherBuffer("kev47358", data.data(), data.size());
    decipherBuffer("kev47359", data.data(), data.size());
    EXPECT_NE(data, plain);
}

TEST(QorStreamCipher, SaveBlockIsExactly4080Bytes) {
    // The save block call takes no size, so eight bytes past the block serve as a guard and must
    // come through unchanged.
    std::vector<uint8_t> data = patternBytes(kSaveBlockSize + 8);
    const std::vector<uint8_t> plain = data;
    encipherSaveBlock("savekey1", data.data());
    EXPECT_TRUE(std::equal(data.end() - 8, data.end(), plain.end() - 8));
    decipherBuffer("savekey1", data.data(), kSaveBlockSize);
    EXPECT_EQ(data, plain);
}

TEST(QorStreamCipher, SeedingUsesSignedKeyCharacters) {
    EXPECT_EQ(seedStreamCipher(""), qor_build::kScramblerSeed);
    const uint64_t m = qor_build::kScramblerMultiplier;
    EXPECT_EQ(seedStreamCipher("A"), (qor_build::kScramblerSeed + 65) * m);
    // As a signed char 0xff is -1 and lowers the seed by 1; read as unsigned it would add 255.
    EXPECT_EQ(seedStreamCipher("\xff"), (qor_build::kScramblerSeed - 1) * m);
    // The key ends at its terminator.
    EXPECT_EQ(seedStreamCipher(std::string_view("A\0B", 3)), seedStreamCipher("A"));
}

TEST(QorStreamCipher, FirstByteKeyIsTheLowByteOfTheSeededState) {
    uint8_t byte = 0;
    encipherBuffer("kev47358", &byte, 1);
    EXPECT_EQ(byte, static_cast<uint8_t>(seedStreamCipher("kev47358")));
}

// The key of the byte at position i is the low byte of the state shifted right by i mod 32: with
// a state of 0x0123456789abcdef, position 16 reads 0xab and position 32 starts over at 0xef.
TEST(QorStreamCipher, KeyByteShiftsTheStateByThePositionModulo32) {
    struct Case { uint32_t position; uint8_t key; };
    // Position 31 takes seven of its bits from the upper half of the state, giving 0xcf; the low
    // 32 bits alone would give 0x01.
    const Case cases[] = {{0, 0xef}, {1, 0xf7}, {8, 0xcd}, {15, 0x57}, {16, 0xab}, {17, 0xd5},
                          {24, 0x89}, {31, 0xcf}, {32, 0xef}, {40, 0xcd}, {63, 0xcf}};
    for (const Case& c : cases) {
        uint8_t byte = 0;
        StreamCipherState state;
        state.state = 0x0123456789abcdefull;
        state.cursor = &byte;
        state.position = c.position;
        // One byte remains, so a single step finishes; the cursor already points at it, and the
        // position only chooses the key.
        state.totalSize = c.position + 1;
        EXPECT_TRUE(decipherStep(state));
        EXPECT_EQ(byte, c.key) << "position " << c.position;
    }
}

TEST(QorStreamCipher, ChunkedDecipheringEqualsWhole) {
    for (uint32_t size : {0u, 1u, kStreamCipherChunkSize - 1, kStreamCipherChunkSize, kStreamCipherChunkSize + 1,
                          2 * kStreamCipherChunkSize + 77}) {
        std::vector<uint8_t> whole = patternBytes(size);
        encipherBuffer("drumpa34685", whole.data(), whole.size());
        std::vector<uint8_t> chunked = whole;
        decipherBuffer("drumpa34685", whole.data(), whole.size());

        StreamCipherState state;
        initStreamCipher(state, "drumpa34685", chunked.data(), size);
        // Starts at 1 because the loop does not count the last step, the one that returns true.
        uint32_t steps = 1;
        while (!decipherStep(state)) ++steps;
        // Size over chunk size, rounded up: one byte more than a chunk takes 2 steps, while an
        // empty buffer still takes the one step that reports the end.
        EXPECT_EQ(steps, size == 0 ? 1u : (size + kStreamCipherChunkSize - 1) / kStreamCipherChunkSize) << size;
        EXPECT_EQ(state.position, size);
        EXPECT_EQ(chunked, whole) << size;
    }
}

TEST(QorStreamCipher, StepStopsAtTheChunkLimit) {
    std::vector<uint8_t> data(kStreamCipherChunkSize + 1, 0);
    StreamCipherState state;
    initStreamCipher(state, "wim58137", data.data(), static_cast<uint32_t>(data.size()));
    EXPECT_FALSE(decipherStep(state));
    EXPECT_EQ(state.position, kStreamCipherChunkSize);
    EXPECT_EQ(data.back(), 0);
    EXPECT_TRUE(decipherStep(state));
    EXPECT_EQ(state.position, kStreamCipherChunkSize + 1);
}

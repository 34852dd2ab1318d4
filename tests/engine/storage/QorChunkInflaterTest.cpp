/*
 * Inflates stored blocks, each a four-byte size followed by a zlib stream, both piecewise and in
 * one call, and compares the result with the plain bytes. A shared helper plays the part of the
 * storage threads by raising the count of available bytes until the inflater finishes, fails or
 * has been given the whole block. Damaged blocks must fail on both routes. The arithmetic that
 * clips a read to its file and splits it into chunks is checked first.
 */
#include "engine/storage/QorChunkInflater.h"
#include "engine/storage/QorReadRange.h"
#include "engine/storage/QorStoredBlock.h"

#include "StorageTestData.h"
#include "tools/QordataPack.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Status = QorChunkInflater::Status;

std::vector<uint8_t> stored(const std::vector<uint8_t>& bytes) { return *qordata::deflateStored(bytes); }

// Overwrites the size word in place, lowest byte first, and leaves the stream alone. For 50001,
// which is 0xC351, the first four bytes become 51 C3 00 00. The block must hold at least four
// bytes.
void setStoredSize(std::vector<uint8_t>& block, uint32_t size) {
    for (int i = 0; i < 4; ++i) block[i] = static_cast<uint8_t>(size >> (8 * i));
}

// Feeds the block step bytes at a time, as the storage threads hand it on.
Status inflateInSteps(const std::vector<uint8_t>& block, uint32_t step, QorChunkInflater& inflater) {
    // The count passed on is the running total from the start of the block, not the size of the
    // newest piece. The first piece has at least four bytes so that the size word is complete: a
    // step of 7 gives 7, 14, 21 and so on up to the block's length.
    uint32_t length = static_cast<uint32_t>(block.size());
    uint32_t available = std::min(length, std::max<uint32_t>(step, 4));
    Status status = inflater.begin(block.data(), length, available);
    while (status == Status::NeedMore && available < length) {
        available = std::min(length, available + step);
        status = inflater.feed(available);
    }
    // NeedMore can come back only after the whole block was offered, so a caller expecting Done or
    // Failed also catches an inflater that keeps waiting.
    return status;
}

} // namespace

TEST(QorReadRange, ClipsOffsetAndSizeToTheFile) {
    // A requested size of 0 means the rest of the file, and a larger size is cut to what remains:
    // 100 bytes from offset 16 leave 84. An offset equal to the length is an empty read, while one
    // past it gives no range. The rest must also fit 32 bits: a file of 2^32 bytes fails from
    // offset 0 but gives 0xffffffff from offset 1.
    struct Case { uint64_t length; uint32_t offset, size; std::optional<uint32_t> expected; };
    const Case cases[] = {
        {100, 16, 0, 84}, {100, 16, 200, 84}, {100, 16, 10, 10}, {100, 0, 0, 100},
        {100, 100, 0, 0}, {100, 101, 0, std::nullopt}, {0, 0, 0, 0},
        {0x1'0000'0000ull, 0, 0, std::nullopt}, {0x1'0000'0000ull, 1, 0, 0xffffffffu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clipReadRange(c.length, c.offset, c.size), c.expected) << c.length << " " << c.offset << " " << c.size;
    // An empty read still counts as one chunk.
    EXPECT_EQ(storageChunkCount(0), 1u);
    EXPECT_EQ(storageChunkCount(kStorageChunkSize), 1u);
    EXPECT_EQ(storageChunkCount(kStorageChunkSize + 1), 2u);
    EXPECT_EQ(storageBytesAfterChunks(kStorageChunkSize + 1, 1), kStorageChunkSize);
    // The last chunk may be partial, so the total stops at the read's size rather than at two full
    // chunks.
    EXPECT_EQ(storageBytesAfterChunks(kStorageChunkSize + 1, 2), kStorageChunkSize + 1);
}

TEST(QorChunkInflater, InflatingInPiecesEqualsAtOnce) {
    const std::vector<uint8_t> plain = storageSampleBytes(900000);
    const std::vector<uint8_t> block = stored(plain);
    // The first step offers the block whole. With 7, the first piece ends three bytes into the
    // zlib stream, so the inflater has to resume from very small inputs.
    for (uint32_t step : {1u << 30, kStorageChunkSize, 4096u, 7u}) {
        QorChunkInflater inflater;
        ASSERT_EQ(inflateInSteps(block, step, inflater), Status::Done) << step;
        ASSERT_TRUE(inflater.output());
        EXPECT_EQ(inflater.output()->size, plain.size());
        EXPECT_EQ(std::memcmp(inflater.output()->data, plain.data(), plain.size()), 0) << step;
    }
}

TEST(QorChunkInflater, EmptyStoredBlockInflatesToNothing) {
    QorChunkInflater inflater;
    const std::vector<uint8_t> block = stored({});
    EXPECT_EQ(inflateInSteps(block, 1000, inflater), Status::Done);
    // An empty result still has a buffer object, with size 0.
    EXPECT_EQ(inflater.output()->size, 0u);
}

TEST(QorChunkInflater, FailsWhenTheStreamDoesNotMatchItsSize) {
    const std::vector<uint8_t> plain = storageSampleBytes(50000);
    const std::vector<uint8_t> good = stored(plain);
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases;
    // The end of the stream is missing here, so the inflater must turn the lack of input into
    // Failed once the full length has been offered.
    cases.emplace_back("truncated", std::vector<uint8_t>(good.begin(), good.end() - 20));
    cases.emplace_back("only the size word", std::vector<uint8_t>(good.begin(), good.begin() + 4));
    std::vector<uint8_t> larger = good;
    // One byte too many or too few in the size word is enough to fail, even though the stream
    // itself is intact.
    setStoredSize(larger, static_cast<uint32_t>(plain.size() + 1));
    cases.emplace_back("size too large", larger);
    std::vector<uint8_t> smaller = good;
    setStoredSize(smaller, static_cast<uint32_t>(plain.size() - 1));
    cases.emplace_back("size too small", smaller);
    std::vector<uint8_t> huge = good;
    setStoredSize(huge, 0xffffffffu);
    cases.emplace_back("impossible size", huge);
    std::vector<uint8_t> corrupt = good;
    for (size_t i = 100; i < 140; ++i) corrupt[i] ^= 0x5a;
    cases.emplace_back("corrupt data", corrupt);
    std::vector<uint8_t> badHeader = good;
    // Byte 4 is the first one after the size word. The low four bits of a zlib header name the
    // method and must be 8 for deflate; 0x12 has 2 there.
    badHeader[4] = 0x12;
    cases.emplace_back("not a zlib stream", badHeader);

    for (const auto& [name, block] : cases) {
        for (uint32_t step : {1u << 30, 1000u}) {
            QorChunkInflater inflater;
            EXPECT_EQ(inflateInSteps(block, step, inflater), Status::Failed) << name << " step " << step;
        }
        QorSharedBuffer::SPtr out;
        // Only the return value is compared, because a failed call may still leave a buffer
        // behind.
        EXPECT_FALSE(inflateStored(out, block.data(), static_cast<uint32_t>(block.size()))) << name;
    }
    QorChunkInflater shortBlock;
    // Three bytes cannot hold the size word, so begin itself fails without waiting for more.
    EXPECT_EQ(shortBlock.begin(good.data(), 3, 3), Status::Failed);
}

TEST(QorChunkInflater, OneShotInflateOfAStoredBlock) {
    const std::vector<uint8_t> plain = storageSampleBytes(70000, 3);
    const std::vector<uint8_t> block = stored(plain);
    QorSharedBuffer::SPtr out;
    ASSERT_TRUE(inflateStored(out, block.data(), static_cast<uint32_t>(block.size())));
    ASSERT_EQ(out->size, plain.size());
    EXPECT_EQ(std::memcmp(out->data, plain.data(), plain.size()), 0);

    // A stream cut short still gives a buffer of the stored size, but reports it incomplete.
    EXPECT_FALSE(inflateStored(out, block.data(), static_cast<uint32_t>(block.size() - 30)));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->size, plain.size());
    // Two bytes are too few for the size word, so no buffer can be sized and the one left by the
    // previous call is dropped. Callers must go by the return value, since the pointer is set
    // after one kind of failure and null after the other.
    EXPECT_FALSE(inflateStored(out, block.data(), 2));
    EXPECT_FALSE(out);
}

#include "engine/core/QorBlockHeap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
struct HeapFixture : testing::Test {
    static constexpr uint32_t kSize = 1 << 20;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(kSize);
    QorBlockHeap heap;
    void SetUp() override { heap.init(buffer.data(), kSize); }
    uint32_t whole() const { return kSize - 36; }
};
} // namespace

TEST_F(HeapFixture, FreshHeapIsOneBlock) {
    EXPECT_EQ(heap.freeBlockCount(), 1u);
    EXPECT_EQ(heap.freeBlockSize(0), whole());
    // A request whose block exceeds the free block fails.
    EXPECT_EQ(heap.allocate(whole()), nullptr);
    EXPECT_EQ(QorBlockHeap::blockSizeFor(1), 24u);
    EXPECT_EQ(QorBlockHeap::blockSizeFor(13), 40u);
}

TEST_F(HeapFixture, LargestRequestTakesTheWholeBlock) {
    // Block size whole()-4 leaves a remainder of 4 bytes: handed out whole.
    void* p = heap.allocate(whole() - 4 - 27 + 7);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(heap.freeBlockCount(), 0u);
    heap.free(p);
    EXPECT_EQ(heap.freeBlockCount(), 1u);
    EXPECT_EQ(heap.freeBlockSize(0), whole());
}

TEST_F(HeapFixture, SmallSplitsFromTheLowEndLargeFromTheHighEnd) {
    auto* small = static_cast<uint8_t*>(heap.allocate(100));
    auto* large = static_cast<uint8_t*>(heap.allocate(0x30000));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(small, buffer.data() + 20 + 8);
    EXPECT_EQ(large, buffer.data() + kSize - 16 - QorBlockHeap::blockSizeFor(0x30000) + 8);  // ends at the tail sentinel
    std::memset(small, 0xab, 100);
    std::memset(large, 0xcd, 0x30000);
    EXPECT_EQ(heap.freeBlockCount(), 1u);
    EXPECT_EQ(heap.freeBlockSize(0), whole() - QorBlockHeap::blockSizeFor(100) - QorBlockHeap::blockSizeFor(0x30000));
}

TEST_F(HeapFixture, RemainderBelowTheSplitLimitIsHandedOutWhole) {
    // Make a free block of exactly b + 4111 bytes, then ask for b.
    const uint32_t b = 1000;  // a block size, multiple of 8
    void* hole = heap.allocate(b + 4112 - 27);
    void* fence = heap.allocate(8);
    ASSERT_NE(hole, nullptr);
    ASSERT_NE(fence, nullptr);
    heap.free(hole);
    // The first free block now is the hole (inserted after the head sentinel).
    const uint32_t holeSize = heap.freeBlockSize(0);
    EXPECT_EQ(holeSize, QorBlockHeap::blockSizeFor(b + 4112 - 27));
    const uint32_t request = holeSize - 4104 - 27;  // block size holeSize - 4104 -> remainder 4104
    EXPECT_LT(holeSize - QorBlockHeap::blockSizeFor(request), 4112u);
    void* p = heap.allocate(request);
    EXPECT_EQ(p, hole);
    EXPECT_EQ(heap.freeBlockCount(), 1u);
}

TEST_F(HeapFixture, FreeingMiddleFirstLastCoalescesIntoOne) {
    void* a = heap.allocate(64);
    void* b = heap.allocate(64);
    void* c = heap.allocate(64);
    void* fence = heap.allocate(64);
    heap.free(b);
    heap.free(a);
    heap.free(c);
    EXPECT_EQ(heap.freeBlockCount(), 2u);
    EXPECT_EQ(heap.freeBlockSize(0), 3 * QorBlockHeap::blockSizeFor(64));
    heap.free(fence);
    EXPECT_EQ(heap.freeBlockCount(), 1u);
    EXPECT_EQ(heap.freeBlockSize(0), whole());
}

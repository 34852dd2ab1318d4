#pragma once
// A boundary-tag heap over one caller-owned buffer. Small requests are served first-fit from the
// head end of the free list and large ones from the tail end, so large free blocks collect where
// large requests look first. Header words are 32-bit and links are buffer offsets, which keeps
// the block arithmetic independent of the pointer size.
#include <cstdint>

class QorBlockHeap {
public:
    static constexpr uint32_t kHeadSentinelSize = 20;
    static constexpr uint32_t kTailSentinelSize = 16;
    static constexpr uint32_t kLargeBlock = 0x1ffff;   // block sizes above this are large
    static constexpr uint32_t kMinSplitRemainder = 4112;

    QorBlockHeap();
    QorBlockHeap(const QorBlockHeap&) = delete;
    QorBlockHeap& operator=(const QorBlockHeap&) = delete;

    // Lays the heap over the buffer: two sentinels and one free block for the rest.
    void init(void* buffer, uint32_t size);
    // A payload of at least `bytes`, or null when no free block fits; the heap never grows.
    void* allocate(uint32_t bytes);
    void free(void* payload);

    // The total size of a block handed out for `bytes` (header, payload and end tag).
    static uint32_t blockSizeFor(uint32_t bytes) { return (bytes + 27u) & ~7u; }

    // Inspection for tests and tools: the free blocks' sizes from the head end.
    uint32_t freeBlockCount() const;
    uint32_t freeBlockSize(uint32_t index) const;

private:
    // Word offsets inside a block.
    static constexpr uint32_t kOwner = 0, kSize = 4, kPrevFree = 8, kNextFree = 12;

    uint32_t word(uint32_t offset) const;
    void setWord(uint32_t offset, uint32_t value);
    void setSize(uint32_t block, uint32_t size);  // size word and end tag
    void unlinkFree(uint32_t block);
    void insertAfter(uint32_t anchor, uint32_t block);
    void insertFree(uint32_t block);

    uint8_t* base_ = nullptr;
    uint32_t first = 0;  // head sentinel
    uint32_t last = 0;   // tail sentinel
    uint32_t ownerTag_;
};

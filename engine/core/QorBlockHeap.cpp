/*
 * Carves blocks out of a buffer and joins them again when they are freed. Each block starts with
 * an owner word, zero while free, and a size word; a copy of the size at its end lets free step
 * back to the block before. Free blocks are also chained in a list between two sentinels, whose
 * links lie where the payload goes once a block is handed out. No two free blocks are ever
 * neighbours, because free merges at once. init must run before the other operations.
 */
#include "engine/core/QorBlockHeap.h"

#include "platform/os/Assert.h"
#include <cstring>

namespace {
// Owner words only need to be non-zero and distinct per heap; a counter keeps them 32-bit.
uint32_t nextOwnerTag() {
    static uint32_t counter = 0;
    // Skips 0 when the counter wraps, since a zero owner word marks a free block.
    return ++counter == 0 ? ++counter : counter;
}
} // namespace

QorBlockHeap::QorBlockHeap() : ownerTag_(nextOwnerTag()) {}

uint32_t QorBlockHeap::word(uint32_t offset) const {
    uint32_t v;
    std::memcpy(&v, base_ + offset, 4);
    return v;
}

void QorBlockHeap::setWord(uint32_t offset, uint32_t value) { std::memcpy(base_ + offset, &value, 4); }

void QorBlockHeap::setSize(uint32_t block, uint32_t size) {
    setWord(block + kSize, size);
    // The end tag must match the size word: free reads it at block - 4 of the next block to find
    // where this one starts.
    setWord(block + size - 4, size);
}

void QorBlockHeap::unlinkFree(uint32_t block) {
    uint32_t prev = word(block + kPrevFree);
    uint32_t next = word(block + kNextFree);
    // The sentinels make prev and next real blocks in every case, so the ends of the list need no
    // special handling.
    setWord(prev + kNextFree, next);
    setWord(next + kPrevFree, prev);
}

void QorBlockHeap::insertAfter(uint32_t anchor, uint32_t block) {
    uint32_t next = word(anchor + kNextFree);
    setWord(block + kPrevFree, anchor);
    setWord(block + kNextFree, next);
    setWord(anchor + kNextFree, block);
    setWord(next + kPrevFree, block);
}

void QorBlockHeap::insertFree(uint32_t block) {
    // The size decides the end of the list: 131071 bytes or less go to the head, more to the tail.
    // Splits leave remainders in place, so the list isn't strictly sorted, but either search can
    // still reach every block.
    if (word(block + kSize) > kLargeBlock) {
        insertAfter(word(last + kPrevFree), block);
    } else {
        insertAfter(first, block);
    }
}

void QorBlockHeap::init(void* buffer, uint32_t size) {
    base_ = static_cast<uint8_t*>(buffer);
    size &= ~7u;
    QOR_ASSERT(size >= kHeadSentinelSize + kTailSentinelSize + 24);
    first = 0;
    last = size - kTailSentinelSize;
    setWord(first + kOwner, ownerTag_);
    setSize(first, kHeadSentinelSize);
    setWord(last + kOwner, ownerTag_);
    // Only the size word is set: the tail sentinel is 16 bytes with no room for an end tag, and
    // setSize would write over its next link.
    setWord(last + kSize, kTailSentinelSize);

    uint32_t block = kHeadSentinelSize;
    setWord(block + kOwner, 0);
    // For a buffer of 1024 bytes, last is 1008 and this block runs from 20 to 1008, 988 bytes.
    setSize(block, last - block);
    setWord(first + kNextFree, block);
    setWord(block + kPrevFree, first);
    setWord(block + kNextFree, last);
    setWord(last + kPrevFree, block);
    setWord(first + kPrevFree, 0);
    setWord(last + kNextFree, 0);
}

void* QorBlockHeap::allocate(uint32_t bytes) {
    // Above this limit the 27 added in blockSizeFor would wrap round to a tiny block.
    if (base_ == nullptr || bytes > 0xffffffffu - 27u) return nullptr;
    const uint32_t b = blockSizeFor(bytes);
    uint32_t used = 0;
    if (b <= kLargeBlock) {
        for (uint32_t block = word(first + kNextFree); block != last; block = word(block + kNextFree)) {
            const uint32_t c = word(block + kSize);
            if (c < b) continue;
            // A remainder under 4112 bytes isn't split off. For b = 1000 and c = 5000 the caller
            // gets all 5000, and the size word keeps saying 5000 so that free returns the whole
            // block.
            if (c - b < kMinSplitRemainder) {
                unlinkFree(block);
            } else {
                // The used part is the low end; the remainder takes the block's place in the list.
                const uint32_t rest = block + b;
                const uint32_t prev = word(block + kPrevFree);
                const uint32_t next = word(block + kNextFree);
                setWord(rest + kOwner, 0);
                setSize(rest, c - b);
                setWord(rest + kPrevFree, prev);
                setWord(rest + kNextFree, next);
                setWord(prev + kNextFree, rest);
                setWord(next + kPrevFree, rest);
                setSize(block, b);
            }
            used = block;
            break;
        }
    } else {
        for (uint32_t block = word(last + kPrevFree); block != first; block = word(block + kPrevFree)) {
            const uint32_t c = word(block + kSize);
            if (c < b) continue;
            if (c - b < kMinSplitRemainder) {
                unlinkFree(block);
                used = block;
            } else {
                // The used part is the high end; the low part stays listed, smaller.
                setSize(block, c - b);
                used = block + (c - b);
                setSize(used, b);
            }
            break;
        }
    }
    // Offset 0 is the head sentinel, so it can stand for "nothing found".
    if (used == 0) return nullptr;
    setWord(used + kOwner, ownerTag_);
    return base_ + used + 8;
}

void QorBlockHeap::free(void* payload) {
    if (payload == nullptr) return;
    uint32_t block = static_cast<uint32_t>(static_cast<uint8_t*>(payload) - base_) - 8;
    // Holds only for a block this heap handed out and hasn't taken back, as the next line clears
    // the owner word.
    QOR_ASSERT(word(block + kOwner) == ownerTag_);
    setWord(block + kOwner, 0);
    uint32_t size = word(block + kSize);

    const uint32_t following = block + size;
    // The sentinels carry the heap's own tag, so merging stops at both ends of the buffer without
    // a bounds check.
    if (word(following + kOwner) == 0) {
        unlinkFree(following);
        size += word(following + kSize);
        setSize(block, size);
    }
    const uint32_t precedingSize = word(block - 4);
    const uint32_t preceding = block - precedingSize;
    if (word(preceding + kOwner) == 0) {
        unlinkFree(preceding);
        setSize(preceding, precedingSize + size);
        // Unlinked and listed anew because the merged size may belong at the other end: two blocks
        // of 65536 make 131072, which counts as large.
        insertFree(preceding);
    } else {
        insertFree(block);
    }
}

uint32_t QorBlockHeap::freeBlockCount() const {
    uint32_t n = 0;
    for (uint32_t block = word(first + kNextFree); block != last; block = word(block + kNextFree)) ++n;
    return n;
}

uint32_t QorBlockHeap::freeBlockSize(uint32_t index) const {
    uint32_t block = word(first + kNextFree);
    while (index-- > 0 && block != last) block = word(block + kNextFree);
    // An index past the last free block ends at the tail sentinel and gives 0.
    return block == last ? 0 : word(block + kSize);
}

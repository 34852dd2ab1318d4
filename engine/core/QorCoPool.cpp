/*
 * Hands out 16-byte-aligned records from size-class free lists, falling back to cutting new slots
 * from growing heap blocks. The header in front of each record lets release work from the pointer
 * alone. Freed slots go back to their list, and blocks are returned only when the whole pool is
 * deleted.
 */
#include "engine/core/QorCoPool.h"

#include "platform/os/Assert.h"
#include <new>

namespace {

// In front of every record: the pool it came from (null for the heap) and its size class.
struct alignas(16) RecordHeader {
    QorCoPool* pool;
    uint32_t sizeClass;
};
static_assert(sizeof(RecordHeader) == 16);

constexpr std::size_t kMaxBlockSize = 16384;

} // namespace

QorCoPool* QorCoPool::create() { return new QorCoPool(); }

QorCoPool::~QorCoPool() {
    while (blocks_ != nullptr) {
        Block* previous = blocks_->previous;
        ::operator delete(blocks_);
        blocks_ = previous;
    }
}

// With records still out, deletion is left to the release that brings the count to zero; the owner
// must not use the pool after this call.
void QorCoPool::ownerGone() {
    ownerAlive_ = false;
    if (outstanding_ == 0) delete this;
}

// The total includes the header: a 100-byte request makes 116, so (116 + 31) / 32 - 1 gives class
// 3, whose slots are 128 bytes.
uint32_t QorCoPool::classFor(std::size_t total) {
    if (total <= 512) return static_cast<uint32_t>((total + 31) / 32 - 1);  // 0..15
    if (total <= 1024) return 16;
    if (total <= 2048) return 17;
    if (total <= 4096) return 18;
    return kClassCount;  // too big for the pool
}

std::size_t QorCoPool::classSize(uint32_t sizeClass) {
    if (sizeClass < 16) return (sizeClass + 1) * 32;
    return std::size_t{1024} << (sizeClass - 16);
}

void* QorCoPool::carve(std::size_t size) {
    // The unused tail of the old block is abandoned, not put on a free list.
    if (static_cast<std::size_t>(end_ - cursor_) < size) {
        std::size_t blockSize = nextBlockSize_;
        while (blockSize < size + sizeof(Block) + 16) blockSize *= 2;
        if (nextBlockSize_ < kMaxBlockSize) nextBlockSize_ *= 2;
        auto* raw = static_cast<unsigned char*>(::operator new(blockSize));
        auto* block = reinterpret_cast<Block*>(raw);
        block->previous = blocks_;
        block->size = blockSize;
        blocks_ = block;
        blockBytes_ += blockSize;
        // The first record starts 16 bytes in, keeping the 16-byte alignment of the block.
        cursor_ = raw + 16;
        end_ = raw + blockSize;
    }
    void* slot = cursor_;
    cursor_ += size;
    return slot;
}

void* QorCoPool::allocate(std::size_t bytes) {
    std::size_t total = bytes + sizeof(RecordHeader);
    uint32_t sizeClass = classFor(total);
    if (sizeClass >= kClassCount - 1) return allocateUnpooled(bytes);
    void* slot;
    if (free_[sizeClass] != nullptr) {
        slot = free_[sizeClass];
        free_[sizeClass] = free_[sizeClass]->next;
    } else {
        slot = carve(classSize(sizeClass));
    }
    ++outstanding_;
    auto* header = new (slot) RecordHeader{this, sizeClass};
    return header + 1;
}

void* QorCoPool::allocateUnpooled(std::size_t bytes) {
    void* slot = ::operator new(bytes + sizeof(RecordHeader));
    auto* header = new (slot) RecordHeader{nullptr, kClassCount};
    return header + 1;
}

void QorCoPool::release(void* storage) {
    if (storage == nullptr) return;
    RecordHeader* header = static_cast<RecordHeader*>(storage) - 1;
    QorCoPool* pool = header->pool;
    if (pool == nullptr) {
        ::operator delete(header);
        return;
    }
    // Pool and class are read before the free-list link is written, because the link overlays the
    // start of the header.
    uint32_t sizeClass = header->sizeClass;
    QOR_ASSERT(sizeClass < kClassCount - 1 && pool->outstanding_ > 0);
    auto* slot = reinterpret_cast<FreeSlot*>(header);
    slot->next = pool->free_[sizeClass];
    pool->free_[sizeClass] = slot;
    // The pool may delete itself here, so nothing may touch it afterwards.
    if (--pool->outstanding_ == 0 && !pool->ownerAlive_) delete pool;
}

#pragma once
// The memory of a task's coroutines: contexts, stack entries, argument records, saved locals and
// the frames of C++20 bodies all come from the task's own pool, which keeps freed records on
// per-size free lists, so a task in its steady state allocates nothing from the general heap.
//
// Every record carries a small header naming its pool. An argument record may outlive its task
// (a caller keeps it to read isEnd), so the pool outlives its owner until the last record is back.
// A pool belongs to the thread that steps its task (the main thread).
#include <cstddef>
#include <cstdint>

class QorCoPool {
public:
    // A new pool, held by its owner until ownerGone.
    static QorCoPool* create();
    // The owner lets go; the pool frees itself (and its blocks) once no record is out.
    void ownerGone();

    // At least bytes of storage aligned to 16, from this pool.
    void* allocate(std::size_t bytes);
    // The same from the general heap, for records made outside any task.
    static void* allocateUnpooled(std::size_t bytes);
    // Returns storage from either function to where it came from.
    static void release(void* storage);

    // Records handed out and not yet returned.
    uint32_t outstanding() const { return outstanding_; }
    // Bytes taken from the general heap for blocks (for tests and benchmarks).
    std::size_t blockBytes() const { return blockBytes_; }

    // Classes of 32 bytes up to 512 bytes, then 1, 2 and 4 KiB; bigger records use the heap.
    static constexpr uint32_t kClassCount = 20;

private:
    QorCoPool() = default;
    ~QorCoPool();
    static uint32_t classFor(std::size_t total);
    static std::size_t classSize(uint32_t sizeClass);
    void* carve(std::size_t size);

    struct FreeSlot { FreeSlot* next; };
    struct Block { Block* previous; std::size_t size; };

    FreeSlot* free_[kClassCount] = {};
    Block* blocks_ = nullptr;
    unsigned char* cursor_ = nullptr;
    unsigned char* end_ = nullptr;
    std::size_t nextBlockSize_ = 1024;
    std::size_t blockBytes_ = 0;
    uint32_t outstanding_ = 0;
    bool ownerAlive_ = true;
};

// Class-level allocation for records that live in a coroutine pool. Plain new takes the heap;
// new (pool) takes the pool; delete finds the right one through the header.
class QorCoPooled {
public:
    static void* operator new(std::size_t bytes) { return QorCoPool::allocateUnpooled(bytes); }
    static void* operator new(std::size_t bytes, QorCoPool& pool) { return pool.allocate(bytes); }
    static void operator delete(void* storage) { QorCoPool::release(storage); }
    static void operator delete(void* storage, QorCoPool&) { QorCoPool::release(storage); }
};

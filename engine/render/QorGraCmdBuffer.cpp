/*
 * Hands out the aligned blocks that command lists are recorded into and steps through a list's
 * records by their sizes. A list takes its block from the pool if the pool's block size equals its
 * capacity, otherwise from the heap, and its destructor returns the block the same way after
 * destroying the unread records.
 */
#include "engine/render/QorGraCmdBuffer.h"

#include <new>

namespace QorGraCmd {

namespace {

// The list's bytes are allocated with the record alignment (the plain buffer allocation promises
// less), so that every record built in them is aligned.
uint8_t* allocateBlock(uint32_t capacity) {
    return static_cast<uint8_t*>(::operator new[](capacity, std::align_val_t(kRecordAlign)));
}

void freeBlock(uint8_t* block) { ::operator delete[](block, std::align_val_t(kRecordAlign)); }

} // namespace

QorCmdBlockPool::~QorCmdBlockPool() {
    for (uint8_t* block : kept) freeBlock(block);
}

uint8_t* QorCmdBlockPool::take() {
    {
        std::lock_guard<std::mutex> guard(mutex);
        if (!kept.empty()) {
            uint8_t* block = kept.back();
            kept.pop_back();
            return block;
        }
    }
    return allocateBlock(bytes);
}

void QorCmdBlockPool::give(uint8_t* block) {
    {
        std::lock_guard<std::mutex> guard(mutex);
        if (kept.size() < kKeptBlocks) {
            kept.push_back(block);
            return;
        }
    }
    freeBlock(block);
}

QorCmdBuffer::QorCmdBuffer(uint32_t capacity, std::shared_ptr<QorCmdBlockPool> blocks) : QorSharedBuffer(0) {
    // The base's plain array goes first: data will point to an aligned block, which needs the
    // matching aligned delete.
    delete[] data;
    if (blocks && blocks->blockBytes() == capacity) pool = std::move(blocks);
    data = pool ? pool->take() : allocateBlock(capacity);
    size = capacity;
}

QorCmdBuffer::~QorCmdBuffer() {
    while (readPos < used) {
        Cmd* cmd = recordAt(readPos);
        if (cmd == nullptr) break;
        // The size is read before the record is destroyed, as it is the only way to the next one.
        readPos += cmd->size;
        cmd->~Cmd();
    }
    if (pool)
        pool->give(data);
    else
        freeBlock(data);
    data = nullptr;
}

Cmd* QorCmdBuffer::recordAt(uint32_t offset) const {
    // The sum is made in 64 bits, since an offset near 4294967280 plus a header would wrap in 32
    // and pass.
    if (offset % kRecordAlign != 0 || static_cast<uint64_t>(offset) + sizeof(Cmd) > used) return nullptr;
    Cmd* cmd = std::launder(reinterpret_cast<Cmd*>(data + offset));
    if (cmd->size < sizeof(Cmd) || cmd->size % kRecordAlign != 0 || static_cast<uint64_t>(offset) + cmd->size > used)
        return nullptr;
    return cmd;
}

} // namespace QorGraCmd

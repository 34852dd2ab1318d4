#pragma once
// The command list's bytes and the header of every record. Records lie back to back in the
// list's bytes, each built in place at the offset where the previous one ended, and are executed
// in order by the back end's handler table, indexed by the record's type. A record's size is the
// only way to the next one.
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>
#include <type_traits>
#include <utility>

namespace QorGraCmd {

// Every record starts on a multiple of this, so that records holding pointers stay aligned.
constexpr uint32_t kRecordAlign = 16;

template <class T>
constexpr uint32_t recordSize() {
    return static_cast<uint32_t>((sizeof(T) + kRecordAlign - 1) & ~static_cast<std::size_t>(kRecordAlign - 1));
}

// The header of every record.
class Cmd {
public:
    virtual ~Cmd() = default;
    uint32_t type;
    uint32_t size;

protected:
    Cmd(uint32_t recordType, uint32_t recordSize) : type(recordType), size(recordSize) {}
    Cmd(const Cmd&) = default;
    Cmd& operator=(const Cmd&) = default;
};

// Fills the header of record class T: its type number and its own size.
template <class T, uint32_t TypeNumber>
class CmdOf : public Cmd {
public:
    static constexpr uint32_t kType = TypeNumber;

protected:
    CmdOf() : Cmd(TypeNumber, recordSize<T>()) {}
};

// The bytes of a few finished lists, kept for the next ones. A list is made every frame, and a
// fresh megabyte each time costs page faults wherever the allocator maps large blocks of their
// own (the sanitizers' allocator does so for every one). Lists may finish on another thread.
class QorCmdBlockPool {
public:
    explicit QorCmdBlockPool(uint32_t blockBytes) : bytes(blockBytes) {}
    ~QorCmdBlockPool();
    QorCmdBlockPool(const QorCmdBlockPool&) = delete;
    QorCmdBlockPool& operator=(const QorCmdBlockPool&) = delete;

    uint32_t blockBytes() const { return bytes; }
    // A block of blockBytes() with the record alignment: a kept one, or a new one.
    uint8_t* take();
    // Keeps the block for a later take, or frees it when enough are kept.
    void give(uint8_t* block);

private:
    // A list being recorded, one being executed and one on its way out.
    static constexpr std::size_t kKeptBlocks = 3;
    const uint32_t bytes;
    std::mutex mutex;
    std::vector<uint8_t*> kept;
};

// One frame's list: capacity bytes allocated once, recorded into by push, executed once.
class QorCmdBuffer : public QorSharedBuffer {
public:
    using SPtr = QorTSharedPointer<QorCmdBuffer>;

    // With a pool of blocks of the capacity, the bytes come from it and go back to it.
    explicit QorCmdBuffer(uint32_t capacity, std::shared_ptr<QorCmdBlockPool> blocks = nullptr);
    // Records that were never executed are destroyed here, so that the references they hold are
    // dropped even when a list is replaced before its hand-over.
    ~QorCmdBuffer() override;

    // Appends a copy of the record (which takes its own references). It fits when used plus its
    // size stays strictly below the capacity; otherwise it is dropped and later smaller records
    // may still fit.
    template <class T>
    bool push(const T& record) {
        return emplace<T>(record);
    }

    // Builds a record directly in place, under the same rule.
    template <class T, class... Args>
    bool emplace(Args&&... args) {
        static_assert(std::is_base_of_v<Cmd, T>, "records derive from QorGraCmd::Cmd");
        static_assert(alignof(T) <= kRecordAlign, "a record may not need more than the record alignment");
        constexpr uint32_t bytes = recordSize<T>();
        if (static_cast<uint64_t>(used) + bytes >= size) return false;
        // The offset is claimed before the record is built, so that a record whose construction
        // records something else (a resource released on the way) cannot overlap it.
        const uint32_t offset = used;
        used += bytes;
        new (data + offset) T(std::forward<Args>(args)...);
        return true;
    }

    // The record at a byte offset of the recorded part, or null when none starts there whole.
    Cmd* recordAt(uint32_t offset) const;

    uint32_t used = 0;
    uint32_t readPos = 0;

private:
    std::shared_ptr<QorCmdBlockPool> pool;
};

} // namespace QorGraCmd

#pragma once
// Byte buffers in which file contents, decoded resources and command data travel. The atomic
// form crosses threads: one side fills it before the hand-over, the other only reads it after.
#include "engine/core/QorSharedPointer.h"

#include <cstdint>

class QorSharedBufferBase {
public:
    explicit QorSharedBufferBase(uint32_t byteCount);
    virtual ~QorSharedBufferBase();
    QorSharedBufferBase(const QorSharedBufferBase&) = delete;
    QorSharedBufferBase& operator=(const QorSharedBufferBase&) = delete;

    uint8_t* data;  // owned: allocated with the buffer, contents undefined until written
    uint32_t size;
};

class QorSharedBuffer : public QorSharedBufferBase, public QorTSharedInstanceAtomic<QorSharedBuffer> {
public:
    using SPtr = QorTSharedPointer<QorSharedBuffer>;
    explicit QorSharedBuffer(uint32_t byteCount) : QorSharedBufferBase(byteCount) {}
};

// For buffers that never leave the main thread. Its weak pointers are still unlinked under the
// shared-reference lock, as the atomic buffer's are.
class QorSharedBufferNoneAtomic : public QorSharedBufferBase, public QorTSharedInstance<QorSharedBufferNoneAtomic> {
public:
    using SPtr = QorTSharedPointer<QorSharedBufferNoneAtomic>;
    explicit QorSharedBufferNoneAtomic(uint32_t byteCount) : QorSharedBufferBase(byteCount) {}
    ~QorSharedBufferNoneAtomic() override;
};

// A window {buffer, offset, length} into a shared buffer.
struct QorSharedBufferRange {
    QorSharedBuffer::SPtr buffer;
    uint32_t offset = 0;
    uint32_t length = 0;

    QorSharedBufferRange() = default;
    QorSharedBufferRange(QorSharedBuffer::SPtr b, uint32_t off, uint32_t len)
        : buffer(static_cast<QorSharedBuffer::SPtr&&>(b)), offset(off), length(len) {}

    // The bytes of the window, or null when the window does not lie inside its buffer.
    const uint8_t* bytes() const;
    bool isValid() const { return bytes() != nullptr || (buffer && length == 0 && offset <= buffer->size); }
};

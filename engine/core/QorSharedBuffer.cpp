/*
 * Allocates and frees shared byte buffers and resolves windows into them.
 */
#include "engine/core/QorSharedBuffer.h"

QorSharedBufferBase::QorSharedBufferBase(uint32_t byteCount) : data(new uint8_t[byteCount]), size(byteCount) {}

QorSharedBufferBase::~QorSharedBufferBase() { delete[] data; }

QorSharedBufferNoneAtomic::~QorSharedBufferNoneAtomic() {
    QorScopedLock lock(sharedReferenceLock());
    clearWeakPointers();
}

const uint8_t* QorSharedBufferRange::bytes() const {
    if (!buffer || length == 0) return nullptr;
    // Subtracting avoids overflow in offset + length: size 16, offset 12, length 8 fails because 8
    // > 4.
    if (offset > buffer->size || length > buffer->size - offset) return nullptr;
    return buffer->data + offset;
}

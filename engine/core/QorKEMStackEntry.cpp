/*
 * Resolves stack entries to element addresses and runs the value stack, a vector whose back is the
 * top. Handlers read operands through top, pop them and may push a result, which the stack then
 * owns. A pop destroys an owned value through its type, while take leaves that duty to the caller.
 */
#include "engine/core/QorKEMStackEntry.h"

#include "engine/core/QorKEMTypeInfo.h"

#include "platform/os/Assert.h"

void* QorKEMStackEntry::elementAddress() const {
    if (data == nullptr || elementIndex >= numElements) return nullptr;
    if (elementIndex == 0) return data;
    // An entry of an unknown type has no stride to step by.
    if (type == nullptr) return nullptr;
    // Index 2 of a sint32 array gives data + 8.
    return static_cast<uint8_t*>(data) + static_cast<uintptr_t>(elementIndex) * type->getSize();
}

void QorKEMStackEntry::copyFrom(QorKEMStackEntry& destination, const QorKEMStackEntry& source) {
    void* to = destination.elementAddress();
    const void* from = source.elementAddress();
    // Copying onto or from a value that does not exist would write through a null address.
    if (destination.type == nullptr || to == nullptr || from == nullptr) return;
    // The source's type is never compared, so callers must pair matching types.
    destination.type->copyInstance(to, from);
}

void QorKEMValueStack::pushResult(QorKEMTypeInfo* type, void* resultStorage) {
    QorKEMStackEntry entry;
    entry.type = type;
    entry.numElements = 1;
    entry.elementIndex = 0;
    entry.data = resultStorage;
    entry.isReference = 0;
    entries_.push_back(entry);
}

void QorKEMValueStack::pop() {
    QOR_ASSERT(!entries_.empty());
    if (entries_.empty()) return;
    // Copied out and removed first, so the type's destroy code runs with the entry already gone.
    QorKEMStackEntry entry = entries_.back();
    entries_.pop_back();
    if (!entry.isReference && entry.data != nullptr && entry.type != nullptr) {
        entry.type->destroyArray(entry.data, entry.numElements);
    }
}

QorKEMStackEntry QorKEMValueStack::take() {
    QOR_ASSERT(!entries_.empty());
    QorKEMStackEntry entry = entries_.back();
    entries_.pop_back();
    return entry;
}

void QorKEMValueStack::clear() {
    while (!entries_.empty()) pop();
}

QorKEMStackEntry& QorKEMValueStack::top(uint32_t depth) {
    QOR_ASSERT(depth < entries_.size());
    // The reference holds only until the next push or pop.
    return entries_[entries_.size() - 1 - depth];
}

const QorKEMStackEntry& QorKEMValueStack::top(uint32_t depth) const {
    QOR_ASSERT(depth < entries_.size());
    return entries_[entries_.size() - 1 - depth];
}

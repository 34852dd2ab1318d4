#pragma once
// One script value and the value stack the interpreter evaluates expressions on. Variables,
// arguments, locals, results and the operands of method and operator handlers all have the shape
// of a stack entry: a type record, a count of elements, which element the entry denotes, the data
// and whether that storage belongs to someone else.
#include "engine/core/QorSharedPointer.h"

#include <cstdint>
#include <vector>

class QorKEMTypeInfo;

struct QorKEMStackEntry {
    QorKEMTypeInfo* type = nullptr;
    uint32_t numElements = 0;
    uint32_t elementIndex = 0;
    void* data = nullptr;
    // Set when the storage belongs to a variable, member or argument; clear when the entry owns a
    // temporary that is destroyed when the entry is popped.
    uint8_t isReference = 0;

    // Null without data or with an index at or past the count; index 0 gives data without asking
    // the type for its size.
    void* elementAddress() const;

    // Copies the source's element onto the destination's through the destination type. An entry
    // without an element address takes part in nothing.
    static void copyFrom(QorKEMStackEntry& destination, const QorKEMStackEntry& source);

    // The entry's element is a strong-pointer slot of a non-atomic shared class T: takes a
    // reference on the new object, stores it, then drops the old object's reference (which may
    // delete it). Returns the element address; an entry without one is left alone.
    template <class T>
    static void* assignStrongPointer(QorKEMStackEntry& entry, T* object) {
        static_assert(!qor_detail::isAtomicShared<T>(), "strong-pointer slots of the stack are non-atomic");
        void* slot = entry.elementAddress();
        if (slot == nullptr) return nullptr;
        *static_cast<QorTSharedPointer<T>*>(slot) = object;
        return slot;
    }
};

class QorKEMValueStack {
public:
    QorKEMValueStack() = default;
    // Owned temporaries still on the stack are destroyed with it.
    ~QorKEMValueStack() { clear(); }
    QorKEMValueStack(const QorKEMValueStack&) = delete;
    QorKEMValueStack& operator=(const QorKEMValueStack&) = delete;

    void push(const QorKEMStackEntry& entry) { entries_.push_back(entry); }
    // The result of an operator: {type, 1 element, index 0, the result storage, owned}.
    void pushResult(QorKEMTypeInfo* type, void* resultStorage);
    // Destroys an owned value through its type, then removes the entry; storage is never freed.
    void pop();
    // Removes the top entry without destroying its value.
    QorKEMStackEntry take();
    // Pops top first until the stack is empty.
    void clear();

    // The entry depth places below the top (0 is the top).
    QorKEMStackEntry& top(uint32_t depth = 0);
    const QorKEMStackEntry& top(uint32_t depth = 0) const;
    QorKEMStackEntry& at(uint32_t index) { return entries_.at(index); }
    uint32_t size() const { return static_cast<uint32_t>(entries_.size()); }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<QorKEMStackEntry> entries_;
};

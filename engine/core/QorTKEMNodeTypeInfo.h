#pragma once
// The record of a tree-node class. A node is created and arrays are built with the default
// constructor; a copy takes the node's type word and nothing else: the rest of a node's state is
// its place in a tree (and the weak pointers aimed at it), which a value copy must never take
// over.
#include "engine/core/QorKEMStackEntry.h"
#include "engine/core/QorKEMTypeInfo.h"

template <class T>
class QorTKEMNodeTypeInfo : public QorTKEMTypeInfoImpl<T> {
public:
    using QorTKEMTypeInfoImpl<T>::QorTKEMTypeInfoImpl;

    void registerMembers() override {}
    void copyInstance(void* dst, const void* src) override {
        if (dst == nullptr || src == nullptr) return;
        static_cast<T*>(dst)->reservedWord = static_cast<const T*>(src)->reservedWord;
    }
};

// Operator 36 of a node record: the same copy from the top entry onto the one below, then the
// top entry is popped.
template <class T>
bool qorKEMAssignTypeWord(QorKEMValueStack& stack, void*) {
    void* to = stack.top(1).elementAddress();
    const void* from = stack.top(0).elementAddress();
    if (to != nullptr && from != nullptr) static_cast<T*>(to)->reservedWord = static_cast<const T*>(from)->reservedWord;
    stack.pop();
    return true;
}

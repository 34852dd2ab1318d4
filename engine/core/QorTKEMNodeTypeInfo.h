#pragma once
// The record of a tree-node class. A node is created and arrays are built with the default
// constructor, but a copy copies nothing: a node's only state is its place in a tree, which a
// value copy must never take over, and none of these classes has script-visible fields.
#include "engine/core/QorKEMTypeInfo.h"

template <class T>
class QorTKEMNodeTypeInfo : public QorTKEMTypeInfoImpl<T> {
public:
    using QorTKEMTypeInfoImpl<T>::QorTKEMTypeInfoImpl;

    void registerMembers() override {}
    void copyInstance(void*, const void*) override {}
};

#pragma once
// An array of task scripts as a script value: the elements are held by strong pointers, and the
// observers of the ring hear of every erasure. Its text form lists the elements' own texts.
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorListNode.h"
#include "engine/core/QorResTaskScript.h"

#include <cstdint>
#include <vector>

class QorScriptModule;

class QorKEMInstanceArray {
    QOR_DECLARE_KEM_TYPE_INFO()
public:
    void append(QorResTaskScript::QorTaskScript::SPtr element);
    // Nothing for an index at or past the size; else the observers hear of it first.
    void erase(uint32_t index);
    // Erases element 0 until the array is empty.
    void clear();
    uint32_t size() const { return static_cast<uint32_t>(elements.size()); }

    std::vector<QorResTaskScript::QorTaskScript::SPtr> elements;
    QorListNode observers;
    // Where the reader creates elements; set when a task owning the array is bound.
    QorScriptModule* module = nullptr;
};

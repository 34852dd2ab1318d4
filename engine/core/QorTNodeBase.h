#pragma once
// The object layers below every tree node: a task-tree node is a shared object owned by the main
// thread, a job node one whose count is shared with worker threads.
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorObjectBase.h"

#include <cstdint>

class QorTNodeBase : public QorObject {
    QOR_DECLARE_DTI()
    QOR_DECLARE_KEM_TYPE_INFO()
public:
    uint32_t reservedWord = 0;
};

// The thread-safe twin; it has no descriptor of its own and reports QorObjectAtomic's.
class QorTNodeAtomicBase : public QorObjectAtomic {
    QOR_DECLARE_KEM_TYPE_INFO()
public:
    uint32_t reservedWord = 0;
};

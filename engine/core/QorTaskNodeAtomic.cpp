/*
 * Counts live thread-safe task nodes with an atomic counter and defines their script type
 * information, much as the main-thread node does.
 */
#include "engine/core/QorTaskNodeAtomic.h"

namespace {
// Atomic because the main thread and a task thread may both hold a node, so either may run its
// destructor.
std::atomic<int32_t> gLiveAtomicTaskNodes{0};
} // namespace

QorTaskNodeAtomic::QorTaskNodeAtomic() { ++gLiveAtomicTaskNodes; }

QorTaskNodeAtomic::~QorTaskNodeAtomic() { --gLiveAtomicTaskNodes; }

int32_t QorTaskNodeAtomic::liveCount() { return gLiveAtomicTaskNodes.load(); }

#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorTKEMNodeTypeInfo.h"

class QorTaskNodeAtomic::QorKEMTypeInfoImpl : public QorTKEMNodeTypeInfo<QorTaskNodeAtomic> {
public:
    using QorTKEMNodeTypeInfo<QorTaskNodeAtomic>::QorTKEMNodeTypeInfo;
};

QOR_DEFINE_KEM_TYPE_INFO(QorTaskNodeAtomic, &QorTNodeBase::MyKEMTypeInfo(), "QorTaskNodeAtomic",
                         &qorKEMAssignTypeWord<QorTaskNodeAtomic>)
QOR_DEFINE_KEM_SPTR_TYPE_INFO(QorTaskNodeAtomic, "QorTaskNodeAtomic::SPtr")

const QorKEMTypeInfo* QorTaskNodeAtomic::getKEMTypeInfo() const { return &MyKEMTypeInfo(); }

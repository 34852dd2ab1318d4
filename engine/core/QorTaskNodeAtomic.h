#pragma once
// The thread-safe twin of the task node: a job of a task thread (QorTaskThread.h). Its counted
// part is atomic, so the main thread and the task thread may both hold it; its sleeping and
// finished bytes are atomic, so the main thread may poll them while the task thread steps it.
#include "engine/core/QorTNode.h"
#include "engine/core/QorTKEMSharedPointerTypeInfo.h"
#include "engine/core/QorTNodeBase.h"

#include <atomic>
#include <cstdint>

class QorKEMTypeInfo;

class QorTaskNodeAtomic : public QorTNode<QorTaskNodeAtomic, QorTNodeAtomicBase> {
    QOR_DECLARE_KEM_TYPE_INFO()
    QOR_DECLARE_KEM_SPTR_TYPE_INFO()
public:
    using NodeBase = QorTNodeAtomicBase;
    using SPtr = QorTSharedPointer<QorTaskNodeAtomic>;

    QorTaskNodeAtomic();
    ~QorTaskNodeAtomic() override;

    virtual const QorKEMTypeInfo* getKEMTypeInfo() const;
    // One pass of the job on the task thread; true means finished. A plain node finishes at once.
    virtual bool step() { return true; }

    bool isSleeping() const { return sleeping.load(std::memory_order_acquire) != 0; }
    // True once the node's step returned true; everything the step wrote before is visible then.
    bool isFinished() const { return finished.load(std::memory_order_acquire) != 0; }
    void markFinished() { finished.store(1, std::memory_order_release); }

    static int32_t liveCount();

    std::atomic<uint8_t> sleeping{0};
    std::atomic<uint8_t> finished{0};
};

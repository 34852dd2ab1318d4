#pragma once
// The root of every engine and game object, and its two shareable forms.
#include "engine/core/QorDTI.h"
#include "engine/core/QorSharedPointer.h"

class QorObjectBase {
public:
    static QorDTI& MyDTI();
    // The descriptor of the most-derived class that declares one.
    virtual const QorDTI* getDTI() const { return &MyDTI(); }
    virtual ~QorObjectBase() = default;
    virtual void emptyHook(void*) {}

    bool isKindOf(const QorDTI& target) const { return QorDTI::isKindOf(this, target) != nullptr; }
};

// An object that strong and weak pointers can hold, owned by the main thread.
class QorObject : public QorObjectBase, public QorTSharedInstance<QorObject> {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<QorObject>;
};

// An object shared with worker threads: its count changes under the shared-reference lock.
class QorObjectAtomic : public QorObjectBase, public QorTSharedInstanceAtomic<QorObjectAtomic> {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<QorObjectAtomic>;
};

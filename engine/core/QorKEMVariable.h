#pragma once
// Typed arrays of script values that outlive a single expression: members of bound task scripts,
// module globals and the arguments of script calls. A variable begins with exactly the fields of
// a stack entry, so the variable itself is what the interpreter pushes.
#include "engine/core/QorKEMStackEntry.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorTask.h"

#include <cstdint>

struct QorKEMVariable : QorKEMStackEntry {
    // The storage belongs to someone else and is never destroyed or freed here.
    uint8_t borrowed = 0;
};

class QorKEMSharedVariable : public QorTSharedInstance<QorKEMSharedVariable>, public QorKEMVariable {
public:
    using SPtr = QorTSharedPointer<QorKEMSharedVariable>;

    // count elements of type, constructed; no storage for a count of 0 or an unknown type.
    // Copies of the variable on the value stack are references.
    QorKEMSharedVariable(QorKEMTypeInfo* elementType, uint32_t count);
    ~QorKEMSharedVariable() override;
    QorKEMSharedVariable(const QorKEMSharedVariable&) = delete;
    QorKEMSharedVariable& operator=(const QorKEMSharedVariable&) = delete;

    // A variable over someone else's storage (a by-reference argument): the entry's type and
    // count, its data (null for a count of 0). storageOwner, when given, is kept alive as long as
    // the variable, so that storage inside a call frame outlives the frame's return.
    static SPtr borrow(const QorKEMStackEntry& entry, QorTSharedPointer<QorTask::QorCoLocal> storageOwner);

    const QorKEMStackEntry& entry() const { return *this; }

private:
    QorKEMSharedVariable() = default;
    QorTSharedPointer<QorTask::QorCoLocal> storageOwner_;
};

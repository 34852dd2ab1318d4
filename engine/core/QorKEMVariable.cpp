#include "engine/core/QorKEMVariable.h"

#include "engine/core/QorKEMTypeInfo.h"

#include <cstring>
#include <new>

QorKEMSharedVariable::QorKEMSharedVariable(QorKEMTypeInfo* elementType, uint32_t count) {
    type = elementType;
    numElements = count;
    elementIndex = 0;
    isReference = 1;
    borrowed = 0;
    if (count == 0 || elementType == nullptr) return;
    const size_t bytes = static_cast<size_t>(count) * elementType->getSize();
    data = ::operator new(bytes);
    // Primitive types construct nothing: a new variable reads as zeros.
    std::memset(data, 0, bytes);
    elementType->constructArray(data, count);
}

QorKEMSharedVariable::~QorKEMSharedVariable() {
    if (borrowed != 0 || data == nullptr) return;
    if (type != nullptr) type->destroyArray(data, numElements);
    ::operator delete(data);
}

QorKEMSharedVariable::SPtr QorKEMSharedVariable::borrow(const QorKEMStackEntry& entry,
                                                        QorTSharedPointer<QorTask::QorCoLocal> storageOwner) {
    SPtr variable(new QorKEMSharedVariable());
    variable->type = entry.type;
    variable->numElements = entry.numElements;
    variable->elementIndex = 0;
    variable->data = entry.numElements != 0 ? entry.data : nullptr;
    variable->isReference = 1;
    variable->borrowed = 1;
    variable->storageOwner_ = static_cast<QorTSharedPointer<QorTask::QorCoLocal>&&>(storageOwner);
    return variable;
}

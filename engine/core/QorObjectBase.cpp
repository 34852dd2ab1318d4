/*
 * Gives the root object class its descriptor, built on first use, and has a namespace-scope
 * reference request it during start-up.
 */
#include "engine/core/QorObjectBase.h"

QorDTI& QorObjectBase::MyDTI() {
    static QorAbstractDTI descriptor("QorObjectBase", &QorDTI::root(), static_cast<int32_t>(sizeof(QorObjectBase)));
    return descriptor;
}
static QorDTI& qorObjectBaseRegistration = QorObjectBase::MyDTI();

QOR_DEFINE_DTI(QorObject, QorObjectBase, "QorObject")
QOR_DEFINE_DTI(QorObjectAtomic, QorObjectBase, "QorObjectAtomic")

/*
 * Gives scripts access to the 32-bit type word of both node bases, plain and atomic. Each base has
 * its own record, whose registerMembers hands that record to a shared template that declares the
 * two methods.
 */
#include "engine/core/QorTNodeBase.h"

QOR_DEFINE_DTI(QorTNodeBase, QorObject, "QorTNodeBase")

#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorTKEMNodeTypeInfo.h"
#include "engine/core/QorTKEMTypeWordMethods.h"

// Scripts see the type word of a node base through "setType" and "getType".
class QorTNodeBase::QorKEMTypeInfoImpl : public QorTKEMNodeTypeInfo<QorTNodeBase> {
public:
    using QorTKEMNodeTypeInfo<QorTNodeBase>::QorTKEMNodeTypeInfo;
    void registerMembers() override {
        QorTKEMTypeWordMethods<QorTNodeBase, &QorTNodeBase::reservedWord>::declare(*this);
    }
};

QOR_DEFINE_KEM_TYPE_INFO(QorTNodeBase, nullptr, "QorTNodeBase", &qorKEMAssignTypeWord<QorTNodeBase>)

class QorTNodeAtomicBase::QorKEMTypeInfoImpl : public QorTKEMNodeTypeInfo<QorTNodeAtomicBase> {
public:
    using QorTKEMNodeTypeInfo<QorTNodeAtomicBase>::QorTKEMNodeTypeInfo;
    void registerMembers() override {
        // The methods cast the untyped instance pointer to the class named here, so class and
        // member pointer must match this record's own type.
        QorTKEMTypeWordMethods<QorTNodeAtomicBase, &QorTNodeAtomicBase::reservedWord>::declare(*this);
    }
};

QOR_DEFINE_KEM_TYPE_INFO(QorTNodeAtomicBase, nullptr, "QorTNodeAtomicBase", &qorKEMAssignTypeWord<QorTNodeAtomicBase>)

#pragma once
// One macro pair per class. A task class that scripts can see needs a class descriptor, a script
// type record, a strong-pointer record and the getKEMTypeInfo that reports the record; the pair
// below writes all of them, the declaring macro in the class body and the defining macro in the
// class's .cpp file. The record is the task-node record (no script-visible fields, copies copy
// nothing); a class with its own members, methods or copy rule writes the long form instead
// (QOR_DECLARE_DTI, QOR_DECLARE_KEM_TYPE_INFO, QOR_DECLARE_KEM_SPTR_TYPE_INFO and their DEFINE
// macros, with its own nested record class).
//
//     class cEm01 : public cEmWork {
//         QOR_CLASS_PROTOTYPE()
//     public: ...
//     };
//     QOR_CLASS_DECLARATION(cEm01, QorTaskNode, QorWorkBase)   // in cEm01.cpp
//
// Every class defined this way also gets a row in its library's class table (QorClassTable.h).
#include "engine/core/QorDTI.h"
#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorTKEMNodeTypeInfo.h"
#include "engine/core/QorTKEMSharedPointerTypeInfo.h"

#include <type_traits>

// The descriptor of a class: with a factory when the class can be default-constructed, without
// one (flag 1) otherwise.
template <class T>
class QorTClassDTI final : public QorDTI {
public:
    static constexpr bool kHasFactory = std::is_default_constructible_v<T> && !std::is_abstract_v<T>;

    QorTClassDTI(const char* className, QorDTI* parentDTI)
        : QorDTI(className, parentDTI, static_cast<int32_t>(sizeof(T)), kHasFactory ? 0 : 1) {}
    QorObjectBase* newInstance() const override {
        if constexpr (kHasFactory) {
            return new T();
        } else {
            return nullptr;
        }
    }
};

// The script half on its own, for a task class that keeps its ancestor's class descriptor.
#define QOR_SCRIPT_CLASS_PROTOTYPE()    \
    QOR_DECLARE_KEM_TYPE_INFO()         \
    QOR_DECLARE_KEM_SPTR_TYPE_INFO()    \
public:                                 \
    const QorKEMTypeInfo* getKEMTypeInfo() const override { return &MyKEMTypeInfo(); }

// Class and RecordParent are written as in the source (nested classes with their scope); the
// record is named Class, the strong-pointer record "Class::SPtr".
#define QOR_SCRIPT_CLASS_DECLARATION(Class, RecordParent)                                      \
    class Class::QorKEMTypeInfoImpl : public QorTKEMNodeTypeInfo<Class> {                      \
    public:                                                                                    \
        using QorTKEMNodeTypeInfo<Class>::QorTKEMNodeTypeInfo;                                 \
    };                                                                                         \
    QOR_DEFINE_KEM_TYPE_INFO(Class, &RecordParent::MyKEMTypeInfo(), #Class,                    \
                             &qorKEMAssignTypeWord<Class>)                                     \
    QOR_DEFINE_KEM_SPTR_TYPE_INFO(Class, #Class "::SPtr")

// Descriptor, script record, strong-pointer record and getKEMTypeInfo.
#define QOR_CLASS_PROTOTYPE()   \
    QOR_DECLARE_DTI()           \
    QOR_SCRIPT_CLASS_PROTOTYPE()

// The descriptor hangs under DescriptorParent's (the Parts often name QorTaskNode there, not the
// C++ base), the record under RecordParent's.
#define QOR_CLASS_DECLARATION(Class, DescriptorParent, RecordParent)                           \
    QorDTI& Class::MyDTI() {                                                                   \
        static QorTClassDTI<Class> descriptor(#Class, &DescriptorParent::MyDTI());             \
        return descriptor;                                                                     \
    }                                                                                          \
    static QorDTI& QOR_DTI_CONCAT(qorDtiRegistration_, __COUNTER__) = Class::MyDTI();          \
    QOR_SCRIPT_CLASS_DECLARATION(Class, RecordParent)

#pragma once
// The record of a strong-pointer type, named after its class with the suffix "::SPtr". An instance
// is one pointer: created null, arrays constructed as nulls and destroyed by releasing each
// pointer, copied by strong-pointer assignment. Scripts reach the object through "getKEMInstance".
#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorSharedPointer.h"

template <class T>
class QorTKEMSharedPointerTypeInfo final : public QorTKEMTypeInfoImpl<QorTSharedPointer<T>> {
public:
    using Pointer = QorTSharedPointer<T>;

    QorTKEMSharedPointerTypeInfo(QorKEMTypeInfo* parent, const char* name)
        : QorTKEMTypeInfoImpl<Pointer>(parent, name, &qorKEMAssignCopy<Pointer>) {}

    void registerMembers() override {
        this->declareMethod("void*", "getKEMInstance", "", false, &getKEMInstance);
    }

private:
    static void getKEMInstance(void* instance, void* result, QorKEMStackEntry*) {
        if (instance == nullptr || result == nullptr) return;
        *static_cast<void**>(result) = static_cast<Pointer*>(instance)->get();
    }
};

// In a class body: the accessor of the class's strong-pointer record.
#define QOR_DECLARE_KEM_SPTR_TYPE_INFO() \
public:                                  \
    static QorKEMTypeInfo& MySPtrKEMTypeInfo();

// In one .cpp file: the static strong-pointer record of Class, named NameText ("Class::SPtr").
#define QOR_DEFINE_KEM_SPTR_TYPE_INFO(Class, NameText)                                          \
    QorKEMTypeInfo& Class::MySPtrKEMTypeInfo() {                                               \
        static QorTKEMSharedPointerTypeInfo<Class> record(nullptr, NameText);                  \
        return record;                                                                         \
    }                                                                                          \
    static QorKEMTypeInfo& QOR_KEM_CONCAT(qorKemSPtrRegistration_, __COUNTER__) = Class::MySPtrKEMTypeInfo();

#pragma once
// Small native types that scripts and tools can name, kept to exercise the script type system:
// plain three-word records, a counted object with one value, and an empty counted object.
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorTKEMSharedPointerTypeInfo.h"

#include <cstdint>

class QorSharedInstance : public QorTSharedInstance<QorSharedInstance> {
    QOR_DECLARE_KEM_TYPE_INFO()
    QOR_DECLARE_KEM_SPTR_TYPE_INFO()
};

struct QorStruct {
    QOR_DECLARE_KEM_TYPE_INFO()
public:
    int32_t mValue1 = 0;
    int32_t mValue2 = 0;
    int32_t mValue3 = 0;
};

struct QorStruct2 {
    QOR_DECLARE_KEM_TYPE_INFO()
public:
    int32_t mValue4 = 0;
    int32_t mValue5 = 0;
    int32_t mValue6 = 0;
};

class QorVar : public QorTSharedInstance<QorVar> {
    QOR_DECLARE_KEM_TYPE_INFO()
    QOR_DECLARE_KEM_SPTR_TYPE_INFO()
public:
    QorVar() = default;
    // A copy takes the value only; the new object starts unowned.
    QorVar(const QorVar& other) : QorTSharedInstance<QorVar>(), mValue(other.mValue) {}
    QorVar& operator=(const QorVar& other) {
        mValue = other.mValue;
        return *this;
    }
    int32_t mValue = 0;
};

class QorVar2 : public QorVar {
    QOR_DECLARE_KEM_TYPE_INFO()
    QOR_DECLARE_KEM_SPTR_TYPE_INFO()
};

#pragma once
// The eleven primitive script types. Each class stands for its value type and owns one static
// record; only KEMUInt32 and KEMSInt32 carry arithmetic, the others are assigned, selected,
// converted to text and read from data. A byte array of KEMSInt8 is the script's character
// string, which is why "str" names the same record as "sint8".
#include "engine/core/QorKEMTypeInfo.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Instance operations of the primitive records: raw storage of Size bytes, nothing to construct
// or destroy, copies of CopyBytes bytes. Values of one and two bytes are 4 bytes apart in arrays.
template <uint32_t Size, uint32_t CopyBytes>
class QorTKEMPrimitiveTypeInfo : public QorKEMTypeInfoImplBase {
public:
    using QorKEMTypeInfoImplBase::QorKEMTypeInfoImplBase;

    void* newInstance() override { return ::operator new(Size); }
    void constructArray(void*, uint32_t) override {}
    void destroyArray(void*, uint32_t) override {}
    void copyInstance(void* dst, const void* src) override {
        if (CopyBytes == 0 || dst == nullptr || src == nullptr) return;
        std::memcpy(dst, src, CopyBytes);
    }
    uint32_t getSize() const override { return Size; }
    uint32_t getAlignedSize() const override { return Size < 4 ? 4 : Size; }
};

#define QOR_KEM_PRIMITIVE_TYPE(Name, ValueType)  \
    class Name {                                  \
    public:                                       \
        using Value = ValueType;                  \
        QOR_DECLARE_KEM_TYPE_INFO()               \
    };

class KEMVoid {
public:
    QOR_DECLARE_KEM_TYPE_INFO()
    // The name hash of "KEMVoid", which the interpreter compares result types with.
    static uint32_t nameHash();
};
QOR_KEM_PRIMITIVE_TYPE(KEMBool, uint8_t)
QOR_KEM_PRIMITIVE_TYPE(KEMUInt8, uint8_t)
QOR_KEM_PRIMITIVE_TYPE(KEMSInt8, int8_t)
QOR_KEM_PRIMITIVE_TYPE(KEMUInt16, uint16_t)
QOR_KEM_PRIMITIVE_TYPE(KEMSInt16, int16_t)
QOR_KEM_PRIMITIVE_TYPE(KEMUInt32, uint32_t)
QOR_KEM_PRIMITIVE_TYPE(KEMSInt32, int32_t)
QOR_KEM_PRIMITIVE_TYPE(KEMUInt64, uint64_t)
QOR_KEM_PRIMITIVE_TYPE(KEMSInt64, int64_t)
QOR_KEM_PRIMITIVE_TYPE(KEMFloat32, float)

#undef QOR_KEM_PRIMITIVE_TYPE

#include "engine/core/QorKEMPrimitiveTypes.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorKEMOperators.h"

#include <cstring>

namespace {

// The text forms go through a temporary engine string so that numbers print exactly as every
// other engine text does.
template <class V>
void writeInteger(const void* value, QorKEMString& out, QorKEMString& indent) {
    if (value == nullptr) return;
    V v;
    std::memcpy(&v, value, sizeof v);
    QorKEMString text;
    // Zero- or sign-extended by the value's own signedness; the 64-bit unsigned bits stay as they
    // are, so values from 2 to the 63rd on print as negative numbers.
    text.setInteger(static_cast<int64_t>(v));
    out.appendText(indent);
    out.appendText(text);
}

void writeFloat(const void* value, QorKEMString& out, QorKEMString& indent) {
    if (value == nullptr) return;
    float v;
    std::memcpy(&v, value, sizeof v);
    QorKEMString text;
    text.setFractionDigits(4);
    text.setFloat(v);
    out.appendText(indent);
    out.appendText(text);
}

// Integers prefer the integer form, then the text, then the float truncated toward zero; only the
// low bits of the value's width are kept.
template <class V>
void readInteger(void* value, const QorJSONValue& node) {
    if (value == nullptr) return;
    const V v = static_cast<V>(static_cast<uint64_t>(node.getValue().getInt64()));
    std::memcpy(value, &v, sizeof v);
}

void readBool(void* value, const QorJSONValue& node) {
    if (value == nullptr) return;
    *static_cast<uint8_t*>(value) = node.getValue().getInt64() != 0 ? 1 : 0;
}

// Floats prefer the float form, then the text, then the integer, which goes through a double on
// its way to a float (so a large integer rounds twice, as the stored data expects).
void readFloat(void* value, const QorJSONValue& node) {
    if (value == nullptr) return;
    const QorKEMString& s = node.getValue();
    const uint32_t flags = s.getValidFlags();
    float v = 0.0f;
    if ((flags & QorKEMString::kValidFloat) != 0 || (flags & QorKEMString::kValidText) != 0) {
        v = s.getFloat();
    } else if ((flags & QorKEMString::kValidInteger) != 0) {
        v = static_cast<float>(static_cast<double>(s.getInt64()));
    }
    std::memcpy(value, &v, sizeof v);
}

template <class V>
void setIntegerHooks(QorKEMTypeInfo& record) {
    record.writeValueHook = &writeInteger<V>;
    record.readValueHook = &readInteger<V>;
}

} // namespace

class KEMVoid::QorKEMTypeInfoImpl final : public QorTKEMPrimitiveTypeInfo<1, 0> {
public:
    using QorTKEMPrimitiveTypeInfo::QorTKEMPrimitiveTypeInfo;
    void registerMembers() override {}
};

class KEMBool::QorKEMTypeInfoImpl final : public QorTKEMPrimitiveTypeInfo<1, 1> {
public:
    using QorTKEMPrimitiveTypeInfo::QorTKEMPrimitiveTypeInfo;
    void registerMembers() override {
        writeValueHook = &writeInteger<uint8_t>;
        readValueHook = &readBool;
    }
};

#define QOR_KEM_INTEGER_RECORD(Name, Size, Extra)                                \
    class Name::QorKEMTypeInfoImpl final : public QorTKEMPrimitiveTypeInfo<Size, Size> { \
    public:                                                                      \
        using QorTKEMPrimitiveTypeInfo::QorTKEMPrimitiveTypeInfo;                \
        void registerMembers() override {                                        \
            setIntegerHooks<Name::Value>(*this);                                 \
            Extra;                                                               \
        }                                                                        \
    };

QOR_KEM_INTEGER_RECORD(KEMUInt8, 1, )
QOR_KEM_INTEGER_RECORD(KEMSInt8, 1, )
QOR_KEM_INTEGER_RECORD(KEMUInt16, 2, )
QOR_KEM_INTEGER_RECORD(KEMSInt16, 2, )
QOR_KEM_INTEGER_RECORD(KEMUInt32, 4, QorKEMOperators::registerUInt32Operators(*this))
QOR_KEM_INTEGER_RECORD(KEMSInt32, 4, QorKEMOperators::registerSInt32Operators(*this))
QOR_KEM_INTEGER_RECORD(KEMUInt64, 8, )
QOR_KEM_INTEGER_RECORD(KEMSInt64, 8, )

#undef QOR_KEM_INTEGER_RECORD

class KEMFloat32::QorKEMTypeInfoImpl final : public QorTKEMPrimitiveTypeInfo<4, 4> {
public:
    using QorTKEMPrimitiveTypeInfo::QorTKEMPrimitiveTypeInfo;
    void registerMembers() override {
        writeValueHook = &writeFloat;
        readValueHook = &readFloat;
    }
};

// Static construction in this order: each record enters the table under its record name with its
// assignment of its width and the shared conditional.
QOR_DEFINE_KEM_TYPE_INFO(KEMVoid, nullptr, "KEMVoid", &QorKEMOperators::assignNothing)
QOR_DEFINE_KEM_TYPE_INFO(KEMBool, nullptr, "KEMBool", &QorKEMOperators::assign1)
QOR_DEFINE_KEM_TYPE_INFO(KEMUInt8, nullptr, "KEMUInt8", &QorKEMOperators::assign1)
QOR_DEFINE_KEM_TYPE_INFO(KEMSInt8, nullptr, "KEMSInt8", &QorKEMOperators::assign1)
QOR_DEFINE_KEM_TYPE_INFO(KEMUInt16, nullptr, "KEMUInt16", &QorKEMOperators::assign2)
QOR_DEFINE_KEM_TYPE_INFO(KEMSInt16, nullptr, "KEMSInt16", &QorKEMOperators::assign2)
QOR_DEFINE_KEM_TYPE_INFO(KEMUInt32, nullptr, "KEMUInt32", &QorKEMOperators::assign4)
QOR_DEFINE_KEM_TYPE_INFO(KEMSInt32, nullptr, "KEMSInt32", &QorKEMOperators::assign4)
QOR_DEFINE_KEM_TYPE_INFO(KEMUInt64, nullptr, "KEMUInt64", &QorKEMOperators::assign8)
QOR_DEFINE_KEM_TYPE_INFO(KEMSInt64, nullptr, "KEMSInt64", &QorKEMOperators::assign8)
QOR_DEFINE_KEM_TYPE_INFO(KEMFloat32, nullptr, "KEMFloat32", &QorKEMOperators::assign4)

uint32_t KEMVoid::nameHash() {
    static const uint32_t hash = hashName("KEMVoid");
    return hash;
}
// Computed during start-up, beside the records.
[[maybe_unused]] static const uint32_t kemVoidNameHashAtStartUp = KEMVoid::nameHash();

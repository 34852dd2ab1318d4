/*
 * Describes five small native types to the script type system through records that list their
 * members, methods and operators. The handlers share one stack convention: the right operand is on
 * top and the left one below it. An assignment pops only the right entry, so the left one remains
 * as the value of the expression, while the product pops both and pushes a new one. Method
 * handlers write through the result pointer and read arguments as stack entries. The definitions
 * at the end tie each record to its script name and its assignment handler.
 */
#include "engine/core/QorKEMSampleTypes.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMPrimitiveTypes.h"
#include "engine/core/QorKEMStackEntry.h"

#include <cstddef>
#include <cstring>
#include <new>

namespace {

// Copies four bytes whatever type the entry has, and gives 0 when the entry has no element
// address. The index is not checked here, so the array must hold at least index + 1 entries.
int32_t argumentValue(const QorKEMStackEntry* arguments, uint32_t index) {
    int32_t value = 0;
    if (arguments == nullptr) return value;
    const void* address = arguments[index].elementAddress();
    if (address != nullptr) std::memcpy(&value, address, sizeof value);
    return value;
}

void writeSInt32(void* result, int32_t value) {
    if (result != nullptr) std::memcpy(result, &value, sizeof value);
}

// "QorVar" = "sint32": the right value becomes the object's value.
bool assignFromSInt32(QorKEMValueStack& stack, void*) {
    auto* left = static_cast<QorVar*>(stack.top(1).elementAddress());
    const void* right = stack.top(0).elementAddress();
    // Only the value's four bytes are written, so the reference count in the object's base keeps
    // its state.
    if (left != nullptr && right != nullptr) std::memcpy(&left->mValue, right, sizeof left->mValue);
    stack.pop();
    return true;
}

// "QorVar" * "QorVar": a new object with the product of the values.
bool multiply(QorKEMValueStack& stack, void* result) {
    const auto* left = static_cast<const QorVar*>(stack.top(1).elementAddress());
    const auto* right = static_cast<const QorVar*>(stack.top(0).elementAddress());
    // A missing operand counts as 0. The product is taken before the pops because popping an owned
    // temporary destroys the object it is read from.
    const int32_t product = (left != nullptr ? left->mValue : 0) * (right != nullptr ? right->mValue : 0);
    stack.pop();
    stack.pop();
    if (result != nullptr) {
        // The storage is the caller's, so the object is built in place. The entry pushed below is
        // marked as owned, and its later pop destroys the object without freeing the storage.
        auto* value = new (result) QorVar();
        value->mValue = product;
    }
    // Pushed even when result is null, so the stack always ends one entry lower; such an entry
    // simply has no element address.
    stack.pushResult(&QorVar::MyKEMTypeInfo(), result);
    return true;
}

} // namespace

class QorSharedInstance::QorKEMTypeInfoImpl : public QorTKEMTypeInfoImpl<QorSharedInstance> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {}
};

class QorStruct::QorKEMTypeInfoImpl : public QorTKEMTypeInfoImpl<QorStruct> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {
        registerMember(hashName("mValue1"), hashName("sint32"), 1, offsetof(QorStruct, mValue1), false);
        registerMember(hashName("mValue2"), hashName("sint32"), 1, offsetof(QorStruct, mValue2), false);
        registerMember(hashName("mValue3"), hashName("sint32"), 1, offsetof(QorStruct, mValue3), false);
        // The signature's order must match the argument indices construct reads: a is entry 0, b
        // entry 1 and c entry 2.
        declareMethod("QorStruct", "construct", "sint32 a, sint32 b, sint32 c", true, &construct);
        declareMethod("void", "dump", "", false, &dump);
    }
    // Does not write the members' zero defaults: the storage keeps its old bytes until someone
    // fills it. With three plain integers there is nothing to release either.
    void constructArray(void*, uint32_t) override {}
    void destroyArray(void*, uint32_t) override {}

private:
    static void construct(void*, void* result, QorKEMStackEntry* arguments) {
        if (result == nullptr) return;
        const int32_t values[3] = {argumentValue(arguments, 0), argumentValue(arguments, 1), argumentValue(arguments, 2)};
        // Writes twelve bytes in one go, which relies on the three members lying side by side, in
        // order, at the start of QorStruct. Arguments 1, 2, 3 become mValue1 = 1, mValue2 = 2,
        // mValue3 = 3.
        std::memcpy(result, values, sizeof values);
    }
    static void dump(void*, void*, QorKEMStackEntry*) {}
};

class QorStruct2::QorKEMTypeInfoImpl : public QorTKEMTypeInfoImpl<QorStruct2> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {
        registerMember(hashName("mValue4"), hashName("sint32"), 1, offsetof(QorStruct2, mValue4), false);
        registerMember(hashName("mValue5"), hashName("sint32"), 1, offsetof(QorStruct2, mValue5), false);
        registerMember(hashName("mValue6"), hashName("sint32"), 1, offsetof(QorStruct2, mValue6), false);
    }
    void constructArray(void*, uint32_t) override {}
    void destroyArray(void*, uint32_t) override {}
};

class QorVar::QorKEMTypeInfoImpl : public QorTKEMTypeInfoImpl<QorVar> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {
        registerMember(hashName("mValue"), hashName("sint32"), 1, valueOffset(), false);
        // Comes on top of the copy assignment given in the definition below: that one takes a
        // QorVar on the right, this one a plain integer, and the right operand's type hash tells
        // them apart.
        registerOperator(kKEMOpAssign, KEMSInt32::MyKEMTypeInfo().getNameHash(), &assignFromSInt32, getNameHash());
        registerOperator(kKEMOpMultiply, getNameHash(), &multiply, getNameHash());
        declareMethod("sint32", "test", "sint8& pStr, sint32 b, sint32 c", false, &test);
        declareMethod("sint32", "staticTest", "sint8& pStr, sint32 b, sint32 c", true, &staticTest);
    }

private:
    // The counted base makes the class non-standard-layout, so offsetof does not apply.
    static uint32_t valueOffset() {
        // A throwaway object, used only to measure how far mValue lies from the object's start.
        const QorVar probe;
        return static_cast<uint32_t>(reinterpret_cast<const char*>(&probe.mValue) - reinterpret_cast<const char*>(&probe));
    }
    // The two handlers ignore their arguments and give different constants, so the result shows
    // which of them ran.
    static void test(void*, void* result, QorKEMStackEntry*) { writeSInt32(result, 10); }
    static void staticTest(void*, void* result, QorKEMStackEntry*) { writeSInt32(result, 20); }
};

class QorVar2::QorKEMTypeInfoImpl : public QorTKEMTypeInfoImpl<QorVar2> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {}
};

// The counted base alone has no value to copy, hence the empty assignment. QorVar and QorVar2
// assign through QorVar's own operator, which copies mValue and leaves the count alone.
QOR_DEFINE_KEM_TYPE_INFO(QorSharedInstance, nullptr, "QorSharedInstance", &QorKEMOperators::assignNothing)
QOR_DEFINE_KEM_SPTR_TYPE_INFO(QorSharedInstance, "QorSharedInstance::SPtr")
QOR_DEFINE_KEM_TYPE_INFO(QorStruct, nullptr, "QorStruct", &qorKEMAssignCopy<QorStruct>)
QOR_DEFINE_KEM_TYPE_INFO(QorStruct2, nullptr, "QorStruct2", &qorKEMAssignCopy<QorStruct2>)
QOR_DEFINE_KEM_TYPE_INFO(QorVar, nullptr, "QorVar", &qorKEMAssignCopy<QorVar>)
QOR_DEFINE_KEM_SPTR_TYPE_INFO(QorVar, "QorVar::SPtr")
QOR_DEFINE_KEM_TYPE_INFO(QorVar2, &QorVar::MyKEMTypeInfo(), "QorVar2", &qorKEMAssignCopy<QorVar2>)
QOR_DEFINE_KEM_SPTR_TYPE_INFO(QorVar2, "QorVar2::SPtr")

#pragma once
// The operator slots of the type records and the operator handlers of the engine layer: the
// conditional selection every record shares, the assignments by width, the full integer sets of
// KEMUInt32 and KEMSInt32 and the conversions between integer widths.
#include "engine/core/QorKEMStackEntry.h"
#include "engine/core/QorKEMTypeInfo.h"

#include <cstdint>

// Slots 0-7 and 47-48 hold nothing.
enum QorKEMOperatorIndex : uint32_t {
    kKEMOpPreIncrement = 8,
    kKEMOpPostIncrement = 9,
    kKEMOpPreDecrement = 10,
    kKEMOpPostDecrement = 11,
    kKEMOpComplement = 12,
    kKEMOpMultiply = 13,
    kKEMOpDivide = 14,
    kKEMOpRemainder = 15,
    kKEMOpUnaryPlus = 16,
    kKEMOpAdd = 17,
    kKEMOpNegate = 18,
    kKEMOpSubtract = 19,
    kKEMOpLogicalNot = 20,
    kKEMOpConvert = 21,
    kKEMOpShiftLeft = 22,
    kKEMOpShiftRight = 23,
    kKEMOpGreater = 24,
    kKEMOpGreaterEqual = 25,
    kKEMOpLess = 26,
    kKEMOpLessEqual = 27,
    kKEMOpEqual = 28,
    kKEMOpNotEqual = 29,
    kKEMOpBitAnd = 30,
    kKEMOpBitXor = 31,
    kKEMOpBitOr = 32,
    kKEMOpLogicalAnd = 33,
    kKEMOpLogicalOr = 34,
    kKEMOpConditional = 35,
    kKEMOpAssign = 36,
    kKEMOpAddAssign = 37,
    kKEMOpSubtractAssign = 38,
    kKEMOpMultiplyAssign = 39,
    kKEMOpDivideAssign = 40,
    kKEMOpRemainderAssign = 41,
    kKEMOpShiftLeftAssign = 42,
    kKEMOpShiftRightAssign = 43,
    kKEMOpAndAssign = 44,
    kKEMOpXorAssign = 45,
    kKEMOpOrAssign = 46,
};

class QorKEMOperators {
public:
    // The condition two below the top is one byte; not zero selects the entry one below the top,
    // zero the top. The selected entry comes back unchanged; the others are popped.
    static bool conditional(QorKEMValueStack& stack, void* result);

    // Assignments: copy the right value into the left element, pop the right entry.
    static bool assignNothing(QorKEMValueStack& stack, void* result);
    static bool assign1(QorKEMValueStack& stack, void* result);
    static bool assign2(QorKEMValueStack& stack, void* result);
    static bool assign4(QorKEMValueStack& stack, void* result);
    static bool assign8(QorKEMValueStack& stack, void* result);

    // The full operator sets of the two 32-bit integer records and their conversions to every
    // integer width of 32 bits and below.
    static void registerUInt32Operators(QorKEMTypeInfo& record);
    static void registerSInt32Operators(QorKEMTypeInfo& record);
};

// The assignment of a described type by its copy assignment.
template <class T>
bool qorKEMAssignCopy(QorKEMValueStack& stack, void*) {
    const QorKEMStackEntry& right = stack.top(0);
    QorKEMStackEntry& left = stack.top(1);
    void* to = left.elementAddress();
    const void* from = right.elementAddress();
    if (to != nullptr && from != nullptr) *static_cast<T*>(to) = *static_cast<const T*>(from);
    stack.pop();
    return true;
}

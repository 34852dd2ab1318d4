/*
 * Implements the operators of the 32-bit script integers as handlers on a value stack and
 * registers them in the type records. A handler finds its right operand on top and the left one
 * below. Those that make a new value copy their operands out, pop them and push the result; the
 * in-place ones change the left operand and leave it on the stack. Either way one entry replaces
 * all the operands, and the handler returns true. The small Op structs hold the arithmetic, while
 * the templates around them fix operand widths, signedness and result type.
 */
#include "engine/core/QorKEMOperators.h"

#include "engine/core/QorKEMPrimitiveTypes.h"

#include <climits>
#include <cstring>

// Handlers trust the interpreter to hand them operands of the registered types. An operand
// without an element address still must not bring the program down: it reads as zero, and a
// value that would be written through it is dropped.
namespace {

// V alone decides how many bytes are read; the entry's type is not consulted. A handler must
// therefore be registered only for operands at least as wide as its V. Copying with memcpy puts no
// alignment demand on the address.
template <class V>
V readOperand(const QorKEMStackEntry& entry) {
    V value{};
    const void* address = entry.elementAddress();
    if (address != nullptr) std::memcpy(&value, address, sizeof value);
    return value;
}

template <class V>
void writeOperand(const QorKEMStackEntry& entry, V value) {
    void* address = entry.elementAddress();
    if (address != nullptr) std::memcpy(address, &value, sizeof value);
}

// Fills the result memory before pushing an entry for it. When result is null the copy is skipped
// but the push still happens, so the stack depth comes out the same.
template <class V>
bool pushResult(QorKEMValueStack& stack, void* result, QorKEMTypeInfo& type, V value) {
    if (result != nullptr) std::memcpy(result, &value, sizeof value);
    stack.pushResult(&type, result);
    return true;
}

// Operand and result typing of the two records with arithmetic.
template <class Kind>
QorKEMTypeInfo& own() {
    return Kind::MyKEMTypeInfo();
}
QorKEMTypeInfo& boolRecord() { return KEMBool::MyKEMTypeInfo(); }

template <class Kind>
using ValueOf = typename Kind::Value;

// ---- one operand, new value -------------------------------------------------------------------

template <class Kind, uint32_t Step>
bool postStep(QorKEMValueStack& stack, void* result) {
    // The operand is a reference into the stack, so both the read and the write must come before
    // the pop. With 5 stored and a Step of 0xffffffff, the sum wraps to 4 in the operand while the
    // old 5 is pushed.
    const QorKEMStackEntry& operand = stack.top(0);
    const uint32_t old = readOperand<uint32_t>(operand);
    writeOperand<uint32_t>(operand, old + Step);
    stack.pop();
    return pushResult(stack, result, own<Kind>(), static_cast<ValueOf<Kind>>(old));
}

template <class Kind>
bool complement(QorKEMValueStack& stack, void* result) {
    const uint32_t value = readOperand<uint32_t>(stack.top(0));
    stack.pop();
    return pushResult(stack, result, own<Kind>(), static_cast<ValueOf<Kind>>(~value));
}

// Subtracting from unsigned zero cannot overflow: 1 becomes 0xffffffff, which the signed record
// reads as -1, and 0x80000000 stays as it is.
template <class Kind>
bool negate(QorKEMValueStack& stack, void* result) {
    const uint32_t value = readOperand<uint32_t>(stack.top(0));
    stack.pop();
    return pushResult(stack, result, own<Kind>(), static_cast<ValueOf<Kind>>(0u - value));
}

// The result has the operand's own type, not KEMBool: 7 gives 0 and 0 gives 1.
template <class Kind>
bool logicalNot(QorKEMValueStack& stack, void* result) {
    const uint32_t value = readOperand<uint32_t>(stack.top(0));
    stack.pop();
    return pushResult(stack, result, own<Kind>(), static_cast<ValueOf<Kind>>(value == 0 ? 1 : 0));
}

// Truncation to the target's width, the bits read in the target's signedness. Also the unary plus,
// as the conversion to the own type.
template <class Target>
bool convertTo(QorKEMValueStack& stack, void* result) {
    // The source is read as 32 raw bits whichever record it belongs to. For example, 0x1ff becomes
    // 255 as KEMUInt8, -1 as KEMSInt8 and stays 511 in the wider types.
    const uint32_t value = readOperand<uint32_t>(stack.top(0));
    stack.pop();
    return pushResult(stack, result, own<Target>(), static_cast<ValueOf<Target>>(value));
}

// ---- two operands, new value ------------------------------------------------------------------

template <class Kind, class Right, class Result, class Op>
bool binary(QorKEMValueStack& stack, void* result, QorKEMTypeInfo& resultType) {
    // Both operands are copied out before the pops remove their entries. Right is a type of its
    // own because a shift count or a truth value need not match the left operand.
    const ValueOf<Kind> left = readOperand<ValueOf<Kind>>(stack.top(1));
    const Right right = readOperand<Right>(stack.top(0));
    stack.pop();
    stack.pop();
    return pushResult(stack, result, resultType, static_cast<Result>(Op{}(left, right)));
}

// Wrap-around arithmetic is done on the unsigned bits: the two's-complement result is the same.
struct OpAdd {
    template <class T, class U>
    uint32_t operator()(T a, U b) const { return static_cast<uint32_t>(a) + static_cast<uint32_t>(b); }
};
struct OpSub {
    template <class T, class U>
    uint32_t operator()(T a, U b) const { return static_cast<uint32_t>(a) - static_cast<uint32_t>(b); }
};
struct OpMul {
    template <class T, class U>
    uint32_t operator()(T a, U b) const { return static_cast<uint32_t>(a) * static_cast<uint32_t>(b); }
};
// A zero divisor gives 0 for both quotient and remainder. INT_MIN / -1 does not fit and traps on
// this processor: it gives INT_MIN with remainder 0, the wrapped two's-complement answer.
struct OpDiv {
    uint32_t operator()(uint32_t a, uint32_t b) const { return b == 0 ? 0 : a / b; }
    int32_t operator()(int32_t a, int32_t b) const {
        if (b == 0) return 0;
        if (a == INT32_MIN && b == -1) return INT32_MIN;
        return a / b;
    }
};
struct OpRem {
    uint32_t operator()(uint32_t a, uint32_t b) const { return b == 0 ? 0 : a % b; }
    int32_t operator()(int32_t a, int32_t b) const {
        if (b == 0) return 0;
        if (a == INT32_MIN && b == -1) return 0;
        // The remainder takes the sign of the dividend: -7 and 3 give -1.
        return a % b;
    }
};
// C++ leaves a shift by 32 or more undefined for this type, so the count is taken modulo 32: 33
// shifts by 1 and 32 leaves the value unchanged.
struct OpShl {
    template <class T>
    uint32_t operator()(T a, uint32_t count) const { return static_cast<uint32_t>(a) << (count % 32u); }
};
// Logical for the unsigned record, arithmetic for the signed one.
struct OpShr {
    uint32_t operator()(uint32_t a, uint32_t count) const { return a >> (count % 32u); }
    // The sign bit is copied in from the left: -8 shifted by 1 gives -4, while the same bits in
    // the unsigned overload give 0x7ffffffc.
    int32_t operator()(int32_t a, uint32_t count) const { return a >> (count % 32u); }
};
struct OpAnd {
    template <class T, class U>
    uint32_t operator()(T a, U b) const { return static_cast<uint32_t>(a) & static_cast<uint32_t>(b); }
};
struct OpXor {
    template <class T, class U>
    uint32_t operator()(T a, U b) const { return static_cast<uint32_t>(a) ^ static_cast<uint32_t>(b); }
};
struct OpOr {
    template <class T, class U>
    uint32_t operator()(T a, U b) const { return static_cast<uint32_t>(a) | static_cast<uint32_t>(b); }
};
// The ordering structs take both operands as one T, so the record's signedness decides: the bits
// 0xffffffff are less than 1 when signed and greater when unsigned.
struct OpGreater {
    template <class T>
    uint8_t operator()(T a, T b) const { return a > b ? 1 : 0; }
};
struct OpGreaterEqual {
    template <class T>
    uint8_t operator()(T a, T b) const { return a >= b ? 1 : 0; }
};
struct OpLess {
    template <class T>
    uint8_t operator()(T a, T b) const { return a < b ? 1 : 0; }
};
struct OpLessEqual {
    template <class T>
    uint8_t operator()(T a, T b) const { return a <= b ? 1 : 0; }
};
// Equality depends only on the bits, not on signedness, so signed operands can be read as unsigned
// here.
struct OpEqual {
    uint8_t operator()(uint32_t a, uint32_t b) const { return a == b ? 1 : 0; }
};
struct OpNotEqual {
    uint8_t operator()(uint32_t a, uint32_t b) const { return a != b ? 1 : 0; }
};
// The left operand is tested in all 32 bits, so 256 counts as true, while the right one is a
// single byte. Both values are already on the stack, so no evaluation is skipped here.
struct OpLogicalAnd {
    uint8_t operator()(uint32_t a, uint8_t b) const { return (a != 0 && b != 0) ? 1 : 0; }
};
struct OpLogicalOr {
    uint8_t operator()(uint32_t a, uint8_t b) const { return (a != 0 || b != 0) ? 1 : 0; }
};

template <class Kind, class Op>
bool ownResult(QorKEMValueStack& stack, void* result) {
    return binary<Kind, ValueOf<Kind>, ValueOf<Kind>, Op>(stack, result, own<Kind>());
}
// The count is read as uint32_t even when the left operand is signed, which lets the left type
// alone choose between the two OpShr overloads.
template <class Kind, class Op>
bool shiftResult(QorKEMValueStack& stack, void* result) {
    return binary<Kind, uint32_t, ValueOf<Kind>, Op>(stack, result, own<Kind>());
}
template <class Kind, class Op>
bool boolResult(QorKEMValueStack& stack, void* result) {
    return binary<Kind, ValueOf<Kind>, uint8_t, Op>(stack, result, boolRecord());
}
// The equality of the 32 bits and the logical and / or are one handler for both records.
template <class Op>
bool sharedBoolResult(QorKEMValueStack& stack, void* result) {
    return binary<KEMUInt32, uint32_t, uint8_t, Op>(stack, result, boolRecord());
}
template <class Op>
bool sharedLogical(QorKEMValueStack& stack, void* result) {
    return binary<KEMUInt32, uint8_t, uint8_t, Op>(stack, result, boolRecord());
}

// ---- in place ---------------------------------------------------------------------------------

template <uint32_t Step>
bool stepInPlace(QorKEMValueStack& stack, void*) {
    // The operand stays on the stack as the result, so a following operator works on the variable
    // itself and not on a copy. The result memory is not used.
    const QorKEMStackEntry& operand = stack.top(0);
    writeOperand<uint32_t>(operand, readOperand<uint32_t>(operand) + Step);
    return true;
}

template <class V, class Right, class Op>
bool compound(QorKEMValueStack& stack, void*) {
    // Both values are read before the write, so an operand may stand on both sides: with x at 3,
    // multiplying x by itself in place stores 9. Only the right entry is popped; the left one
    // remains as the result.
    const QorKEMStackEntry& left = stack.top(1);
    const V value = readOperand<V>(left);
    const Right right = readOperand<Right>(stack.top(0));
    writeOperand<V>(left, static_cast<V>(Op{}(value, right)));
    stack.pop();
    return true;
}

template <uint32_t Bytes>
bool assignBytes(QorKEMValueStack& stack, void*) {
    // If either address is null nothing is copied, but the right operand is popped all the same,
    // so the stack stays balanced.
    void* to = stack.top(1).elementAddress();
    const void* from = stack.top(0).elementAddress();
    if (to != nullptr && from != nullptr) std::memcpy(to, from, Bytes);
    stack.pop();
    return true;
}

template <class Kind>
void registerIntegerSet(QorKEMTypeInfo& record, uint32_t shiftKey) {
    using V = ValueOf<Kind>;
    // In the calls below the second argument is the hash of the right operand's type, or 0 for an
    // operator with one operand, and the last is the hash of the result's type.
    const uint32_t self = record.getNameHash();
    const uint32_t boolHash = boolRecord().getNameHash();

    record.registerOperator(kKEMOpPreIncrement, 0, &stepInPlace<1u>, self);
    record.registerOperator(kKEMOpPostIncrement, 0, &postStep<Kind, 1u>, self);
    record.registerOperator(kKEMOpPreDecrement, 0, &stepInPlace<0xffffffffu>, self);
    record.registerOperator(kKEMOpPostDecrement, 0, &postStep<Kind, 0xffffffffu>, self);
    record.registerOperator(kKEMOpComplement, 0, &complement<Kind>, self);
    record.registerOperator(kKEMOpMultiply, self, &ownResult<Kind, OpMul>, self);
    record.registerOperator(kKEMOpDivide, self, &ownResult<Kind, OpDiv>, self);
    record.registerOperator(kKEMOpRemainder, self, &ownResult<Kind, OpRem>, self);
    record.registerOperator(kKEMOpUnaryPlus, 0, &convertTo<Kind>, self);
    record.registerOperator(kKEMOpAdd, self, &ownResult<Kind, OpAdd>, self);
    record.registerOperator(kKEMOpNegate, 0, &negate<Kind>, self);
    record.registerOperator(kKEMOpSubtract, self, &ownResult<Kind, OpSub>, self);
    record.registerOperator(kKEMOpLogicalNot, 0, &logicalNot<Kind>, self);

    const struct {
        QorKEMTypeInfo& target;
        QorKEMOperatorHandler handler;
    } conversions[] = {
        {KEMSInt32::MyKEMTypeInfo(), &convertTo<KEMSInt32>}, {KEMUInt32::MyKEMTypeInfo(), &convertTo<KEMUInt32>},
        {KEMUInt16::MyKEMTypeInfo(), &convertTo<KEMUInt16>}, {KEMSInt16::MyKEMTypeInfo(), &convertTo<KEMSInt16>},
        {KEMUInt8::MyKEMTypeInfo(), &convertTo<KEMUInt8>},   {KEMSInt8::MyKEMTypeInfo(), &convertTo<KEMSInt8>},
    };
    // A conversion has no right operand, so the target's hash takes that place as well as the
    // result's. This gives one entry per target, including the record's own type.
    for (const auto& conversion : conversions) {
        record.registerOperator(kKEMOpConvert, conversion.target.getNameHash(), conversion.handler,
                                conversion.target.getNameHash());
    }

    record.registerOperator(kKEMOpShiftLeft, shiftKey, &shiftResult<Kind, OpShl>, self);
    record.registerOperator(kKEMOpShiftRight, shiftKey, &shiftResult<Kind, OpShr>, self);
    record.registerOperator(kKEMOpGreater, self, &boolResult<Kind, OpGreater>, boolHash);
    record.registerOperator(kKEMOpGreaterEqual, self, &boolResult<Kind, OpGreaterEqual>, boolHash);
    record.registerOperator(kKEMOpLess, self, &boolResult<Kind, OpLess>, boolHash);
    record.registerOperator(kKEMOpLessEqual, self, &boolResult<Kind, OpLessEqual>, boolHash);
    record.registerOperator(kKEMOpEqual, self, &sharedBoolResult<OpEqual>, boolHash);
    record.registerOperator(kKEMOpNotEqual, self, &sharedBoolResult<OpNotEqual>, boolHash);
    record.registerOperator(kKEMOpBitAnd, self, &ownResult<Kind, OpAnd>, self);
    record.registerOperator(kKEMOpBitXor, self, &ownResult<Kind, OpXor>, self);
    record.registerOperator(kKEMOpBitOr, self, &ownResult<Kind, OpOr>, self);
    // These are keyed by KEMBool rather than by the record itself, matching handlers that read
    // only one byte on the right.
    record.registerOperator(kKEMOpLogicalAnd, boolHash, &sharedLogical<OpLogicalAnd>, boolHash);
    record.registerOperator(kKEMOpLogicalOr, boolHash, &sharedLogical<OpLogicalOr>, boolHash);

    // Add, subtract, multiply, left shift and the bit operators give the same 32 bits for either
    // signedness, so both records use the unsigned form. Division, remainder and right shift do
    // not and work on V: -6 divided by 2 must give -3, whereas its unsigned bits would give
    // 0x7ffffffd.
    record.registerOperator(kKEMOpAddAssign, self, &compound<uint32_t, uint32_t, OpAdd>, self);
    record.registerOperator(kKEMOpSubtractAssign, self, &compound<uint32_t, uint32_t, OpSub>, self);
    record.registerOperator(kKEMOpMultiplyAssign, self, &compound<uint32_t, uint32_t, OpMul>, self);
    record.registerOperator(kKEMOpDivideAssign, self, &compound<V, V, OpDiv>, self);
    record.registerOperator(kKEMOpRemainderAssign, self, &compound<V, V, OpRem>, self);
    record.registerOperator(kKEMOpShiftLeftAssign, shiftKey, &compound<uint32_t, uint32_t, OpShl>, self);
    record.registerOperator(kKEMOpShiftRightAssign, shiftKey, &compound<V, uint32_t, OpShr>, self);
    record.registerOperator(kKEMOpAndAssign, self, &compound<uint32_t, uint32_t, OpAnd>, self);
    record.registerOperator(kKEMOpXorAssign, self, &compound<uint32_t, uint32_t, OpXor>, self);
    record.registerOperator(kKEMOpOrAssign, self, &compound<uint32_t, uint32_t, OpOr>, self);
}

} // namespace

bool QorKEMOperators::conditional(QorKEMValueStack& stack, void*) {
    // The condition lies lowest, the value for true above it and the value for false on top. The
    // condition has to be read first, because top(2) no longer names it once the other entries are
    // taken. A condition without an address reads as 0 and selects the top value.
    const uint8_t condition = readOperand<uint8_t>(stack.top(2));
    const QorKEMStackEntry topEntry = stack.take();
    const QorKEMStackEntry belowEntry = stack.take();
    const QorKEMStackEntry& selected = condition != 0 ? belowEntry : topEntry;
    const QorKEMStackEntry& rejected = condition != 0 ? topEntry : belowEntry;
    stack.pop();
    // The rejected value goes back only to be popped, so it leaves the stack the way any other
    // operand does. The selected entry then goes on as it was taken, still referring to its own
    // element.
    stack.push(rejected);
    stack.pop();
    stack.push(selected);
    return true;
}

// Copies no bytes; dropping the right operand leaves the left one as the result, as the other
// assignments do.
bool QorKEMOperators::assignNothing(QorKEMValueStack& stack, void*) {
    stack.pop();
    return true;
}
// The digit is the number of bytes copied, and no type is checked, so a record must register the
// one that fits its value's size.
bool QorKEMOperators::assign1(QorKEMValueStack& stack, void* result) { return assignBytes<1>(stack, result); }
bool QorKEMOperators::assign2(QorKEMValueStack& stack, void* result) { return assignBytes<2>(stack, result); }
bool QorKEMOperators::assign4(QorKEMValueStack& stack, void* result) { return assignBytes<4>(stack, result); }
bool QorKEMOperators::assign8(QorKEMValueStack& stack, void* result) { return assignBytes<8>(stack, result); }

void QorKEMOperators::registerUInt32Operators(QorKEMTypeInfo& record) {
    // Here the shift count has the record's own type, so the shift key equals the key of the other
    // binary operators.
    registerIntegerSet<KEMUInt32>(record, record.getNameHash());
}

// The signed shifts take their count as a KEMUInt32.
void QorKEMOperators::registerSInt32Operators(QorKEMTypeInfo& record) {
    registerIntegerSet<KEMSInt32>(record, KEMUInt32::MyKEMTypeInfo().getNameHash());
}

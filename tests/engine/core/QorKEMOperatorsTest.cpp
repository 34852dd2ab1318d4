/*
 * Runs the operators of the primitive types on a value stack and checks both the value and the
 * entry that is left. An operator is looked up on the left operand's type record by its index and
 * a key: the right operand's name hash, the target's name hash for a conversion, or 0 where
 * neither applies. Its handler takes the operands from the stack and leaves one entry, which
 * denotes either a new value in the result storage or one of the operands themselves. The tables
 * mostly hold the edge cases: wrapping, zero divisors, large shift counts and signedness.
 */
#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMPrimitiveTypes.h"
#include "engine/core/QorKEMTypeInfo.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// These return the records themselves by reference, so the tests can compare a stack entry's type
// by address.
QorKEMTypeInfo& U32() { return KEMUInt32::MyKEMTypeInfo(); }
QorKEMTypeInfo& S32() { return KEMSInt32::MyKEMTypeInfo(); }
QorKEMTypeInfo& Bool() { return KEMBool::MyKEMTypeInfo(); }

// Lets a signed value stand in the unsigned columns of the tables with its bit pattern kept: -7
// becomes 0xfffffff9.
uint32_t bits(int32_t v) { return static_cast<uint32_t>(v); }

// Describes one element that the caller owns. Being marked as a reference, it is not destroyed
// when popped, and the variable must outlive the entry.
QorKEMStackEntry reference(QorKEMTypeInfo& type, void* data) {
    QorKEMStackEntry entry;
    entry.type = &type;
    entry.numElements = 1;
    entry.data = data;
    entry.isReference = 1;
    return entry;
}

// The stack entries point at leftValue, rightValue and result, so a test sets these members,
// pushes references to them and reads them back after the operator has run.
class QorKEMOperatorsTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so registering the names has to bear repetition.
    void SetUp() override { QorKEMTypeInfo::registerPrimitiveTypeNames(); }

    // Runs the operator found on the left record under the key; the result lands in `result`.
    void run(QorKEMTypeInfo& left, uint32_t index, uint32_t key) {
        // A failed ASSERT_NE returns from this helper only. The calling test goes on with its
        // operands still on the stack.
        const QorKEMOperatorEntry* op = left.findOperator(index, key);
        ASSERT_NE(op, nullptr) << left.getNameText() << " operator " << index;
        EXPECT_TRUE(op->handler(stack, &result));
    }

    QorKEMValueStack stack;
    uint32_t leftValue = 0;
    uint32_t rightValue = 0;
    // Eight bytes, enough for the widest primitive type, although the results checked here take at
    // most four.
    uint64_t result = 0;
};

} // namespace

// Results are computed in the operand type's 32 bits. 0x10000 * 0x10000 is 2^32 and wraps to 0,
// and a zero divisor gives 0 for quotient and remainder alike. Signed division truncates toward
// zero, so -7 / 2 is -3 with remainder -1, while the same bits taken as unsigned give 0x7ffffffc.
// A shift count acts modulo 32: 33 shifts by 1, so 7 becomes 14.
TEST_F(QorKEMOperatorsTest, BinaryOperatorsPushANewValue) {
    // The operand types select the operator and the signedness: 0xffffffff is greater than 1 as
    // KEMUInt32, but as KEMSInt32 it is -1 and is not. Comparisons and the logical operators yield
    // KEMBool, and the logical ones take a KEMBool on the right.
    const struct {
        QorKEMTypeInfo& left;
        uint32_t l;
        uint32_t index;
        QorKEMTypeInfo& right;
        uint32_t r;
        QorKEMTypeInfo& resultType;
        uint32_t expected;
    } cases[] = {
        {U32(), 0, kKEMOpSubtract, U32(), 1, U32(), 0xffffffffu},
        {S32(), bits(INT_MAX), kKEMOpAdd, S32(), 1, S32(), bits(INT_MIN)},
        {U32(), 0x10000, kKEMOpMultiply, U32(), 0x10000, U32(), 0},
        {S32(), bits(-7), kKEMOpDivide, S32(), 2, S32(), bits(-3)},
        {S32(), bits(-7), kKEMOpRemainder, S32(), 2, S32(), bits(-1)},
        {U32(), 0xfffffff9u, kKEMOpDivide, U32(), 2, U32(), 0x7ffffffcu},
        {U32(), 0xfffffff9u, kKEMOpRemainder, U32(), 2, U32(), 1},
        // The one signed quotient that does not fit wraps instead of trapping.
        {S32(), bits(INT_MIN), kKEMOpDivide, S32(), bits(-1), S32(), bits(INT_MIN)},
        {S32(), bits(INT_MIN), kKEMOpRemainder, S32(), bits(-1), S32(), 0},
        {S32(), 5, kKEMOpDivide, S32(), 0, S32(), 0},
        {U32(), 5, kKEMOpRemainder, U32(), 0, U32(), 0},
        {U32(), 7, kKEMOpShiftLeft, U32(), 33, U32(), 14},
        {S32(), 7, kKEMOpShiftLeft, U32(), 33, S32(), 14},
        {S32(), bits(-8), kKEMOpShiftRight, U32(), 1, S32(), bits(-4)},
        {U32(), bits(-8), kKEMOpShiftRight, U32(), 1, U32(), 0x7ffffffcu},
        {U32(), bits(-8), kKEMOpShiftRight, U32(), 33, U32(), 0x7ffffffcu},
        {U32(), 0xffffffffu, kKEMOpGreater, U32(), 1, Bool(), 1},
        {S32(), 0xffffffffu, kKEMOpGreater, S32(), 1, Bool(), 0},
        {S32(), bits(-1), kKEMOpLess, S32(), 1, Bool(), 1},
        {U32(), 3, kKEMOpGreaterEqual, U32(), 3, Bool(), 1},
        {S32(), 4, kKEMOpLessEqual, S32(), 3, Bool(), 0},
        {S32(), bits(-1), kKEMOpEqual, S32(), bits(-1), Bool(), 1},
        {U32(), 1, kKEMOpNotEqual, U32(), 1, Bool(), 0},
        {U32(), 0xf0f0, kKEMOpBitAnd, U32(), 0xff00, U32(), 0xf000},
        {S32(), 0xf0f0, kKEMOpBitXor, S32(), 0xff00, S32(), 0x0ff0},
        {U32(), 0xf0f0, kKEMOpBitOr, U32(), 0xff00, U32(), 0xfff0},
        {U32(), 5, kKEMOpLogicalAnd, Bool(), 0, Bool(), 0},
        {S32(), 5, kKEMOpLogicalAnd, Bool(), 1, Bool(), 1},
        {U32(), 0, kKEMOpLogicalOr, Bool(), 1, Bool(), 1},
        {S32(), 0, kKEMOpLogicalOr, Bool(), 0, Bool(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left.getNameText() << " op " << c.index << " " << c.l << ", " << c.r);
        leftValue = c.l;
        rightValue = c.r;
        // Starting from all ones makes a missing write visible in many cases: a KEMBool that was
        // never stored would read as 0xff instead of 0 or 1.
        result = ~0ull;
        // The left operand goes first, so the right one is on top when the handler runs. Swapping
        // the two would turn 0 - 1 into 1 - 0.
        stack.push(reference(c.left, &leftValue));
        stack.push(reference(c.right, &rightValue));
        run(c.left, c.index, c.right.getNameHash());
        ASSERT_EQ(stack.size(), 1u);
        EXPECT_EQ(stack.top().type, &c.resultType);
        EXPECT_EQ(stack.top().data, &result);
        // Not a reference: the entry stands for a new temporary in the result storage, not for a
        // variable.
        EXPECT_EQ(stack.top().isReference, 0);
        uint32_t got = 0;
        // Copies just the result type's width into a zeroed variable. For a KEMBool that is one
        // byte, since the other bytes of result may still hold the ones set above.
        std::memcpy(&got, &result, c.resultType.getSize());
        EXPECT_EQ(got, c.expected);
        // A plain binary operator must leave its left operand as it was, unlike the compound
        // assignments.
        EXPECT_EQ(leftValue, c.l);
        // The stack is shared by all cases, and the size check above expects each one to start
        // from an empty stack.
        stack.clear();
    }
    // The signed shifts take a KEMUInt32 count, and nothing is keyed by a signed one.
    EXPECT_EQ(S32().findOperator(kKEMOpShiftLeft, S32().getNameHash()), nullptr);
}

// Conversions keep the low bits of the value and read them in the target type. 0x1234f678 to
// KEMSInt16 keeps 0xf678, which is 63096 - 65536 = -2440, and -1 to KEMUInt16 gives 65535.
TEST_F(QorKEMOperatorsTest, OneOperandOperatorsAndConversions) {
    const struct {
        QorKEMTypeInfo& type;
        uint32_t value;
        uint32_t index;
        QorKEMTypeInfo* target;  // the key of a conversion, else null (key 0)
        QorKEMTypeInfo& resultType;
        int64_t expected;        // read back in the result type's width and signedness
    } cases[] = {
        {U32(), 0, kKEMOpComplement, nullptr, U32(), 0xffffffffll},
        {S32(), 5, kKEMOpNegate, nullptr, S32(), -5},
        {U32(), 5, kKEMOpNegate, nullptr, U32(), 0xfffffffbll},
        // Logical not stays in the operand's own type.
        {U32(), 5, kKEMOpLogicalNot, nullptr, U32(), 0},
        {S32(), 0, kKEMOpLogicalNot, nullptr, S32(), 1},
        {S32(), bits(-9), kKEMOpUnaryPlus, nullptr, S32(), -9},
        {S32(), bits(-1), kKEMOpConvert, &KEMUInt16::MyKEMTypeInfo(), KEMUInt16::MyKEMTypeInfo(), 65535},
        {S32(), bits(-1), kKEMOpConvert, &KEMSInt8::MyKEMTypeInfo(), KEMSInt8::MyKEMTypeInfo(), -1},
        {U32(), 0x12345678, kKEMOpConvert, &KEMUInt8::MyKEMTypeInfo(), KEMUInt8::MyKEMTypeInfo(), 0x78},
        {U32(), 0x1234f678, kKEMOpConvert, &KEMSInt16::MyKEMTypeInfo(), KEMSInt16::MyKEMTypeInfo(), -2440},
        {U32(), 0x80000000u, kKEMOpConvert, &S32(), S32(), INT_MIN},
        {S32(), bits(-2), kKEMOpConvert, &U32(), U32(), 0xfffffffell},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type.getNameText() << " op " << c.index << " of " << c.value);
        leftValue = c.value;
        result = ~0ull;
        stack.push(reference(c.type, &leftValue));
        // A conversion is found under its target's name hash, so one operator index serves several
        // target types. The other operators here use key 0.
        run(c.type, c.index, c.target != nullptr ? c.target->getNameHash() : 0);
        ASSERT_EQ(stack.size(), 1u);
        EXPECT_EQ(stack.top().type, &c.resultType);
        int64_t got = 0;
        // The record's size gives the width, and the name hash tells the signed type of that width
        // from the unsigned one. The narrowing casts also drop the upper bytes of result, which
        // may still hold the initial ones.
        switch (c.resultType.getSize()) {
        case 1: got = c.resultType.getNameHash() == hashName("KEMSInt8") ? int64_t(int8_t(result)) : int64_t(uint8_t(result)); break;
        case 2: got = c.resultType.getNameHash() == hashName("KEMSInt16") ? int64_t(int16_t(result)) : int64_t(uint16_t(result)); break;
        default: got = c.resultType.getNameHash() == hashName("KEMSInt32") ? int64_t(int32_t(result)) : int64_t(uint32_t(result)); break;
        }
        EXPECT_EQ(got, c.expected);
        stack.clear();
    }
    // No conversion reaches the 64-bit types, the bool or the float.
    for (const char* name : {"KEMUInt64", "KEMSInt64", "KEMBool", "KEMFloat32"}) {
        EXPECT_EQ(U32().findOperator(kKEMOpConvert, hashName(name)), nullptr) << name;
        EXPECT_EQ(S32().findOperator(kKEMOpConvert, hashName(name)), nullptr) << name;
    }
}

TEST_F(QorKEMOperatorsTest, IncrementsWorkInPlaceOrPushTheOldValue) {
    // Prefix: the variable's own entry stays as the result.
    leftValue = 41;
    stack.push(reference(S32(), &leftValue));
    run(S32(), kKEMOpPreIncrement, 0);
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.top().data, &leftValue);
    EXPECT_EQ(stack.top().isReference, 1);
    EXPECT_EQ(leftValue, 42u);
    // The stack is deliberately not cleared: the decrement works on the entry that the increment
    // left behind, which shows that a prefix result can be used as a variable again.
    run(S32(), kKEMOpPreDecrement, 0);
    EXPECT_EQ(leftValue, 41u);
    stack.clear();

    // Postfix: a temporary holding the old value replaces the variable's entry.
    stack.push(reference(S32(), &leftValue));
    run(S32(), kKEMOpPostIncrement, 0);
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(leftValue, 42u);
    EXPECT_EQ(stack.top().data, &result);
    EXPECT_EQ(stack.top().isReference, 0);
    EXPECT_EQ(stack.top().type, &S32());
    EXPECT_EQ(static_cast<uint32_t>(result), 41u);
    stack.clear();

    // The variable wraps from 0 to 0xffffffff, while the temporary still holds the old 0.
    leftValue = 0;
    stack.push(reference(U32(), &leftValue));
    run(U32(), kKEMOpPostDecrement, 0);
    EXPECT_EQ(leftValue, 0xffffffffu);
    EXPECT_EQ(static_cast<uint32_t>(result), 0u);
    EXPECT_EQ(stack.top().type, &U32());
}

// The right entry is popped and the left one stays, so the assignment itself denotes the variable
// and the new value is found there. The arithmetic follows the plain operators: INT_MIN / -1 wraps
// to INT_MIN, and a shift count of 33 acts as 1.
TEST_F(QorKEMOperatorsTest, CompoundAssignmentsChangeTheLeftValue) {
    const struct {
        QorKEMTypeInfo& left;
        uint32_t l;
        uint32_t index;
        QorKEMTypeInfo& right;
        uint32_t r;
        uint32_t expected;
    } cases[] = {
        {U32(), 10, kKEMOpAddAssign, U32(), 5, 15},
        {S32(), 10, kKEMOpSubtractAssign, S32(), 15, bits(-5)},
        {U32(), 6, kKEMOpMultiplyAssign, U32(), 7, 42},
        {S32(), bits(-7), kKEMOpDivideAssign, S32(), 2, bits(-3)},
        {S32(), bits(INT_MIN), kKEMOpDivideAssign, S32(), bits(-1), bits(INT_MIN)},
        {U32(), bits(-7), kKEMOpDivideAssign, U32(), 2, 0x7ffffffcu},
        {S32(), bits(-7), kKEMOpRemainderAssign, S32(), 2, bits(-1)},
        {S32(), bits(INT_MIN), kKEMOpRemainderAssign, S32(), bits(-1), 0},
        {U32(), 7, kKEMOpShiftLeftAssign, U32(), 33, 14},
        {S32(), bits(-8), kKEMOpShiftRightAssign, U32(), 1, bits(-4)},
        {U32(), bits(-8), kKEMOpShiftRightAssign, U32(), 1, 0x7ffffffcu},
        {U32(), 0xf0f0, kKEMOpAndAssign, U32(), 0xff00, 0xf000},
        {S32(), 0xf0f0, kKEMOpXorAssign, S32(), 0xff00, 0x0ff0},
        {U32(), 0xf0f0, kKEMOpOrAssign, U32(), 0xff00, 0xfff0},
        {S32(), 1, kKEMOpAssign, S32(), bits(-3), bits(-3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left.getNameText() << " op " << c.index);
        leftValue = c.l;
        rightValue = c.r;
        stack.push(reference(c.left, &leftValue));
        stack.push(reference(c.right, &rightValue));
        run(c.left, c.index, c.right.getNameHash());
        ASSERT_EQ(stack.size(), 1u);
        // The remaining entry must point at the variable, not at the result storage.
        EXPECT_EQ(stack.top().data, &leftValue);
        EXPECT_EQ(leftValue, c.expected);
        stack.clear();
    }
}

// Both operands are eight bytes wide whatever the type, so a copy that is too wide shows. For
// KEMUInt16 the low two bytes become 0x2211 and the other six keep their 0xaa; KEMVoid copies
// nothing. The expected values assume little-endian byte order.
TEST_F(QorKEMOperatorsTest, AssignmentsCopyTheirWidth) {
    const struct {
        QorKEMTypeInfo& type;
        uint64_t expected;
    } cases[] = {
        {KEMVoid::MyKEMTypeInfo(), 0xaaaaaaaaaaaaaaaaull},   {KEMBool::MyKEMTypeInfo(), 0xaaaaaaaaaaaaaa11ull},
        {KEMSInt8::MyKEMTypeInfo(), 0xaaaaaaaaaaaaaa11ull},  {KEMUInt16::MyKEMTypeInfo(), 0xaaaaaaaaaaaa2211ull},
        {KEMFloat32::MyKEMTypeInfo(), 0xaaaaaaaa44332211ull}, {KEMUInt64::MyKEMTypeInfo(), 0x8877665544332211ull},
        {KEMSInt64::MyKEMTypeInfo(), 0x8877665544332211ull},
    };
    for (const auto& c : cases) {
        uint64_t left = 0xaaaaaaaaaaaaaaaaull;
        uint64_t right = 0x8877665544332211ull;
        stack.push(reference(c.type, &left));
        stack.push(reference(c.type, &right));
        run(c.type, kKEMOpAssign, c.type.getNameHash());
        EXPECT_EQ(stack.size(), 1u) << c.type.getNameText();
        EXPECT_EQ(left, c.expected) << c.type.getNameText();
        stack.clear();
    }
}

// The whole byte is tested against zero, so 0x80 counts as true just like 1.
TEST_F(QorKEMOperatorsTest, ConditionalSelectsByTheConditionByte) {
    for (uint8_t condition : {uint8_t(0), uint8_t(1), uint8_t(0x80)}) {
        uint32_t a = 1;
        uint32_t b = 2;
        stack.push(reference(Bool(), &condition));
        stack.push(reference(U32(), &a));
        stack.push(reference(U32(), &b));
        // The condition lies deepest, below the two choices. The operator is found on the record
        // of the choices, not on the condition's, and under key 0.
        run(U32(), kKEMOpConditional, 0);
        ASSERT_EQ(stack.size(), 1u);
        // The chosen entry itself survives, still a reference to its variable; no value is copied.
        EXPECT_EQ(stack.top().data, condition != 0 ? &a : &b) << int(condition);
        EXPECT_EQ(stack.top().isReference, 1);
        stack.clear();
    }
}

TEST_F(QorKEMOperatorsTest, AnOperandWithoutAnAddressIsNeverWrittenThrough) {
    QorKEMStackEntry nowhere;
    nowhere.type = &S32();
    nowhere.numElements = 1;
    nowhere.isReference = 1;
    // This entry does have a data pointer, but index 1 of a single element lies outside it. A
    // handler that used the pointer without checking the index would write to leftValue, or to
    // memory behind it.
    QorKEMStackEntry pastTheEnd = reference(S32(), &leftValue);
    pastTheEnd.elementIndex = 1;

    for (const QorKEMStackEntry& target : {nowhere, pastTheEnd}) {
        leftValue = 5;
        rightValue = 9;
        for (uint32_t index : {uint32_t(kKEMOpAssign), uint32_t(kKEMOpAddAssign), uint32_t(kKEMOpDivideAssign)}) {
            stack.push(target);
            stack.push(reference(S32(), &rightValue));
            // The handler still reports success and pops the right operand, so the stack keeps its
            // expected depth although nothing was stored.
            run(S32(), index, S32().getNameHash());
            EXPECT_EQ(stack.size(), 1u);
            stack.clear();
        }
        // These take one operand, so the entry without an address is the only one pushed, and one
        // entry must remain for prefix and postfix alike.
        for (uint32_t index : {uint32_t(kKEMOpPreIncrement), uint32_t(kKEMOpPostDecrement)}) {
            stack.push(target);
            run(S32(), index, 0);
            EXPECT_EQ(stack.size(), 1u);
            stack.clear();
        }
        // Both variables keep their values: the targets were not written, and neither was the
        // source.
        EXPECT_EQ(leftValue, 5u);
        EXPECT_EQ(rightValue, 9u);
    }

    // A null result storage: nothing is written and the pushed entry has no data.
    leftValue = 3;
    rightValue = 4;
    stack.push(reference(U32(), &leftValue));
    stack.push(reference(U32(), &rightValue));
    EXPECT_TRUE(U32().findOperator(kKEMOpAdd, U32().getNameHash())->handler(stack, nullptr));
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.top().data, nullptr);
    EXPECT_EQ(stack.top().elementAddress(), nullptr);
}

/*
 * Checks how the records of the primitive types size, copy, print and read values. The tests work
 * on raw 64-bit patterns and let the record pick out the bytes that belong to its type, so the
 * expected values rely on little-endian order. Printing goes through writeValue into a string, and
 * reading goes through readValue from a JSON node whose string may hold text, an integer or a
 * float.
 */
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorKEMPrimitiveTypes.h"
#include "engine/core/QorKEMTypeInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class QorKEMPrimitiveTypesTest : public ::testing::Test {
protected:
    void SetUp() override { QorKEMTypeInfo::registerPrimitiveTypeNames(); }

    // Passes the address of all eight bytes; the record reads as many as its type has. The indent
    // is input only and must come back unchanged. The returned std::string is a copy, made before
    // the local string is destroyed.
    static std::string text(QorKEMTypeInfo& record, uint64_t bits) {
        QorKEMString out;
        QorKEMString indent("\t\t");
        record.writeValue(&bits, out, indent);
        EXPECT_STREQ(indent.getCStr(), "\t\t");
        return out.getCStr();
    }

    // Reads a node into eight bytes that start out all ones, so untouched bytes show.
    static uint64_t read(QorKEMTypeInfo& record, const QorKEMString& value) {
        uint64_t bits = ~0ull;
        QorJSONValue node(QorKEMString("v"), value);
        record.readValue(&bits, node);
        return bits;
    }
};

// Builds a string whose value was set as a float and not parsed from text, to reach the reader's
// handling of such values.
QorKEMString floatOnly(float value) {
    QorKEMString s;
    s.setFloat(value);
    return s;
}

// Copies the representation, so floats can be compared bit for bit as integers.
uint32_t asFloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

// The aligned size rounds up to a multiple of four: 1 and 2 become 4, while 4 and 8 stay. KEMVoid
// reports a size of 1 even though its copy moves nothing.
TEST_F(QorKEMPrimitiveTypesTest, SizesAndAlignedSizes) {
    const struct {
        QorKEMTypeInfo& record;
        uint32_t size, aligned;
    } cases[] = {
        {KEMVoid::MyKEMTypeInfo(), 1, 4},   {KEMBool::MyKEMTypeInfo(), 1, 4},
        {KEMUInt8::MyKEMTypeInfo(), 1, 4},  {KEMSInt8::MyKEMTypeInfo(), 1, 4},
        {KEMUInt16::MyKEMTypeInfo(), 2, 4}, {KEMSInt16::MyKEMTypeInfo(), 2, 4},
        {KEMUInt32::MyKEMTypeInfo(), 4, 4}, {KEMSInt32::MyKEMTypeInfo(), 4, 4},
        {KEMUInt64::MyKEMTypeInfo(), 8, 8}, {KEMSInt64::MyKEMTypeInfo(), 8, 8},
        {KEMFloat32::MyKEMTypeInfo(), 4, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.record.getSize(), c.size) << c.record.getNameText();
        EXPECT_EQ(c.record.getAlignedSize(), c.aligned) << c.record.getNameText();
        EXPECT_EQ(c.record.getParent(), nullptr);
    }
    // Copies move exactly the value's width; the void type copies nothing.
    uint64_t destination = 0;
    const uint64_t source = 0x1122334455667788ull;
    // Of the eight source bytes just the low two, 0x7788, arrive; the rest of the destination
    // stays zero.
    KEMUInt16::MyKEMTypeInfo().copyInstance(&destination, &source);
    EXPECT_EQ(destination, 0x7788u);
    KEMVoid::MyKEMTypeInfo().copyInstance(&destination, &source);
    EXPECT_EQ(destination, 0x7788u);
    EXPECT_EQ(KEMVoid::MyKEMTypeInfo().writeValueHook, nullptr);
}

// The low bytes are read with the type's own signedness: 0xff is -1 as KEMSInt8 and 255 as
// KEMUInt8. Two results are less obvious: a KEMUInt64 of all ones prints as -1, and a KEMBool
// prints its stored byte, here 2. Floats get four decimals.
TEST_F(QorKEMPrimitiveTypesTest, ValuesPrintAfterTheIndent) {
    const struct {
        QorKEMTypeInfo& record;
        uint64_t bits;
        const char* expected;
    } cases[] = {
        {KEMSInt8::MyKEMTypeInfo(), 0xff, "\t\t-1"},
        {KEMUInt8::MyKEMTypeInfo(), 0xff, "\t\t255"},
        {KEMBool::MyKEMTypeInfo(), 2, "\t\t2"},
        {KEMUInt16::MyKEMTypeInfo(), 0xffff, "\t\t65535"},
        {KEMSInt16::MyKEMTypeInfo(), 0xfffe, "\t\t-2"},
        {KEMUInt32::MyKEMTypeInfo(), 0xffffffff, "\t\t4294967295"},
        {KEMSInt32::MyKEMTypeInfo(), 0xffffff85, "\t\t-123"},
        {KEMUInt64::MyKEMTypeInfo(), ~0ull, "\t\t-1"},
        {KEMSInt64::MyKEMTypeInfo(), 1234567890123ull, "\t\t1234567890123"},
        {KEMFloat32::MyKEMTypeInfo(), asFloatBits(1.5f), "\t\t1.5000"},
        {KEMFloat32::MyKEMTypeInfo(), asFloatBits(-0.25f), "\t\t-0.2500"},
    };
    for (const auto& c : cases) EXPECT_EQ(text(c.record, c.bits), c.expected) << c.record.getNameText();
}

// Integers are cut to the type's width: 300 is 0x12c, so a KEMUInt8 stores 0x2c, and 70000 is
// 0x11170, so a KEMSInt16 stores 0x1170. Fractions are dropped toward zero, so -2.9 reads as -2.
// Text with trailing characters such as "12x" reads as 0, not as 12. KEMBool stores 1 for the
// nonzero 5. The ones above the value show that no further bytes were written.
TEST_F(QorKEMPrimitiveTypesTest, ValuesAreReadFromNodeStrings) {
    const struct {
        QorKEMTypeInfo& record;
        QorKEMString value;
        uint64_t expected;
    } cases[] = {
        {KEMUInt8::MyKEMTypeInfo(), QorKEMString("300"), 0xffffffffffffff2cull},
        {KEMUInt32::MyKEMTypeInfo(), QorKEMString("-1"), ~0ull},
        {KEMSInt16::MyKEMTypeInfo(), QorKEMString("70000"), 0xffffffffffff1170ull},
        {KEMSInt32::MyKEMTypeInfo(), QorKEMString("12.7"), 0xffffffff0000000cull},
        {KEMSInt32::MyKEMTypeInfo(), QorKEMString("12.7x"), 0xffffffff00000000ull},
        {KEMSInt32::MyKEMTypeInfo(), QorKEMString("12x"), 0xffffffff00000000ull},
        {KEMSInt32::MyKEMTypeInfo(), floatOnly(2.9f), 0xffffffff00000002ull},
        {KEMSInt32::MyKEMTypeInfo(), floatOnly(-2.9f), 0xfffffffffffffffeull},
        {KEMUInt64::MyKEMTypeInfo(), QorKEMString("-2"), 0xfffffffffffffffeull},
        {KEMBool::MyKEMTypeInfo(), QorKEMString("5"), 0xffffffffffffff01ull},
        {KEMBool::MyKEMTypeInfo(), QorKEMString("0"), 0xffffffffffffff00ull},
        {KEMFloat32::MyKEMTypeInfo(), QorKEMString("12.7"), 0xffffffff00000000ull | asFloatBits(12.7f)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.record, c.value), c.expected) << c.record.getNameText() << " " << c.value.getCStr();
    }
    // An integer-only string reads into a float through the integer.
    QorKEMString integerOnly;
    // Set as an integer without text, so the float reader has to convert it: -3 becomes -3.0f.
    integerOnly.setInteger(-3);
    EXPECT_EQ(static_cast<uint32_t>(read(KEMFloat32::MyKEMTypeInfo(), integerOnly)), asFloatBits(-3.0f));
    // ... through a double: 2^60 + 2^36 + 1 becomes 2^60 + 2^36 there, which a float rounds to
    // even, 2^60 (a direct conversion would round it up to 2^60 + 2^37).
    integerOnly.setInteger((int64_t{1} << 60) + (int64_t{1} << 36) + 1);
    EXPECT_EQ(static_cast<uint32_t>(read(KEMFloat32::MyKEMTypeInfo(), integerOnly)), asFloatBits(0x1p60f));
}

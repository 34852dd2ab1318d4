/*
 * Drives the string operators by hand: operand entries go onto a value stack, the operator is
 * called directly, and the result byte and the single entry left on the stack are checked. The
 * operands refer to local strings through a local type record, so an appended result can be
 * recognised by its address. The second test writes a string value into a dump text and reads a
 * number back from a value node.
 */
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorKEMPrimitiveTypes.h"
#include "engine/core/QorKEMStackEntry.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorKEMStringScript.h"
#include "engine/core/QorKEMTypeInfo.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// A string record kept out of the table: the engine string's own record is registered elsewhere.
class LooseStringRecord final : public QorTKEMTypeInfoImpl<QorKEMString> {
public:
    LooseStringRecord() : QorTKEMTypeInfoImpl<QorKEMString>(nullptr, "TestLooseString") {}
    void registerMembers() override {}
};

// The entry borrows data, so the string behind it must outlive the stack's use of it. A null data
// pointer stands for an operand without an element.
QorKEMStackEntry referenceScript(QorKEMTypeInfo& type, void* data) {
    QorKEMStackEntry entry;
    entry.type = &type;
    entry.numElements = 1;
    entry.data = data;
    entry.isReference = 1;
    return entry;
}

} // namespace

TEST(QorKEMStringScript, EqualityAndAppend) {
    LooseStringRecord record;
    QorKEMValueStack stack;
    QorKEMString left("abc");
    QorKEMString same;
    same.format("%s", "abc");
    QorKEMString other("abd");
    for (QorKEMString* right : {&same, &other}) {
        // 0xcc is neither 0 nor 1, so the check fails if the operator leaves the result unwritten.
        uint8_t result = 0xcc;
        stack.push(referenceScript(record, &left));
        stack.push(referenceScript(record, right));
        EXPECT_TRUE(QorKEMStringScript::equal(stack, &result));
        ASSERT_EQ(stack.size(), 1u);
        EXPECT_EQ(stack.top().type, &KEMBool::MyKEMTypeInfo());
        EXPECT_EQ(result, right == &same ? 1 : 0);
        stack.clear();
    }

    stack.push(referenceScript(record, &left));
    stack.push(referenceScript(record, &other));
    EXPECT_TRUE(QorKEMStringScript::appendAssign(stack, nullptr));
    ASSERT_EQ(stack.size(), 1u);
    // The entry left behind points at the left operand itself, which shows that the append was
    // done in place.
    EXPECT_EQ(stack.top().data, &left);
    EXPECT_STREQ(left.getCStr(), "abcabd");
    stack.clear();

    // A left operand without an element is not written through.
    QorKEMStackEntry nowhere = referenceScript(record, nullptr);
    stack.push(nowhere);
    stack.push(referenceScript(record, &other));
    EXPECT_TRUE(QorKEMStringScript::appendAssign(stack, nullptr));
    EXPECT_EQ(stack.size(), 1u);
}

TEST(QorKEMStringScript, TextFormInDumps) {
    QorKEMString out("x");
    QorKEMString indent("\t");
    QorKEMString text("say \"hi\"");
    // The starting "x" must survive, because the value is appended after what out already holds.
    // Offset 2 below skips the "x" and the tab.
    QorKEMStringScript::writeValue(&text, out, indent);
    EXPECT_STREQ(out.getCStr(), "x\t\"say \"hi\"\"");
    EXPECT_FALSE(nlohmann::json::accept(out.getCStr() + 2));

    QorKEMString number;
    number.setInteger(42);
    QorJSONValue node(QorKEMString("v"), number);
    QorKEMString read("old");
    QorKEMStringScript::readValue(&read, node);
    // Checked before getInt64, since that read could itself cache a form and change the flags.
    EXPECT_EQ(read.getValidFlags(), number.getValidFlags());
    EXPECT_EQ(read.getInt64(), 42);
}

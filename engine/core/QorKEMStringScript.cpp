#include "engine/core/QorKEMStringScript.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorKEMPrimitiveTypes.h"
#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMStackEntry.h"
#include "engine/core/QorKEMString.h"

#include <cstring>

namespace {

const QorKEMString* stringAt(const QorKEMStackEntry& entry) {
    return static_cast<const QorKEMString*>(entry.elementAddress());
}

} // namespace

bool QorKEMStringScript::equal(QorKEMValueStack& stack, void* result) {
    const QorKEMString* left = stringAt(stack.top(1));
    const QorKEMString* right = stringAt(stack.top(0));
    // A missing operand reads as the empty text.
    const char* leftText = left != nullptr ? left->getCStr() : "";
    const char* rightText = right != nullptr ? right->getCStr() : "";
    const uint8_t same = std::strcmp(leftText, rightText) == 0 ? 1 : 0;
    stack.pop();
    stack.pop();
    if (result != nullptr) *static_cast<uint8_t*>(result) = same;
    stack.pushResult(&KEMBool::MyKEMTypeInfo(), result);
    return true;
}

bool QorKEMStringScript::appendAssign(QorKEMValueStack& stack, void*) {
    QorKEMString* left = static_cast<QorKEMString*>(stack.top(1).elementAddress());
    const QorKEMString* right = stringAt(stack.top(0));
    if (left != nullptr && right != nullptr) left->appendText(*right);
    stack.pop();
    return true;
}

void QorKEMStringScript::writeValue(const void* value, QorKEMString& out, QorKEMString& indent) {
    if (value == nullptr) return;
    out.appendText(indent);
    out.appendChar('"');
    out.appendText(*static_cast<const QorKEMString*>(value));
    out.appendChar('"');
}

void QorKEMStringScript::readValue(void* value, const QorJSONValue& node) {
    if (value == nullptr) return;
    *static_cast<QorKEMString*>(value) = node.getValue();
}

namespace {

// The text of a character-array argument: its elements up to the first zero byte.
void argumentText(const QorKEMStackEntry* arguments, QorKEMString& out) {
    out.setText("");
    if (arguments == nullptr || arguments[0].data == nullptr) return;
    const auto* bytes = static_cast<const char*>(arguments[0].data);
    const uint32_t count = arguments[0].numElements;
    uint32_t length = 0;
    while (length < count && bytes[length] != '\0') ++length;
    for (uint32_t i = 0; i < length; ++i) out.appendChar(bytes[i]);
}

void setMethod(void* instance, void*, QorKEMStackEntry* arguments) {
    if (instance == nullptr) return;
    argumentText(arguments, *static_cast<QorKEMString*>(instance));
}

void addMethod(void* instance, void*, QorKEMStackEntry* arguments) {
    if (instance == nullptr) return;
    QorKEMString text;
    argumentText(arguments, text);
    static_cast<QorKEMString*>(instance)->appendText(text);
}

void getStringRefMethod(void* instance, void* result, QorKEMStackEntry*) {
    if (instance == nullptr || result == nullptr) return;
    const char* text = static_cast<const QorKEMString*>(instance)->getCStr();
    std::memcpy(result, &text, sizeof text);
}

} // namespace

class QorKEMStringScript::QorKEMTypeInfoImpl : public QorTKEMTypeInfoImpl<QorKEMString> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {
        declareMethod("void", "set", "sint8& rString", false, &setMethod);
        declareMethod("void", "add", "sint8& rString", false, &addMethod);
        declareMethod("const str*", "getStringRef", "", false, &getStringRefMethod);
        registerOperator(kKEMOpEqual, getNameHash(), &QorKEMStringScript::equal, KEMBool::MyKEMTypeInfo().getNameHash());
        registerOperator(kKEMOpAddAssign, getNameHash(), &QorKEMStringScript::appendAssign, getNameHash());
        writeValueHook = &QorKEMStringScript::writeValue;
        readValueHook = &QorKEMStringScript::readValue;
    }
};

QOR_DEFINE_KEM_TYPE_INFO(QorKEMStringScript, nullptr, "QorKEMString", &qorKEMAssignCopy<QorKEMString>)

#include "engine/core/QorKEMStringScript.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorKEMPrimitiveTypes.h"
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

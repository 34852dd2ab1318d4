#pragma once
// The script side of the engine string: its type record "QorKEMString", with the methods "set",
// "add" and "getStringRef", its two operators and its text form in value dumps.
#include "engine/core/QorKEMTypeInfo.h"

class QorKEMString;

class QorKEMStringScript {
public:
    class QorKEMTypeInfoImpl;
    // The record of the engine string as a script type.
    static QorKEMTypeInfo& MyKEMTypeInfo();

    // Equality of the two texts (right operand a string): pops both, pushes a KEMBool.
    static bool equal(QorKEMValueStack& stack, void* result);
    // Appends the right text to the left string in place and pops the right entry.
    static bool appendAssign(QorKEMValueStack& stack, void* result);

    // The indent, then the text between double quotes as it stands: a text holding a double
    // quote does not make valid JSON.
    static void writeValue(const void* value, QorKEMString& out, QorKEMString& indent);
    // Copies the node's value string with every cached form.
    static void readValue(void* value, const QorJSONValue& node);
};

#pragma once
// The node of named-value trees: a name and a value text per node.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorTNamedNode.h"

#include <cstdint>

class QorJSONValue : public QorTNamedNode<QorJSONValue> {
public:
    using SPtr = QorTSharedPointer<QorJSONValue>;

    // Empty name and value.
    QorJSONValue();
    // Both strings are copied with their cached forms.
    QorJSONValue(const QorKEMString& name, const QorKEMString& value);
    QorJSONValue(const char* name, const char* value);

    const QorKEMString& getValue() const { return value_; }
    void setValue(const QorKEMString& value) { value_ = value; }

    // The child named so, or the shared empty value: never null.
    const QorJSONValue& getMember(const char* name) const;
    const QorJSONValue& getMemberByHash(uint32_t nameHash) const;

    // A new tree with the same names and values, children cloned in order.
    SPtr clone() const;

    // The one empty value of the program (empty name and value, no children).
    static const QorJSONValue& emptyValue();

private:
    QorKEMString value_;
};

#pragma once
// A named-tree node with a value text and attributes, each attribute a name and a value text kept
// by the name's hash.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorTNamedNode.h"

#include <cstdint>
#include <map>
#include <utility>

class QorXMLValue : public QorTNamedNode<QorXMLValue> {
public:
    using SPtr = QorTSharedPointer<QorXMLValue>;
    using Attribute = std::pair<QorKEMString, QorKEMString>;

    QorXMLValue(const QorKEMString& name, const QorKEMString& value);

    const QorKEMString& getValue() const { return value_; }
    void setValue(const QorKEMString& value) { value_ = value; }

    // A second attribute of the same name replaces the first.
    void setAttribute(const QorKEMString& name, const QorKEMString& value);
    const Attribute* findAttribute(uint32_t nameHash) const;
    const std::map<uint32_t, Attribute>& getAttributes() const { return attributes_; }

    static const QorXMLValue& emptyValue();

private:
    QorKEMString value_;
    std::map<uint32_t, Attribute> attributes_;
};

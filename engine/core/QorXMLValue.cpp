/*
 * Attributes live in a map keyed by name hash, so a lookup needs the hash alone.
 */
#include "engine/core/QorXMLValue.h"

QorXMLValue::QorXMLValue(const QorKEMString& name, const QorKEMString& value)
    : QorTNamedNode<QorXMLValue>(name), value_(value) {}

void QorXMLValue::setAttribute(const QorKEMString& name, const QorKEMString& value) {
    // Names whose hashes are equal share one slot, so the later one wins.
    attributes_[name.getHash()] = Attribute(name, value);
}

const QorXMLValue::Attribute* QorXMLValue::findAttribute(uint32_t nameHash) const {
    auto found = attributes_.find(nameHash);
    return found == attributes_.end() ? nullptr : &found->second;
}

const QorXMLValue& QorXMLValue::emptyValue() {
    static const SPtr empty(new QorXMLValue(QorKEMString(), QorKEMString()));
    return *empty;
}

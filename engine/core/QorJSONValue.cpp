#include "engine/core/QorJSONValue.h"

#include "engine/core/QorHashName.h"

#include <utility>
#include <vector>

QorJSONValue::QorJSONValue() : QorJSONValue(QorKEMString(), QorKEMString()) {}

QorJSONValue::QorJSONValue(const QorKEMString& name, const QorKEMString& value)
    : QorTNamedNode<QorJSONValue>(name), value_(value) {}

QorJSONValue::QorJSONValue(const char* name, const char* value)
    : QorJSONValue(QorKEMString(name), QorKEMString(value)) {}

const QorJSONValue& QorJSONValue::getMember(const char* name) const {
    return getMemberByHash(hashName(name));
}

const QorJSONValue& QorJSONValue::getMemberByHash(uint32_t nameHash) const {
    const QorJSONValue* child = findChild(nameHash);
    return child != nullptr ? *child : emptyValue();
}

QorJSONValue::SPtr QorJSONValue::clone() const {
    // Walks the pre-order ring with an explicit stack of (source, copy) pairs instead of
    // recursing, so deep trees cannot exhaust the call stack.
    SPtr root(new QorJSONValue(getName(), value_));
    std::vector<std::pair<const QorJSONValue*, QorJSONValue*>> pending{{this, root.get()}};
    while (!pending.empty()) {
        auto [source, copy] = pending.back();
        pending.pop_back();
        for (const SPtr& child : source->getChildren()) {
            SPtr childCopy(new QorJSONValue(child->getName(), child->value_));
            copy->addChild(childCopy);
            pending.emplace_back(child.get(), childCopy.get());
        }
    }
    return root;
}

const QorJSONValue& QorJSONValue::emptyValue() {
    // Held by a strong pointer of its own, so a reference taken on it never deletes it.
    static const SPtr empty(new QorJSONValue());
    return *empty;
}

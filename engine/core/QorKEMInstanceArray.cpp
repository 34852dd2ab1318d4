/*
 * Holds the changes to an array of task scripts and its conversion to and from text. Every removal
 * made here goes through erase, which tells the observers before the element leaves; append tells
 * nobody. The type info hooks the writer and reader in, and the reader empties the array through
 * clear, so observers also hear of the elements that a load replaces.
 */
#include "engine/core/QorKEMInstanceArray.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorKEMInstanceObserver.h"
#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMScriptText.h"

void QorKEMInstanceArray::append(QorResTaskScript::QorTaskScript::SPtr element) {
    if (elements.size() == elements.capacity()) {
        // Asks for half as much room again, but at least one more slot: capacity 4 grows to 6,
        // while 0 and 1 would not grow by halves and become 1 and 2.
        const size_t grown = elements.capacity() + elements.capacity() / 2;
        elements.reserve(grown > elements.size() + 1 ? grown : elements.size() + 1);
    }
    elements.push_back(static_cast<QorResTaskScript::QorTaskScript::SPtr&&>(element));
}

void QorKEMInstanceArray::erase(uint32_t index) {
    if (index >= elements.size()) return;
    QorKEMInstanceObserver::notifyAll(observers, [&](QorKEMInstanceObserver& o) { o.onErase(*this, index); });
    // The index may have moved out of range while the observers ran.
    if (index >= elements.size()) return;
    // Keeps the element alive until the function returns, so its destructor can only run once the
    // vector has closed the gap.
    QorResTaskScript::QorTaskScript::SPtr gone = static_cast<QorResTaskScript::QorTaskScript::SPtr&&>(elements[index]);
    elements.erase(elements.begin() + index);
}

void QorKEMInstanceArray::clear() {
    while (!elements.empty()) erase(0);
}

namespace {

void writeArray(const void* value, QorKEMString& out, QorKEMString& indent) {
    if (value == nullptr) return;
    const auto& array = *static_cast<const QorKEMInstanceArray*>(value);
    QorKEMScriptText text(out, indent);
    text.line("[");
    text.indent();
    for (uint32_t i = 0; i < array.size(); ++i) {
        if (i != 0) text.line(",");
        if (array.elements[i]) {
            QorResTaskScript::QorTaskScript::MyKEMTypeInfo().writeValue(array.elements[i].get(), out, indent);
        }
    }
    text.outdent();
    text.line("]");
}

void readArray(void* value, const QorJSONValue& node) {
    if (value == nullptr) return;
    auto& array = *static_cast<QorKEMInstanceArray*>(value);
    array.clear();
    for (const QorJSONValue::SPtr& child : node.getChildren()) {
        // A child that yields no task is skipped, so later elements move up.
        QorResTaskScript::QorTaskScript::SPtr element = QorResTaskScript::QorTaskScript::createFromText(array.module, *child);
        if (element) array.append(element);
    }
}

} // namespace

class QorKEMInstanceArray::QorKEMTypeInfoImpl : public QorTKEMTypeInfoImpl<QorKEMInstanceArray> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {
        writeValueHook = &writeArray;
        readValueHook = &readArray;
    }
};

QOR_DEFINE_KEM_TYPE_INFO(QorKEMInstanceArray, nullptr, "QorKEMInstanceArray", &qorKEMAssignCopy<QorKEMInstanceArray>)

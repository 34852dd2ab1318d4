#pragma once
// The task that task scripts can bind to a script class. Nothing in this system produces script
// classes, so every instance keeps its script side empty; the interpreter fills it when a class
// is bound.
#include "engine/core/QorKEMStackEntry.h"
#include "engine/core/QorTask.h"

#include <cstdint>
#include <map>

class QorResTaskScript {
public:
    class QorTaskScript;
};

class QorResTaskScript::QorTaskScript : public QorTask {
    QOR_DECLARE_KEM_TYPE_INFO()
public:
    using SPtr = QorTSharedPointer<QorTaskScript>;

    QorTaskScript();
    ~QorTaskScript() override;
    const QorKEMTypeInfo* getKEMTypeInfo() const override;

    bool isBound() const { return scriptClass.get() != nullptr; }

    // The bound script class; null while unbound.
    QorObject::SPtr scriptClass;
    // Member variables and aliases by name hash.
    std::map<uint32_t, QorKEMStackEntry> memberVariables;
    std::map<uint32_t, QorKEMStackEntry> aliasVariables;
    QorObject::SPtr sharedVariables;
    void* module = nullptr;  // not owned
};

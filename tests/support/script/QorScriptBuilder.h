#pragma once
// Builders of what the script tests run on: a throw-away module, script classes with their
// member declarations and functions, and the bytes of a table.
#include "engine/core/QorResTaskScriptClass.h"
#include "engine/core/QorResTaskScriptTable.h"
#include "engine/core/QorScriptModule.h"
#include "engine/core/QorSharedBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

// A registered module that goes when the test ends.
class QorScriptTestModule {
public:
    explicit QorScriptTestModule(const char* name);
    ~QorScriptTestModule();
    QorScriptTestModule(const QorScriptTestModule&) = delete;
    QorScriptTestModule& operator=(const QorScriptTestModule&) = delete;

    QorScriptModule* get() const { return module_; }
    QorScriptModule* operator->() const { return module_; }

private:
    QorScriptModule* module_;
    uint32_t hash_;
};

// Members get their slots in the order they are declared.
class QorScriptClassBuilder {
public:
    using QorClass = QorResTaskScript::QorClass;

    // A plain script class, or the class part of a table.
    explicit QorScriptClassBuilder(const char* name);
    explicit QorScriptClassBuilder(QorTSharedPointer<QorClass> cls);

    QorScriptClassBuilder& member(const char* name, const char* typeName, uint32_t count = 1,
                                  const char* secondName = "");
    QorScriptClassBuilder& method(const char* name, QorScriptFunction::SPtr function);
    QorScriptClassBuilder& constructor(QorScriptFunction::SPtr function);
    QorScriptClassBuilder& main(QorScriptFunction::SPtr function);
    QorScriptClassBuilder& part(QorKEMTypeInfo* record);
    // The class, entered into module when one is given.
    QorTSharedPointer<QorClass> build(QorScriptModule* module = nullptr);

private:
    QorTSharedPointer<QorClass> class_;
    uint32_t nextSlot_ = 0;
};

// Table bytes: the header, an index holding keys[i] -> record i (a search tree built by inserting
// the keys in order), the records (each padded or cut to recordSize) and the string area.
QorTSharedPointer<QorSharedBufferNoneAtomic> qorScriptTableBytes(uint32_t recordSize,
                                                                 const std::vector<std::vector<uint8_t>>& records,
                                                                 const std::vector<uint32_t>& keys,
                                                                 const std::string& strings);

#pragma once
// The environment a task script runs in: the types it defines (script classes and others) and its
// global variables. Modules are kept in one registry by the name hash of their name; the one
// under the empty name is the default module, whose bound tasks start their class's functions.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorKEMVariable.h"
#include "engine/core/QorResTaskScript.h"
#include "engine/core/QorSharedPointer.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

class QorKEMTypeInfo;

class QorScriptModule {
public:
    explicit QorScriptModule(const char* moduleName);
    ~QorScriptModule();
    QorScriptModule(const QorScriptModule&) = delete;
    QorScriptModule& operator=(const QorScriptModule&) = delete;

    // Enters a type under the hash of its name; a script class is kept alive by the module.
    void addType(QorKEMTypeInfo* type);
    void addClass(const QorTSharedPointer<QorResTaskScript::QorClassBase>& cls);
    QorKEMTypeInfo* findType(uint32_t nameHash) const;
    // A new global of count elements, replacing one of the same name.
    QorKEMSharedVariable* addGlobal(const char* globalName, QorKEMTypeInfo* type, uint32_t count);
    QorKEMSharedVariable* findGlobal(uint32_t nameHash) const;

    // The engine-wide type table first, then the module's own types; null when neither has it.
    static QorKEMTypeInfo* findScriptType(const QorScriptModule* module, uint32_t nameHash);

    // The module registered under the name, created empty on first use.
    static QorScriptModule& registerModule(const char* moduleName);
    static QorScriptModule* findModule(uint32_t nameHash);
    // Drops a module (tests build throw-away modules); the default module stays.
    static void unregisterModule(uint32_t nameHash);
    static QorScriptModule& defaultModule();
    static uint32_t defaultModuleHash();

    QorKEMString name;
    std::map<uint32_t, QorKEMTypeInfo*> typeMap;
    std::list<uint32_t> unusedLists[2];
    std::map<uint32_t, QorKEMSharedVariable::SPtr> globals;
    std::map<uint32_t, uint32_t> unusedMap1;
    QorKEMString secondName;
    std::map<uint32_t, uint32_t> unusedMap2;
    std::map<uint32_t, std::unique_ptr<QorResTaskScript::QorBuildCPPTypeInfo>> nativeClassRecords;

private:
    std::vector<QorTSharedPointer<QorResTaskScript::QorClassBase>> classes_;
};

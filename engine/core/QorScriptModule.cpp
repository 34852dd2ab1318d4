/*
 * Keeps script modules in a registry keyed by name hash and looks up their types and globals. A
 * module is created on first registration and lives until it is unregistered or the program exits.
 * Type lookup for scripts goes through findScriptType, which falls back to the module's own map.
 * Lookups return borrowed pointers, null when nothing matches.
 */
#include "engine/core/QorScriptModule.h"

#include "engine/core/QorBuildCPPTypeInfo.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorResTaskScriptClass.h"

namespace {

using Registry = std::map<uint32_t, std::unique_ptr<QorScriptModule>>;

// The module registry: built empty on first use, destroyed at exit.
Registry& registry() {
    static Registry modules;
    return modules;
}

} // namespace

QorScriptModule::QorScriptModule(const char* moduleName) : name(moduleName) {}

// Globals may be of the module's own types, which must outlive them.
QorScriptModule::~QorScriptModule() { globals.clear(); }

// The map stores a plain pointer, so the caller must keep the type alive; a later type with the
// same name hash takes over the entry.
void QorScriptModule::addType(QorKEMTypeInfo* type) {
    if (type != nullptr) typeMap[type->getNameHash()] = type;
}

void QorScriptModule::addClass(const QorTSharedPointer<QorResTaskScript::QorClassBase>& cls) {
    if (!cls) return;
    // This strong reference keeps the raw pointer in typeMap valid for as long as the module
    // lives.
    classes_.push_back(cls);
    addType(cls.get());
}

QorKEMTypeInfo* QorScriptModule::findType(uint32_t nameHash) const {
    auto found = typeMap.find(nameHash);
    return found != typeMap.end() ? found->second : nullptr;
}

QorKEMSharedVariable* QorScriptModule::addGlobal(const char* globalName, QorKEMTypeInfo* type, uint32_t count) {
    QorKEMSharedVariable::SPtr& slot = globals[hashName(globalName)];
    // Replacing the slot drops the module's reference to the previous variable, so a raw pointer
    // obtained earlier may dangle.
    slot = QorKEMSharedVariable::SPtr(new QorKEMSharedVariable(type, count));
    return slot.get();
}

QorKEMSharedVariable* QorScriptModule::findGlobal(uint32_t nameHash) const {
    auto found = globals.find(nameHash);
    return found != globals.end() ? found->second.get() : nullptr;
}

QorKEMTypeInfo* QorScriptModule::findScriptType(const QorScriptModule* module, uint32_t nameHash) {
    // An engine-wide record hides a module type of the same hash.
    if (QorKEMTypeInfo* record = QorKEMTypeInfo::findTypeRecord(nameHash)) return record;
    return module != nullptr ? module->findType(nameHash) : nullptr;
}

QorScriptModule& QorScriptModule::registerModule(const char* moduleName) {
    std::unique_ptr<QorScriptModule>& slot = registry()[hashName(moduleName)];
    // An existing module is returned with its contents untouched.
    if (!slot) slot = std::make_unique<QorScriptModule>(moduleName);
    return *slot;
}

QorScriptModule* QorScriptModule::findModule(uint32_t nameHash) {
    auto found = registry().find(nameHash);
    return found != registry().end() ? found->second.get() : nullptr;
}

void QorScriptModule::unregisterModule(uint32_t nameHash) {
    if (nameHash == defaultModuleHash()) return;
    registry().erase(nameHash);
}

QorScriptModule& QorScriptModule::defaultModule() { return registerModule(""); }

uint32_t QorScriptModule::defaultModuleHash() {
    static const uint32_t hash = hashName("");
    return hash;
}

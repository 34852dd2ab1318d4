#pragma once
// Script classes: type records defined by script rather than by native code. A class names its
// member declarations, its script methods, a constructor and a main function; its instances are
// task scripts bound to it. Native members and methods are found through the class's parts.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorKEMVariable.h"
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorResTaskScript.h"
#include "engine/core/QorScriptFunction.h"
#include "engine/core/QorSharedPointer.h"

#include <cstdint>
#include <map>
#include <vector>

// One slot per member declaration of the class it was built for.
class QorResTaskScript::QorSharedVarList : public QorTSharedInstance<QorResTaskScript::QorSharedVarList> {
public:
    using SPtr = QorTSharedPointer<QorSharedVarList>;
    static constexpr uint32_t kNewStamp = 0xffffffffu;

    std::vector<QorKEMSharedVariable::SPtr> slots;
    // The class generation the list was built from.
    uint32_t stamp = kNewStamp;
    // The class it was built for; compared, never followed.
    const QorClassBase* builtFor = nullptr;
};

// The record part of every script class: its own member, method and operator tables, and no
// entry in the engine-wide type table (a class belongs to its module).
class QorResTaskScript::QorClassBase : public QorKEMTypeInfoImplBase,
                                       public QorTSharedInstance<QorResTaskScript::QorClassBase> {
public:
    using SPtr = QorTSharedPointer<QorClassBase>;
    static constexpr uint32_t kScriptClassKind = 2;

    QorClassBase(QorKEMTypeInfo* parent, const char* name) : QorKEMTypeInfoImplBase(parent, name) {}

    void writeTypeJson(QorKEMString&) const override {}
    void writeValue(const void*, QorKEMString&, QorKEMString&) const override {}
    void readValue(void*, const QorJSONValue&) const override {}

    // The script class of this record, or null.
    virtual QorClass* asScriptClass() { return nullptr; }
    // The script class a type record is, or null for every other record.
    static QorClass* scriptClassOf(const QorKEMTypeInfo* type) {
        auto* base = dynamic_cast<QorClassBase*>(const_cast<QorKEMTypeInfo*>(type));
        return base != nullptr ? base->asScriptClass() : nullptr;
    }

    uint32_t kind = kScriptClassKind;
};

struct QorMemberDecl {
    uint32_t typeNameHash = 0;
    QorKEMString unusedText1;
    QorKEMString name;
    QorKEMString secondName;
    QorKEMString unusedText2;
    // The member's slot in every shared-variable list of the class.
    uint32_t slot = 0;
    uint32_t numElements = 1;
    uint32_t unusedWords[2] = {};
    uint8_t unusedFlags[6] = {};
};

struct QorScriptMethod {
    QorScriptFunction::SPtr function;
};

class QorResTaskScript::QorClass : public QorResTaskScript::QorClassBase {
public:
    using SPtr = QorTSharedPointer<QorClass>;

    explicit QorClass(const char* name);

    void registerMembers() override {}
    void* newInstance() override;
    void constructArray(void* p, uint32_t n) override;
    void destroyArray(void* p, uint32_t n) override;
    void copyInstance(void* dst, const void* src) override;
    uint32_t getSize() const override;
    uint32_t getAlignedSize() const override { return getSize(); }
    // Native members and methods come from the parts, in order; the own tables are not asked.
    const QorKEMMemberEntry* findMember(uint32_t nameHash, const QorKEMTypeInfo*& owner) const override;
    const QorKEMMethodEntry* findMethod(uint32_t signatureHash, const QorKEMTypeInfo*& owner) const override;
    // Instances write and read as task scripts.
    void writeValue(const void* instance, QorKEMString& out, QorKEMString& indent) const override;
    void readValue(void* instance, const QorJSONValue& node) const override;
    QorClass* asScriptClass() override { return this; }
    virtual bool isTaskScriptType() const { return true; }

    // Takes over everything that describes the class, then counts one more generation; the
    // tasks bound to it rebuild their lists on their next request.
    void copyFrom(const QorClass& other);

    // The declaration of a member by name hash, or null.
    const QorMemberDecl* findMemberDecl(uint32_t nameHash) const;
    const QorScriptMethod* findScriptMethod(uint32_t methodHash) const;

    std::vector<QorKEMTypeInfo*> parts;  // records of the program, not owned
    uint32_t generation = 0;
    std::map<uint32_t, QorScriptMethod> scriptMethods;
    QorScriptFunction::SPtr constructorFunction;
    QorScriptFunction::SPtr mainFunction;
    std::map<uint32_t, QorMemberDecl> memberDecls;
    // Kept and copied with the class; nothing reads them.
    std::map<uint32_t, uint32_t> unusedContainers[2];
    QorKEMString className;
    QorObject::SPtr unusedObject;
    uint8_t unusedFlags[3] = {};
};

/*
 * Binds a task to a script class and converts a bound task to and from text. Binding stores the
 * module and class, builds shared variables for the declared members, binds members that are task
 * scripts themselves, and in the default module starts the class's functions as coroutines. The
 * variable list is reused until the class or its generation changes. The text functions name
 * members by hash and look types up through the task's module, so a task must be bound before text
 * can be read into it.
 */
#include "engine/core/QorResTaskScript.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorKEMInstanceArray.h"
#include "engine/core/QorKEMInstanceMap.h"
#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMScriptText.h"
#include "engine/core/QorResTaskScriptClass.h"
#include "engine/core/QorResTaskScriptTable.h"
#include "engine/core/QorScriptModule.h"
#include "engine/core/QorTKEMNodeTypeInfo.h"
#include "engine/core/QorTaskScriptInterpreter.h"

#include <cinttypes>
#include <cstdio>

// The classes being bound around a member's binding: a member whose type is one of them would
// bind for ever, so it gets no variable.
struct QorResTaskScript::QorTaskScript::BindChain {
    const QorKEMTypeInfo* cls;
    const BindChain* outer;
};

QorResTaskScript::QorTaskScript::QorTaskScript() = default;

// The list and both maps let go of the variables while the task still holds its class; the class
// reference goes last.
QorResTaskScript::QorTaskScript::~QorTaskScript() {
    sharedVariables.reset();
    aliasVariables.clear();
    memberVariables.clear();
    scriptClass.reset();
}

// Afterwards both tasks hold the same variable objects, so a value written through one shows in
// the other. The copied list keeps its stamp and class and so counts as current here too. No
// coroutine is started for the copy.
void QorResTaskScript::QorTaskScript::copyScriptSide(const QorTaskScript& other) {
    scriptClass = other.scriptClass;
    memberVariables = other.memberVariables;
    aliasVariables = other.aliasVariables;
    sharedVariables = other.sharedVariables;
    module = other.module;
}

void QorResTaskScript::QorTaskScript::bindScriptClass(QorScriptModule* scriptModule, QorClassBase* cls) {
    bind(scriptModule, cls, nullptr);
}

QorResTaskScript::QorSharedVarList* QorResTaskScript::QorTaskScript::getSharedVarList() {
    return buildSharedVarList(nullptr);
}

// The module and class must be set before the list is built, because buildSharedVarList reads
// both. The chain record lives on the stack and is used only during this call, so nothing may keep
// a pointer to it.
void QorResTaskScript::QorTaskScript::bind(QorScriptModule* scriptModule, QorClassBase* cls, const BindChain* outer) {
    if (cls == nullptr) return;
    module = scriptModule;
    scriptClass = cls;
    const BindChain chain{cls, outer};
    buildSharedVarList(&chain);

    QorClass* scriptClassRecord = cls->asScriptClass();
    if (scriptClassRecord == nullptr) return;
    // This has to follow the list build, which creates the holder variable. The clone is made only
    // when that variable has exactly the table base type and has storage.
    if (auto* table = dynamic_cast<QorTable*>(scriptClassRecord)) {
        static const uint32_t kHolderHash = hashName("QorResTaskScript::QorTable::QorTableBase");
        auto found = memberVariables.find(kHolderHash);
        QorKEMSharedVariable* holder = found != memberVariables.end() ? found->second.get() : nullptr;
        if (holder != nullptr && holder->type == &QorTable::QorTableBase::MyKEMTypeInfo() && holder->data != nullptr) {
            static_cast<QorTable::QorTableBase*>(holder->data)->assignClone(table);
        }
    }
    // Tasks bound in other modules stop here with their variables in place and no coroutine
    // running.
    if (scriptModule != &QorScriptModule::defaultModule()) return;
    if (scriptClassRecord->constructorFunction) {
        startFunction(scriptClassRecord->constructorFunction);
        // The constructor runs up to its first suspension before binding returns.
        step();
    }
    // Main is queued after the constructor's step, so it cannot run before the constructor has
    // reached its first suspension.
    if (scriptClassRecord->mainFunction) startFunction(scriptClassRecord->mainFunction);
}

// The call record takes the list as it stands now, so the list must already be built. A later
// rebuild puts a new list into sharedVariables and leaves the one passed here as it was.
void QorResTaskScript::QorTaskScript::startFunction(const QorScriptFunction::SPtr& function) {
    QorTSharedPointer<QorCoArgscoProcFunc> args = makeCoArgs<QorCoArgscoProcFunc>();
    args->receiver = this;
    args->function = function;
    args->receiverVariables = sharedVariables;
    startCoroutine(qorCoBody<&QorTaskScript::coProcFunc>(), 0, args, 0, false);
}

QorResTaskScript::QorSharedVarList* QorResTaskScript::QorTaskScript::buildSharedVarList(const BindChain* chain) {
    QorClass* cls = scriptClass ? scriptClass->asScriptClass() : nullptr;
    if (cls == nullptr) return sharedVariables.get();
    // A list built for another class is rebuilt even when the generations happen to agree.
    if (sharedVariables && sharedVariables->stamp == cls->generation && sharedVariables->builtFor == cls) {
        return sharedVariables.get();
    }
    QorSharedVarList::SPtr list(new QorSharedVarList());
    list->slots.resize(cls->memberDecls.size());
    static const uint32_t kArrayHash = hashName("QorKEMInstanceArray");
    static const uint32_t kMapHash = hashName("QorKEMInstanceMap");

    for (const auto& [nameHash, decl] : cls->memberDecls) {
        QorKEMSharedVariable::SPtr variable;
        auto found = memberVariables.find(nameHash);
        // A name that is already bound keeps its variable, and with it the current values, across
        // a rebuild. Names that have left the class stay in the maps but get no slot in the new
        // list.
        if (found != memberVariables.end()) {
            variable = found->second;
        } else {
            QorKEMTypeInfo* type = QorScriptModule::findScriptType(module, decl.typeNameHash);
            bool withVariable = true;
            // A member whose type is the task's own native type or one of its ancestors gets no
            // variable, since building it would build another such task inside this one. Types are
            // compared by name hash here.
            for (const QorKEMTypeInfo* own = getKEMTypeInfo(); type != nullptr && withVariable && own != nullptr;
                 own = own->getParent()) {
                if (own->getNameHash() == type->getNameHash()) withVariable = false;
            }
            // Example: class A has a member of type B, and B has one of type A. Binding A creates
            // the B member and binds it with A on the chain, so B's member of type A matches and
            // the recursion ends.
            for (const BindChain* c = chain; withVariable && c != nullptr; c = c->outer) {
                if (c->cls == type) withVariable = false;
            }
            // A member of an unknown type still gets its variable, of that null type: with no
            // size to build with it has no storage, and scripts must not use it.
            if (withVariable) {
                variable = QorKEMSharedVariable::SPtr(new QorKEMSharedVariable(type, decl.numElements));
            }
            if (withVariable && type != nullptr) {
                const uint32_t stride = type->getSize();
                auto* bytes = static_cast<uint8_t*>(variable->data);
                // Elements lie one stride apart: with a size of 24, element 2 starts at byte 48.
                // Script arrays and maps are each given the task's module here, as they are built
                // without one.
                for (uint32_t k = 0; bytes != nullptr && k < decl.numElements; ++k) {
                    void* element = bytes + static_cast<size_t>(k) * stride;
                    if (type->getNameHash() == kArrayHash) static_cast<QorKEMInstanceArray*>(element)->module = module;
                    if (type->getNameHash() == kMapHash) static_cast<QorKEMInstanceMap*>(element)->module = module;
                }
                QorClass* memberClass = QorClassBase::scriptClassOf(type);
                // A member that is itself a task script is bound at once, with this task's class
                // added to the chain, so its own members exist before the outer list is finished.
                if (memberClass != nullptr && memberClass->isTaskScriptType() && variable->elementAddress() != nullptr) {
                    const BindChain memberChain{scriptClass.get(), chain};
                    static_cast<QorTaskScript*>(variable->elementAddress())->bind(module, memberClass, &memberChain);
                }
            }
            // A withheld member is stored as a null entry, so code that walks the map must test
            // the pointer before using it.
            memberVariables[nameHash] = variable;
        }
        // The second name leads to the same variable object as the first, so both names share one
        // storage.
        aliasVariables[decl.secondName.getHash()] = variable;
        // A declaration whose slot is not below the number of declarations is reachable by name
        // only.
        if (decl.slot < list->slots.size()) list->slots[decl.slot] = variable;
    }
    list->stamp = cls->generation;
    list->builtFor = cls;
    sharedVariables = list;
    return sharedVariables.get();
}

QorResTaskScript::QorTaskScript::SPtr QorResTaskScript::QorTaskScript::createTaskScript(QorScriptModule* scriptModule,
                                                                                         const char* typeName) {
    if (scriptModule == nullptr) return nullptr;
    QorClass* scriptClassRecord =
        QorClassBase::scriptClassOf(scriptModule->findType(hashName(typeName != nullptr ? typeName : "")));
    if (scriptClassRecord == nullptr) return nullptr;
    SPtr task(new QorTaskScript());
    // In the default module the class's constructor has already run to its first suspension when
    // the caller receives the task.
    task->bindScriptClass(scriptModule, scriptClassRecord);
    return task;
}

QorResTaskScript::QorTaskScript::SPtr QorResTaskScript::QorTaskScript::createFromText(QorScriptModule* scriptModule,
                                                                                       const QorJSONValue& node) {
    static const uint32_t kTypeName = hashName("TypeName");
    QorScriptModule* in = scriptModule != nullptr ? scriptModule : &QorScriptModule::defaultModule();
    SPtr task = createTaskScript(in, node.getMemberByHash(kTypeName).getValue().getCStr());
    // Reading comes after binding because values are stored only into variables that exist. Values
    // from the text therefore replace what the constructor set before its first suspension.
    if (task) MyKEMTypeInfo().readValue(task.get(), node);
    return task;
}

// ---- the record: the text form of a task script

namespace {

using QorTaskScript = QorResTaskScript::QorTaskScript;

// Members are written in ascending order of their name hash, each as an object keyed by that hash
// in decimal, with its type name and a list of element values.
void writeTaskScript(const void* value, QorKEMString& out, QorKEMString& indent) {
    if (value == nullptr) return;
    const auto& task = *static_cast<const QorTaskScript*>(value);
    QorKEMScriptText text(out, indent);
    text.line("{");
    text.indent();
    text.begin();
    text.key("TypeName");
    text.quoted(task.scriptClass ? task.scriptClass->getNameText() : "");
    out.append(",\n");
    text.line("\"MemberList\":");
    text.line("{");
    text.indent();
    bool first = true;
    for (const auto& [nameHash, variable] : task.memberVariables) {
        // Null entries are skipped before the comma is decided, so a withheld member leaves no
        // stray separator.
        if (!variable) continue;
        if (!first) text.line(",");
        first = false;
        char hashText[16];
        // The largest 32-bit hash has ten digits, so the text and its terminator fit in 16
        // characters.
        std::snprintf(hashText, sizeof hashText, "%" PRIu32, nameHash);
        text.begin();
        text.key(hashText);
        out.append("\n");
        text.line("{");
        text.indent();
        const QorKEMTypeInfo* type =
            variable->type != nullptr ? QorScriptModule::findScriptType(task.module, variable->type->getNameHash()) : nullptr;
        // A member whose type the module cannot find is written as an empty object, which keeps
        // the braces balanced.
        if (type != nullptr) {
            text.begin();
            text.key("TypeName");
            text.quoted(type->getNameText());
            out.append(",\n");
            text.line("\"ValueList\":");
            text.line("[");
            text.indent();
            const auto* bytes = static_cast<const uint8_t*>(variable->data);
            for (uint32_t k = 0; bytes != nullptr && k < variable->numElements; ++k) {
                if (k != 0) text.line(",");
                type->writeValue(bytes + static_cast<size_t>(k) * type->getSize(), out, indent);
                out.append("\n");
            }
            text.outdent();
            text.line("]");
        }
        text.outdent();
        text.line("}");
    }
    text.outdent();
    text.line("}");
    text.outdent();
    text.line("}");
}

void readTaskScript(void* value, const QorJSONValue& node) {
    if (value == nullptr) return;
    auto& task = *static_cast<QorTaskScript*>(value);
    static const uint32_t kTypeName = hashName("TypeName");
    static const uint32_t kMemberList = hashName("MemberList");
    static const uint32_t kValueList = hashName("ValueList");
    // An unbound task, or text written for another class, leaves the task unchanged.
    if (!task.scriptClass || node.getMemberByHash(kTypeName).getValue().getHash() != task.scriptClass->getNameHash()) {
        return;
    }
    for (const QorJSONValue::SPtr& child : node.getMemberByHash(kMemberList).getChildren()) {
        // Hashes use all 32 bits: 3000000000 does not fit a signed 32-bit integer, so the key is
        // read as 64 bits and then narrowed.
        const auto memberHash = static_cast<uint32_t>(static_cast<uint64_t>(child->getName().getInt64()));
        auto found = task.memberVariables.find(memberHash);
        QorKEMSharedVariable* variable = found != task.memberVariables.end() ? found->second.get() : nullptr;
        if (variable == nullptr || variable->type == nullptr || variable->data == nullptr) continue;
        const QorKEMTypeInfo* type = QorScriptModule::findScriptType(
            task.module, child->getMemberByHash(kTypeName).getValue().getHash());
        // A member whose stored type differs from the bound one is skipped and keeps its value,
        // because its elements would be read with the wrong layout.
        if (type == nullptr || type->getNameHash() != variable->type->getNameHash()) continue;
        auto* bytes = static_cast<uint8_t*>(variable->data);
        uint32_t k = 0;
        for (const QorJSONValue::SPtr& element : child->getMemberByHash(kValueList).getChildren()) {
            // Surplus values are ignored; with too few, the remaining elements keep what they
            // held.
            if (k >= variable->numElements) break;
            type->readValue(bytes + static_cast<size_t>(k) * type->getSize(), *element);
            ++k;
        }
    }
}

} // namespace

class QorResTaskScript::QorTaskScript::QorKEMTypeInfoImpl : public QorTKEMNodeTypeInfo<QorResTaskScript::QorTaskScript> {
public:
    using QorTKEMNodeTypeInfo<QorResTaskScript::QorTaskScript>::QorTKEMNodeTypeInfo;
    void registerMembers() override {
        writeValueHook = &writeTaskScript;
        readValueHook = &readTaskScript;
    }
};

QOR_DEFINE_KEM_TYPE_INFO(QorResTaskScript::QorTaskScript, &QorTask::MyKEMTypeInfo(), "QorResTaskScript::QorTaskScript",
                         &qorKEMAssignTypeWord<QorResTaskScript::QorTaskScript>)
QOR_DEFINE_KEM_SPTR_TYPE_INFO(QorResTaskScript::QorTaskScript, "QorResTaskScript::QorTaskScript::SPtr")

const QorKEMTypeInfo* QorResTaskScript::QorTaskScript::getKEMTypeInfo() const { return &MyKEMTypeInfo(); }

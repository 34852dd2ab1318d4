#pragma once
// The task that task scripts run on, and the scope of the script runtime's classes. A task script
// is unbound (no class, no variables) until bindScriptClass gives it a script class in a module:
// one shared variable per declared member and, in the default module, the class's constructor and
// main functions as coroutines. Nothing in this system produces script classes, so every game
// object keeps its script side empty.
#include "engine/core/QorKEMVariable.h"
#include "engine/core/QorTask.h"

#include <cstdint>
#include <map>

class QorJSONValue;
class QorScriptModule;

class QorResTaskScript {
public:
    class QorTaskScript;
    class QorSharedVarList;
    class QorClassBase;
    class QorClass;
    class QorTable;
    class QorInspectorHandler;
    class QorBuildCPPTypeInfo;
};

class QorResTaskScript::QorTaskScript : public QorTask {
    QOR_DECLARE_KEM_TYPE_INFO()
    QOR_DECLARE_KEM_SPTR_TYPE_INFO()
public:
    using SPtr = QorTSharedPointer<QorTaskScript>;
    class QorCoArgscoProcFunc;

    QorTaskScript();
    ~QorTaskScript() override;
    // The script side only: class, variables (shared, not copied), list and module. A task's
    // place in the tree is never a value.
    void copyScriptSide(const QorTaskScript& other);
    const QorKEMTypeInfo* getKEMTypeInfo() const override;

    bool isBound() const { return scriptClass.get() != nullptr; }

    // Binds to cls in module (nothing for a null class): variables for the members, for a table
    // class its own clone in the table member, and in the default module the constructor (run up
    // to its first suspension at once) and main function as coroutines of group 0.
    void bindScriptClass(QorScriptModule* module, QorClassBase* cls);
    // The list of the bound class's member variables, rebuilt when the class or its generation
    // changed since it was built; null while unbound.
    QorSharedVarList* getSharedVarList();
    // A new task bound to the script class of that name in module; null for a null module, an
    // unknown name or a type that is no script class.
    static SPtr createTaskScript(QorScriptModule* module, const char* typeName);
    // A task of the class that the text's "TypeName" names, read from the text; null when the
    // class is unknown. Without a module the default module is asked.
    static SPtr createFromText(QorScriptModule* module, const QorJSONValue& node);

    // The interpreter: one step of a script function call (its record is a QorCoArgscoProcFunc).
    bool coProcFunc(QorContext& context, Stack& entry);

    QorTSharedPointer<QorClassBase> scriptClass;
    std::map<uint32_t, QorKEMSharedVariable::SPtr> memberVariables;
    std::map<uint32_t, QorKEMSharedVariable::SPtr> aliasVariables;
    QorTSharedPointer<QorSharedVarList> sharedVariables;
    QorScriptModule* module = nullptr;  // not owned; modules live until exit

private:
    struct BindChain;
    void bind(QorScriptModule* module, QorClassBase* cls, const BindChain* outer);
    QorSharedVarList* buildSharedVarList(const BindChain* chain);
    void startFunction(const QorTSharedPointer<class QorScriptFunction>& function);
};

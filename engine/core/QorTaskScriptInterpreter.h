#pragma once
// The argument record of one script function call: who runs it, the function, the receiver's
// variables, the call's own argument variables and where its result goes.
#include "engine/core/QorKEMStackEntry.h"
#include "engine/core/QorResTaskScript.h"
#include "engine/core/QorResTaskScriptClass.h"
#include "engine/core/QorScriptFunction.h"

class QorResTaskScript::QorTaskScript::QorCoArgscoProcFunc : public QorTask::QorCoArgs {
public:
    QorCoArgscoProcFunc() { result.isReference = 1; }

    QorTaskScript* receiver = nullptr;  // the task owns its coroutines
    QorScriptFunction::SPtr function;
    QorSharedVarList::SPtr receiverVariables;
    // One variable per parameter; null for a class's constructor and main function.
    QorSharedVarList::SPtr arguments;
    QorKEMStackEntry result;
};

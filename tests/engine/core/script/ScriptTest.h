#pragma once
// What every script test stands on: the first frame's registrations, and calls of one function
// on a task with a result that the test owns.
#include "engine/core/QorClassTable.h"
#include "engine/core/QorCoreClasses.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorTaskScriptInterpreter.h"
#include "tests/support/script/QorScriptAssembler.h"
#include "tests/support/script/QorScriptBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class ScriptTest : public ::testing::Test {
protected:
    using QorTaskScript = QorResTaskScript::QorTaskScript;
    using Args = QorTaskScript::QorCoArgscoProcFunc;
    static constexpr uint32_t kGroup = 1;

    void SetUp() override {
        qorRegisterClasses(qorCoreClasses());
        QorKEMTypeInfo::registerPrimitiveTypeNames();
    }

    static QorScriptFunction::SPtr assemble(const std::string& text, const QorScriptAssembler::Routines& routines = {}) {
        std::string error;
        QorScriptFunction::SPtr function = QorScriptAssembler::assemble(text, routines, &error);
        EXPECT_TRUE(function) << error;
        return function;
    }

    // Starts function on task in kGroup with the given arguments; a by-value result lands in result.
    static QorTSharedPointer<Args> start(QorTaskScript& task, const QorScriptFunction::SPtr& function,
                                         int32_t* result = nullptr,
                                         QorResTaskScript::QorSharedVarList::SPtr arguments = nullptr) {
        QorTSharedPointer<Args> args = task.makeCoArgs<Args>();
        args->receiver = &task;
        args->function = function;
        args->receiverVariables = task.sharedVariables;
        args->arguments = arguments;
        if (result != nullptr) {
            args->result.type = QorKEMTypeInfo::findTypeRecord(hashName("sint32"));
            args->result.numElements = 1;
            args->result.data = result;
            args->result.isReference = 0;
        }
        task.startCoroutine(qorCoBody<&QorTaskScript::coProcFunc>(), 0, args, kGroup, false);
        return args;
    }

    // Runs the function for one step and answers its by-value sint32 result (-1 when none came).
    static int32_t runOnce(QorTaskScript& task, const std::string& text, const QorScriptAssembler::Routines& routines = {}) {
        int32_t result = -1;
        QorScriptFunction::SPtr function = assemble(text, routines);
        if (!function) return result;
        start(task, function, &result);
        task.step();
        return result;
    }
};

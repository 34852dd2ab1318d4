/*
 * Runs short programs, written as assembler text, through the script interpreter and checks what
 * they return, what they leave in the module's globals and whether their coroutine ends. The
 * fixture supplies one task bound to a class with two member variables, and a module with one
 * global; native routines named in the text are resolved through a shared table. run serves
 * programs whose effect can be read after one step, while start and step are used where a test
 * passes arguments or watches several frames. The last test builds code bytes by hand to give the
 * verifier malformed functions.
 */
#include "tests/engine/core/script/ScriptTest.h"

#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMPrimitiveTypes.h"
#include "engine/core/QorTaskNode.h"

#include <cstring>

namespace {

// A value whose destructions are counted, to see owned entries go.
struct CountedValue {
    QOR_DECLARE_KEM_TYPE_INFO()
public:
    // The count is static because the values live in the interpreter's temporaries, where a test
    // holds no pointer to them.
    ~CountedValue() { ++destroyed; }
    static int destroyed;
};
int CountedValue::destroyed = 0;

class CountedValue::QorKEMTypeInfoImpl : public QorTKEMTypeInfoImpl<CountedValue> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {}
};
// The string is the name by which a program's text asks for this type, as in native void -1
// CountedValue.
QOR_DEFINE_KEM_TYPE_INFO(CountedValue, nullptr, "CountedValue", &QorKEMOperators::assignNothing)

int32_t gNativeCalls = 0;
// Handed out by address, so it has to outlive the native call; the program that dereferences it
// returns 77.
int32_t gExposed = 77;

void voidNative(void*, void*, QorKEMStackEntry*) { ++gNativeCalls; }
void pointerNative(void*, void* result, QorKEMStackEntry*) {
    ++gNativeCalls;
    int32_t* exposed = &gExposed;
    // What is copied is the address itself, pointer-sized, so the calling program sets aside
    // .temps 8 for it.
    std::memcpy(result, &exposed, sizeof exposed);
}
// sum of the receiver's sint32 and its two sint32 arguments.
void sumNative(void* instance, void* result, QorKEMStackEntry* arguments) {
    int32_t values[3] = {};
    // Entry storage is copied as raw bytes, so no alignment is assumed of it. The receiver is read
    // unchecked: a program that calls this routine must supply one.
    std::memcpy(&values[0], instance, 4);
    std::memcpy(&values[1], arguments[0].elementAddress(), 4);
    std::memcpy(&values[2], arguments[1].elementAddress(), 4);
    const int32_t sum = values[0] + values[1] + values[2];
    std::memcpy(result, &sum, 4);
}
// A null written here is what the "null accessor" fault case needs: the accessor runs, but there
// is nothing to push a reference to.
void nullAccessor(void*, void* result, QorKEMStackEntry*) { *static_cast<void**>(result) = nullptr; }
// Programs push the group number before the receiver and the arguments, so it is the top entry
// only once those have been taken off. The entry must hold at least four bytes.
void groupFromTop(QorKEMValueStack& stack, uint32_t* group) { std::memcpy(group, stack.top().elementAddress(), 4); }

// Looks the handler up by operator index together with sint32's own name hash. The found operator
// is dereferenced unchecked, so the index must be one that sint32 has.
QorKEMOperatorHandler sint32Operator(uint32_t index) {
    const QorKEMTypeInfo& record = KEMSInt32::MyKEMTypeInfo();
    return record.findOperator(index, record.getNameHash())->handler;
}

// Built on the first call, which comes from a test body, so the operator lookups run after SetUp
// has done its registrations. The keys are the names that op, native, access and call use in
// program text.
const QorScriptAssembler::Routines& routines() {
    static const QorScriptAssembler::Routines table = {
        {"assign", QorScriptAssembler::routine(&QorKEMOperators::assign4)},
        {"add", QorScriptAssembler::routine(sint32Operator(kKEMOpAdd))},
        {"addassign", QorScriptAssembler::routine(sint32Operator(kKEMOpAddAssign))},
        {"void", QorScriptAssembler::routine(&voidNative)},
        {"pointer", QorScriptAssembler::routine(&pointerNative)},
        {"sum", QorScriptAssembler::routine(&sumNative)},
        {"nullaccessor", QorScriptAssembler::routine(&nullAccessor)},
        {"group", QorScriptAssembler::routine(&groupFromTop)},
    };
    return table;
}

class QorTaskScriptInterpreterTest : public ScriptTest {
protected:
    // The base set-up goes first because it registers the primitive type names, and the builder is
    // given its member types by name. The counters are global to the process, so they are reset
    // for each test.
    void SetUp() override {
        ScriptTest::SetUp();
        gNativeCalls = 0;
        CountedValue::destroyed = 0;
        QorScriptClassBuilder builder("InterpreterTask");
        builder.member("a", "sint32").member("b", "sint32", 3);
        cls = builder.build(module.get());
        task = QorTaskScript::SPtr(new QorTaskScript());
        task->bindScriptClass(module.get(), cls.get());
        // Slot 0 is a and slot 1 is b, in the order of declaration. The 5 stored here is what the
        // programs reading member 0 expect back.
        setMember(0, 0, 5);
        module->addGlobal("g", &KEMSInt32::MyKEMTypeInfo(), 2);
    }

    // Neither index is checked: slot must be 0 or 1, and element 0 for a or 0 to 2 for b.
    void setMember(uint32_t slot, uint32_t element, int32_t value) {
        auto* data = static_cast<int32_t*>(task->sharedVariables->slots[slot]->data);
        data[element] = value;
    }
    int32_t global(uint32_t element) const {
        return static_cast<int32_t*>(module->findGlobal(hashName("g"))->data)[element];
    }
    // Each call uses the fixture's own task and module, so members and globals written by one
    // program are still there for the next one in the same test.
    int32_t run(const std::string& text) { return runOnce(*task, text, routines()); }

    // Members are destroyed in reverse order, so the task goes before the class and the class
    // before the module; the task was bound to both through raw pointers.
    QorScriptTestModule module{"interpreter-test"};
    QorResTaskScript::QorClass::SPtr cls;
    QorTaskScript::SPtr task;
};

TEST_F(QorTaskScriptInterpreterTest, TextInstructionsAreRoundedUpToWholeWords) {
    // The sizes fit 16 bytes plus the text with its terminator, rounded up to four: "abc" takes 4
    // bytes and gives 20, "abcd" takes 5, rounded to 8, and gives 24, and the empty text still
    // takes one word.
    const struct {
        const char* code;
        size_t size;
    } cases[] = {{"text \"abc\"", 20}, {"text \"abcd\"", 24}, {"text \"\"", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        QorScriptFunction::SPtr function = assemble(c.code);
        EXPECT_EQ(function->code.size(), c.size);
        EXPECT_TRUE(function->verify());
    }
}

TEST_F(QorTaskScriptInterpreterTest, ValuesComeFromConstantsReceiverGlobalsMembersAndLocals) {
    // Two cases rest on clear: a local assigned 9 and an operand moved by keep both survive it,
    // and load 0 finds them again. In the global case the stores go in pushing order, 1 to element
    // 0 and 21 to element 1, so reading index 0 gives 1.
    const struct {
        const char* name;
        const char* code;
        int32_t expected;
    } cases[] = {
        {"constant", ".result sint32\n const sint32 7\n return", 7},
        {"text element", ".result sint32\n text \"abc\"\n const uint32 2\n index\n return", 'c'},
        {"receiver member", ".result sint32\n self\n member 0\n return", 5},
        {"indexed member", ".result sint32\n self\n member 1\n const uint32 2\n index\n return", 12},
        {"local", ".result sint32\n .locals 4\n local sint32 1 0\n const sint32 9\n op assign 0\n clear\n load 0\n return", 9},
        {"kept operand", ".result sint32\n const sint32 4\n keep\n clear\n load 0\n return", 4},
        {"global", ".result sint32\n const sint32 1\n const sint32 21\n setglobal g\n const sint32 0\n global g\n return", 1},
        {"operator", ".result sint32\n .temps 4\n const sint32 2\n const sint32 3\n op add 0\n return", 5},
    };
    // Element 2 is the last of b's three, which the "indexed member" case reads.
    setMember(1, 2, 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.code), c.expected);
    }
}

// The global has two elements; the third entry on the stack is dropped, not copied past its end.
TEST_F(QorTaskScriptInterpreterTest, StoringMoreEntriesThanTheGlobalHoldsDropsTheSurplus) {
    // The program declares no result, so run's answer is ignored and the global alone is checked.
    run("const sint32 1\n const sint32 2\n const sint32 3\n setglobal g\n return");
    EXPECT_EQ(global(0), 1);
    EXPECT_EQ(global(1), 2);
}

// Input 2 shows why an unmatched case must leave the value: it fails against 1, has to be there
// still for the comparison with 2, and then jumps to give 20. Inputs 0 and 3 match neither and
// fall through to the clear.
TEST_F(QorTaskScriptInterpreterTest, CasesJumpOnAMatchAndLeaveTheValueOtherwise) {
    const char* code = R"(
        .result sint32
        .param sint32
        load 0
        case 1 one
        case 2 two
        clear
        const sint32 0
        return
    one:
        const sint32 10
        return
    two:
        const sint32 20
        return
    )";
    const int32_t expected[] = {0, 10, 20, 0};
    for (int32_t input = 0; input < 4; ++input) {
        // The program declares one sint32 parameter, so the list gets one slot with one element,
        // and load 0 reads it.
        QorResTaskScript::QorSharedVarList::SPtr arguments(new QorResTaskScript::QorSharedVarList());
        arguments->slots.push_back(QorKEMSharedVariable::SPtr(new QorKEMSharedVariable(&KEMSInt32::MyKEMTypeInfo(), 1)));
        *static_cast<int32_t*>(arguments->slots[0]->data) = input;
        // None of the expected results is -1, so a program that never returned would show up here.
        int32_t result = -1;
        start(*task, assemble(code), &result, arguments);
        task->step();
        EXPECT_EQ(result, expected[input]) << input;
    }
}

TEST_F(QorTaskScriptInterpreterTest, ClearAndConditionalJumpEmptyTheStackDestroyingOwnedEntries) {
    const struct {
        const char* name;
        const char* tail;
        int32_t expected;
    } cases[] = {
        {"clear", "clear\n const sint32 1\n return", 1},
        {"jump on zero", "const uint8 0\n jumpz zero\n const sint32 2\n return\n zero:\n const sint32 3\n return", 3},
        {"no jump", "const uint8 1\n jumpz zero\n const sint32 2\n return\n zero:\n const sint32 3\n return", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountedValue::destroyed = 0;
        // The two calls place their results at offsets 0 and 4 of the temporaries, so the entries
        // do not overlap. The condition pushed by the jump cases lies above them, and jumpz
        // empties the stack whether or not it jumps.
        const std::string code = std::string(".result sint32\n .temps 8\n native void -1 CountedValue 0 0 1 0\n "
                                             "native void -1 CountedValue 4 0 1 0\n ") + c.tail;
        EXPECT_EQ(run(code), c.expected);
        // Exactly two means that each entry was destroyed once: a skipped one would give less, a
        // repeated one more.
        EXPECT_EQ(CountedValue::destroyed, 2);
    }
}

TEST_F(QorTaskScriptInterpreterTest, NativeCallsPushTheirResultsByKind) {
    // After the routine name, the operands stand for the member slot that supplies the receiver
    // (-1 for none), the result type, its offset in the temporaries, the argument count, a 1 for a
    // call without receiver, and a 1 for a pointer result. So sum with -1 takes the entry 1 as
    // receiver and gives 1 + 2 + 3 = 6, while slot 0 supplies a and gives 5 + 2 + 3 = 10.
    const struct {
        const char* name;
        const char* code;
        int32_t expected;
    } cases[] = {
        // A void call pushes nothing: the constant below it is what returns.
        {"void", ".result sint32\n const sint32 4\n native void -1 void 0 0 1 0\n return", 4},
        // With the pointer byte the written pointer is pushed as a reference, even typed void.
        {"void pointer", ".result sint32\n .temps 8\n const sint32 4\n native pointer -1 void 0 0 1 1\n return", 77},
        {"receiver and arguments", ".result sint32\n .temps 4\n const sint32 1\n const sint32 2\n const sint32 3\n "
                                   "native sum -1 sint32 0 2 0 0\n return", 6},
        {"member receiver", ".result sint32\n .temps 4\n self\n const sint32 2\n const sint32 3\n "
                            "native sum 0 sint32 0 2 0 0\n return", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.code), c.expected);
    }
}

TEST_F(QorTaskScriptInterpreterTest, NestedScriptCallsPushTheCalleesResultUnlessVoid) {
    // The task is already bound to this class; methods added to it now are still found by the
    // calls below.
    QorScriptClassBuilder(cls)
        .method("fortyTwo", assemble(".result sint32\n const sint32 42\n return"))
        .method("echo", assemble(".result sint32\n .param sint32\n load 0\n return"))
        .method("nothing", assemble("const sint32 99\n return"))
        .method("setTo8", assemble(".param sint32 &\n load 0\n const sint32 8\n op assign 0\n return", routines()))
        .method("refToA", assemble(".result sint32 &\n self\n member 0\n return"));
    // The dash after call stands for no group routine, which makes it a nested call that finishes
    // before the caller goes on. In the void case the callee leaves 99 on its own stack, and the
    // caller must still return its 3. In the by-reference case load 0 passes the caller's local,
    // so the 8 written by the callee is seen after the call.
    const struct {
        const char* name;
        const char* code;
        int32_t expected;
    } cases[] = {
        {"no arguments", ".result sint32\n .temps 4\n self\n call - fortyTwo sint32 0 0 0\n return", 42},
        {"by value", ".result sint32\n .temps 4\n self\n const sint32 5\n call - echo sint32 0 1 0\n return", 5},
        {"void callee", ".result sint32\n .temps 4\n const sint32 3\n self\n call - nothing void 0 0 0\n return", 3},
        {"by reference", ".result sint32\n .locals 4\n local sint32 1 0\n clear\n self\n load 0\n "
                         "call - setTo8 void 0 1 0\n load 0\n return", 8},
        {"reference result", ".result sint32\n .temps 4\n self\n call - refToA sint32 0 0 0\n return", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.code), c.expected);
    }
}

TEST_F(QorTaskScriptInterpreterTest, AScriptCallCanStartANewCoroutineInAGroup) {
    QorScriptClassBuilder(cls).method("spin", assemble("yield\n return"));
    module->addGlobal("co", &QorTask::QorCoArgs::MySPtrKEMTypeInfo(), 1);
    // The last operand, 1, starts a coroutine instead of a nested call. The routine group reads
    // the 3 pushed first, and the coroutine's record is left on the stack, from where setglobal
    // keeps it for the checks below.
    run(".temps 8\n const sint32 3\n self\n call group spin void 0 0 1\n setglobal co\n return");
    auto& record = *static_cast<QorTask::QorCoArgs::SPtr*>(module->findGlobal(hashName("co"))->data);
    ASSERT_TRUE(record);
    ASSERT_EQ(task->groups.count(3), 1u);
    EXPECT_EQ(record->isEnd, 0);  // it ran up to its yield in this very step
    // The second step takes spin past its yield to its return.
    task->step();
    EXPECT_EQ(record->isEnd, 1);
}

// The coroutine writes through its by-reference argument after the caller's frame has returned.
TEST_F(QorTaskScriptInterpreterTest, ACoroutineKeepsTheFrameItBorrowsFrom) {
    QorScriptClassBuilder(cls).method(
        "later", assemble(".param sint32 &\n yield\n load 0\n const sint32 6\n op assign 0\n clear\n load 0\n "
                          "setglobal g\n return", routines()));
    // The local belongs to the caller's frame, and the caller returns in this same step while the
    // coroutine waits at its yield in group 2.
    run(".temps 8\n .locals 4\n local sint32 1 0\n clear\n const sint32 2\n self\n load 0\n "
        "call group later void 0 1 1\n return");
    // Only now is 6 written into the borrowed local, read back and stored in g.
    task->step();
    EXPECT_EQ(global(0), 6);
}

TEST_F(QorTaskScriptInterpreterTest, NewObjectsAreBoundToTheirClass) {
    QorScriptClassBuilder("Made").member("m", "sint32").build(module.get());
    // The global holds a shared pointer, so the new object outlives the program that made it and
    // can be examined.
    module->addGlobal("made", &QorTaskScript::MySPtrKEMTypeInfo(), 1);
    run(".temps 8\n new Made QorResTaskScript::QorTaskScript::SPtr 0\n setglobal made\n return");
    auto& made = *static_cast<QorTaskScript::SPtr*>(module->findGlobal(hashName("made"))->data);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->scriptClass->getNameHash(), hashName("Made"));
    EXPECT_EQ(made->memberVariables.size(), 1u);
}

// Everything that names nothing suspends for good: the instructions behind it never run, and the
// coroutine stays until its group is stopped.
TEST_F(QorTaskScriptInterpreterTest, FaultsSuspendTheCoroutineForGood) {
    const struct {
        const char* name;
        const char* code;
    } cases[] = {
        {"index out of range", "self\n member 1\n const uint32 3\n index"},
        {"null accessor", "self\n access nullaccessor sint32"},
        {"missing member slot", "self\n member 9"},
        {"member of no task", "const sint32 1\n member 0"},
        {"missing global read", "const sint32 1\n global nowhere"},
        {"missing global store", "const sint32 1\n setglobal nowhere"},
        {"missing method", "self\n call - nowhere void 0 0 0"},
        {"missing native", "native - -1 void 0 0 1 0"},
        {"native of a missing member", "self\n native void 9 void 0 0 0 0"},
        {"field of nothing", "text \"\"\n field sint32 0 1"},
        {"result outside the temporaries", "native void -1 sint32 64 0 1 0"},
        {"local outside the locals", "local sint32 4 0"},
        {"missing operand", "index"},
        {"end of clean-up outside clean-up code", "endcleanup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a task of its own, since the halted coroutine stays in its group and
        // would otherwise still be there in the next case.
        QorTaskScript halted;
        halted.bindScriptClass(module.get(), cls.get());
        // The store into g is the tell-tale: if any case got past its fault, global 0 would become
        // 1.
        const std::string code = std::string(".temps 8\n") + c.code + "\n const sint32 1\n setglobal g\n return";
        QorTSharedPointer<Args> args = start(halted, assemble(code, routines()));
        // Several steps are needed to tell a lasting suspension from a yield, which would go on in
        // the second one.
        for (int frame = 0; frame < 3; ++frame) halted.step();
        EXPECT_EQ(global(0), 0);
        EXPECT_EQ(args->isEnd, 0);
        // The ring is circular and its head points to itself when empty, so a different next means
        // that the coroutine is still linked in.
        EXPECT_EQ(halted.groups[kGroup].ring.next != &halted.groups[kGroup].ring, true);
    }
}

TEST_F(QorTaskScriptInterpreterTest, AYieldGoesOnAtTheNextInstructionInTheNextStep) {
    // Reading 2 after the second step also shows that the program did not start over: from the top
    // it would store 1 again and stop at the same yield.
    start(*task, assemble("const sint32 1\n setglobal g\n yield\n const sint32 2\n setglobal g\n return"));
    task->step();
    EXPECT_EQ(global(0), 1);
    task->step();
    EXPECT_EQ(global(0), 2);
}

TEST_F(QorTaskScriptInterpreterTest, AReferenceResultIsTheReturnedEntry) {
    // No result buffer is passed to start, so the data pointer checked below can come only from
    // the return, which must hand over the global's own storage and not a copy.
    QorTSharedPointer<Args> args = start(*task, assemble(".result sint32 &\n const sint32 0\n global g\n return"));
    task->step();
    EXPECT_EQ(args->result.data, module->findGlobal(hashName("g"))->data);
    EXPECT_EQ(args->result.isReference, 1);
}

TEST_F(QorTaskScriptInterpreterTest, AFunctionWithoutParametersStartsWithAnEmptyLocalStack) {
    // Reading local 0 finds nothing and suspends for good.
    start(*task, assemble("load 0\n const sint32 1\n setglobal g\n return"));
    task->step();
    EXPECT_EQ(global(0), 0);
}

TEST_F(QorTaskScriptInterpreterTest, ALoopWithAYieldRunsAcrossFramesOfTheTreeWalk) {
    QorTask::SPtr root(new QorTask());
    QorTaskScript::SPtr looping(new QorTaskScript());
    root->addChild(looping.get());
    QorScriptClassBuilder builder("Looping");
    // This is the class's main function, so the test never calls start: walking the tree sets it
    // going. Each pass adds 1 to g, clears the stack so that it does not grow from pass to pass,
    // and yields; three frames give 3.
    builder.main(assemble("loop:\n const sint32 0\n global g\n const sint32 1\n op addassign 0\n clear\n yield\n jump loop",
                          routines()));
    QorTSharedPointer<QorResTaskScript::QorClass> loopClass = builder.build(&QorScriptModule::defaultModule());
    QorScriptModule::defaultModule().addGlobal("g", &KEMSInt32::MyKEMTypeInfo(), 1);
    looping->bindScriptClass(&QorScriptModule::defaultModule(), loopClass.get());
    for (int frame = 0; frame < 3; ++frame) stepTaskTree(root.get());
    EXPECT_EQ(*static_cast<int32_t*>(QorScriptModule::defaultModule().findGlobal(hashName("g"))->data), 3);
    // The default module is shared by the whole process, so its globals must not leak into later
    // tests. The looping task leaves the tree before the global it writes to goes.
    root->removeAllChildren();
    QorScriptModule::defaultModule().globals.clear();
}

TEST_F(QorTaskScriptInterpreterTest, StoppingASuspendedScriptRunsItsCleanUpCodeWhenItHasSome) {
    const struct {
        const char* name;
        const char* cleanup;
        int32_t expected;
    } cases[] = {
        {"with clean-up code", ".cleanup\n const sint32 1\n setglobal g\n endcleanup", 1},
        {"a return in clean-up code", ".cleanup\n const sint32 2\n setglobal g\n return", 2},
        {"without", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share g, and an earlier one leaves 1 or 2 in it.
        static_cast<int32_t*>(module->findGlobal(hashName("g"))->data)[0] = 0;
        // Slot 9 does not exist, so the program suspends there and its return is never reached; g
        // can change only through the clean-up code that stopCoroutines sets off.
        const std::string code = std::string("self\n member 9\n return\n") + c.cleanup;
        start(*task, assemble(code));
        task->step();
        task->stopCoroutines(kGroup);
        EXPECT_EQ(global(0), c.expected);
    }
}

TEST_F(QorTaskScriptInterpreterTest, TheVerifierRejectsMalformedFunctions) {
    // Wraps raw bytes as a function without parameters. The signature needs one entry even then,
    // so that a rejection below comes from the code or the clean-up offset and not from the
    // signature.
    auto withCode = [](std::vector<uint8_t> code, uint32_t cleanup = 0) {
        QorScriptFunction::SPtr function(new QorScriptFunction());
        function->code = std::move(code);
        function->cleanupOffset = cleanup;
        function->signature.resize(1);
        return function;
    };
    // A jump takes 16 bytes with its target at offset 8, and the return follows at 16. Target 4
    // lies within the code but in the middle of the jump itself; 64 lies beyond all 24 bytes.
    std::vector<uint8_t> jumpInside(24, 0);
    jumpInside[0] = kScriptOpJump;
    jumpInside[8] = 4;
    jumpInside[16] = kScriptOpReturn;
    std::vector<uint8_t> jumpOutside = jumpInside;
    jumpOutside[8] = 64;
    std::vector<uint8_t> longText(16, 0);
    longText[0] = kScriptOpText;
    // The text's length is at offset 8: it claims 40 bytes where the code has 16 in all.
    longText[8] = 40;
    std::vector<uint8_t> returnOnly(8, 0);
    returnOnly[0] = kScriptOpReturn;
    std::vector<uint8_t> unknown(8, 0);
    unknown[0] = 25;

    const struct {
        const char* name;
        QorScriptFunction::SPtr function;
    } cases[] = {
        {"unknown opcode", withCode(unknown)},
        {"truncated instruction", withCode(std::vector<uint8_t>(12, 0))},
        {"text past the end", withCode(longText)},
        {"jump into an instruction", withCode(jumpInside)},
        {"jump past the end", withCode(jumpOutside)},
        {"clean-up outside", withCode(returnOnly, 8)},
        {"empty code", withCode({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.function->verify());
        // The interpreter must refuse such a function as well: the coroutine is started but does
        // not end.
        QorTSharedPointer<Args> args = start(*task, c.function);
        task->step();
        EXPECT_EQ(args->isEnd, 0);
    }
    // One parameter against a signature still of one entry: the counts no longer agree, though the
    // code is sound.
    QorScriptFunction::SPtr mismatched = withCode(returnOnly);
    mismatched->params.resize(1);
    EXPECT_FALSE(mismatched->verify());
    // The same bytes pass with clean-up offset 0, whereas offset 8, just past their end, was
    // refused above.
    EXPECT_TRUE(withCode(returnOnly)->verify());
}

} // namespace

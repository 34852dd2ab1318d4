/*
 * Checks how a script class turns into a task's variables and coroutines, and how data tables are
 * read through such tasks. Binding gives the task shared variables for the class's members and
 * lists them in slots; the list remembers the class and generation it was built for and is rebuilt
 * when either changes. The class's own functions start only on binding in the default module, so
 * most tests bind in a separate one. The table tests lay out bytes, attach them to a table and
 * reach records by index, key or column, natively and then through the interpreter.
 */
#include "tests/engine/core/script/ScriptTest.h"

#include "engine/core/QorKEMInstanceArray.h"
#include "engine/core/QorKEMPrimitiveTypes.h"
#include "engine/core/QorLittleEndian.h"

#include <cstring>

namespace {

using QorClass = QorResTaskScript::QorClass;
using QorTable = QorResTaskScript::QorTable;

class QorResTaskScriptClassTest : public ScriptTest {
protected:
    // A constructor and a main function that never end.
    QorScriptClassBuilder& withFunctions(QorScriptClassBuilder& builder) {
        // Each loop yields before it jumps back, so a started coroutine stays alive and
        // liveContexts() counts it.
        return builder.constructor(assemble("loop:\n yield\n jump loop")).main(assemble("loop:\n yield\n jump loop"));
    }

    QorScriptTestModule other{"class-test"};
};

TEST_F(QorResTaskScriptClassTest, BindingInTheDefaultModuleStartsConstructorAndMainEveryTime) {
    QorScriptModule& defaultModule = QorScriptModule::defaultModule();
    QorKEMSharedVariable* started = defaultModule.addGlobal("started", &KEMSInt32::MyKEMTypeInfo(), 1);
    QorScriptClassBuilder builder("Started");
    builder.member("a", "sint32");
    QorClass::SPtr cls = withFunctions(builder).build();
    // The constructor runs up to its first suspension before binding returns.
    cls->constructorFunction = assemble("const sint32 1\n setglobal started\n loop:\n yield\n jump loop");
    QorTaskScript::SPtr task(new QorTaskScript());
    // The task's own main coroutine, then the constructor and main of each binding.
    EXPECT_EQ(task->liveContexts(), 1u);
    task->bindScriptClass(&QorScriptModule::defaultModule(), cls.get());
    EXPECT_EQ(task->liveContexts(), 3u);
    // Nothing has stepped the task yet, so the constructor has set the global inside the bind
    // call.
    EXPECT_EQ(*static_cast<int32_t*>(started->data), 1);
    QorResTaskScript::QorSharedVarList* list = task->sharedVariables.get();
    QorKEMSharedVariable* a = task->memberVariables.at(hashName("a")).get();

    task->bindScriptClass(&QorScriptModule::defaultModule(), cls.get());
    // A second binding adds another constructor and main to those still running, 3 + 2. Class and
    // generation are unchanged, so the list and the variable a remain the same objects.
    EXPECT_EQ(task->liveContexts(), 5u);
    EXPECT_EQ(task->sharedVariables.get(), list);
    EXPECT_EQ(task->memberVariables.at(hashName("a")).get(), a);
    // The task and its live coroutines go before the global that their code names. The default
    // module outlives the test, so a leftover entry would still be there for later ones.
    task.reset();
    defaultModule.globals.erase(hashName("started"));
}

TEST_F(QorResTaskScriptClassTest, BindingStartsNothingWithoutFunctionsOrOutsideTheDefaultModule) {
    QorScriptClassBuilder plain("Plain");
    QorScriptClassBuilder elsewhere("Elsewhere");
    // Each row lacks one of the two conditions for starting coroutines: the first has the module
    // but no functions, the second has the functions but another module.
    const struct {
        const char* name;
        QorClass::SPtr cls;
        QorScriptModule* module;
    } cases[] = {
        {"no functions", plain.build(), &QorScriptModule::defaultModule()},
        {"another module", withFunctions(elsewhere).build(), other.get()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QorTaskScript task;
        task.bindScriptClass(c.module, c.cls.get());
        EXPECT_EQ(task.liveContexts(), 1u);
        EXPECT_EQ(task.module, c.module);
        EXPECT_TRUE(task.isBound());
    }
}

TEST_F(QorResTaskScriptClassTest, MembersGetVariablesOfTheirTypeAndCount) {
    // Inner is built into the module that Outer is bound in, where the member's type name can be
    // found.
    QorScriptClassBuilder("Inner").member("x", "sint32").build(other.get());
    QorClass::SPtr cls = QorScriptClassBuilder("Outer")
                             .member("none", "QorKEMInstanceArray", 0)
                             .member("arrays", "QorKEMInstanceArray", 2, "alias")
                             .member("inner", "Inner")
                             .member("self", "Outer")
                             .member("task", "QorResTaskScript::QorTaskScript")
                             .member("node", "QorTask")
                             .member("unknown", "NoSuchType", 4)
                             .build(other.get());
    QorTaskScript task;
    task.bindScriptClass(other.get(), cls.get());

    const QorKEMSharedVariable* none = task.memberVariables.at(hashName("none")).get();
    ASSERT_NE(none, nullptr);
    // A count of zero still gives a variable, only without storage.
    EXPECT_EQ(none->data, nullptr);

    const QorKEMSharedVariable* arrays = task.memberVariables.at(hashName("arrays")).get();
    ASSERT_NE(arrays, nullptr);
    EXPECT_EQ(arrays->numElements, 2u);
    // The second element has the module too, so the set-up reaches past the start of the array.
    EXPECT_EQ(static_cast<QorKEMInstanceArray*>(arrays->data)[1].module, other.get());
    // The alias is a second key to the same variable, not a copy. Slot 1 matches the place of
    // arrays in the declaration.
    EXPECT_EQ(task.aliasVariables.at(hashName("alias")).get(), arrays);
    EXPECT_EQ(task.sharedVariables->slots[1].get(), arrays);

    const QorKEMSharedVariable* inner = task.memberVariables.at(hashName("inner")).get();
    ASSERT_NE(inner, nullptr);
    // A member whose type is a script class holds a task script already bound to that class.
    EXPECT_EQ(static_cast<QorTaskScript*>(inner->data)->scriptClass->getNameHash(), hashName("Inner"));

    // The task's own type and its parents and the class being bound get nothing.
    for (const char* name : {"self", "task", "node"}) {
        SCOPED_TRACE(name);
        // The name is still a key and only the pointer is null, so code that looks a member up
        // must test the pointer. A task with a member of its own class would otherwise need
        // another such task inside it, without end.
        EXPECT_EQ(task.memberVariables.at(hashName(name)).get(), nullptr);
    }
    // An unknown type gets a variable of no type and without storage.
    const QorKEMSharedVariable* unknown = task.memberVariables.at(hashName("unknown")).get();
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->type, nullptr);
    EXPECT_EQ(unknown->numElements, 4u);
    EXPECT_EQ(unknown->data, nullptr);
    // The seven members have seven slots, the three null ones included, so a member without a
    // variable does not shift those after it.
    EXPECT_EQ(task.sharedVariables->slots.size(), 7u);
}

TEST_F(QorResTaskScriptClassTest, ANewGenerationRebuildsTheListAndKeepsVariablesByName) {
    QorClass::SPtr cls = QorScriptClassBuilder("Growing").member("a", "sint32").build();
    QorClass::SPtr grown = QorScriptClassBuilder("Growing").member("a", "sint32").member("b", "sint32").build();
    QorTaskScript task;
    task.bindScriptClass(other.get(), cls.get());
    QorKEMSharedVariable* a = task.memberVariables.at(hashName("a")).get();
    QorResTaskScript::QorSharedVarList* before = task.sharedVariables.get();
    EXPECT_EQ(task.getSharedVarList(), before);

    // Each copy raises the generation by one, from 0 to 2, and the task is not told. The next
    // getSharedVarList() finds the list's stamp out of date and rebuilds it straight for
    // generation 2.
    cls->copyFrom(*grown);
    cls->copyFrom(*grown);
    EXPECT_EQ(cls->generation, 2u);
    QorResTaskScript::QorSharedVarList* after = task.getSharedVarList();
    EXPECT_NE(after, before);
    EXPECT_EQ(after->stamp, 2u);
    ASSERT_EQ(after->slots.size(), 2u);
    // The variable a is carried over as the same object, so its storage outlives the change of
    // class; b is new.
    EXPECT_EQ(after->slots[0].get(), a);
    EXPECT_NE(after->slots[1].get(), nullptr);
}

// Both classes are at generation 0, so the stamp alone cannot tell the lists apart.
TEST_F(QorResTaskScriptClassTest, RebindingToAnotherClassOfTheSameGenerationRebuildsTheList) {
    QorClass::SPtr first = QorScriptClassBuilder("First").member("a", "sint32").build();
    QorClass::SPtr second = QorScriptClassBuilder("Second").member("a", "sint32").member("b", "sint32").build();
    QorTaskScript task;
    task.bindScriptClass(other.get(), first.get());
    task.bindScriptClass(other.get(), second.get());
    EXPECT_EQ(task.sharedVariables->slots.size(), 2u);
    // The list also records its class, and that difference forces the rebuild from one slot to
    // two.
    EXPECT_EQ(task.sharedVariables->builtFor, second.get());
}

TEST_F(QorResTaskScriptClassTest, CreateTaskScriptNeedsAScriptClassOfTheModule) {
    QorScriptClassBuilder("Known").build(other.get());
    EXPECT_TRUE(QorTaskScript::createTaskScript(other.get(), "Known"));
    EXPECT_FALSE(QorTaskScript::createTaskScript(nullptr, "Known"));
    EXPECT_FALSE(QorTaskScript::createTaskScript(other.get(), "Unknown"));
    // The name is now known to the module, but as a primitive type and not as a script class.
    other->addType(&KEMSInt32::MyKEMTypeInfo());
    EXPECT_FALSE(QorTaskScript::createTaskScript(other.get(), "KEMSInt32"));
}

// ---- tables

class QorResTaskScriptTableTest : public QorResTaskScriptClassTest {
protected:
    static std::vector<uint8_t> record(uint32_t a, uint32_t b) {
        // Two four-byte words make 8 bytes, the record size that the tests pass along with these
        // records.
        std::vector<uint8_t> bytes(8);
        std::memcpy(bytes.data(), &a, 4);
        std::memcpy(bytes.data() + 4, &b, 4);
        return bytes;
    }

    // Three records keyed 30, 10, 20; column 1 of each is a string offset.
    QorTable::SPtr threeRecords() {
        QorTable::SPtr table(new QorTable("Items"));
        // The string block needs an explicit length because of the zero bytes inside: 11
        // characters and the last terminator make 12. The strings start at 0, 4 and 8, the values
        // in column 1.
        EXPECT_TRUE(table->attach(qorScriptTableBytes(8, {record(1, 0), record(2, 4), record(3, 8)}, {30, 10, 20},
                                                      std::string("one\0two\0six", 12))));
        return table;
    }

    // Calls a holder method through its registered handler, found by the hash of its signature,
    // with argument and result passed by address. The argument is passed even for size, which
    // takes none. A missing method fails the test and returns an empty result instead of calling
    // through null.
    template <class Result>
    Result call(const char* signature, QorTable::QorTableBase& holder, uint32_t argument) {
        const QorKEMTypeInfo* owner = nullptr;
        const QorKEMMethodEntry* method =
            QorTable::QorTableBase::MyKEMTypeInfo().findMethod(hashName(signature), owner);
        EXPECT_NE(method, nullptr) << signature;
        Result result{};
        QorKEMStackEntry entry{&KEMUInt32::MyKEMTypeInfo(), 1, 0, &argument, 1};
        if (method != nullptr) method->handler(&holder, &result, &entry);
        return result;
    }
};

TEST_F(QorResTaskScriptTableTest, TheHolderMethodsAnswerWithinTheTable) {
    QorTable::QorTableBase holder;
    holder.assignClone(threeRecords().get());
    using Ref = QorTable::QorRecordBase;
    const uint8_t* records = holder.table->records();

    EXPECT_EQ(call<uint32_t>("size", holder, 0), 3u);
    EXPECT_EQ(call<Ref>("get KEMUInt32", holder, 0).address, records);
    // Record 2 begins at 2 * 8 = 16; index 3 is one past the end and gives a null address.
    EXPECT_EQ(call<Ref>("get KEMUInt32", holder, 2).address, records + 16);
    EXPECT_EQ(call<Ref>("get KEMUInt32", holder, 3).address, nullptr);
    // Key 20 belongs to the third record as laid out, so the offset is 16 again, not the 8 that
    // its place in key order would give.
    EXPECT_EQ(call<Ref>("getByLabelHash KEMUInt32", holder, 20).address, records + 16);
    // The reference points at the holder's own clone, not at the table it was cloned from.
    EXPECT_EQ(call<Ref>("getByLabelHash KEMUInt32", holder, 10).table, holder.table.get());
    EXPECT_EQ(call<Ref>("getByLabelHash KEMUInt32", holder, 11).address, nullptr);
    EXPECT_STREQ(call<const char*>("getString KEMUInt32", holder, 4), "two");
    // 12 is the size of the string block and so the first offset outside it.
    EXPECT_EQ(call<const char*>("getString KEMUInt32", holder, 12), nullptr);
    // An offset this near 2^32 can wrap round when something is added to it, and it must still be
    // refused.
    EXPECT_EQ(call<const char*>("getString KEMUInt32", holder, 0xfffffff0u), nullptr);

    QorTable::QorTableBase empty;
    QorTable::SPtr none(new QorTable("None"));
    // A table without records is a valid layout: attach() accepts it, and the size is 0.
    ASSERT_TRUE(none->attach(qorScriptTableBytes(8, {}, {}, "")));
    empty.assignClone(none.get());
    EXPECT_EQ(call<uint32_t>("size", empty, 0), 0u);
}

// Every index entry points back at entry 0: the search stops after as many steps as records.
TEST_F(QorResTaskScriptTableTest, ACyclicIndexEndsTheSearch) {
    QorTSharedPointer<QorSharedBufferNoneAtomic> bytes = qorScriptTableBytes(8, {record(1, 0), record(2, 0)}, {5, 9}, "");
    for (uint32_t entry = 0; entry < 2; ++entry) {
        // Index entries start at byte 8 and take 16 bytes each, with the links at bytes 4 to 11 of
        // an entry. This clears bytes 12 to 19 and 28 to 35.
        std::memset(bytes->data + 8 + entry * 16 + 4, 0, 8);
    }
    QorTable::SPtr table(new QorTable("Cyclic"));
    ASSERT_TRUE(table->attach(bytes));
    // 7 is not among the keys 5 and 9, so following the links alone would never end.
    EXPECT_EQ(table->recordByLabelHash(7), nullptr);
}

TEST_F(QorResTaskScriptTableTest, AttachRejectsALayoutThatDoesNotFit) {
    QorTSharedPointer<QorSharedBufferNoneAtomic> bytes = qorScriptTableBytes(8, {record(1, 0)}, {5}, "");
    bytes->data[0] = 2;  // claims two records
    QorTable::SPtr table(new QorTable("Short"));
    EXPECT_FALSE(table->attach(bytes));
    // A refused attach() leaves the table empty, not half filled.
    EXPECT_EQ(table->recordCount(), 0u);
}

TEST_F(QorResTaskScriptTableTest, EveryBoundTaskGetsItsOwnCloneSharingTheBytes) {
    QorTable::SPtr table = threeRecords();
    // The member is both named after and typed as the table holder; binding fills a member of this
    // type with a clone of the table.
    QorScriptClassBuilder(QorClass::SPtr(table.get()))
        .member("QorResTaskScript::QorTable::QorTableBase", "QorResTaskScript::QorTable::QorTableBase");
    QorTaskScript first;
    QorTaskScript second;
    first.bindScriptClass(other.get(), table.get());
    second.bindScriptClass(other.get(), table.get());
    auto holderOf = [](QorTaskScript& task) {
        return static_cast<QorTable::QorTableBase*>(
            task.memberVariables.at(hashName("QorResTaskScript::QorTable::QorTableBase"))->data);
    };
    QorTable* a = holderOf(first)->table.get();
    QorTable* b = holderOf(second)->table.get();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a, table.get());
    // The clones are separate objects, but they share the bytes and the record class, so the
    // records themselves are not copied.
    EXPECT_EQ(a->source, table->source);
    EXPECT_EQ(a->recordClass, table->recordClass);
    EXPECT_EQ(a->recordCount(), 3u);
}

TEST_F(QorResTaskScriptTableTest, ColumnAccessReachesEveryKindOfColumn) {
    QorTable::SPtr nested(new QorTable("Nested"));
    ASSERT_TRUE(nested->attach(qorScriptTableBytes(8, {record(100, 0), record(200, 0)}, {1, 2}, "")));
    nested->recordClass->addColumn("value", 4, 0);

    // One record: kinds 0 to 6 read its words, 7 a string, 8 record 1 of the nested table.
    std::vector<uint8_t> row(40, 0);
    const uint32_t words[] = {7, 8, 9, 10, 11, 12, 13, 4, 1, 0};
    // The row is ten words, and column k reads word k at offset k * 4. Word 7 is 4, the string
    // offset of xyz, and word 8 is 1, the index of the nested record.
    std::memcpy(row.data(), words, sizeof words);
    QorTable::SPtr table(new QorTable("Kinds"));
    ASSERT_TRUE(table->attach(qorScriptTableBytes(40, {row}, {1}, std::string("abc\0xyz\0", 8))));
    for (uint32_t kind = 0; kind <= 8; ++kind) {
        table->recordClass->addColumn(("c" + std::to_string(kind)).c_str(), kind, kind * 4, kind == 8 ? nested : nullptr);
    }
    // Kind 9 lies outside the kinds 0 to 8 used above; the column is added all the same, at index
    // 9.
    table->recordClass->addColumn("bad", 9, 0);
    QorTable::QorTableBase holder;
    QorTable::QorRecordBase nestedReference;
    const uint8_t* first = table->recordAt(0);
    for (uint32_t kind = 0; kind <= 6; ++kind) {
        EXPECT_EQ(qorLoadU32(static_cast<const uint8_t*>(table->columnAddress(first, kind, holder, nestedReference))),
                  words[kind]);
    }
    EXPECT_STREQ(static_cast<const char*>(table->columnAddress(first, 7, holder, nestedReference)), "xyz");
    const auto* reference = static_cast<const QorTable::QorRecordBase*>(table->columnAddress(first, 8, holder, nestedReference));
    ASSERT_NE(reference, nullptr);
    // The reference names another table object than nested, yet its address leads to the 200 of
    // nested record 1.
    EXPECT_NE(reference->table, nested.get());
    EXPECT_EQ(qorLoadU32(reference->address), 200u);
    EXPECT_EQ(table->columnAddress(first, 9, holder, nestedReference), nullptr);
    // The ten columns end at index 9, so index 10 is out of range and gives null, just as the
    // unknown kind does.
    EXPECT_EQ(table->columnAddress(first, 10, holder, nestedReference), nullptr);

    // The same through the interpreter: a record reference held by a global, column 8, then 0.
    other->addType(nested->recordClass.get());
    // The module keeps the table, and so its record class, as long as the global of that type.
    other->addClass(QorResTaskScript::QorClassBase::SPtr(table.get()));
    QorKEMSharedVariable* global = other->addGlobal("rec", table->recordClass.get(), 1);
    *static_cast<QorTable::QorRecordBase*>(global->data) = QorTable::QorRecordBase{table.get(), first};
    QorTaskScript task;
    task.bindScriptClass(other.get(), QorScriptClassBuilder("Reader").build(other.get()).get());
    // Column 8 leads from the row to nested record 1, whose column 0 holds 200.
    EXPECT_EQ(runOnce(task, ".result sint32\n const sint32 0\n global rec\n column Nested::QorRecord 8\n "
                            "column sint32 0\n return"),
              200);
    // Column 3 reads the row's fourth word, 10, with no nested step.
    EXPECT_EQ(runOnce(task, ".result sint32\n const sint32 0\n global rec\n column sint32 3\n return"), 10);
}

} // namespace

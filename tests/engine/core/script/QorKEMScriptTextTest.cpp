/*
 * Checks the text form of script values in both directions, and the containers and built-in type
 * records behind it. Writers go through a type record's writeValue(), which produces text under a
 * given indentation. Readers go through readValue(), which takes a tree of JSON nodes that the
 * fixture's helpers build by hand, so no parser is involved. The fixture builds two script classes
 * in its own module; the tests create task scripts from them by name and look straight into the
 * member storage, which is keyed by the hash of the member name.
 */
#include "tests/engine/core/script/ScriptTest.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorKEMInstanceArray.h"
#include "engine/core/QorKEMInstanceMap.h"
#include "engine/core/QorKEMInstanceObserver.h"
#include "engine/core/QorKEMPrimitiveTypes.h"

#include <string>
#include <vector>

namespace {

class QorKEMScriptTextTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        QorScriptClassBuilder("Empty").build(module.get());
        // b holds two elements and a holds one, the default count, so a test can offer b a list
        // that is too long.
        QorScriptClassBuilder("Two").member("b", "sint32", 2).member("a", "sint32").build(module.get());
    }

    QorTaskScript::SPtr make(const char* className) { return QorTaskScript::createTaskScript(module.get(), className); }

    // Gives the member's raw storage, one int32_t per element, so index 1 is valid for b but not
    // for a. The cast does not check the member's type.
    static int32_t* values(QorTaskScript& task, const char* member) {
        return static_cast<int32_t*>(task.memberVariables.at(hashName(member))->data);
    }

    // The indentation is passed as a changeable string, so a writer that nests deeper must restore
    // it before it returns; otherwise whatever is written next with the same string would be
    // shifted.
    static std::string write(const QorKEMTypeInfo& record, const void* value, const char* indentation = "") {
        QorKEMString out;
        QorKEMString indent(indentation);
        record.writeValue(value, out, indent);
        EXPECT_STREQ(indent.getCStr(), indentation);
        return out.getCStr();
    }

    static QorJSONValue::SPtr node(const char* name, const char* value = "") {
        return QorJSONValue::SPtr(new QorJSONValue(name, value));
    }
    // Returns the child so that the caller can go on building below it.
    static QorJSONValue::SPtr add(const QorJSONValue::SPtr& parent, QorJSONValue::SPtr child) {
        parent->addChild(child);
        return child;
    }
    // {TypeName, MemberList: {member: {TypeName: sint32's record, ValueList: [values...]}}}
    static QorJSONValue::SPtr taskText(const char* typeName, const char* member, const std::vector<const char*>& list,
                                       const char* name = "") {
        // The order of children matters to a test that walks this tree: TypeName comes first and
        // MemberList last. The member's key is the decimal text of its name hash, not the name.
        QorJSONValue::SPtr root = node(name);
        add(root, node("TypeName", typeName));
        QorJSONValue::SPtr members = add(root, node("MemberList"));
        QorJSONValue::SPtr entry = add(members, node(std::to_string(hashName(member)).c_str()));
        add(entry, node("TypeName", "KEMSInt32"));
        QorJSONValue::SPtr valueList = add(entry, node("ValueList"));
        for (const char* value : list) add(valueList, node("", value));
        return root;
    }

    QorScriptTestModule module{"text-test"};
};

TEST_F(QorKEMScriptTextTest, AnEmptyArrayIsTwoLines) {
    QorKEMInstanceArray array;
    EXPECT_EQ(write(QorKEMInstanceArray::MyKEMTypeInfo(), &array), "[\n]\n");
    // The indentation goes before the closing bracket as well as the opening one.
    EXPECT_EQ(write(QorKEMInstanceArray::MyKEMTypeInfo(), &array, "\t"), "\t[\n\t]\n");
}

TEST_F(QorKEMScriptTextTest, AClassWithoutMembersHasAnEmptyMemberList) {
    QorTaskScript::SPtr task = make("Empty");
    EXPECT_EQ(write(QorTaskScript::MyKEMTypeInfo(), task.get()),
              "{\n\t\"TypeName\":\"Empty\",\n\t\"MemberList\":\n\t{\n\t}\n}\n");
}

TEST_F(QorKEMScriptTextTest, MembersComeInAscendingHashWithTheirValues) {
    QorTaskScript::SPtr task = make("Two");
    values(*task, "a")[0] = 7;
    values(*task, "b")[0] = 8;
    values(*task, "b")[1] = -9;
    struct Member {
        uint32_t hash;
        std::string values;
    };
    // The separator between two elements stands on a line of its own, so 8 and -9 take three
    // lines.
    std::vector<Member> members = {{hashName("a"), "\t\t\t\t7\n"}, {hashName("b"), "\t\t\t\t8\n\t\t\t\t,\n\t\t\t\t-9\n"}};
    // Which hash is smaller is not assumed: the blocks are swapped when b's comes first, which
    // keeps the expected text right for whatever hashName() returns.
    if (members[1].hash < members[0].hash) std::swap(members[0], members[1]);
    std::string expected = "{\n\t\"TypeName\":\"Two\",\n\t\"MemberList\":\n\t{\n";
    for (size_t i = 0; i < members.size(); ++i) {
        if (i != 0) expected += "\t\t,\n";
        expected += "\t\t\"" + std::to_string(members[i].hash) + "\":\n\t\t{\n\t\t\t\"TypeName\":\"KEMSInt32\",\n" +
                    "\t\t\t\"ValueList\":\n\t\t\t[\n" + members[i].values + "\t\t\t]\n\t\t}\n";
    }
    expected += "\t}\n}\n";
    EXPECT_EQ(write(QorTaskScript::MyKEMTypeInfo(), task.get()), expected);
    // The class forwards to the task-script writer.
    EXPECT_EQ(write(*task->scriptClass, task.get()), expected);
}

TEST_F(QorKEMScriptTextTest, AMapWritesItsKeysUnchanged) {
    QorKEMInstanceMap map;
    map.insert(QorKEMString(""), QorKEMString("a\"b"), make("Empty"));
    // The nested task has the same text as when it is written alone, moved in by two tabs.
    EXPECT_EQ(write(QorKEMInstanceMap::MyKEMTypeInfo(), &map),
              "[\n\t{\n\t\t\"Key\":\"a\"b\",\n\t\t\"Value\":\n"
              "\t\t{\n\t\t\t\"TypeName\":\"Empty\",\n\t\t\t\"MemberList\":\n\t\t\t{\n\t\t\t}\n\t\t}\n"
              "\t}\n]\n");
}

TEST_F(QorKEMScriptTextTest, TheTaskReaderTakesMatchingValuesUpToTheCount) {
    QorTaskScript::SPtr task = make("Two");
    const QorKEMTypeInfo& reader = QorTaskScript::MyKEMTypeInfo();

    // The text names another class than the task's, so all of it is passed over and b keeps 0.
    reader.readValue(task.get(), *taskText("Other", "b", {"1", "2"}));
    EXPECT_EQ(values(*task, "b")[0], 0);

    // b has two elements: 1 and 2 are stored, and 3 is dropped rather than written past the
    // storage. The text does not mention a, which stays 0.
    reader.readValue(task.get(), *taskText("Two", "b", {"1", "2", "3"}));
    EXPECT_EQ(values(*task, "b")[0], 1);
    EXPECT_EQ(values(*task, "b")[1], 2);
    EXPECT_EQ(values(*task, "a")[0], 0);

    // A member of another type, or one the task lacks, keeps its value.
    QorJSONValue::SPtr text = taskText("Two", "a", {"5"});
    // The path is MemberList, then its one member entry, then that entry's TypeName. The type no
    // longer matches the sint32 member, so the 5 is not stored.
    text->getChildren().back()->getChildren().front()->getChildren().front()->setValue(QorKEMString("KEMUInt8"));
    reader.readValue(task.get(), *text);
    reader.readValue(task.get(), *taskText("Two", "missing", {"5"}));
    EXPECT_EQ(values(*task, "a")[0], 0);
}

TEST_F(QorKEMScriptTextTest, ContainerReadersCreateTaskScriptsByClassName) {
    QorJSONValue::SPtr list = node("");
    add(list, taskText("Two", "a", {"4"}));
    add(list, taskText("Unknown", "a", {"4"}));
    QorKEMInstanceArray array;
    // The reader looks class names up in the module that the container holds, so it is set before
    // the read.
    array.module = module.get();
    // This element is gone afterwards: reading replaces the content instead of adding to it. The
    // text of class Unknown creates no task and leaves no empty element behind, so the size ends
    // at 1.
    array.append(make("Empty"));
    QorKEMInstanceArray::MyKEMTypeInfo().readValue(&array, *list);
    ASSERT_EQ(array.size(), 1u);
    EXPECT_EQ(values(*array.elements[0], "a")[0], 4);

    QorJSONValue::SPtr entries = node("");
    for (const char* key : {"x", "y"}) {
        QorJSONValue::SPtr entry = add(entries, node(""));
        add(entry, node("Key", key));
        // The task text is itself named Value, so it can serve directly as the entry's second
        // child; x gets 1 and y gets 2.
        add(entry, taskText("Two", "a", {key[0] == 'x' ? "1" : "2"}, "Value"));
    }
    QorKEMInstanceMap map;
    map.module = module.get();
    QorKEMInstanceMap::MyKEMTypeInfo().readValue(&map, *entries);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_STREQ(map.entries.front().key.getCStr(), "x");
    EXPECT_EQ(values(*map.find(QorKEMString("y")), "a")[0], 2);
}

// Records every notification as text.
class Recorder : public QorKEMInstanceObserver {
public:
    void onInsert(QorKEMInstanceMap&, const QorKEMString& before, const QorKEMString& key) override {
        events.push_back(std::string("insert ") + key.getCStr() + " before " + before.getCStr());
    }
    void onErase(QorKEMInstanceArray&, uint32_t index) override { events.push_back("erase " + std::to_string(index)); }
    void onErase(QorKEMInstanceMap&, const QorKEMString& key) override {
        events.push_back(std::string("erase ") + key.getCStr());
    }
    std::vector<std::string> events;
};

TEST_F(QorKEMScriptTextTest, ContainersNotifyTheirObserversOfEveryChange) {
    QorKEMInstanceArray array;
    Recorder arrayObserver;
    // The observer has to be linked into the container's list before the changes it is to see.
    arrayObserver.insertBefore(array.observers);
    for (int i = 0; i < 5; ++i) array.append(make("Empty"));
    // The pointer serves as an identity: once element 1 is erased, the third element must have
    // moved down to index 1.
    QorTaskScript* third = array.elements[2].get();
    // Index 5 is one past the last of the five elements; erasing there changes nothing and gives
    // no event. The appends left none in this recorder either.
    array.erase(5);
    EXPECT_TRUE(arrayObserver.events.empty());
    array.erase(1);
    EXPECT_EQ(array.elements[1].get(), third);
    // Clearing takes the front element each time, which reports index 0 four times for the four
    // elements left.
    array.clear();
    EXPECT_EQ(arrayObserver.events, (std::vector<std::string>{"erase 1", "erase 0", "erase 0", "erase 0", "erase 0"}));

    QorKEMInstanceMap map;
    Recorder mapObserver;
    mapObserver.insertBefore(map.observers);
    const QorKEMString none("");
    map.insert(none, QorKEMString("a"), make("Empty"));
    map.insert(none, QorKEMString("b"), make("Empty"));
    map.insert(QorKEMString("a"), QorKEMString("c"), make("Empty"));
    // b is already in the map, so it is erased first and then inserted anew before c. The observer
    // sees both steps, and the order ends as b, c, a.
    map.insert(QorKEMString("c"), QorKEMString("b"), make("Empty"));
    std::vector<std::string> order;
    for (const QorKEMInstanceMap::Entry& entry : map.entries) order.push_back(entry.key.getCStr());
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a"}));
    // Erasing a key that is not in the map gives no event; clearing then reports the entries from
    // front to back.
    map.erase(QorKEMString("missing"));
    map.clear();
    EXPECT_EQ(mapObserver.events, (std::vector<std::string>{"insert a before ", "insert b before ", "insert c before a",
                                                             "erase b", "insert b before c", "erase b", "erase c",
                                                             "erase a"}));
}

TEST_F(QorKEMScriptTextTest, TheBuiltInTypesAreRegisteredWithTheirMethodsAndOperators) {
    for (const char* name : {"QorKEMString", "QorKEMInstanceArray", "QorKEMInstanceMap", "QorSharedInstance",
                             "QorSharedInstance::SPtr", "QorResTaskScript::QorTaskScript",
                             "QorResTaskScript::QorTaskScript::SPtr", "QorResTaskScript::QorTable::QorTableBase",
                             "QorResTaskScript::QorTable::QorRecordBase", "QorStruct", "QorStruct2", "QorVar",
                             "QorVar2", "QorVar::SPtr", "QorVar2::SPtr",
                             "QorResTaskScript::QorInspectorHandler::WillChangeValue",
                             "QorResTaskScript::QorInspectorHandler::InsertMapElement",
                             "QorResTaskScript::QorInspectorHandler::ButtonClicked"}) {
        EXPECT_NE(QorKEMTypeInfo::findTypeRecord(hashName(name)), nullptr) << name;
    }
    const QorKEMTypeInfo* owner = nullptr;
    QorKEMTypeInfo& string = *QorKEMTypeInfo::findTypeRecord(hashName("QorKEMString"));
    // A method is found by the hash of its name and parameter types joined by spaces, so overloads
    // can have entries of their own.
    const QorKEMMethodEntry* set = string.findMethod(hashName("set KEMSInt8"), owner);
    ASSERT_NE(set, nullptr);
    QorKEMString text;
    char chars[] = "hello";
    // The 5 matches the letters of hello and leaves out the terminator, which is the sixth byte of
    // chars.
    QorKEMStackEntry argument{&KEMSInt8::MyKEMTypeInfo(), 5, 0, chars, 1};
    set->handler(&text, nullptr, &argument);
    EXPECT_STREQ(text.getCStr(), "hello");
    EXPECT_NE(string.findOperator(kKEMOpEqual, string.getNameHash()), nullptr);
    EXPECT_NE(string.findOperator(kKEMOpAddAssign, string.getNameHash()), nullptr);

    QorKEMTypeInfo& var = *QorKEMTypeInfo::findTypeRecord(hashName("QorVar"));
    const QorKEMMethodEntry* test = var.findMethod(hashName("test KEMSInt8 KEMSInt32 KEMSInt32"), owner);
    ASSERT_NE(test, nullptr);
    int32_t result = 0;
    // A null object and null arguments are enough here, so the answer of 10 depends on neither.
    test->handler(nullptr, &result, nullptr);
    EXPECT_EQ(result, 10);
    EXPECT_NE(var.findOperator(kKEMOpMultiply, var.getNameHash()), nullptr);
    const QorKEMMemberEntry* second =
        QorKEMTypeInfo::findTypeRecord(hashName("QorStruct"))->findMember(hashName("mValue2"), owner);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->offset, 4u);
    // The parent is compared by address: QorVar2 must refer to the registered QorVar record
    // itself, not to an equal one.
    EXPECT_EQ(QorKEMTypeInfo::findTypeRecord(hashName("QorVar2"))->getParent(), &var);
}

} // namespace

/*
 * Registers small test types and checks the two texts a type record can write: a description of
 * the type with its members, methods and operators, and a dump of one instance's values. Expected
 * texts are assembled at run time, because they contain name hashes and function addresses. For
 * loading, a dump is parsed as JSON, turned into a tree of named values and handed to readValue,
 * which fills an instance member by member. The fixture registers the primitive type names before
 * each test.
 */
#include "engine/core/QorHashName.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMPrimitiveTypes.h"
#include "engine/core/QorKEMTypeInfo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Serves as the parent of TestDumpSingle, so that a type description has a parent name to show.
struct TestDumpBase {
    uint32_t unused = 0;
    QOR_DECLARE_KEM_TYPE_INFO()
};

// Three KEMUInt8 elements sit 4 bytes apart, the aligned size of a one-byte value.
struct TestDumpValue {
    // The elements lie at offsets 0, 4 and 8. The bytes between them belong to no element.
    uint8_t bytes[12] = {};
    int32_t count = 0;
    float ratio = 0.0f;
    uint32_t mystery = 0;
    QOR_DECLARE_KEM_TYPE_INFO()
};

struct TestDumpSingle {
    int32_t count = 0;
    QOR_DECLARE_KEM_TYPE_INFO()
};

// A null result means that the value is not wanted. The tests only compare this function's address
// with the one in the type description.
void getCount(void* instance, void* result, QorKEMStackEntry*) {
    if (result != nullptr) *static_cast<int32_t*>(result) = static_cast<TestDumpSingle*>(instance)->count;
}

class TestDumpBase::QorKEMTypeInfoImpl final : public QorTKEMTypeInfoImpl<TestDumpBase> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {}
};

class TestDumpValue::QorKEMTypeInfoImpl final : public QorTKEMTypeInfoImpl<TestDumpValue> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {
        // Members are registered by hash, so descriptions and dumps show numbers in place of
        // names. The 3 counts elements, not bytes.
        registerMember(hashName("bytes"), hashName("KEMUInt8"), 3, offsetof(TestDumpValue, bytes), false);
        registerMember(hashName("count"), hashName("KEMSInt32"), 1, offsetof(TestDumpValue, count), false);
        registerMember(hashName("ratio"), hashName("KEMFloat32"), 1, offsetof(TestDumpValue, ratio), false);
        // No record has this type name. The member is still listed in a dump, but without a value,
        // and loading leaves it alone.
        registerMember(hashName("mystery"), hashName("NoSuchType"), 1, offsetof(TestDumpValue, mystery), false);
    }
};

class TestDumpSingle::QorKEMTypeInfoImpl final : public QorTKEMTypeInfoImpl<TestDumpSingle> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {
        registerMember(hashName("count"), hashName("KEMSInt32"), 1, offsetof(TestDumpSingle, count), true);
        // The parameter text is split into types with const, reference and pointer marks, and the
        // parameter names are dropped. The method is hashed as "getCount KEMSInt8 KEMUInt32", with
        // the record names of the parameter types, while the type list keeps the hashes of the
        // short spellings such as "sint8".
        declareMethod("sint32", "getCount", "const sint8& s, uint32* p", true, &getCount);
    }
};

QOR_DEFINE_KEM_TYPE_INFO(TestDumpBase, nullptr, "TestDumpBase", &qorKEMAssignCopy<TestDumpBase>)
QOR_DEFINE_KEM_TYPE_INFO(TestDumpValue, nullptr, "TestDumpValue", &qorKEMAssignCopy<TestDumpValue>)
QOR_DEFINE_KEM_TYPE_INFO(TestDumpSingle, &TestDumpBase::MyKEMTypeInfo(), "TestDumpSingle",
                         &qorKEMAssignCopy<TestDumpSingle>)

template <class F>
std::string address(F function) {
    // Descriptions hold functions as plain decimal numbers, so the pointer is converted through an
    // integer of its own size.
    return std::to_string(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(function)));
}
std::string hash(const char* text) { return std::to_string(hashName(text)); }

// Builds a named-value tree from JSON text: object keys and array elements become children in
// order (array elements unnamed), scalars become value texts.
QorJSONValue::SPtr treeOf(const nlohmann::ordered_json& json, const char* name) {
    std::string value;
    if (json.is_string()) {
        // Takes the text without its JSON quotes; dump() would keep them and the type names would
        // no longer match.
        value = json.get<std::string>();
    } else if (json.is_primitive()) {
        // Numbers keep their JSON spelling, so -5 becomes "-5". Objects and arrays leave the value
        // empty and carry only children.
        value = json.dump();
    }
    QorJSONValue::SPtr node(new QorJSONValue(name, value.c_str()));
    if (json.is_object()) {
        for (const auto& [key, child] : json.items()) node->addChild(treeOf(child, key.c_str()));
    } else if (json.is_array()) {
        // Elements have no name, so only their order tells them apart.
        for (const auto& child : json) node->addChild(treeOf(child, ""));
    }
    return node;
}

class QorKEMTypeInfoDumpTest : public ::testing::Test {
protected:
    void SetUp() override { QorKEMTypeInfo::registerPrimitiveTypeNames(); }

    static std::string dump(const QorKEMTypeInfo& record, const void* instance, const char* indentText) {
        QorKEMString out;
        QorKEMString indent(indentText);
        record.writeValue(instance, out, indent);
        // writeValue must hand the indent back with the text it came in with, so the caller can go
        // on writing at its own level.
        EXPECT_STREQ(indent.getCStr(), indentText);
        return out.getCStr();
    }
};

} // namespace

TEST_F(QorKEMTypeInfoDumpTest, TypeJsonOfARecordWithOnlyItsTwoOperators) {
    const QorKEMTypeInfo& record = KEMUInt8::MyKEMTypeInfo();
    // The old text must be gone afterwards: a type description replaces the output, where the dump
    // of a string value appends to it.
    QorKEMString out("left over");
    record.writeTypeJson(out);
    // Size is 1 but AlignedSize is 4, the distance between elements in an array. The conditional
    // operator is listed with type hash 0, the assignment with the type's own hash.
    const std::string expected =
        "{\"ParentTypeName\":\"\", \"TypeName\":\"KEMUInt8\", \"Size\":1, \"AlignedSize\":4, "
        "\"VarList\":[], \"FuncList\":[], \"OpFuncList\":{"
        "\"35\":[{\"TypeHash\":0, \"Func\":" + address(&QorKEMOperators::conditional) + ", \"RetTypeHash\":0}], "
        "\"36\":[{\"TypeHash\":" + hash("KEMUInt8") + ", \"Func\":" + address(&QorKEMOperators::assign1) +
        ", \"RetTypeHash\":" + hash("KEMUInt8") + "}]}}";
    EXPECT_EQ(out.getCStr(), expected);
}

TEST_F(QorKEMTypeInfoDumpTest, TypeJsonListsMembersMethodsAndParent) {
    const QorKEMTypeInfo& record = TestDumpSingle::MyKEMTypeInfo();
    QorKEMString out;
    record.writeTypeJson(out);
    const std::string assign = address(&qorKEMAssignCopy<TestDumpSingle>);
    // Const is 1 for the member and Static is 1 for the method because both were registered with
    // true. The first TypeList entry is the return type; the parameters follow in order.
    const std::string expected =
        "{\"ParentTypeName\":\"TestDumpBase\", \"TypeName\":\"TestDumpSingle\", \"Size\":4, \"AlignedSize\":4, "
        "\"VarList\":[{\"NameHash\":" + hash("count") + ", \"TypeHash\":" + hash("KEMSInt32") +
        ", \"NumElements\":1, \"Offset\":0, \"Const\":1}], "
        "\"FuncList\":[{\"NameHash\":" + hash("getCount KEMSInt8 KEMUInt32") + ", \"Func\":" + address(&getCount) +
        ", \"Static\":1, \"TypeList\":["
        "{\"TypeHash\":" + hash("sint32") + ", \"Const\":0, \"Reference\":0, \"Pointer\":0}, "
        "{\"TypeHash\":" + hash("sint8") + ", \"Const\":1, \"Reference\":1, \"Pointer\":0}, "
        "{\"TypeHash\":" + hash("uint32") + ", \"Const\":0, \"Reference\":0, \"Pointer\":1}]}], "
        "\"OpFuncList\":{"
        "\"35\":[{\"TypeHash\":0, \"Func\":" + address(&QorKEMOperators::conditional) + ", \"RetTypeHash\":0}], "
        "\"36\":[{\"TypeHash\":" + hash("TestDumpSingle") + ", \"Func\":" + assign +
        ", \"RetTypeHash\":" + hash("TestDumpSingle") + "}]}}";
    EXPECT_EQ(out.getCStr(), expected);
    EXPECT_TRUE(nlohmann::json::accept(out.getCStr()));
}

TEST_F(QorKEMTypeInfoDumpTest, ValueTextIsIndentedMemberByMember) {
    TestDumpSingle single;
    single.count = -5;
    // The comparison covers every tab and line break. Each level adds one tab to the starting
    // indent, and after a member's opening brace the indented type name follows on the same line.
    const std::string expected =
        "\t{\n"
        "\t\t\"TypeName\":\"TestDumpSingle\",\n"
        "\t\t\"MemberList\":\n"
        "\t\t{\n"
        "\t\t\t\"" + hash("count") + "\":\n"
        "\t\t\t{\t\t\t\t\"TypeName\":\"KEMSInt32\",\n"
        "\t\t\t\t\"ValueList\":\n"
        "\t\t\t\t[\n"
        "\t\t\t\t\t-5\n"
        "\t\t\t\t]\n"
        "\t\t\t}\n"
        "\t\t}\n"
        "\t}\n";
    EXPECT_EQ(dump(TestDumpSingle::MyKEMTypeInfo(), &single, "\t"), expected);
}

TEST_F(QorKEMTypeInfoDumpTest, ValuesDumpAndLoadBackWithAlignedStrides) {
    TestDumpValue original;
    original.bytes[0] = 7;
    original.bytes[4] = 200;
    original.bytes[8] = 255;
    original.count = -123456;
    // 0.25 has an exact binary form and a short decimal one, so the value can be compared for
    // equality after the trip through text.
    original.ratio = 0.25f;
    original.mystery = 99;
    const std::string text = dump(TestDumpValue::MyKEMTypeInfo(), &original, "");
    // A member whose type names no record keeps only its braces.
    EXPECT_NE(text.find("\"" + hash("mystery") + "\":\n\t\t{\t\t}\n"), std::string::npos) << text;

    // Parsing also proves that this dump is valid JSON.
    QorJSONValue::SPtr tree = treeOf(nlohmann::ordered_json::parse(text), "");
    TestDumpValue loaded;
    TestDumpValue::MyKEMTypeInfo().readValue(&loaded, *tree);
    // Compares all 12 bytes, so a load that wrote more than one byte per element would show up in
    // the gaps.
    EXPECT_EQ(std::memcmp(loaded.bytes, original.bytes, sizeof loaded.bytes), 0);
    EXPECT_EQ(loaded.count, -123456);
    EXPECT_EQ(loaded.ratio, 0.25f);
    EXPECT_EQ(loaded.mystery, 0u);  // never written, so never read

    // Another type's tree leaves the instance untouched.
    const std::string foreign = dump(TestDumpSingle::MyKEMTypeInfo(), &original.count, "");
    TestDumpValue untouched;
    untouched.count = 1;
    // The tree names TestDumpSingle as its type, so nothing is read, although both types have a
    // member with the same name hash and type.
    TestDumpValue::MyKEMTypeInfo().readValue(&untouched, *treeOf(nlohmann::ordered_json::parse(foreign), ""));
    EXPECT_EQ(untouched.count, 1);
}

TEST_F(QorKEMTypeInfoDumpTest, ReadingStopsAtTheElementCountAndSkipsMismatches) {
    // The upper-case words stand in for member hashes, which are filled in below. "12345" is left
    // as a name that matches no member.
    const char* text = R"({"TypeName":"TestDumpValue", "MemberList":{
        "BYTES":{"TypeName":"KEMUInt8", "ValueList":[1, 2, 3, 4, 5]},
        "COUNT":{"TypeName":"KEMUInt32", "ValueList":[77]},
        "RATIO":{"TypeName":"KEMFloat32", "ValueList":[]},
        "12345":{"TypeName":"KEMSInt32", "ValueList":[1]}}})";
    std::string json = text;
    const auto replace = [&json](const std::string& from, const std::string& to) {
        // Replaces the first match only. The word must be present, because std::string::replace
        // throws when find returns npos.
        json.replace(json.find(from), from.size(), to);
    };
    replace("BYTES", hash("bytes"));
    replace("COUNT", hash("count"));
    replace("RATIO", hash("ratio"));

    TestDumpValue value;
    // These differ from the defaults, so a member that was skipped can be told from one reset to
    // 0.
    value.count = -1;
    value.ratio = 3.0f;
    TestDumpValue::MyKEMTypeInfo().readValue(&value, *treeOf(nlohmann::ordered_json::parse(json), ""));
    EXPECT_EQ(value.bytes[0], 1);
    EXPECT_EQ(value.bytes[4], 2);
    // The second element lands 4 bytes on, not in bytes[1]. A fourth would start at offset 12,
    // where count lies, so reading has to stop after three.
    EXPECT_EQ(value.bytes[8], 3);
    EXPECT_EQ(value.bytes[1], 0);
    EXPECT_EQ(value.count, -1);     // surplus elements never reach the next member; a type mismatch is skipped
    EXPECT_EQ(value.ratio, 3.0f);   // no elements: unchanged

    // Without a member list nothing changes.
    QorJSONValue::SPtr bare(new QorJSONValue("", ""));
    // The type name matches, so it is the absent member list that ends the read.
    bare->addChild(QorJSONValue::SPtr(new QorJSONValue("TypeName", "TestDumpValue")));
    TestDumpValue::MyKEMTypeInfo().readValue(&value, *bare);
    EXPECT_EQ(value.bytes[0], 1);
}

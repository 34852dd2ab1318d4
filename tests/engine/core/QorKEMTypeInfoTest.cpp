#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMPrimitiveTypes.h"
#include "engine/core/QorTKEMSharedPointerTypeInfo.h"
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorTKEMTypeWordMethods.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// Read during static initialisation, long before anything could run a first frame.
const bool uint32WordKnownAtStart = QorKEMTypeInfo::findTypeRecord(hashName("uint32")) != nullptr;

QorKEMTypeInfo* find(const char* word) { return QorKEMTypeInfo::findTypeRecord(hashName(word)); }

struct TestKEMBase {
    uint32_t a = 0;
    QOR_DECLARE_KEM_TYPE_INFO()
};
// Derives in the script's view only: its record's parent is the base record, and the base's
// member comes first in both layouts.
struct TestKEMDerived {
    uint32_t a = 0;
    int32_t b = 0;
    QOR_DECLARE_KEM_TYPE_INFO()
};

void getA(void* instance, void* result, QorKEMStackEntry*) {
    if (result != nullptr) *static_cast<uint32_t*>(result) = static_cast<TestKEMBase*>(instance)->a;
}
bool baseOnlyOperator(QorKEMValueStack&, void*) { return true; }

class TestKEMBase::QorKEMTypeInfoImpl final : public QorTKEMTypeInfoImpl<TestKEMBase> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {
        registerMember(hashName("a"), hashName("KEMUInt32"), 1, offsetof(TestKEMBase, a), false);
        declareMethod("uint32", "getA", "", false, &getA);
        registerOperator(kKEMOpAdd, getNameHash(), &baseOnlyOperator, getNameHash());
    }
};
class TestKEMDerived::QorKEMTypeInfoImpl final : public QorTKEMTypeInfoImpl<TestKEMDerived> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {
        registerMember(hashName("b"), hashName("KEMSInt32"), 1, offsetof(TestKEMDerived, b), true);
    }
};

QOR_DEFINE_KEM_TYPE_INFO(TestKEMBase, nullptr, "TestKEMBase", &qorKEMAssignCopy<TestKEMBase>)
QOR_DEFINE_KEM_TYPE_INFO(TestKEMDerived, &TestKEMBase::MyKEMTypeInfo(), "TestKEMDerived",
                         &qorKEMAssignCopy<TestKEMDerived>)

class TestKEMShared : public QorObject {
public:
    QOR_DECLARE_KEM_SPTR_TYPE_INFO()
};
QOR_DEFINE_KEM_SPTR_TYPE_INFO(TestKEMShared, "TestKEMShared::SPtr")

// A record outside the table, for registrations that must not touch the shared records.
class LooseRecord final : public QorTKEMTypeInfoImpl<uint32_t> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {}
};

void handlerOne(void*, void*, QorKEMStackEntry*) {}
void handlerTwo(void*, void*, QorKEMStackEntry*) {}

class QorKEMTypeInfoTest : public ::testing::Test {
protected:
    void SetUp() override { QorKEMTypeInfo::registerPrimitiveTypeNames(); }
};

} // namespace

TEST(QorKEMTypeInfoFirstFrame, ScriptWordsAreKnownOnlyAfterRegistration) {
    EXPECT_FALSE(uint32WordKnownAtStart);
    EXPECT_EQ(find("KEMUInt32"), &KEMUInt32::MyKEMTypeInfo());

    QorKEMTypeInfo::registerPrimitiveTypeNames();
    const struct {
        const char* word;
        QorKEMTypeInfo* record;
    } words[] = {
        {"void", &KEMVoid::MyKEMTypeInfo()},     {"bool", &KEMBool::MyKEMTypeInfo()},
        {"uint8", &KEMUInt8::MyKEMTypeInfo()},   {"str", &KEMSInt8::MyKEMTypeInfo()},
        {"sint8", &KEMSInt8::MyKEMTypeInfo()},   {"uint16", &KEMUInt16::MyKEMTypeInfo()},
        {"sint16", &KEMSInt16::MyKEMTypeInfo()}, {"uint32", &KEMUInt32::MyKEMTypeInfo()},
        {"sint32", &KEMSInt32::MyKEMTypeInfo()}, {"uint64", &KEMUInt64::MyKEMTypeInfo()},
        {"sint64", &KEMSInt64::MyKEMTypeInfo()}, {"float32", &KEMFloat32::MyKEMTypeInfo()},
    };
    for (const auto& w : words) EXPECT_EQ(find(w.word), w.record) << w.word;
    EXPECT_EQ(find("str"), find("sint8"));
    EXPECT_EQ(find("QorCallHandler::SPtr"), find("QorTask::QorCoArgs::SPtr"));
    EXPECT_EQ(KEMVoid::nameHash(), hashName("KEMVoid"));

    // Members were registered: the integer operators exist, and a second call changes nothing.
    const QorKEMOperatorEntry* add = KEMUInt32::MyKEMTypeInfo().findOperator(kKEMOpAdd, hashName("KEMUInt32"));
    ASSERT_NE(add, nullptr);
    QorKEMTypeInfo::registerPrimitiveTypeNames();
    EXPECT_EQ(KEMUInt32::MyKEMTypeInfo().findOperator(kKEMOpAdd, hashName("KEMUInt32")), add);
    for (const auto& w : words) EXPECT_EQ(find(w.word), w.record) << w.word;
}

TEST_F(QorKEMTypeInfoTest, FirstRegistrationOfANameWins) {
    static LooseRecord impostor(nullptr, "KEMUInt32");
    static QorKEMTypeRecord late{nullptr, hashName("KEMUInt32"), &impostor};
    QorKEMTypeInfo::registerTypeRecord(late);
    EXPECT_EQ(find("KEMUInt32"), &KEMUInt32::MyKEMTypeInfo());

    // An entry without a record is shadowed by the next one under that hash.
    static LooseRecord shadowing(nullptr, "TestShadowedName");
    static QorKEMTypeRecord empty{nullptr, hashName("TestShadowedName"), nullptr};
    static QorKEMTypeRecord filled{nullptr, hashName("TestShadowedName"), &shadowing};
    QorKEMTypeInfo::registerTypeRecord(empty);
    EXPECT_EQ(find("TestShadowedName"), nullptr);
    QorKEMTypeInfo::registerTypeRecord(filled);
    EXPECT_EQ(find("TestShadowedName"), &shadowing);
}

TEST_F(QorKEMTypeInfoTest, StaticConstructionRegistersAssignmentAndConditional) {
    QorKEMTypeInfo& record = TestKEMDerived::MyKEMTypeInfo();
    EXPECT_EQ(find("TestKEMDerived"), &record);
    const QorKEMOperatorEntry* assign = record.findOperator(kKEMOpAssign, record.getNameHash());
    ASSERT_NE(assign, nullptr);
    EXPECT_EQ(assign->resultTypeHash, record.getNameHash());
    const QorKEMOperatorEntry* conditional = record.findOperator(kKEMOpConditional, 0);
    ASSERT_NE(conditional, nullptr);
    EXPECT_EQ(conditional->handler, &QorKEMOperators::conditional);
    EXPECT_EQ(conditional->resultTypeHash, 0u);
    EXPECT_EQ(record.findOperator(kKEMOperatorCount, 0), nullptr);
    EXPECT_EQ(record.getSize(), sizeof(TestKEMDerived));
}

TEST_F(QorKEMTypeInfoTest, LookupsContinueInTheParentAndReportTheOwner) {
    const QorKEMTypeInfo& derived = TestKEMDerived::MyKEMTypeInfo();
    const QorKEMTypeInfo& base = TestKEMBase::MyKEMTypeInfo();
    const QorKEMTypeInfo* owner = nullptr;

    const QorKEMMemberEntry* a = derived.findMember(hashName("a"), owner);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(owner, &base);
    EXPECT_EQ(a->offset, offsetof(TestKEMBase, a));

    const QorKEMMemberEntry* b = derived.findMember(hashName("b"), owner);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(owner, &derived);
    EXPECT_EQ(b->isConst, 1);

    EXPECT_EQ(derived.findMember(hashName("missing"), owner), nullptr);
    EXPECT_EQ(owner, nullptr);

    const QorKEMMethodEntry* method = derived.findMethod(hashName("getA"), owner);
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(owner, &base);
    TestKEMBase instance;
    instance.a = 77;
    uint32_t result = 0;
    method->handler(&instance, &result, nullptr);
    EXPECT_EQ(result, 77u);
    method->handler(&instance, nullptr, nullptr);  // no result storage: nothing is written

    EXPECT_NE(derived.findOperator(kKEMOpAdd, base.getNameHash()), nullptr);
    EXPECT_EQ(base.findOperator(kKEMOpAdd, derived.getNameHash()), nullptr);
}

TEST_F(QorKEMTypeInfoTest, TypeDeclarationsAreParsedWordByWord) {
    const struct {
        const char* text;
        const char* word;
        uint8_t isConst, isReference, isPointer;
    } cases[] = {
        {"sint8& pStr", "sint8", 0, 1, 0},   {"  const\tuint32 * p", "uint32", 1, 0, 1},
        {"sint32&x", "sint32", 0, 1, 0},     {"bool", "bool", 0, 0, 0},
        {"void*", "void", 0, 0, 1},          {"", "", 0, 0, 0},
    };
    for (const auto& c : cases) {
        QorKEMMethodParam param;
        QorKEMString word;
        QorKEMTypeInfo::parseTypeDeclaration(param, word, c.text);
        EXPECT_STREQ(word.getCStr(), c.word) << c.text;
        EXPECT_EQ(param.typeWordHash, hashName(c.word)) << c.text;
        EXPECT_EQ(param.isConst, c.isConst) << c.text;
        EXPECT_EQ(param.isReference, c.isReference) << c.text;
        EXPECT_EQ(param.isPointer, c.isPointer) << c.text;
    }
}

TEST_F(QorKEMTypeInfoTest, SignaturesSpellParameterTypesWithRecordNames) {
    std::vector<QorKEMMethodParam> params;
    const uint32_t hash = QorKEMTypeInfo::parseParameterList(params, "substr", "sint8& pStr, sint32 b, sint32 c");
    EXPECT_EQ(hash, hashName("substr KEMSInt8 KEMSInt32 KEMSInt32"));
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0].typeWordHash, hashName("sint8"));
    EXPECT_EQ(params[0].isReference, 1);
    for (const QorKEMMethodParam& p : params) {
        EXPECT_EQ(p.isConst, 0);
        EXPECT_EQ(p.isPointer, 0);
    }
    EXPECT_EQ(params[1].isReference, 0);

    std::vector<QorKEMMethodParam> constParams;
    EXPECT_EQ(QorKEMTypeInfo::parseParameterList(constParams, "substr", "const sint8& pStr, sint32 b, sint32 c"), hash);
    ASSERT_EQ(constParams.size(), 3u);
    EXPECT_EQ(constParams[0].isConst, 1);

    // "str" and "sint8" name one record, so they give one signature.
    std::vector<QorKEMMethodParam> strParams;
    EXPECT_EQ(QorKEMTypeInfo::parseParameterList(strParams, "substr", "str& pStr,sint32 b,  sint32 c"), hash);

    std::vector<QorKEMMethodParam> dropped;
    EXPECT_EQ(QorKEMTypeInfo::parseParameterList(dropped, "f", "NoSuchType x, uint32 y"), hashName("f KEMUInt32"));
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].typeWordHash, hashName("uint32"));

    std::vector<QorKEMMethodParam> none;
    EXPECT_EQ(QorKEMTypeInfo::parseParameterList(none, "getType", ""), hashName("getType"));
    EXPECT_TRUE(none.empty());
}

TEST_F(QorKEMTypeInfoTest, DeclaringAMethodTwiceKeepsTheSecondHandler) {
    LooseRecord record(nullptr, "TestLooseRecord");
    const uint32_t first = record.declareMethod("void", "setType", "uint32 type", false, &handlerOne);
    const uint32_t second = record.declareMethod("void", "setType", "uint32 value", true, &handlerTwo);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, hashName("setType KEMUInt32"));
    const QorKEMTypeInfo* owner = nullptr;
    const QorKEMMethodEntry* method = record.findMethod(first, owner);
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->handler, &handlerTwo);
    EXPECT_EQ(method->isStatic, 1);
    ASSERT_EQ(method->params.size(), 2u);
    EXPECT_EQ(method->params[0].typeWordHash, hashName("void"));
    EXPECT_EQ(find("TestLooseRecord"), nullptr);  // records built at run time stay out of the table
}

TEST_F(QorKEMTypeInfoTest, StrongPointerRecordsHoldAndReleaseTheirObject) {
    QorKEMTypeInfo& record = TestKEMShared::MySPtrKEMTypeInfo();
    EXPECT_EQ(find("TestKEMShared::SPtr"), &record);
    EXPECT_EQ(record.getSize(), sizeof(QorTSharedPointer<TestKEMShared>));

    QorTSharedPointer<TestKEMShared> object(new TestKEMShared());
    QorTWeakPointer<TestKEMShared> watch(object);

    alignas(QorTSharedPointer<TestKEMShared>) unsigned char slots[2 * sizeof(QorTSharedPointer<TestKEMShared>)];
    record.constructArray(slots, 2);
    auto* pointers = reinterpret_cast<QorTSharedPointer<TestKEMShared>*>(slots);
    EXPECT_EQ(pointers[0].get(), nullptr);
    record.copyInstance(&pointers[1], &object);
    EXPECT_EQ(object->sharedCount(), 2);

    const QorKEMTypeInfo* owner = nullptr;
    const QorKEMMethodEntry* method = record.findMethod(hashName("getKEMInstance"), owner);
    ASSERT_NE(method, nullptr);
    ASSERT_EQ(method->params.size(), 1u);
    EXPECT_EQ(method->params[0].typeWordHash, hashName("void"));
    EXPECT_EQ(method->params[0].isPointer, 1);
    void* raw = nullptr;
    method->handler(&pointers[1], &raw, nullptr);
    EXPECT_EQ(raw, object.get());

    object.reset();
    EXPECT_TRUE(watch);
    record.destroyArray(slots, 2);
    EXPECT_FALSE(watch);
}

TEST_F(QorKEMTypeInfoTest, TypeWordMethodsStoreAndAnswerTheWord) {
    struct TypedNode {
        uint32_t typeWord = 0;
    };
    using Methods = QorTKEMTypeWordMethods<TypedNode, &TypedNode::typeWord>;
    LooseRecord record(nullptr, "TestTypedNode");
    Methods::declare(record);

    const QorKEMTypeInfo* owner = nullptr;
    const QorKEMMethodEntry* setType = record.findMethod(hashName("setType KEMUInt32"), owner);
    const QorKEMMethodEntry* getType = record.findMethod(hashName("getType"), owner);
    ASSERT_NE(setType, nullptr);
    ASSERT_NE(getType, nullptr);
    EXPECT_EQ(getType->params.size(), 1u);
    EXPECT_EQ(getType->params[0].typeWordHash, hashName("uint32"));

    TypedNode node;
    uint32_t argument = 0xabcd;
    QorKEMStackEntry entry;
    entry.type = &KEMUInt32::MyKEMTypeInfo();
    entry.numElements = 1;
    entry.data = &argument;
    entry.isReference = 1;
    setType->handler(&node, nullptr, &entry);
    EXPECT_EQ(node.typeWord, 0xabcdu);
    uint32_t result = 0;
    getType->handler(&node, &result, nullptr);
    EXPECT_EQ(result, 0xabcdu);
    getType->handler(&node, nullptr, nullptr);
}

TEST_F(QorKEMTypeInfoTest, RecordsOfNodesThatCannotBeCopiedSupplyTheirOwnCopy) {
    struct Fixed {
        explicit Fixed(uint32_t v) : value(v) {}
        Fixed(const Fixed&) = delete;
        Fixed& operator=(const Fixed&) = delete;
        uint32_t value;
    };
    class FixedRecord final : public QorTKEMTypeInfoImpl<Fixed> {
    public:
        FixedRecord() : QorTKEMTypeInfoImpl<Fixed>(nullptr, "TestFixed") {}
        void registerMembers() override {}
        void copyInstance(void* dst, const void* src) override {
            static_cast<Fixed*>(dst)->value = static_cast<const Fixed*>(src)->value;
        }
    };
    FixedRecord record;
    EXPECT_EQ(record.newInstance(), nullptr);
    Fixed a(1), b(2);
    record.copyInstance(&a, &b);
    EXPECT_EQ(a.value, 2u);
    EXPECT_EQ(record.getSize(), sizeof(Fixed));
}

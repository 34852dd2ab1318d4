/*
 * Drives the pass and shader set generators the way a script would: a method is looked up in the
 * type record by the hash of its full signature and called through its handler with an array of
 * stack entries. A call object collects typed arguments in order, then resolves the method, fills
 * in the argument pointers and invokes it. The generator keeps what the setters wrote, and a final
 * getter call builds an info record in raw storage, which the test checks and then destroys by
 * hand. Type registration happens once, before the first test of the suite.
 */
#include "engine/render/QorPassGenerator.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMPrimitiveTypes.h"
#include "engine/core/QorKEMStackEntry.h"
#include "engine/render/QorRenderClasses.h"
#include "engine/render/QorShaderSetGenerator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Flags = QorSceneGraph::PassSettings;

// The arguments of one script call, laid out as the interpreter hands them to a method.
class PassGeneratorCall {
public:
    // Chained calls set the argument order. The entry is added without its data pointer, because a
    // later push_back may move the floats and leave an earlier pointer dangling.
    PassGeneratorCall& real(float value) {
        floats_.push_back(value);
        return add(&KEMFloat32::MyKEMTypeInfo(), 1);
    }
    PassGeneratorCall& integer(int32_t value) {
        ints_.push_back(value);
        return add(&KEMSInt32::MyKEMTypeInfo(), 1);
    }
    // The terminator is copied and counted as an element, so "Blur" becomes an entry of 5
    // elements.
    PassGeneratorCall& text(const char* value) {
        texts_.emplace_back(value, value + std::strlen(value) + 1);
        return add(&KEMSInt8::MyKEMTypeInfo(), uint32_t(texts_.back().size()));
    }
    // Calls the method registered under the signature on instance.
    void on(QorKEMTypeInfo& record, void* instance, const char* signature, void* result = nullptr) {
        // The lookup hashes the whole signature, argument types included, so a changed parameter
        // list needs a changed string here. ASSERT_NE compiles only in a function returning void,
        // which is why a method's result comes back through the result pointer.
        const QorKEMTypeInfo* owner = nullptr;
        const QorKEMMethodEntry* method = record.findMethod(hashName(signature), owner);
        ASSERT_NE(method, nullptr) << signature;
        // The storage of every argument stays put now that the call is complete.
        size_t f = 0, i = 0, t = 0;
        // Each type has its own cursor, so the n-th float entry gets the n-th stored float
        // whatever lies between them. Types are told apart by the address of their record, and
        // whatever is neither float nor integer counts as text.
        for (QorKEMStackEntry& entry : entries_) {
            if (entry.type == &KEMFloat32::MyKEMTypeInfo()) entry.data = &floats_[f++];
            else if (entry.type == &KEMSInt32::MyKEMTypeInfo()) entry.data = &ints_[i++];
            else entry.data = texts_[t++].data();
        }
        // An empty vector's data() need not be null, so a call without arguments passes null
        // explicitly.
        method->handler(instance, result, entries_.empty() ? nullptr : entries_.data());
    }

private:
    PassGeneratorCall& add(QorKEMTypeInfo* type, uint32_t elements) {
        QorKEMStackEntry entry;
        entry.type = type;
        entry.numElements = elements;
        entry.isReference = 1;
        entries_.push_back(entry);
        return *this;
    }
    std::vector<QorKEMStackEntry> entries_;
    std::vector<float> floats_;
    std::vector<int32_t> ints_;
    std::vector<std::vector<char>> texts_;
};

class PassGeneratorTest : public testing::Test {
protected:
    // Runs once for the suite rather than before each test, so the tests here share one
    // registration.
    static void SetUpTestSuite() {
        qorRegisterClasses(qorRenderClasses());
        QorKEMTypeInfo::registerPrimitiveTypeNames();
    }
};

TEST_F(PassGeneratorTest, TheRecordsAreInTheScriptTypeTableByTheirClassNames) {
    for (const char* name : {"QorSceneGraph::QorPassGenerator", "QorSceneGraph::GeneratedPassInfo",
                             "QorSceneGraph::QorShaderSetGenerator", "QorSceneGraph::GeneratedShaderSetInfo"}) {
        const QorKEMTypeInfo* record = QorKEMTypeInfo::findTypeRecord(hashName(name));
        // Must stop the test on null, since the next check dereferences the record.
        ASSERT_NE(record, nullptr) << name;
        // Each assigns from its own kind.
        EXPECT_NE(record->findOperator(kKEMOpAssign, record->getNameHash()), nullptr) << name;
    }
}

TEST_F(PassGeneratorTest, EachMethodWritesItsFieldsAndTheFlagThatMakesThemCount) {
    // One row of the table: the signature to look up, the arguments to pass and the checks on the
    // resulting record. The flags are compared for equality, so a row also fails when a method
    // sets a bit that isn't its own.
    struct Case {
        const char* signature;
        std::function<void(PassGeneratorCall&)> arguments;
        std::function<void(const QorSceneGraph::GeneratedPassInfo&)> check;
    };
    const Case cases[] = {
        {"setRenderTarget KEMSInt8", [](PassGeneratorCall& c) { c.text("Blur"); },
         [](const QorSceneGraph::GeneratedPassInfo& p) {
             EXPECT_STREQ(p.name.getCStr(), "Blur");
             // The name is kept as given, while the target is found by the hash of the name with
             // "RTarget" put in front. Choosing a target sets no flag.
             EXPECT_EQ(p.settings.targetName, hashName("RTargetBlur"));
             EXPECT_EQ(p.settings.flags, 0u);
         }},
        {"clearColor KEMFloat32 KEMFloat32 KEMFloat32 KEMFloat32",
         [](PassGeneratorCall& c) { c.real(0.25f).real(0.5f).real(0.75f).real(1.0f); },
         [](const QorSceneGraph::GeneratedPassInfo& p) {
             EXPECT_EQ(p.settings.clearColor[2], 0.75f);
             EXPECT_EQ(p.settings.flags, Flags::kClearColor);
         }},
        {"clearDepth KEMFloat32", [](PassGeneratorCall& c) { c.real(0.5f); },
         [](const QorSceneGraph::GeneratedPassInfo& p) {
             EXPECT_EQ(p.settings.clearDepth, 0.5f);
             EXPECT_EQ(p.settings.flags, Flags::kClearDepth);
         }},
        {"clearStencil KEMSInt32", [](PassGeneratorCall& c) { c.integer(300); },
         [](const QorSceneGraph::GeneratedPassInfo& p) {
             // Only the low eight bits of the stencil value are kept: 300 - 256 = 44.
             EXPECT_EQ(p.settings.clearStencil, 44u);
             EXPECT_EQ(p.settings.flags, Flags::kClearStencil);
         }},
        {"setScissorRect KEMFloat32 KEMFloat32 KEMFloat32 KEMFloat32",
         [](PassGeneratorCall& c) { c.real(-10).real(-20).real(30).real(40); },
         [](const QorSceneGraph::GeneratedPassInfo& p) {
             EXPECT_EQ(p.settings.scissorRect[3], 40.0f);
             EXPECT_EQ(p.settings.flags, Flags::kScissorGiven);  // alone: the pass records no clear
         }},
        {"setForceColorBlendMode KEMSInt8", [](PassGeneratorCall& c) { c.text("Add"); },
         [](const QorSceneGraph::GeneratedPassInfo& p) {
             EXPECT_EQ(p.settings.forceColorBlendMode, 3u);
             EXPECT_EQ(p.settings.flags, Flags::kForceColorBlend);
         }},
        {"setForceColorBlendMode KEMSInt8", [](PassGeneratorCall& c) { c.text("Screen"); },
         [](const QorSceneGraph::GeneratedPassInfo& p) {
             // The mode here is 0 and the flag is still set, so a forced mode of 0 can be told
             // from no forced mode only by the flag.
             EXPECT_EQ(p.settings.forceColorBlendMode, 0u);
             EXPECT_EQ(p.settings.flags, Flags::kForceColorBlend);
         }},
        {"setForceAlphaBlendMode KEMSInt8", [](PassGeneratorCall& c) { c.text("Keep"); },
         [](const QorSceneGraph::GeneratedPassInfo& p) {
             EXPECT_EQ(p.settings.forceAlphaBlendMode, 10u);
             EXPECT_EQ(p.settings.flags, Flags::kForceAlphaBlend);
         }},
        {"createSprite KEMSInt8", [](PassGeneratorCall& c) { c.text("Sub"); },
         [](const QorSceneGraph::GeneratedPassInfo& p) {
             EXPECT_EQ(p.settings.spriteBlendMode, 4u);
             EXPECT_EQ(p.settings.flags, Flags::kCompositionSprite);
         }},
        {"setSpriteScale KEMFloat32 KEMFloat32 KEMFloat32", [](PassGeneratorCall& c) { c.real(2).real(3).real(4); },
         [](const QorSceneGraph::GeneratedPassInfo& p) {
             // The scale is written without a flag, unlike the clear and blend settings above.
             EXPECT_EQ(p.settings.spriteScale[1], 3.0f);
             EXPECT_EQ(p.settings.flags, 0u);
         }},
        {"setSpriteRotate KEMFloat32 KEMFloat32 KEMFloat32", [](PassGeneratorCall& c) { c.real(0.5f).real(0).real(1); },
         [](const QorSceneGraph::GeneratedPassInfo& p) { EXPECT_EQ(p.settings.spriteRotate[2], 1.0f); }},
        {"setSpriteTranslate KEMFloat32 KEMFloat32 KEMFloat32", [](PassGeneratorCall& c) { c.real(5).real(6).real(7); },
         [](const QorSceneGraph::GeneratedPassInfo& p) { EXPECT_EQ(p.settings.spriteTranslate[0], 5.0f); }},
    };
    // Each row gets a new generator, so flags and values from one row can't reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        QorSceneGraph::QorPassGenerator generator;
        PassGeneratorCall call;
        c.arguments(call);
        call.on(QorSceneGraph::QorPassGenerator::MyKEMTypeInfo(), &generator, c.signature);
        // The script takes the record through getPassInfo.
        alignas(QorSceneGraph::GeneratedPassInfo) unsigned char storage[sizeof(QorSceneGraph::GeneratedPassInfo)];
        // The getter writes its record into aligned raw bytes, because the handler takes only an
        // untyped result pointer. A second, empty call object is used since the first still holds
        // the setter's arguments.
        PassGeneratorCall().on(QorSceneGraph::QorPassGenerator::MyKEMTypeInfo(), &generator, "getPassInfo", storage);
        auto* info = reinterpret_cast<QorSceneGraph::GeneratedPassInfo*>(storage);
        c.check(*info);
        // The storage is a plain byte array, so nothing runs the record's destructor unless it is
        // called here.
        info->~GeneratedPassInfo();
    }
}

TEST_F(PassGeneratorTest, AShaderSetGeneratorNamesItsShadersAndTheFullScreenFlag) {
    QorKEMTypeInfo& record = QorSceneGraph::QorShaderSetGenerator::MyKEMTypeInfo();
    QorSceneGraph::QorShaderSetGenerator generator;
    // Arguments pile up in a call object, so each setter gets its own temporary; reusing one would
    // pass "glow.vs" again ahead of "glow.ps".
    PassGeneratorCall().text("glow.vs").on(record, &generator, "setVertexShader KEMSInt8");
    PassGeneratorCall().text("glow.ps").on(record, &generator, "setPixelShader KEMSInt8");
    alignas(QorSceneGraph::GeneratedShaderSetInfo) unsigned char storage[sizeof(QorSceneGraph::GeneratedShaderSetInfo)];
    PassGeneratorCall().on(record, &generator, "getShaderSetInfo", storage);
    auto* before = reinterpret_cast<QorSceneGraph::GeneratedShaderSetInfo*>(storage);
    EXPECT_STREQ(before->vertexShaderName.getCStr(), "glow.vs");
    EXPECT_STREQ(before->pixelShaderName.getCStr(), "glow.ps");
    EXPECT_EQ(before->shaderFlags, 0u);
    // The same bytes receive the second record below, so the first has to be destroyed before they
    // are overwritten.
    before->~GeneratedShaderSetInfo();

    PassGeneratorCall().on(record, &generator, "setFullScreen");
    PassGeneratorCall().on(record, &generator, "getShaderSetInfo", storage);
    auto* after = reinterpret_cast<QorSceneGraph::GeneratedShaderSetInfo*>(storage);
    EXPECT_EQ(after->shaderFlags, QorSceneGraph::QorShaderSet::kFullScreen);
    // The OR is zero only if all three words are zero, so one check covers them.
    EXPECT_EQ(after->words[0] | after->words[1] | after->words[2], 0u);
    after->~GeneratedShaderSetInfo();
}

} // namespace

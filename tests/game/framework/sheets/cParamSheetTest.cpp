#include "game/framework/sheets/cParamSheet.h"

#include "engine/core/QorHashName.h"
#include "game/framework/sheets/cIdTable.h"

#include <gtest/gtest.h>

namespace {

cParamEntry floatEntry(const char* name, float value) {
    cParamEntry entry;
    cParamEntry::initFloat(entry, name, value);
    return entry;
}

class ParamSheetTest : public testing::Test {
protected:
    void SetUp() override { clearParamSheets(); }
    void TearDown() override { clearParamSheets(); }
};

} // namespace

// The hashes were computed apart from the code: they pin both the hash and the exact bytes of
// names with half-width spaces, brackets and Japanese text.
TEST(ParamSheetNames, HashesOfSystemNames) {
    const struct {
        const char* name;
        uint32_t hash;
    } cases[] = {
        {"Physics", 0xac617238u},
        {"重力 [通常]", 0xd918f560u},
        {"1UPスコア[レジェンドハンター]", 0xca14b5cbu},
        {"Map03", 0x89e8f4d2u},
        {"とげフラグ[0]", 0x3485622au},
        {"残機数[通常/ベテラン/レジェンダリー/増加量補正値]", 0x58f3093bu},
    };
    for (const auto& c : cases) EXPECT_EQ(hashName(c.name), c.hash) << c.name;
}

TEST_F(ParamSheetTest, RegistrationReplacesAndReadsTheFirstOfTwoNames) {
    const uint32_t physics = hashName("Physics");
    registerParamSheet({floatEntry("a", 1.0f)}, "Physics");
    registerParamSheet({floatEntry("b", 2.0f), floatEntry("b", 3.0f)}, "Physics");
    registerParamSheet({}, "Physics");  // registers nothing: the second list stays

    const cParamSheet& sheet = paramSheetByHash(physics);
    ASSERT_EQ(sheet.entries.size(), 2u);
    EXPECT_STREQ(sheet.title.getCStr(), "Physics");
    EXPECT_EQ(getParamValue(physics, hashName("b")), 2.0f);
    EXPECT_EQ(findParamByHash(sheet, hashName("b")), &sheet.entries[0]);
    EXPECT_EQ(findParamByHash(sheet, hashName("a")), nullptr);
    EXPECT_TRUE(getParamMisses().empty());

    registerParamSheet({}, "Nothing");
    EXPECT_TRUE(paramSheetByHash(hashName("Nothing")).entries.empty());
    // A replaced sheet keeps its place in the registration order; an empty list takes none.
    const std::vector<uint32_t> order = {hashName("Physics")};
    EXPECT_EQ(getParamSheetOrder(), order);
}

TEST_F(ParamSheetTest, ValueForms) {
    std::vector<cParamEntry> entries(4);
    cParamEntry::initShortList(entries[3], "widths", {16, -1});
    cParamEntry::initBytes(entries[0], "bytes", {1, 2, 3});
    cParamEntry::initUnsigned(entries[1], "count", 0xdeadbeefu);
    cParamEntry::initFloat(entries[2], "speed", -0.5f);
    registerParamSheet(std::move(entries), "Forms");
    const uint32_t sheet = hashName("Forms");

    EXPECT_EQ(getParamValueByte(sheet, hashName("bytes"), 2), 3);
    EXPECT_EQ(getParamValueByte(sheet, hashName("bytes"), 3), 0);
    EXPECT_EQ(getParamValueByte(sheet, hashName("count"), 7), 0);  // no value holds more than four bytes
    EXPECT_EQ(getParamValueInt(sheet, hashName("count")), 0xdeadbeefu);
    EXPECT_EQ(getParamValue(sheet, hashName("speed")), -0.5f);
    EXPECT_EQ(getParamValueShort(sheet, hashName("widths"), 1), -1);
    EXPECT_EQ(getParamValueShort(sheet, hashName("widths"), 2), 0);
    EXPECT_TRUE(getParamMisses().empty());
}

// Sheets of later subsystems are read before they are registered: a read answers 0 and notes
// the miss once, and the registration that follows is what the next read sees.
TEST_F(ParamSheetTest, ReadBeforeRegistrationMissesThenSeesTheSheet) {
    const uint32_t title = hashName("EM:Late");
    const uint32_t name = hashName("speed");
    EXPECT_EQ(getParamValue(title, name), 0.0f);
    EXPECT_EQ(getParamValueInt(title, name), 0u);
    EXPECT_EQ(getParamValueByte(title, name, 0), 0);
    ASSERT_EQ(getParamMisses().size(), 1u);
    EXPECT_EQ(getParamMisses()[0], (cParamMiss{title, name}));

    registerParamSheet({floatEntry("speed", 1.5f)}, "EM:Late");
    EXPECT_EQ(getParamValue(title, name), 1.5f);
    EXPECT_EQ(getParamMisses().size(), 1u);

    // A missing entry of a registered sheet is a miss too.
    EXPECT_EQ(getParamValue(title, hashName("wait")), 0.0f);
    EXPECT_EQ(getParamMisses().size(), 2u);
    clearParamMisses();
    EXPECT_TRUE(getParamMisses().empty());
}

TEST(IdTable, FindsOnlyPresentIds) {
    freeIdTable();
    EXPECT_TRUE(findIdTable(0).empty());  // no table at all
    const IdTableEntry none[1] = {};
    buildIdTable(none, none);
    EXPECT_TRUE(findIdTable(0).empty());  // an empty table
    EXPECT_TRUE(findIdTable(0xffffffffu).empty());

    const IdTableEntry entries[] = {
        {10, {{1, 0, 0, 0, 0, 0}}},
        {20, {{2, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}}},
        {30, {{4, 0, 0, 0, 0, 0}}},
    };
    buildIdTable(std::begin(entries), std::end(entries));
    for (uint32_t id : {0u, 9u, 15u, 25u, 31u, 0xffffffffu}) EXPECT_TRUE(findIdTable(id).empty()) << id;
    EXPECT_EQ(findIdTable(10)[0][0], 1u);
    EXPECT_EQ(findIdTable(20).size(), 2u);
    EXPECT_EQ(findIdTable(30)[0][0], 4u);

    const IdTableEntry single[] = {{5, {{7, 0, 0, 0, 0, 0}}}};
    buildIdTable(std::begin(single), std::end(single));  // replaces the earlier table
    EXPECT_TRUE(findIdTable(10).empty());
    EXPECT_TRUE(findIdTable(4).empty());
    EXPECT_EQ(findIdTable(5)[0][0], 7u);
    freeIdTable();
    EXPECT_TRUE(findIdTable(5).empty());
}

/*
 * Checks that string tables, packed by the data tools or built by hand, load and answer look-ups,
 * and that damaged ones yield no text. A test writes a file into the fixture's folder, a
 * cResUpdaterLoadTTB turns it into a cResStringTable in the pool, and lookup then searches it by
 * key and language number. The folder, pool and frame therefore have to exist before a loader is
 * made. The last test passes raw bytes straight to findText, so bad offsets can be tried without
 * packing or loading them.
 */
#include "game/app/cResStringTable.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorSResPool.h"
#include "game/app/cResUpdaterLoadTTB.h"
#include "game/app/sApplication.h"
#include "tests/engine/storage/LoaderTestFrame.h"
#include "tests/engine/storage/StorageTestFolder.h"
#include "tools/QordataPack.h"
#include "tools/QordataTtb.h"
#include "tests/support/game/SampleTree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low byte first and grows the buffer with zeros when the word would pass its end.
// Words can thus be written in any order or over existing ones: 0x0102 at 0 gives 2, 1, 0, 0.
void putU32(Bytes& bytes, size_t at, uint32_t v) {
    if (bytes.size() < at + 4) bytes.resize(at + 4, 0);
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A table by hand: the node array at nodeOffset, then whatever tail the case needs.
struct Node {
    // left and right are indices into the node array, while text is a byte offset from the start
    // of the whole table. The cases write ~0u where a node has no child.
    uint32_t hash, left, right, text;
};
// The tail follows the last node directly, so with nodeOffset 4 its first byte lies at 20 for one
// node, 36 for two and 52 for three. Without nodes the table is just the offset word plus the
// tail, even for an offset of 400.
Bytes tableOf(uint32_t nodeOffset, const std::vector<Node>& nodes, const std::string& tail = "") {
    Bytes bytes;
    putU32(bytes, 0, nodeOffset);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const size_t at = nodeOffset + 16 * i;
        putU32(bytes, at, nodes[i].hash);
        putU32(bytes, at + 4, nodes[i].left);
        putU32(bytes, at + 8, nodes[i].right);
        putU32(bytes, at + 12, nodes[i].text);
    }
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// A text with its terminator, as a tail of a table.
std::string z(const char* text) { return std::string(text) + '\0'; }

Bytes cut(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

// Passes true because the table carries no size word yet. The damaged files below pass false,
// since their unpacked data already begins with one.
Bytes stored(const Bytes& table) { return *qordata::packData(table, *qordata::findDataKind("ttb"), true); }

class cResStringTableTest : public testing::Test {
protected:
    void writeFile(const std::string& path, const Bytes& bytes) {
        folder.writeData(path, cResUpdaterLoadTTB::kLocation, std::string(bytes.begin(), bytes.end()));
    }
    void writeTable(const std::string& path, const nlohmann::json& description) {
        std::string error;
        // A failed ASSERT_TRUE leaves only this helper, not the test that called it. That test
        // goes on without its file and reports further failures after this one.
        std::optional<Bytes> file = qordata::buildTtbFile(description, error);
        ASSERT_TRUE(file) << error;
        writeFile(path, *file);
    }
    std::string text(const cResStringTable* table, const char* key, uint32_t language) {
        // The preset text tells "no answer" apart from an answer that is empty, so the result of
        // lookup can be ignored here.
        QorKEMString out("(unchanged)");
        cResStringTable::lookup(out, table, key, language);
        return out.getCStr();
    }
    // Members are destroyed in reverse order, so the frame goes first, then the pool, then the
    // folder. Loaders are locals of the test bodies and are gone before any of them.
    StorageTestFolder folder;
    QorSResPool pool;
    LoaderTestFrame frame;
};

TEST_F(cResStringTableTest, TheWritersTableLoadsSynchronouslyAndAnswersEveryLanguage) {
    const std::vector<std::string>& codes = qordata::ttbLanguageCodes();
    ASSERT_EQ(codes.size(), cResStringTable::kLanguageCount);
    nlohmann::json texts;
    // The writer and the game each keep a list of language codes. A language is looked up by its
    // number, so both lists need the same order, not just the same length.
    for (uint32_t language = 0; language < codes.size(); ++language) {
        ASSERT_STREQ(cResStringTable::languageCode(language), codes[language].c_str());
        texts["GREETING"][codes[language]] = "Grüße ✓ " + codes[language];
        texts["TITLE"][codes[language]] = "題名 " + std::to_string(language);
    }
    // Only language 0 has this text. The look-up in language 1 must then fail instead of falling
    // back to the Japanese one.
    texts["ONLY_JA"]["ja"] = "日本語だけ";
    writeTable("Text/Common.ttb", {{"texts", texts}});

    cResUpdaterLoadTTB::SPtr loader(new cResUpdaterLoadTTB("Text/Common.ttb", false));
    const cResStringTable* table = loader->resource.get();
    EXPECT_EQ(table->ready, 1);
    EXPECT_EQ(loader->failed, 0);
    // The table is named without its folder, and the pool finds it by the hash of that short name.
    EXPECT_STREQ(table->getName(), "Common.ttb");
    EXPECT_EQ(pool.findResource(hashName("Common.ttb")), table);
    for (uint32_t language = 0; language < codes.size(); ++language) {
        EXPECT_EQ(text(table, "GREETING", language), "Grüße ✓ " + codes[language]);
        EXPECT_EQ(text(table, "TITLE", language), "題名 " + std::to_string(language));
    }
    EXPECT_EQ(text(table, "ONLY_JA", 0), "日本語だけ");
    EXPECT_EQ(text(table, "ONLY_JA", 1), "(unchanged)");
}

TEST_F(cResStringTableTest, TheSampleTreesCommonTextAnswersInJapaneseAndEnglish) {
    ASSERT_TRUE(copySampleTreeFile("CommonText.ttb", folder.root() / "DataHash"));
    cResUpdaterLoadTTB::SPtr loader(new cResUpdaterLoadTTB("CommonText.ttb", false));
    ASSERT_EQ(loader->failed, 0);
    EXPECT_EQ(text(loader->resource.get(), "POPUP_YES", 0), "はい");
    EXPECT_EQ(text(loader->resource.get(), "POPUP_YES", 1), "Yes");
    for (const char* key : {"POPUP_NO", "COPY_RIGHT", "POPUP_STYLE_CHANGE_TEXT_CASUAL", "POPUP_STYLE_CHANGE_TEXT_VETERAN"}) {
        EXPECT_NE(text(loader->resource.get(), key, 0), "(unchanged)") << key;
        EXPECT_NE(text(loader->resource.get(), key, 1), "(unchanged)") << key;
    }
}

// The application reads the common texts at start-up and holds on until they are in, even where
// the other resident loads go on in the frames that follow.
TEST_F(cResStringTableTest, TheApplicationHasTheCommonTextsAsSoonAsItsResidentLoadsStart) {
    ASSERT_TRUE(copySampleTreeFile("CommonText.ttb", folder.root() / "DataHash"));
    sApplication application;
    application.startResidentLoads();
    // No frame has been stepped since startResidentLoads, so the table must have been filled
    // before that call returned.
    const auto* table = dynamic_cast<const cResStringTable*>(pool.find("CommonText.ttb"));
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->ready, 0);
    EXPECT_EQ(text(table, "POPUP_YES", 1), "Yes");
    EXPECT_FALSE(application.isResidentLoaded()) << "the fonts and sequences load in the frames to come";
}

TEST_F(cResStringTableTest, QuestionsWithoutAnAnswerReturnFalseAndLeaveTheOutText) {
    writeTable("Small.ttb", {{"texts", {{"YES", {{"ja", "はい"}, {"en", "Yes"}}}}}});
    cResUpdaterLoadTTB::SPtr loader(new cResUpdaterLoadTTB("Small.ttb", false));
    const cResStringTable* table = loader->resource.get();
    // This table never went through a loader and has no data to search.
    cResStringTable empty("Empty.ttb");
    // One text serves all the failing look-ups, so a single comparison after them shows that none
    // wrote to it. The last look-up then proves that the table does hold an answer.
    QorKEMString out("before");
    EXPECT_FALSE(cResStringTable::lookup(out, table, "YES", 12));
    EXPECT_FALSE(cResStringTable::lookup(out, table, "NO", 1));
    EXPECT_FALSE(cResStringTable::lookup(out, table, nullptr, 1));
    EXPECT_FALSE(cResStringTable::lookup(out, nullptr, "YES", 1));
    EXPECT_FALSE(cResStringTable::lookup(out, &empty, "YES", 1));
    EXPECT_STREQ(out.getCStr(), "before");
    EXPECT_TRUE(cResStringTable::lookup(out, table, "YES", 1));
    EXPECT_STREQ(out.getCStr(), "Yes");
}

TEST_F(cResStringTableTest, TwoLoadersOfOneNameShareOneTableAndTheSecondReadsNothing) {
    writeTable("Menu/Shared.ttb", {{"texts", {{"KEY", {{"en", "shared"}}}}}});
    cResUpdaterLoadTTB::SPtr first(new cResUpdaterLoadTTB("Menu/Shared.ttb", true));
    // Another folder and a synchronous load: it neither reads nor waits for the first.
    cResUpdaterLoadTTB::SPtr second(new cResUpdaterLoadTTB("Other:Shared.ttb", false));
    ASSERT_TRUE(first->request);
    EXPECT_FALSE(second->request);
    EXPECT_TRUE(second->isFinished());
    EXPECT_EQ(second->resource.get(), first->resource.get());
    // The asynchronous loader hangs below the frame's root, and stepping the frames is what
    // completes its load.
    EXPECT_EQ(first->parentNode(), frame.root.get());

    frame.framesUntilReady(*first->resource);
    EXPECT_EQ(first->failed, 0);
    // The text is read through the second loader, which made no request, so it can only come from
    // what the first one loaded.
    EXPECT_EQ(text(second->resource.get(), "KEY", 1), "shared");
}

TEST_F(cResStringTableTest, AFileThatIsMissingOrDoesNotHoldATableGivesAReadyEmptyTable) {
    // This table is valid in itself and holds the key asked for at the end. A damaged file
    // accepted by mistake would therefore answer "text".
    Bytes table = tableOf(4, {{hashName("KEY:en"), ~0u, ~0u, 20}}, z("text"));
    Bytes sizeTooLarge = stored(table);
    Bytes sizeTooSmall = stored(table);
    {
        // Re-scramble with a size word one off in either direction.
        std::string error;
        for (auto [bytes, delta] : {std::pair{&sizeTooLarge, 1}, std::pair{&sizeTooSmall, -1}}) {
            Bytes plain = *qordata::unpackData(*bytes, *qordata::findDataKind("ttb"), false, error);
            // The table has 4 + 16 + 5 = 25 bytes, so the two files claim 26 and 24.
            putU32(plain, 0, static_cast<uint32_t>(table.size() + delta));
            *bytes = *qordata::packData(plain, *qordata::findDataKind("ttb"), false);
        }
    }
    Bytes truncated = stored(table);
    truncated.resize(truncated.size() - 3);
    Bytes unscrambled = *qordata::deflateStored(table);
    const struct {
        const char* name;
        std::optional<Bytes> file;  // nothing: no file at all
    } cases[] = {
        {"Missing.ttb", std::nullopt},
        {"Empty.ttb", Bytes{}},
        {"Short.ttb", Bytes{1, 2, 3}},
        {"SizeTooLarge.ttb", sizeTooLarge},
        {"SizeTooSmall.ttb", sizeTooSmall},
        {"Truncated.ttb", truncated},
        {"Unscrambled.ttb", unscrambled},
        {"NoNodeOffset.ttb", stored(Bytes{4, 0})},
        {"NodesBeyondTheEnd.ttb", stored(Bytes{9, 0, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An absent value writes nothing, whereas Bytes{} writes a file of length zero; the two
        // failures are separate cases.
        if (c.file) writeFile(c.name, *c.file);
        cResUpdaterLoadTTB::SPtr loader(new cResUpdaterLoadTTB(c.name, false));
        // Ready is set even after a failure, so whoever waits for the table is released. Only
        // failed tells that it is empty.
        EXPECT_EQ(loader->resource->ready, 1);
        EXPECT_EQ(loader->failed, 1);
        EXPECT_FALSE(loader->resource->data);
        EXPECT_EQ(text(loader->resource.get(), "KEY", 1), "(unchanged)");
    }
}

TEST_F(cResStringTableTest, ALookUpFollowsOnlyWhatLiesInsideTheTable) {
    // A search for sought goes left at a bigger hash and right at a smaller one, so these two
    // values steer it through the nodes.
    const uint32_t sought = hashName("KEY:en");
    const uint32_t bigger = sought + 1, smaller = sought - 1;
    // Times the node size of 16 this index no longer fits 32 bits, which tests the bounds check
    // against wrapping.
    const uint32_t far = 0x7fffffff;
    // In the cut case the table ends at byte 32. The second node starts at 20 and keeps its
    // matching hash but loses its text offset. In the last case the tail starts at 52, and "left"
    // with its terminator takes five bytes, so "found" lies at 57.
    const struct {
        const char* name;
        Bytes table;
        const char* expected;  // null: not found
    } cases[] = {
        // The root's own hash is found whatever its children say.
        {"root with wild children", tableOf(4, {{sought, far, far, 20}}, z("root")), "root"},
        {"child beyond the nodes", tableOf(4, {{bigger, 1, ~0u, 20}}, z("text")), nullptr},
        {"child index far away", tableOf(4, {{bigger, far, far, 20}}, z("text")), nullptr},
        {"a node cut by the end", cut(tableOf(4, {{bigger, 1, ~0u, 36}, {sought, ~0u, ~0u, 36}}), 4 + 16 + 12), nullptr},
        {"node to itself", tableOf(4, {{bigger, 0, 0, 20}}, z("text")), nullptr},
        {"two nodes in a ring", tableOf(4, {{bigger, 1, 1, 36}, {bigger, 0, 0, 36}}, z("text")), nullptr},
        {"text beyond the end", tableOf(4, {{sought, ~0u, ~0u, 400}}, z("text")), nullptr},
        {"text offset at the end", tableOf(4, {{sought, ~0u, ~0u, 20}}), nullptr},
        {"text without its terminator", tableOf(4, {{sought, ~0u, ~0u, 20}}, "unterminated"), nullptr},
        {"node array at the very end", tableOf(4, {}), nullptr},
        {"node offset beyond the end", tableOf(400, {}), nullptr},
        {"a word too short for the offset", Bytes{4, 0, 0}, nullptr},
        {"left then right", tableOf(4, {{bigger, 1, ~0u, 52}, {smaller, ~0u, 2, 52}, {sought, ~0u, ~0u, 57}},
                                    std::string("left\0found\0", 11)),
         "found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* found = cResStringTable::findText(c.table.data(), c.table.size(), sought);
        if (c.expected == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_STREQ(found, c.expected);
        }
    }
}

} // namespace

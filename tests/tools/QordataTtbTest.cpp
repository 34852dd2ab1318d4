/*
 * Checks the text table as a binary search tree of hashes, stored as an array of nodes linked by
 * index. One helper visits the whole tree to test its order and depth, and the other looks up a
 * single text by descending it. The tests build tables of many sizes, compare the command's
 * stored, raw and data tree outputs, and check that unusable descriptions and arguments are
 * refused.
 */
#include "tools/QordataTtb.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/storage/QorMd5.h"
#include "tests/tools/QordataFixture.h"
#include "tools/QordataPack.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;
// The child index that ends a branch.
constexpr uint32_t kNone = 0xffffffffu;

class QordataTtb : public QordataFixture {
protected:
    QordataTtb() : QordataFixture("qordata-ttb") {}
};

// What one walk found. The set drops repeated hashes while nodes counts every visit, so the two
// sizes differ if a hash occurs twice.
struct Walked {
    size_t nodes = 0;
    size_t depth = 0;
    bool ordered = true;
    std::set<uint32_t> hashes;
};

// Walks the tree from node 0, checking the order of the hashes against the bounds on the way.
Walked walk(const Bytes& table) {
    Walked w;
    const uint32_t nodes = qorLoadU32(table.data());
    // Each subtree may hold hashes from lo up to but not including hi. The bounds have 64 bits so
    // that the root's upper bound can be 2^32, which lets 0xffffffff in.
    std::function<void(uint32_t, size_t, uint64_t, uint64_t)> visit = [&](uint32_t node, size_t depth, uint64_t lo,
                                                                         uint64_t hi) {
        if (node == kNone) return;
        // The table's first word is the offset of the nodes. Each takes 16 bytes: hash, left
        // child, right child and the offset of its text.
        const uint8_t* at = table.data() + nodes + 16 * node;
        const uint32_t hash = qorLoadU32(at);
        w.ordered = w.ordered && hash >= lo && hash < hi;
        ++w.nodes;
        w.depth = std::max(w.depth, depth);
        w.hashes.insert(hash);
        visit(qorLoadU32(at + 4), depth + 1, lo, hash);
        // Widened before adding 1, since a hash of 0xffffffff would otherwise wrap to 0.
        visit(qorLoadU32(at + 8), depth + 1, uint64_t(hash) + 1, hi);
    };
    // A table without texts has no room for a node, so nothing is visited and all counts stay 0.
    if (nodes + 16 <= table.size()) visit(0, 1, 0, uint64_t(1) << 32);
    return w;
}

// The text of a hash, found by descending the tree from node 0 as the engine does.
std::string textOf(const Bytes& table, uint32_t hash) {
    const uint32_t nodes = qorLoadU32(table.data());
    for (uint32_t node = 0; node != kNone;) {
        const uint8_t* at = table.data() + nodes + 16 * node;
        const uint32_t here = qorLoadU32(at);
        // The text runs to its zero byte, which is why a zero character inside a text has to be
        // refused.
        if (here == hash) return reinterpret_cast<const char*>(table.data() + qorLoadU32(at + 12));
        node = qorLoadU32(at + (hash < here ? 4 : 8));
    }
    return "(none)";
}

TEST_F(QordataTtb, TheTreeIsASearchTreeRootedAtNodeZeroAndNoDeeperThanBalanced) {
    // Sizes on both sides of a full tree: 3 nodes fit in 2 levels and 4 need 3, 7 fit in 3 and 8
    // need 4.
    for (size_t count : {0, 1, 2, 3, 4, 7, 8, 100, 1000}) {
        nlohmann::json texts = nlohmann::json::object();
        for (size_t i = 0; i < count; ++i) texts["KEY_" + std::to_string(i)]["en"] = "text " + std::to_string(i);
        std::string error;
        std::optional<Bytes> table = qordata::buildTtbTable({{"texts", texts}}, error);
        ASSERT_TRUE(table) << error;
        const Walked w = walk(*table);
        EXPECT_EQ(w.nodes, count);
        EXPECT_EQ(w.hashes.size(), count);
        EXPECT_TRUE(w.ordered) << count;
        // A balanced tree of n nodes has ceil(log2(n + 1)) levels: 7 for 100 and 10 for 1000.
        EXPECT_LE(w.depth, static_cast<size_t>(std::ceil(std::log2(count + 1.0)))) << count;
        // A key and its language are joined by a colon before hashing; the empty table has no such
        // entry to look up.
        if (count > 0) { EXPECT_EQ(textOf(*table, hashName("KEY_0:en")), "text 0"); }
    }
}

TEST_F(QordataTtb, TheCommandWritesTheStoredTableOrPutsItInTheDataTree) {
    writeText("texts.json", R"({"texts": {"YES": {"ja": "はい", "en": "Yes"}}})");
    ASSERT_EQ(run({"ttb", path("texts.json"), path("texts.ttb")}), 0);
    ASSERT_EQ(run({"ttb", path("texts.json"), path("texts.raw"), "--raw"}), 0);
    std::string error;
    std::optional<Bytes> unpacked =
        qordata::unpackData(readBytes("texts.ttb"), *qordata::findDataKind("ttb"), true, error);
    ASSERT_TRUE(unpacked) << error;
    EXPECT_EQ(*unpacked, readBytes("texts.raw"));
    EXPECT_EQ(textOf(*unpacked, hashName("YES:ja")), "はい");
    EXPECT_EQ(textOf(*unpacked, hashName("YES:en")), "Yes");

    // The common part of the data tree: the MD5 of the name as it stands.
    ASSERT_EQ(run({"ttb", path("texts.json"), "--data-root", path("DataHash"), "--name", "CommonText.ttb"}), 0);
    // The data tree gets the scrambled form, the same bytes as the plain output file.
    EXPECT_EQ(readBytes("DataHash/" + md5Hex("CommonText.ttb")), readBytes("texts.ttb"));

    // Status 2 means the arguments do not name exactly one place to write; status 1 means they
    // were fine but the input could not be read.
    const struct {
        std::vector<std::string> args;
        int status;
    } bad[] = {
        {{"ttb", path("texts.json")}, 2},                                                       // nowhere to write
        {{"ttb", path("texts.json"), path("o.ttb"), "--data-root", path("d"), "--name", "N.ttb"}, 2},  // two places
        {{"ttb", path("texts.json"), "--data-root", path("d")}, 2},                              // no name
        {{"ttb", path("absent.json"), path("o.ttb")}, 1},
    };
    for (const auto& [args, status] : bad) {
        std::string err;
        EXPECT_EQ(run(args, &err), status) << args.back();
        EXPECT_FALSE(err.empty());
    }
}

TEST_F(QordataTtb, DescriptionsThatCannotBeWrittenSayWhy) {
    // "T_AT0QF" and "T_LAF0A" hash alike, and so do both with the same language appended.
    ASSERT_EQ(hashName("T_AT0QF:en"), hashName("T_LAF0A:en"));
    const struct {
        const char* json;
        std::vector<std::string> reasons;
    } cases[] = {
        {R"({"texts": {"T_AT0QF": {"en": "a"}, "T_LAF0A": {"en": "b"}}})", {"\"T_AT0QF:en\"", "\"T_LAF0A:en\"", "hash"}},
        {R"({"texts": {"KEY": {"english": "a"}}})", {"unknown language code \"english\""}},
        {R"({"texts": {"KEY": {"en": 3}}})", {"\"KEY:en\" must be a text"}},
        {R"({"texts": {"KEY": {"en": "cut\u0000short"}}})", {"zero character"}},
        {R"({"texts": {"KEY": "text"}})", {"\"KEY\" must be an object"}},
        {R"({"texts": []})", {"\"texts\""}},
        {R"({"texts": {"": {"en": "a"}}})", {"empty"}},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(qordata::buildTtbTable(nlohmann::json::parse(c.json), error)) << c.json;
        // Every fragment must appear, so a collision has to name both keys and not just the second
        // one met.
        for (const std::string& reason : c.reasons) EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

} // namespace

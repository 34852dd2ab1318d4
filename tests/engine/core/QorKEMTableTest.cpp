// Record-tree lookups over arrays that come from data.
#include "engine/core/QorKEMTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Record = QorKEMTable::Record;

// Lays each record out as 16 bytes: key, left, right and payload, each with its lowest byte first.
// Key 50 becomes 32 00 00 00 and a child of -1 becomes ff ff ff ff.
std::vector<uint8_t> bytesOf(const std::vector<Record>& records) {
    std::vector<uint8_t> out;
    auto put = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    for (const Record& r : records) {
        put(r.key);
        put(static_cast<uint32_t>(r.left));
        put(static_cast<uint32_t>(r.right));
        put(r.payload);
    }
    return out;
}

} // namespace

TEST(QorKEMTable, FindsKeysAndRejectsBrokenTrees) {
    // 50 at the root; 20 (with 10 and 30 below it) on its left; 80 on its right, with
    // 0x90000000 to the right of 80 (keys compare unsigned).
    const std::vector<Record> tree = {{50, 1, 2, 500}, {20, 3, 4, 200}, {80, -1, 5, 800},
                                      {10, -1, -1, 100}, {30, -1, -1, 300}, {0x90000000u, -1, -1, 900}};
    struct Case {
        const char* name;
        std::vector<Record> records;
        uint32_t key;
        // Position in the array, not the payload; -1 means not found.
        int32_t index;
    };
    // Key 30 goes left from 50 to 20, then right to index 4. Read as signed, 0x90000000 would be
    // negative and turn left at the root, missing index 5. In the cycle, key 8 swings between 7
    // and 9, so only the step limit ends the search.
    const Case cases[] = {
        {"root", tree, 50, 0},
        {"leaf on the left", tree, 10, 3},
        {"inner right", tree, 30, 4},
        {"keys compare unsigned", tree, 0x90000000u, 5},
        {"absent key", tree, 31, -1},
        {"one record finds its key", {{7, -1, -1, 1}}, 7, 0},
        {"one record, other key", {{7, -1, -1, 1}}, 8, -1},
        {"empty array", {}, 7, -1},
        {"child index past the end", {{7, 5, 9, 1}}, 3, -1},
        {"negative index other than -1", {{7, -2, -7, 1}}, 9, -1},
        {"a cycle ends after count steps", {{7, 1, 1, 0}, {9, 0, 0, 0}}, 8, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Record* found =
            QorKEMTable::findRecord(c.records.data(), static_cast<uint32_t>(c.records.size()), c.key);
        EXPECT_EQ(found == nullptr ? -1 : static_cast<int32_t>(found - c.records.data()), c.index);
        std::vector<uint8_t> bytes = bytesOf(c.records);
        // The same tree is searched again in its stored form, and both lookups must agree.
        EXPECT_EQ(QorKEMTable::findRecordIndex(bytes.data(), bytes.size(), c.key), c.index);
    }
}

TEST(QorKEMTable, StoredBytesCountOnlyWholeRecords) {
    std::vector<uint8_t> bytes = bytesOf({{50, -1, 1, 5}, {60, -1, -1, 6}});
    bytes.resize(bytes.size() - 1);  // the second record is cut short
    // 31 bytes hold one whole record. The root is still found, but its right child, index 1, now
    // lies past the end, so key 60 is not.
    EXPECT_EQ(QorKEMTable::findRecordIndex(bytes.data(), bytes.size(), 50), 0);
    EXPECT_EQ(QorKEMTable::findRecordIndex(bytes.data(), bytes.size(), 60), -1);
    EXPECT_EQ(QorKEMTable::readRecord(bytes.data(), 0).payload, 5u);
}

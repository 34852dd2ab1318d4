/*
 * These tests build enemy set and command tables from JSON through the qordata writers, then load
 * the bytes with cEnemySetDB and cCommandSetDB and look at the records. Some cases patch the built
 * bytes by offset first, to reach contents that the writers would refuse. The writers are held to
 * stricter rules than the loaders: a bad description yields no file, while a damaged file still
 * yields the records it holds. The last test runs the sample stage's own tables through the same
 * path.
 */
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/shooting/ShootingCommandSetDB.h"
#include "tools/QordataShootingDb.h"

namespace {

using nlohmann::json;
using ShootingCommandManager::cCommandSetDB;
using ShootingCommandManager::cEnemySetDB;

// A refused description fails the test here but does not stop it: the caller goes on with an empty
// vector, which the loaders read as a table of no records.
std::vector<uint8_t> build(bool sets, const json& description) {
    std::string error;
    auto bytes = sets ? qordata::buildSesdbFile(description, error) : qordata::buildScsdbFile(description, error);
    EXPECT_TRUE(bytes.has_value()) << error;
    return bytes.value_or(std::vector<uint8_t>());
}

// Writes little-endian, low byte first: 0x80000000 becomes 00 00 00 80. The caller must leave four
// bytes from at onwards; nothing here checks the size.
void putWord(std::vector<uint8_t>& bytes, size_t at, uint32_t word) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<uint8_t>(word >> (8 * k));
}
void putFloat(std::vector<uint8_t>& bytes, size_t at, float v) {
    uint32_t word = 0;
    std::memcpy(&word, &v, 4);
    putWord(bytes, at, word);
}

// Enemies of one formation take consecutive ids from the formation's own, so these are 100, 101
// and -16777216. The last is -2^24, the lowest id the writer takes. Fields left out here must also
// be left out by the dump, or the round trip would not compare equal.
const json kSets = json::parse(R"({"formations": [
    {"id": 100, "enemies": [{"type": 1, "entry": [0.5, 1], "exit": [-0.25, -1.5], "delay": 12},
                            {"type": 24, "word": 3, "speed": 2.5, "firstShot": 60, "shotSpeed": 0.1, "item": 4}]},
    {"id": -16777216, "enemies": [{"type": 9, "entry": [1, 1, 2]}]}]})");
// Two commands share time 120, which is allowed: times may repeat but not go back.
const json kCommands = json::parse(R"({"commands": [
    {"kind": "setScrollSpeed", "A": 1.5, "C": 60},
    {"kind": "playGameStartSet"},
    {"time": 120, "kind": "bootEnemySet", "A": 100, "B": 1, "D": [0.25, 0], "E": [0, -0.5, 1]},
    {"time": 120, "kind": "playCrevasseSe"},
    {"time": 4000.5, "kind": "playBossBattleSet"}]})");

TEST(ShootingTables, WriteLoadAndDumpBackToTheSameDescription) {
    const std::vector<uint8_t> setBytes = build(true, kSets);
    // A four-byte count and 56 bytes for each of the three enemies, 172 in all. Nothing is stored
    // for the formations themselves.
    ASSERT_EQ(setBytes.size(), 4u + 3u * 56u);
    cEnemySetDB sets;
    sets.loadBytes(setBytes);
    ASSERT_EQ(sets.count, 3);
    const auto* second = sets.find(101);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->type, 24);
    EXPECT_EQ(second->word, 3u);
    EXPECT_EQ(second->speed, 2.5f);
    EXPECT_EQ(second->itemKind, 4);
    EXPECT_EQ(sets.find(100)->delay, 12.0f);
    EXPECT_EQ(sets.find(-16777216)->entry.z, 2.0f);

    const std::vector<uint8_t> commandBytes = build(false, kCommands);
    cCommandSetDB commands;
    commands.loadBytes(commandBytes);
    ASSERT_EQ(commands.count, 5);
    EXPECT_EQ(commands.records[2].kind, 3);
    // The set id travels as a float in A, which is why ids are limited to the whole numbers a
    // float holds exactly.
    EXPECT_EQ(commands.records[2].a, 100.0f);
    EXPECT_EQ(commands.records[2].e.z, 1.0f);
    EXPECT_EQ(commands.records[4].time, 4000.5f);

    std::string error;
    // A failed dump turns into a null json, which differs from the description and so fails the
    // comparison.
    EXPECT_EQ(qordata::dumpSesdb(setBytes, error).value_or(json()), kSets);
    EXPECT_EQ(qordata::dumpScsdb(commandBytes, error).value_or(json()), kCommands);
}

TEST(ShootingTables, WriterRefusesWhatALoaderCouldNotUse) {
    const float inf = std::numeric_limits<float>::infinity();
    // In order: the second enemy would get 16777217, which a float cannot hold; the id is below
    // -2^24; ids 10 and 11 run straight into 12, so the flat records would read as one formation;
    // ids 10 to 12 repeat the 12 already used; and a delay is infinite.
    const json refusedSets[] = {
        json::parse(R"({"formations": [{"id": 16777216, "enemies": [{"type": 1}, {"type": 1}]}]})"),
        json::parse(R"({"formations": [{"id": -16777217, "enemies": [{"type": 1}]}]})"),
        json::parse(R"({"formations": [{"id": 10, "enemies": [{"type": 1}, {"type": 1}]}, {"id": 12, "enemies": [{"type": 2}]}]})"),
        json::parse(R"({"formations": [{"id": 12, "enemies": [{"type": 1}]}, {"id": 10, "enemies": [{"type": 2}, {"type": 2}, {"type": 2}]}]})"),
        json{{"formations", {{{"id", 1}, {"enemies", {{{"type", 1}, {"delay", inf}}}}}}}},
    };
    std::string error;
    for (const json& d : refusedSets) EXPECT_FALSE(qordata::buildSesdbFile(d, error)) << d.dump();
    // In order: time goes back from 10 to 5; the id does not fit a float exactly; the id is not
    // whole; the kind is unknown; and A is not a number.
    const json refusedCommands[] = {
        json::parse(R"({"commands": [{"time": 10, "kind": "playGameStartSet"}, {"time": 5, "kind": "playGameStartSet"}]})"),
        json::parse(R"({"commands": [{"kind": "bootEnemySet", "A": 16777217}]})"),
        json::parse(R"({"commands": [{"kind": "bootEnemySet", "A": 1.5}]})"),
        json::parse(R"({"commands": [{"kind": "jump"}]})"),
        json{{"commands", {{{"kind", "setScrollSpeed"}, {"A", std::nanf("")}}}}},
    };
    for (const json& d : refusedCommands) EXPECT_FALSE(qordata::buildScsdbFile(d, error)) << d.dump();
    // Formations one id apart are fine.
    EXPECT_TRUE(qordata::buildSesdbFile(
        json::parse(R"({"formations": [{"id": 10, "enemies": [{"type": 1}]}, {"id": 12, "enemies": [{"type": 2}]}]})"), error));
}

TEST(ShootingTables, LoadersTakeOnlyTheWholeRecordsAFileHolds) {
    const std::vector<uint8_t> three = build(true, kSets);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t count;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, 0});
    cases.push_back({"short count", {1, 0}, 0});
    // One byte short leaves 171: after the count, 167 bytes hold two records of 56 and a rest that
    // is dropped.
    std::vector<uint8_t> cut(three.begin(), three.end() - 1);
    cases.push_back({"last record cut", cut, 2});
    std::vector<uint8_t> huge = three;
    // The stored count is only an upper limit. With INT_MAX the file's size decides, so three
    // records come out and no memory is asked for by the count.
    putWord(huge, 0, INT_MAX);
    cases.push_back({"count INT_MAX", huge, 3});
    std::vector<uint8_t> negative = three;
    putWord(negative, 0, 0x80000000u);
    cases.push_back({"negative count", negative, 0});
    std::vector<uint8_t> fewer = three;
    putWord(fewer, 0, 1);
    cases.push_back({"count below the records", fewer, 1});
    for (const Case& c : cases) {
        cEnemySetDB sets;
        sets.loadBytes(c.bytes);
        EXPECT_EQ(sets.count, c.count) << c.what;
        EXPECT_EQ(sets.records.size(), static_cast<size_t>(c.count)) << c.what;
        cCommandSetDB commands;
        commands.loadBytes(c.bytes);
        // These bytes are no command table, so the contents mean nothing here; the test only asks
        // that the loader stays within a plausible count.
        EXPECT_LE(commands.count, 3) << c.what;
    }
    std::string error;
    // The dump is stricter than the loader: it refuses the cut file from which the loader still
    // takes two records.
    EXPECT_FALSE(qordata::dumpSesdb(cut, error).has_value());
}

TEST(ShootingTables, NonFiniteFloatsReadZeroAndLaterIdsWin) {
    // The records form gives each record its own id, so it can hold what formations may not: a
    // repeated id and ids far beyond 2^24.
    std::vector<uint8_t> bytes = build(true, json::parse(R"({"records": [
        {"id": 2147483647, "type": 1, "speed": 1}, {"id": -2147483648, "type": 2}, {"id": 2147483647, "type": 3}]})"));
    // Offsets count from the end of the four-byte count: within record 0, entry.x lies at 12 and
    // delay at 52, the last four of its 56 bytes.
    putFloat(bytes, 4 + 12, std::numeric_limits<float>::infinity());
    putFloat(bytes, 4 + 52, std::nanf(""));
    cEnemySetDB sets;
    sets.loadBytes(bytes);
    ASSERT_EQ(sets.count, 3);
    EXPECT_EQ(sets.records[0].entry.x, 0.0f);
    EXPECT_EQ(sets.records[0].delay, 0.0f);
    // Records 0 and 2 share this id; type 3 shows that the later one is found.
    EXPECT_EQ(sets.find(INT_MAX)->type, 3);
    EXPECT_EQ(sets.find(INT_MIN)->type, 2);

    std::vector<uint8_t> commandBytes = build(false, json::parse(R"({"records": [{"kind": 0}, {"kind": 6, "time": 3}]})"));
    // In a command record time lies at offset 4 and A at 12. The loader turns a bad time into zero
    // but leaves A alone.
    putFloat(commandBytes, 4 + 4, -std::numeric_limits<float>::infinity());
    putFloat(commandBytes, 4 + 12, std::nanf(""));
    cCommandSetDB commands;
    commands.loadBytes(commandBytes);
    ASSERT_EQ(commands.count, 2);
    EXPECT_EQ(commands.records[0].time, 0.0f);
    // A keeps its bits: a set command must see that it names no id.
    EXPECT_TRUE(std::isnan(commands.records[0].a));
    EXPECT_EQ(commands.records[1].kind, 6);
    std::string error;
    // The dump falls back to the records form here, where kind 6 stays a plain number.
    const json dumped = qordata::dumpScsdb(commandBytes, error).value_or(json());
    ASSERT_TRUE(dumped.contains("records"));
    EXPECT_EQ(dumped["records"][1]["kind"], 6);
}

} // namespace

namespace {

// The path starts from the test source directory, so the working directory does not matter. A file
// that cannot be opened makes the parse throw.
nlohmann::json sampleDescriptionTables(const char* file) {
    std::ifstream in(std::string(QOR_TEST_SOURCE_DIR) + "/../data/stage10/" + file);
    return nlohmann::json::parse(in)["data"];
}

TEST(ShootingTables, SampleStageNamesOnlySetsThatExistAndFliesEveryType) {
    cEnemySetDB sets;
    sets.loadBytes(build(true, sampleDescriptionTables("shootingEnemySetDB.json")));
    std::set<int32_t> types;
    for (const auto& r : sets.records) types.insert(r.type);
    EXPECT_EQ(types.size(), 24u);
    for (const char* file : {"shootingCommandSet00.json", "shootingCommandSet10.json"}) {
        cCommandSetDB commands;
        commands.loadBytes(build(false, sampleDescriptionTables(file)));
        // Must stop the test on an empty table, since back() below needs at least one record.
        ASSERT_GT(commands.count, 0) << file;
        EXPECT_EQ(commands.records.back().kind, 4) << file;
        for (const auto& c : commands.records) {
            if (c.kind == 3) {
                // A names a set by an id, and the cast back to an integer loses nothing because
                // the writer refuses fractions and ids a float cannot hold.
                EXPECT_NE(sets.find(static_cast<int32_t>(c.a)), nullptr) << file << " " << c.a;
            }
        }
    }
}

} // namespace

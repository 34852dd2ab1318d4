/*
 * Converts between JSON descriptions and two binary tables, one of enemy sets and one of timed
 * commands, each a little-endian 32-bit count followed by fixed-size records. The builders take a
 * checked form (formations or commands) and then a raw form (records), gather both into one vector
 * and write it field by field. The dumpers go the other way: they read the records, try the
 * checked form, and run the matching builder on it to see whether it would be accepted, falling
 * back to the raw form otherwise. So a change to a builder's checks also changes what a dump looks
 * like. The record structs, the size constants, the write order and the read offsets have to
 * change together.
 */
#include "tools/QordataShootingDb.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>

namespace qordata {

namespace {

using nlohmann::json;

// Fourteen fields of 4 bytes: id, type and word, six coordinates, three floats, then item and
// delay.
constexpr uint32_t kSetRecordSize = 56;
// Twelve fields of 4 bytes: unused, time and kind, the floats a, b and c, then two points of three
// floats.
constexpr uint32_t kCommandRecordSize = 48;
// The largest id that a command's float names exactly.
constexpr int64_t kIdLimit = int64_t{1} << 24;
// The stored number of "bootEnemySet", which is its place in shootingCommandKindNames() counted
// from one. Moving that name in the list means changing this too.
constexpr int32_t kBootEnemySet = 3;

// The fields stand in file order, but the struct is never copied as a block, so its padding and
// the host's byte order do not reach the file. The zero defaults are also the meaning of a key
// left out of the JSON, which is why the dump can omit zero fields.
struct SetRecord {
    int32_t id = 0;
    int32_t type = 0;
    uint32_t word = 0;
    float entry[3] = {0, 0, 0};
    float exit[3] = {0, 0, 0};
    float speed = 0, firstShot = 0, shotSpeed = 0;
    int32_t item = 0;
    float delay = 0;
};

// Same scheme as SetRecord: file order, and zero for whatever the JSON leaves out.
struct CommandRecord {
    // Only the raw form can set this; a non-zero value makes dumpScsdb choose the raw form so that
    // it is not lost.
    uint32_t unused = 0;
    float time = 0;
    // Counted from one in the checked form; raw records may hold any 32-bit value.
    int32_t kind = 0;
    float a = 0, b = 0, c = 0;
    float d[3] = {0, 0, 0};
    float e[3] = {0, 0, 0};
};

// Lowest byte first on every host: 0x01020304 is written as 04 03 02 01.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}
// Writes the bit pattern of the float; memcpy is the defined way to get at it, where a pointer
// cast would break the aliasing rules.
void putF32(std::vector<uint8_t>& out, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    putU32(out, bits);
}
// Does no bounds check: at + 3 must lie inside the vector. The dumpers get this from recordCount,
// which has to succeed before any record is read.
uint32_t getU32(const std::vector<uint8_t>& in, size_t at) {
    return uint32_t{in[at]} | uint32_t{in[at + 1]} << 8 | uint32_t{in[at + 2]} << 16 | uint32_t{in[at + 3]} << 24;
}
float getF32(const std::vector<uint8_t>& in, size_t at) {
    const uint32_t bits = getU32(in, at);
    float v = 0;
    std::memcpy(&v, &bits, 4);
    return v;
}

// Reading a description: each helper leaves a message in error and answers false.
struct Reader {
    // A reference to the caller's string, so a message set by a helper is already with the caller
    // when the builder returns nothing.
    std::string& error;

    // A missing key counts as success and leaves out untouched, so the default of the record field
    // stands.
    bool number(const json& node, const char* key, float& out, const std::string& where) {
        if (!node.contains(key)) return true;
        const json& v = node.at(key);
        if (!v.is_number()) return fail(where + ": \"" + key + "\" is not a number");
        const double d = v.get<double>();
        // The second test catches numbers that fit a double but not a float: 1e39 is finite as
        // read, yet becomes infinity when narrowed.
        if (!std::isfinite(d) || !std::isfinite(static_cast<float>(d))) {
            return fail(where + ": \"" + key + "\" is not a finite float");
        }
        out = static_cast<float>(d);
        return true;
    }
    // The test is on the JSON type, not the value: 3 passes, 3.0 is refused. The range is left to
    // the caller, as the fields differ in what they accept.
    bool integer(const json& node, const char* key, int64_t& out, const std::string& where) {
        if (!node.contains(key)) return true;
        const json& v = node.at(key);
        if (!v.is_number_integer()) return fail(where + ": \"" + key + "\" is not a whole number");
        out = v.get<int64_t>();
        return true;
    }
    // With two numbers the third coordinate keeps its default of zero. On failure the earlier
    // coordinates may already be written, so the caller has to drop the record.
    bool point(const json& node, const char* key, float (&out)[3], const std::string& where) {
        if (!node.contains(key)) return true;
        const json& v = node.at(key);
        if (!v.is_array() || v.size() < 2 || v.size() > 3) return fail(where + ": \"" + key + "\" needs 2 or 3 numbers");
        for (size_t k = 0; k < v.size(); ++k) {
            if (!v[k].is_number()) return fail(where + ": \"" + key + "\" holds a non-number");
            const double d = v[k].get<double>();
            if (!std::isfinite(d) || !std::isfinite(static_cast<float>(d))) {
                return fail(where + ": \"" + key + "\" holds a non-finite number");
            }
            out[k] = static_cast<float>(d);
        }
        return true;
    }
    // Always answers false, so that a check can set its message and return in one expression.
    bool fail(const std::string& message) {
        error = message;
        return false;
    }
};

// Fills everything but the id, which the two callers take from different places: the position in a
// formation, or the raw record's own key.
bool readSetRecord(Reader& r, const json& node, SetRecord& out, const std::string& where) {
    if (!node.is_object()) return r.fail(where + " is not an object");
    int64_t type = 0, word = 0, item = 0;
    if (!r.integer(node, "type", type, where) || !r.integer(node, "word", word, where) ||
        !r.integer(node, "item", item, where)) {
        return false;
    }
    // The word is a bit pattern, so both signed and unsigned spellings are let through: -1 and
    // 4294967295 both store 0xFFFFFFFF. The other two fields are plain signed values.
    if (type < INT32_MIN || type > INT32_MAX || item < INT32_MIN || item > INT32_MAX || word < INT32_MIN ||
        word > UINT32_MAX) {
        return r.fail(where + ": a value beyond 32 bits");
    }
    out.type = static_cast<int32_t>(type);
    out.word = static_cast<uint32_t>(word);
    out.item = static_cast<int32_t>(item);
    // The chain stops at the first failure, so error names the first bad key and no later one
    // overwrites it.
    return r.point(node, "entry", out.entry, where) && r.point(node, "exit", out.exit, where) &&
           r.number(node, "speed", out.speed, where) && r.number(node, "firstShot", out.firstShot, where) &&
           r.number(node, "shotSpeed", out.shotSpeed, where) && r.number(node, "delay", out.delay, where);
}

bool idInRange(int64_t id) { return id >= -kIdLimit && id <= kIdLimit; }

// The shortest decimal that reads back as the same float, as a JSON number (whole numbers as
// integers), so that a dump shows what the description said.
json floatJson(float v) {
    // Whole numbers below 9.0e15 fit int64_t and lie under 2^53, so they also survive being read
    // back as a double. Larger ones, and infinities, go through the text below.
    if (v == std::trunc(v) && std::fabs(v) < 9.0e15f) return static_cast<int64_t>(v);
    char text[32];
    // Nine significant digits are enough to tell any two floats apart, so the loop finds a match
    // for every finite value. For 1.5 one digit gives "2", which does not read back, and two
    // digits give "1.5", which does.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(text, nullptr) == v) break;
    }
    return std::strtod(text, nullptr);
}

// Leaves out a zero third coordinate, which Reader::point restores from the default.
json pointJson(const float (&p)[3]) {
    json out = json::array({floatJson(p[0]), floatJson(p[1])});
    if (p[2] != 0.0f) out.push_back(floatJson(p[2]));
    return out;
}

bool isZero(const float (&p)[3]) { return p[0] == 0.0f && p[1] == 0.0f && p[2] == 0.0f; }

bool finitePoint(const float (&p)[3]) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// Omits zero fields but always writes the type. The id is left out inside a formation, where the
// position implies it.
json setRecordJson(const SetRecord& r, bool withId) {
    json out = json::object();
    if (withId) out["id"] = r.id;
    out["type"] = r.type;
    if (r.word != 0) out["word"] = r.word;
    if (!isZero(r.entry)) out["entry"] = pointJson(r.entry);
    if (!isZero(r.exit)) out["exit"] = pointJson(r.exit);
    if (r.speed != 0.0f) out["speed"] = floatJson(r.speed);
    if (r.firstShot != 0.0f) out["firstShot"] = floatJson(r.firstShot);
    if (r.shotSpeed != 0.0f) out["shotSpeed"] = floatJson(r.shotSpeed);
    if (r.item != 0) out["item"] = r.item;
    if (r.delay != 0.0f) out["delay"] = floatJson(r.delay);
    return out;
}

// The record count a file promises, checked against the bytes it holds.
bool recordCount(const std::vector<uint8_t>& bytes, uint32_t size, size_t& count, std::string& error) {
    if (bytes.size() < 4) {
        error = "shorter than its count";
        return false;
    }
    // The count is read as signed, and a negative one means no records: 0xFFFFFFFF is -1 and gives
    // an empty table.
    const int32_t n = static_cast<int32_t>(getU32(bytes, 0));
    count = n > 0 ? static_cast<size_t>(n) : 0;
    // Dividing the bytes present avoids the overflow that count * size could have, and bounds the
    // vector the dumpers allocate next. With 56-byte records, 116 bytes hold (116 - 4) / 56 = 2
    // records. Bytes left over after the counted records are ignored.
    if ((bytes.size() - 4) / size < count) {
        error = "holds fewer records than its count";
        return false;
    }
    return true;
}

} // namespace

const std::vector<std::string>& shootingCommandKindNames() {
    // The order is part of the file format: a name's index plus one is the stored kind. A new name
    // belongs at the end, and the upper limit of 5 in dumpScsdb must grow with it.
    static const std::vector<std::string> names = {"setScrollSpeed", "playGameStartSet", "bootEnemySet",
                                                   "playBossBattleSet", "playCrevasseSe"};
    return names;
}

std::optional<std::vector<uint8_t>> buildSesdbFile(const json& description, std::string& error) {
    Reader r{error};
    // The comma first runs fail for its message, then yields the empty optional that is returned.
    if (!description.is_object()) return r.fail("the description is not an object"), std::nullopt;
    std::vector<SetRecord> records;
    std::map<int64_t, int64_t> spans;  // first id -> last id of each formation
    const json& formations = arrayField(description, "formations");
    if (!formations.is_array()) return r.fail("\"formations\" is not a list"), std::nullopt;
    for (size_t f = 0; f < formations.size(); ++f) {
        const std::string where = "formation " + std::to_string(f);
        const json& formation = formations[f];
        if (!formation.is_object() || !formation.contains("id") || !formation["id"].is_number_integer()) {
            return r.fail(where + " needs a whole \"id\""), std::nullopt;
        }
        const json& enemies = arrayField(formation, "enemies");
        if (!enemies.is_array() || enemies.empty()) return r.fail(where + " has no enemies"), std::nullopt;
        const int64_t first = formation["id"].get<int64_t>();
        // Ids run upwards by one from the formation's id: id 10 with three enemies covers 10 to
        // 12.
        const int64_t last = first + static_cast<int64_t>(enemies.size()) - 1;
        if (!idInRange(first) || !idInRange(last)) return r.fail(where + ": an id beyond +-2^24"), std::nullopt;
        // One chain would run on into the next when their ids touch.
        auto next = spans.lower_bound(first);
        // The nearest span at or above first. With 10 to 12 taken, a new 5 to 9 is refused because
        // 9 + 1 reaches 10; an equal first id is caught here too.
        if (next != spans.end() && next->first <= last + 1) return r.fail(where + " touches another formation"), std::nullopt;
        // The nearest span below. With 10 to 12 taken, a new formation at 13 is refused and one at
        // 14 is accepted.
        if (next != spans.begin() && std::prev(next)->second + 1 >= first) {
            return r.fail(where + " touches another formation"), std::nullopt;
        }
        spans[first] = last;
        for (size_t k = 0; k < enemies.size(); ++k) {
            SetRecord record;
            if (!readSetRecord(r, enemies[k], record, where + " enemy " + std::to_string(k))) return std::nullopt;
            // Overrides whatever id the enemy's own JSON might carry, since readSetRecord ignores
            // that key.
            record.id = static_cast<int32_t>(first + static_cast<int64_t>(k));
            records.push_back(record);
        }
    }
    // Raw records follow all formations and skip the checks for touching ids and the 2^24 range,
    // so that a table which does not split into formations can still be written.
    const json& raw = arrayField(description, "records");
    if (!raw.is_array()) return r.fail("\"records\" is not a list"), std::nullopt;
    for (size_t k = 0; k < raw.size(); ++k) {
        const std::string where = "record " + std::to_string(k);
        SetRecord record;
        int64_t id = 0;
        if (!raw[k].is_object() || !r.integer(raw[k], "id", id, where)) return r.fail(where + " needs a whole \"id\""), std::nullopt;
        if (id < INT32_MIN || id > INT32_MAX) return r.fail(where + ": an id beyond 32 bits"), std::nullopt;
        if (!readSetRecord(r, raw[k], record, where)) return std::nullopt;
        record.id = static_cast<int32_t>(id);
        records.push_back(record);
    }
    std::vector<uint8_t> out;
    putU32(out, static_cast<uint32_t>(records.size()));
    for (const SetRecord& s : records) {
        // This order must match the offsets in dumpSesdb and add up to kSetRecordSize.
        putU32(out, static_cast<uint32_t>(s.id));
        putU32(out, static_cast<uint32_t>(s.type));
        putU32(out, s.word);
        for (float v : s.entry) putF32(out, v);
        for (float v : s.exit) putF32(out, v);
        putF32(out, s.speed);
        putF32(out, s.firstShot);
        putF32(out, s.shotSpeed);
        putU32(out, static_cast<uint32_t>(s.item));
        putF32(out, s.delay);
    }
    return out;
}

std::optional<std::vector<uint8_t>> buildScsdbFile(const json& description, std::string& error) {
    Reader r{error};
    if (!description.is_object()) return r.fail("the description is not an object"), std::nullopt;
    std::vector<CommandRecord> records;
    // The fields that both forms share; kind and unused are read separately because their JSON
    // differs between the two.
    const auto readCommon = [&r](const json& node, CommandRecord& c, const std::string& where) {
        return r.number(node, "time", c.time, where) && r.number(node, "A", c.a, where) &&
               r.number(node, "B", c.b, where) && r.number(node, "C", c.c, where) &&
               r.point(node, "D", c.d, where) && r.point(node, "E", c.e, where);
    };
    const json& commands = arrayField(description, "commands");
    if (!commands.is_array()) return r.fail("\"commands\" is not a list"), std::nullopt;
    const std::vector<std::string>& names = shootingCommandKindNames();
    for (size_t k = 0; k < commands.size(); ++k) {
        const std::string where = "command " + std::to_string(k);
        const json& node = commands[k];
        if (!node.is_object() || !node.contains("kind") || !node["kind"].is_string()) {
            return r.fail(where + " needs a \"kind\" name"), std::nullopt;
        }
        CommandRecord c;
        const std::string kind = node["kind"].get<std::string>();
        const auto found = std::find(names.begin(), names.end(), kind);
        if (found == names.end()) return r.fail(where + ": unknown kind \"" + kind + "\""), std::nullopt;
        // Index plus one: "bootEnemySet" is at index 2 and is stored as 3.
        c.kind = static_cast<int32_t>(found - names.begin()) + 1;
        if (!readCommon(node, c, where)) return std::nullopt;
        // Equal times are allowed. Only named commands are compared, since raw records are
        // appended later and keep their order unchecked.
        if (!records.empty() && c.time < records.back().time) return r.fail(where + " comes before the one above it"), std::nullopt;
        // Judged on the written number, before the float could round it onto a whole one.
        const double a = node.contains("A") && node["A"].is_number() ? node["A"].get<double>() : 0.0;
        // A set id travels in the float A. 5.00000001 would round to 5 and 16777217 to 16777216,
        // each naming a set the description did not ask for, so both are refused.
        if (c.kind == kBootEnemySet && (a != std::trunc(a) || std::fabs(a) > static_cast<double>(kIdLimit))) {
            return r.fail(where + ": the set id is no whole number within +-2^24"), std::nullopt;
        }
        records.push_back(c);
    }
    const json& raw = arrayField(description, "records");
    if (!raw.is_array()) return r.fail("\"records\" is not a list"), std::nullopt;
    for (size_t k = 0; k < raw.size(); ++k) {
        const std::string where = "record " + std::to_string(k);
        CommandRecord c;
        int64_t kind = 0, unused = 0;
        if (!raw[k].is_object() || !r.integer(raw[k], "kind", kind, where) || !r.integer(raw[k], "unused", unused, where)) {
            return std::nullopt;
        }
        if (kind < INT32_MIN || kind > INT32_MAX || unused < 0 || unused > UINT32_MAX) {
            return r.fail(where + ": a value beyond 32 bits"), std::nullopt;
        }
        // In this form kind is a number, not a name, and may lie outside the known five.
        c.kind = static_cast<int32_t>(kind);
        c.unused = static_cast<uint32_t>(unused);
        if (!readCommon(raw[k], c, where)) return std::nullopt;
        records.push_back(c);
    }
    std::vector<uint8_t> out;
    putU32(out, static_cast<uint32_t>(records.size()));
    for (const CommandRecord& c : records) {
        putU32(out, c.unused);
        putF32(out, c.time);
        putU32(out, static_cast<uint32_t>(c.kind));
        putF32(out, c.a);
        putF32(out, c.b);
        putF32(out, c.c);
        for (float v : c.d) putF32(out, v);
        for (float v : c.e) putF32(out, v);
    }
    return out;
}

std::optional<json> dumpSesdb(const std::vector<uint8_t>& bytes, std::string& error) {
    size_t count = 0;
    if (!recordCount(bytes, kSetRecordSize, count, error)) return std::nullopt;
    std::vector<SetRecord> records(count);
    for (size_t k = 0; k < count; ++k) {
        // The 4 skips the count; the offsets added below follow the write order in buildSesdbFile.
        const size_t at = 4 + k * kSetRecordSize;
        SetRecord& s = records[k];
        s.id = static_cast<int32_t>(getU32(bytes, at));
        s.type = static_cast<int32_t>(getU32(bytes, at + 4));
        s.word = getU32(bytes, at + 8);
        for (int i = 0; i < 3; ++i) s.entry[i] = getF32(bytes, at + 12 + 4 * i);
        for (int i = 0; i < 3; ++i) s.exit[i] = getF32(bytes, at + 24 + 4 * i);
        s.speed = getF32(bytes, at + 36);
        s.firstShot = getF32(bytes, at + 40);
        s.shotSpeed = getF32(bytes, at + 44);
        s.item = static_cast<int32_t>(getU32(bytes, at + 48));
        s.delay = getF32(bytes, at + 52);
    }
    // Formations are the runs of consecutive ids; they describe the file only when every id is
    // unique and within range, and every number finite.
    bool asFormations = true;
    // How often each id has occurred so far; the second occurrence rules out formations.
    std::map<int64_t, int> seen;
    for (const SetRecord& s : records) {
        const bool finite = finitePoint(s.entry) && finitePoint(s.exit) && std::isfinite(s.speed) &&
                            std::isfinite(s.firstShot) && std::isfinite(s.shotSpeed) && std::isfinite(s.delay);
        if (!finite || !idInRange(s.id) || seen[s.id]++ != 0) asFormations = false;
    }
    json out = json::object();
    if (asFormations) {
        json formations = json::array();
        for (size_t k = 0; k < records.size(); ++k) {
            // A new formation starts wherever the id does not follow its predecessor: 7, 8, 9, 20
            // gives one of three enemies and one of a single enemy. The range check above keeps
            // the + 1 from overflowing.
            if (k == 0 || records[k].id != records[k - 1].id + 1) {
                formations.push_back({{"id", records[k].id}, {"enemies", json::array()}});
            }
            formations.back()["enemies"].push_back(setRecordJson(records[k], false));
        }
        // Runs that a later run touches would merge when written again: keep the raw form.
        std::string unused;
        // A trial build whose bytes and message are both dropped; only acceptance counts. Ids in
        // the order 5, 3, 4 give the runs 5 and 3 to 4, which touch, so the build refuses them and
        // the raw form keeps the file's order.
        if (buildSesdbFile({{"formations", formations}}, unused)) {
            out["formations"] = formations;
            return out;
        }
    }
    json raw = json::array();
    for (const SetRecord& s : records) raw.push_back(setRecordJson(s, true));
    out["records"] = raw;
    return out;
}

std::optional<json> dumpScsdb(const std::vector<uint8_t>& bytes, std::string& error) {
    size_t count = 0;
    if (!recordCount(bytes, kCommandRecordSize, count, error)) return std::nullopt;
    std::vector<CommandRecord> records(count);
    for (size_t k = 0; k < count; ++k) {
        const size_t at = 4 + k * kCommandRecordSize;
        CommandRecord& c = records[k];
        c.unused = getU32(bytes, at);
        c.time = getF32(bytes, at + 4);
        c.kind = static_cast<int32_t>(getU32(bytes, at + 8));
        c.a = getF32(bytes, at + 12);
        c.b = getF32(bytes, at + 16);
        c.c = getF32(bytes, at + 20);
        for (int i = 0; i < 3; ++i) c.d[i] = getF32(bytes, at + 24 + 4 * i);
        for (int i = 0; i < 3; ++i) c.e[i] = getF32(bytes, at + 36 + 4 * i);
    }
    // Shared by both output forms; zero fields are left out because the reader defaults them to
    // zero.
    const auto body = [](const CommandRecord& c, json& node) {
        if (c.time != 0.0f) node["time"] = floatJson(c.time);
        if (c.a != 0.0f) node["A"] = floatJson(c.a);
        if (c.b != 0.0f) node["B"] = floatJson(c.b);
        if (c.c != 0.0f) node["C"] = floatJson(c.c);
        if (!isZero(c.d)) node["D"] = pointJson(c.d);
        if (!isZero(c.e)) node["E"] = pointJson(c.e);
    };
    json commands = json::array();
    bool asCommands = true;
    for (size_t k = 0; k < records.size() && asCommands; ++k) {
        const CommandRecord& c = records[k];
        const bool finite = std::isfinite(c.time) && std::isfinite(c.a) && std::isfinite(c.b) && std::isfinite(c.c) &&
                            finitePoint(c.d) && finitePoint(c.e);
        // Each condition is something the named form cannot express or the builder would refuse.
        // The finite test comes first, so the time comparison never meets a NaN.
        if (!finite || c.unused != 0 || c.kind < 1 || c.kind > 5 || (k > 0 && c.time < records[k - 1].time)) {
            asCommands = false;
            break;
        }
        json node = {{"kind", shootingCommandKindNames()[static_cast<size_t>(c.kind - 1)]}};
        body(c, node);
        commands.push_back(node);
    }
    std::string unused;
    // The trial build catches what the loop does not test, such as a bootEnemySet whose A is 1.5;
    // such a table is dumped raw.
    if (asCommands && buildScsdbFile({{"commands", commands}}, unused)) return json{{"commands", commands}};
    json raw = json::array();
    for (const CommandRecord& c : records) {
        json node = {{"kind", c.kind}};
        if (c.unused != 0) node["unused"] = c.unused;
        // Non-finite values have no JSON form: a raw dump shows them as null.
        body(c, node);
        raw.push_back(node);
    }
    return json{{"records", raw}};
}

} // namespace qordata

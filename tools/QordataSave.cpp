/*
 * Builds, checks and dumps save images of a fixed size: a 16-byte header in clear, then a block
 * enciphered twice. Tables of Field rows describe where each JSON value lies in the block, and
 * storeField and loadField both follow them, so building and dumping agree on the layout. layoutOf
 * supplies what differs between versions. The header holds one checksum of the plain block and one
 * of the enciphered block, which fixes the order of work: sum, encipher, sum when building, and
 * the reverse when checking.
 */
#include "tools/QordataSave.h"

#include "engine/storage/QorStreamCipher.h"
#include "qor_build_settings.h"

#include <array>
#include <cstring>

namespace qordata {
namespace {

using nlohmann::json;

constexpr uint32_t kHeader = 16;
// 4096 - 16 = 4080 bytes. The ciphers run over all of them, though the checksums cover a shorter
// stretch at the front.
constexpr uint32_t kBlock = kSaveImageBytes - kHeader;

// One record field: a scalar, a list or a list of lists of little-endian values.
struct Field {
    const char* name;
    uint32_t offset;
    uint32_t width;       // bytes of one value: 1, 4 or 8
    uint32_t rows;        // 0 for a scalar or a list
    uint32_t columns;     // 0 for a scalar
    uint32_t step;        // between the values of a list
    uint32_t rowStep;     // between the lists of a list of lists
    uint64_t fallback;    // the value of an absent field
};

// The system record of 300 bytes; the player lists of the assignments are 16 bytes apart.
const std::vector<Field>& systemFields() {
    // Row r, column c of a list of lists lies at offset + r * rowStep + c * step: keyA[1][3] is at
    // 8 + 16 + 3 = 27. With 10 values in every 16 bytes, the 6 left over stay zero.
    static const std::vector<Field> fields = {
        {"recordVersion", 0, 4, 0, 0, 0, 0, 0},
        {"moveKeys", 4, 1, 0, 4, 1, 0, 0},
        {"keyA", 8, 1, 2, 10, 1, 16, 0},
        {"keyB", 72, 1, 2, 10, 1, 16, 0},
        {"padA", 136, 1, 2, 10, 1, 16, 0},
        {"padB", 200, 1, 2, 10, 1, 16, 0},
        {"currentSlot", 264, 1, 0, 0, 0, 0, 0},
        {"language", 268, 1, 0, 0, 0, 0, 0},
        {"fraction", 269, 1, 0, 0, 0, 0, 0},
        {"optionC", 270, 1, 0, 0, 0, 0, 0},
        {"optionD", 271, 1, 0, 0, 0, 0, 0},
        {"bossRushDifficulty", 272, 1, 0, 0, 0, 0, 0},
        {"bossRushBossDifficulty", 273, 1, 0, 0, 0, 0, 0},
        {"bossRushOption", 274, 1, 0, 0, 0, 0, 0},
        {"bossRushOption2", 275, 1, 0, 0, 0, 0, 0},
        {"bossRushOption3", 276, 1, 0, 0, 0, 0, 0},
        {"costume", 280, 1, 0, 16, 1, 0, 0},
        {"flags", 296, 4, 0, 0, 0, 0, 0},
    };
    return fields;
}

// The game record of 1600 bytes, and the boss difficulty beside it at block byte 1464.
const std::vector<Field>& gameFields() {
    // stageStatus and stageWord interleave: both step by 8 from offsets 4 apart, so entry 2 lies
    // at 80 and 84. The three snapshot fields likewise share 14 groups of 40 bytes from 320; in
    // group 1 snapshotFlags starts at 360, snapshotLives is at 376 and snapshotLevels starts at
    // 380.
    static const std::vector<Field> fields = {
        {"recordVersion", 0, 4, 0, 0, 0, 0, 1},
        {"episode", 4, 1, 0, 0, 0, 0, 0},
        {"optionWord", 5, 1, 0, 0, 0, 0, 0},
        {"difficulty", 6, 1, 0, 0, 0, 0, 0},
        {"stage", 7, 1, 0, 0, 0, 0, 0},
        {"saveTime", 8, 8, 0, 0, 0, 0, 0},
        {"playTime", 16, 4, 0, 0, 0, 0, 0},
        {"stageMapSeed", 20, 4, 0, 0, 0, 0, 0},
        {"flags", 24, 4, 0, 4, 4, 0, 0},
        {"lives", 40, 1, 0, 0, 0, 0, 0},
        {"levels", 44, 1, 0, 16, 1, 0, 0},
        {"stageStatus", 64, 4, 0, 14, 8, 0, 0},
        {"stageWord", 68, 4, 0, 14, 8, 0, 0},
        {"snapshotFlags", 320, 4, 14, 4, 4, 40, 0},
        {"snapshotLives", 336, 1, 0, 14, 40, 0, 0},
        {"snapshotLevels", 340, 1, 14, 16, 1, 40, 0},
        {"bossDifficulty", 1464, 1, 0, 0, 0, 0, 0},
    };
    return fields;
}

// What each version of an image holds: its size word and the block bytes its checksums cover.
struct Layout {
    const char* magic;
    uint32_t size;
    uint32_t covered;
    bool hasBossDifficulty;
};

// The size word counts the 16-byte header, as in 16 + 1468 = 1484. Version 0 covers no bytes, so
// both its checksums are 0. Only game version 2 covers byte 1464, where bossDifficulty lies.
std::optional<Layout> layoutOf(SaveKind kind, uint32_t version) {
    if (kind == SaveKind::kSystem) {
        if (version == 0) return Layout{"SYS ", 316, 0, false};
        if (version == 1) return Layout{"SYS ", 316, 300, false};
        return std::nullopt;
    }
    if (version == 0) return Layout{"GAME", 1480, 0, false};
    if (version == 1) return Layout{"GAME", 1480, 1464, false};
    if (version == 2) return Layout{"GAME", 1484, 1468, true};
    return std::nullopt;
}

// Example of the folding: 0xfffe + 3 = 0x10001 becomes 1, where adding the carry back would give
// 2. A length of 0 gives 0.
uint16_t checksum(const uint8_t* bytes, uint32_t length) {
    uint32_t sum = 0;
    for (uint32_t i = 0; i < length; ++i) {
        sum += bytes[i];
        sum = (sum | (sum >> 16)) & 0xffffu;  // the carry out of bit 15 is ORed back, not added
    }
    return static_cast<uint16_t>(sum);
}

uint64_t load(const uint8_t* at, uint32_t width) {
    uint64_t value = 0;
    for (uint32_t i = 0; i < width; ++i) value |= uint64_t(at[i]) << (8 * i);
    return value;
}

void store(uint8_t* at, uint32_t width, uint64_t value) {
    for (uint32_t i = 0; i < width; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Turns a JSON number into the bits to store. Negative numbers are accepted just for 8-byte
// fields, as two's complement, so -1 becomes eight FF bytes; fractions and other types throw.
uint64_t valueOf(const json& value, const Field& field) {
    const std::string name = std::string("\"") + field.name + "\"";
    uint64_t v = 0;
    if (value.is_number_unsigned()) {
        v = value.get<uint64_t>();
    } else if (value.is_number_integer() && value.get<int64_t>() >= 0) {
        v = static_cast<uint64_t>(value.get<int64_t>());
    } else if (value.is_number_integer() && field.width == 8) {
        v = static_cast<uint64_t>(value.get<int64_t>());
    } else {
        throw FieldError(name + " takes whole numbers of at least 0");
    }
    // The width test comes first because shifting a 64-bit value by 64 is undefined. For a 1-byte
    // field 255 passes, while 256 >> 8 = 1 is refused.
    if (field.width < 8 && v >> (8 * field.width) != 0)
        throw FieldError(name + " takes values below " + std::to_string(uint64_t(1) << (8 * field.width)));
    return v;
}

// A list may be shorter than its columns; the values not named keep the zeros the image starts
// with.
void storeList(uint8_t* at, const Field& field, const json& list) {
    if (!list.is_array() || list.size() > field.columns)
        throw FieldError(std::string("\"") + field.name + "\" takes a list of at most " +
                         std::to_string(field.columns) + " values");
    for (size_t i = 0; i < list.size(); ++i) store(at + i * field.step, field.width, valueOf(list[i], field));
}

void storeField(uint8_t* block, const Field& field, const json* value) {
    uint8_t* at = block + field.offset;
    // An absent scalar takes its fallback, while an absent list is left as the zeros already
    // there.
    if (value == nullptr) {
        if (field.columns == 0) store(at, field.width, field.fallback);
        return;
    }
    if (field.columns == 0) return store(at, field.width, valueOf(*value, field));
    if (field.rows == 0) return storeList(at, field, *value);
    if (!value->is_array() || value->size() > field.rows)
        throw FieldError(std::string("\"") + field.name + "\" takes a list of at most " + std::to_string(field.rows) +
                         " lists");
    for (size_t r = 0; r < value->size(); ++r) storeList(at + r * field.rowStep, field, (*value)[r]);
}

json loadField(const uint8_t* block, const Field& field) {
    const uint8_t* at = block + field.offset;
    if (field.columns == 0) {
        const uint64_t v = load(at, field.width);
        // Printed as signed, so that a negative 8-byte value reads back as it was given to
        // valueOf.
        return field.width == 8 ? json(static_cast<int64_t>(v)) : json(v);
    }
    auto list = [&](const uint8_t* from) {
        json values = json::array();
        for (uint32_t i = 0; i < field.columns; ++i) values.push_back(load(from + i * field.step, field.width));
        return values;
    };
    if (field.rows == 0) return list(at);
    json rows = json::array();
    for (uint32_t r = 0; r < field.rows; ++r) rows.push_back(list(at + r * field.rowStep));
    return rows;
}

const std::vector<Field>& fieldsOf(SaveKind kind) { return kind == SaveKind::kSystem ? systemFields() : gameFields(); }

std::optional<SaveKind> kindOfMagic(std::span<const uint8_t> file) {
    if (file.size() < 4) return std::nullopt;
    if (std::memcmp(file.data(), "SYS ", 4) == 0) return SaveKind::kSystem;
    if (std::memcmp(file.data(), "GAME", 4) == 0) return SaveKind::kGame;
    return std::nullopt;
}

// Undoes the two ciphers in the opposite order to buildSaveImage: the key applied second comes off
// first.
void unscramble(uint8_t* block) {
    decipherBuffer(qor_build::kKeySaveSecond, block, kBlock);
    decipherBuffer(qor_build::kKeySaveFirst, block, kBlock);
}

} // namespace

// Has to move together with layoutOf: checkSaveImage answers 6 for anything above this number
// before it looks for a layout.
uint32_t currentSaveVersion(SaveKind kind) { return kind == SaveKind::kSystem ? 1 : 2; }

std::optional<std::vector<uint8_t>> buildSaveImage(SaveKind kind, uint32_t version, const json& fields,
                                                   std::string& error) {
    const std::optional<Layout> layout = layoutOf(kind, version);
    if (!layout) {
        error = "no " + std::string(kind == SaveKind::kSystem ? "system" : "game") + " image of version " +
                std::to_string(version) + " was ever written";
        return std::nullopt;
    }
    if (!fields.is_object()) {
        error = "the record fields must be a JSON object";
        return std::nullopt;
    }
    std::vector<uint8_t> image(kSaveImageBytes, 0);
    uint8_t* block = image.data() + kHeader;
    try {
        // Names are checked before anything is stored, so a misspelt field is an error and not a
        // silent default.
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            bool known = false;
            for (const Field& field : fieldsOf(kind)) known = known || it.key() == field.name;
            if (!known) throw FieldError("unknown field \"" + it.key() + "\"");
        }
        for (const Field& field : fieldsOf(kind)) {
            // Versions without the field still accept its name, but the value is neither checked
            // nor stored.
            if (std::string(field.name) == "bossDifficulty" && !layout->hasBossDifficulty) continue;
            auto it = fields.find(field.name);
            storeField(block, field, it == fields.end() ? nullptr : &*it);
        }
    } catch (const FieldError& e) {
        error = e.what();
        return std::nullopt;
    }
    // This sum has to be taken before the ciphers run and the other one after, since both work on
    // the same bytes in place.
    const uint16_t clear = checksum(block, layout->covered);
    encipherBuffer(qor_build::kKeySaveFirst, block, kBlock);
    encipherBuffer(qor_build::kKeySaveSecond, block, kBlock);
    const uint16_t scrambled = checksum(block, layout->covered);
    std::memcpy(image.data(), layout->magic, 4);
    store(image.data() + 4, 4, version);
    store(image.data() + 8, 4, layout->size);
    store(image.data() + 12, 2, clear);
    store(image.data() + 14, 2, scrambled);
    return image;
}

uint32_t checkSaveImage(std::span<const uint8_t> file, std::optional<SaveKind> kind) {
    // The order of the tests decides which status a file with several faults gets; a version that
    // is too new, for instance, is reported before a wrong checksum. Bytes after the first 4096
    // are ignored.
    if (file.size() < kSaveImageBytes) return 3;
    if (!kind) kind = kindOfMagic(file);
    if (!kind || kindOfMagic(file) != kind) return 4;
    const uint32_t version = static_cast<uint32_t>(load(file.data() + 4, 4));
    if (version > currentSaveVersion(*kind)) return 6;
    const std::optional<Layout> layout = layoutOf(*kind, version);
    if (!layout) return 9;
    if (load(file.data() + 8, 4) != layout->size) return 8;
    // Deciphering works in place and the file is read-only, hence the copy.
    std::array<uint8_t, kBlock> block;
    std::memcpy(block.data(), file.data() + kHeader, kBlock);
    if (checksum(block.data(), layout->covered) != load(file.data() + 14, 2)) return 5;
    unscramble(block.data());
    if (checksum(block.data(), layout->covered) != load(file.data() + 12, 2)) return 5;
    return 1;
}

// checkSaveImage does not return 2; the check command supplies it for a missing file.
const char* saveStatusText(uint32_t status) {
    switch (status) {
    case 1: return "done";
    case 2: return "the file does not exist";
    case 3: return "the file cannot be read or is shorter than an image";
    case 4: return "wrong magic";
    case 5: return "a checksum does not match";
    case 6: return "a newer version than the game reads";
    case 8: return "the size field does not match the version";
    case 9: return "a game image version without a known size";
    }
    return "unknown status";
}

json dumpSaveImage(std::span<const uint8_t> file, std::optional<SaveKind> kind) {
    json out;
    out["status"] = checkSaveImage(file, kind);
    if (file.size() < kSaveImageBytes) return out;
    if (!kind) kind = kindOfMagic(file);
    out["header"] = {
        {"magic", std::string(reinterpret_cast<const char*>(file.data()), 4)},
        {"version", load(file.data() + 4, 4)},
        {"size", load(file.data() + 8, 4)},
        {"checksumA", load(file.data() + 12, 2)},
        {"checksumB", load(file.data() + 14, 2)},
    };
    // Without a kind there is no field table to read the block with, so an unknown magic yields
    // just status and header. A kind given by the caller is used even when the magic disagrees.
    if (!kind) return out;
    std::array<uint8_t, kBlock> block;
    std::memcpy(block.data(), file.data() + kHeader, kBlock);
    unscramble(block.data());
    json record = json::object();
    for (const Field& field : fieldsOf(*kind)) record[field.name] = loadField(block.data(), field);
    out["record"] = record;
    return out;
}

} // namespace qordata

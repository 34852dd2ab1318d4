#pragma once
// What the writers of qordata share: the error of a description, the growing block of a file,
// the reading of JSON fields, images, search trees over sorted keys, and palette rows and
// palette animations, which sprite sequences and scroll maps store alike.
#include "tools/QordataCli.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qordata {

using nlohmann::json;

// A description fault; the writers catch it at the top and turn it into their error text.
struct DescriptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr uint32_t kNone = 0xffffffffu;
constexpr uint32_t kPaletteRowBytes = 1024;
constexpr uint32_t kAnimeEntrySize = 52;
constexpr uint32_t kTrackEntrySize = 20;

// A file's bytes, grown by reserving aligned space and written little-endian.
class Block {
public:
    uint32_t size() const { return static_cast<uint32_t>(bytes.size()); }
    // Appends zeroed space (after aligning to 4) and returns its offset.
    uint32_t reserve(uint64_t length);
    uint32_t append(const std::vector<uint8_t>& data);
    void align();
    void u8(uint32_t at, uint32_t v) { bytes.at(at) = static_cast<uint8_t>(v); }
    void u16(uint32_t at, uint32_t v) {
        u8(at, v);
        u8(at + 1, v >> 8);
    }
    void u32(uint32_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(at + i, v >> (8 * i));
    }
    void f32(uint32_t at, float f);
    std::vector<uint8_t> bytes;
};

uint32_t hashOf(const std::string& text);
// A key given as a number, or as a name that is hashed.
uint32_t keyOf(const json& value);
uint32_t keyField(const json& object, const char* field, uint32_t fallback = 0);
// The member under field, or an empty array where it is missing or null: a reference, where
// `value(field, json::array())` would copy the whole member (a sprite's labels, a map's cells).
const json& arrayField(const json& object, const char* field);

template <class T>
T number(const json& object, const char* field, T fallback) {
    auto it = object.find(field);
    return it == object.end() || it->is_null() ? fallback : it->get<T>();
}

void floats(const json& object, const char* field, float* out, size_t count);

struct Image {
    uint32_t format = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> bytes;
};
void putArgb(std::vector<uint8_t>& out, uint32_t argb);
// An image from "png" (relative to baseDir), "pixels" (0xAARRGGBB numbers) or raw "bytes".
Image readImage(const json& t, const std::string& baseDir);

// Record index of each sorted key and its children, for a search tree stored root first, then
// each subtree in preorder.
struct TreeLinks {
    std::vector<size_t> order;          // record i holds sorted key order[i]
    std::vector<uint32_t> left, right;  // per record index, kNone for none
};
TreeLinks buildTree(size_t count);

// One palette row of up to 256 colours, padded to 1024 bytes.
std::vector<uint8_t> paletteRow(const json& row);
// The palette-animation table (offsets inside it count from its start).
std::vector<uint8_t> paletteAnimeTable(const json& animes);

// A writer's block, with a description fault turned into the error text.
using BlockBuilder = std::vector<uint8_t> (*)(const json& description, const std::string& baseDir);
std::optional<std::vector<uint8_t>> guardedBuild(BlockBuilder build, const json& description,
                                                 const std::string& baseDir, std::string& error);
// The stored file of a block: deflated and scrambled with the key of kind; what names the data
// in the error text.
std::optional<std::vector<uint8_t>> packedFile(std::optional<std::vector<uint8_t>> block, const char* kind,
                                               const char* what, std::string& error);

// Fills in the command of a JSON writer: "KIND IN.json OUT [--raw]", with PNG names relative to
// the description's folder; --raw writes the block unscrambled and uncompressed.
using BuildFunction = std::optional<std::vector<uint8_t>> (*)(const json& description, const std::string& baseDir,
                                                              std::string& error);
void addJsonWriterCommand(CLI::App& command, CommandContext& context, const char* kind, const char* what,
                          BuildFunction buildBlock, BuildFunction buildFile);

} // namespace qordata

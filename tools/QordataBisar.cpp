/*
 * Builds the sound bank's table of instance groups from JSON and scrambles it. buildBisarBlock
 * gives the plain bytes and buildBisarFile enciphers that same result, so the layout is decided in
 * one place.
 */
#include "tools/QordataBisar.h"

#include "engine/storage/QorStreamCipher.h"
#include "qor_build_settings.h"

namespace qordata {
namespace {

constexpr uint32_t kBisarHeaderSize = 12;
constexpr uint32_t kRecordSize = 8;

std::vector<uint8_t> buildBisar(const json& description, const std::string&) {
    const json& groups = arrayField(description, "groups");
    if (!groups.is_array()) throw DescriptionError("\"groups\" is a list");
    // The header holds its own size, the record size and the count; records follow in the order
    // given. Two groups take 12 + 2 × 8 = 28 bytes.
    Block block;
    block.reserve(kBisarHeaderSize);
    block.u32(0, kBisarHeaderSize);
    block.u32(4, kRecordSize);
    block.u32(8, static_cast<uint32_t>(groups.size()));
    for (const json& group : groups) {
        if (!group.contains("name")) throw DescriptionError("every instance group has a \"name\"");
        const uint32_t limit = number<uint32_t>(group, "limit", 1);
        // The limit is stored in one byte, so larger values are refused.
        if (limit > 255) throw DescriptionError("\"limit\" is 0 to 255 players");
        const uint32_t at = block.reserve(kRecordSize);
        block.u32(at, keyOf(group["name"]));
        block.u8(at + 4, limit);
    }
    return block.bytes;
}

} // namespace

std::optional<std::vector<uint8_t>> buildBisarBlock(const json& description, const std::string& baseDir,
                                                    std::string& error) {
    return guardedBuild(&buildBisar, description, baseDir, error);
}

std::optional<std::vector<uint8_t>> buildBisarFile(const json& description, const std::string& baseDir,
                                                   std::string& error) {
    std::optional<std::vector<uint8_t>> bytes = buildBisarBlock(description, baseDir, error);
    // Enciphers in place, leaving the length unchanged; a failed build is passed on as it is.
    if (bytes) encipherBuffer(qor_build::kKeySoundBank, bytes->data(), bytes->size());
    return bytes;
}

} // namespace qordata

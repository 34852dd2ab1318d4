#pragma once
// Save images for fixtures and inspection (docs/qordata-save.md): the 4096-byte system and game
// images built from JSON record fields, in the current version or an older one, their check as
// the game's loader makes it, and their header and record printed back as JSON. Written apart
// from the game's own save code, so that comparing the two catches a fault in either.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qordata {

enum class SaveKind { kSystem, kGame };

constexpr uint32_t kSaveImageBytes = 4096;

// The newest version of each kind, which build writes without --version.
uint32_t currentSaveVersion(SaveKind kind);

// An image of the kind and version from {"field": value, ...}; nothing, with the reason in error,
// for an unknown field, a value that does not fit it, or a version that was never written.
std::optional<std::vector<uint8_t>> buildSaveImage(SaveKind kind, uint32_t version, const nlohmann::json& fields,
                                                   std::string& error);

// The status word the game's loader gives the bytes of a file (1 done, 3 too short, 4 wrong
// magic, 5 checksum, 6 newer, 8 wrong size, 9 unknown game version); the kind is taken from the
// magic when it is not given.
uint32_t checkSaveImage(std::span<const uint8_t> file, std::optional<SaveKind> kind = std::nullopt);
const char* saveStatusText(uint32_t status);

// {"header": {...}, "status": N, "record": {...}}: the record is read from the unscrambled block
// whatever the status, in the form build takes.
nlohmann::json dumpSaveImage(std::span<const uint8_t> file, std::optional<SaveKind> kind = std::nullopt);

} // namespace qordata

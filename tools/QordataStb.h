#pragma once
// The writer of placed-object sets (".stb") from a JSON description of ours: layers by name with
// their type lists and placements, labels and the scroll file name. Each object table gets its
// two bounding records. docs/qordata-stb.md describes the JSON.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qordata {

// The file as the loader sees it after unscrambling. Nothing, with the reason in error, for a
// description that cannot be written.
std::optional<std::vector<uint8_t>> buildStbBlock(const nlohmann::json& description, std::string& error);
// The stored file: the block scrambled with the object-set key.
std::optional<std::vector<uint8_t>> buildStbFile(const nlohmann::json& description, std::string& error);

} // namespace qordata

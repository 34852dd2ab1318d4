#pragma once
// The writer of scroll maps (".scb") from a JSON description of ours: chip and block sizes, the
// chip texture and normal map (PNG files or colour lists), chips with their picture positions,
// shapes and flags, layers as ASCII grids with a legend (cut into blocks shared by all layers),
// rooms, trigger grids, scenery events as named commands, chip sequences, chip animations,
// palette rows and palette animations. docs/qordata-scb.md describes the JSON.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qordata {

// The file as the loader sees it after unscrambling and inflating. PNG names are relative to
// baseDir. Nothing, with the reason in error, for a description that cannot be written.
std::optional<std::vector<uint8_t>> buildScbBlock(const nlohmann::json& description, const std::string& baseDir,
                                                  std::string& error);

// The stored file: the block deflated in the stored form and scrambled with the scroll key.
std::optional<std::vector<uint8_t>> buildScbFile(const nlohmann::json& description, const std::string& baseDir,
                                                 std::string& error);

} // namespace qordata

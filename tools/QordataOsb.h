#pragma once
// The writer of sprite sequences (".osb") from a JSON description of ours: images (PNG files,
// texel lists or raw bytes), cells with their boxes, labels with parts and key tracks, render
// targets, shaders compiled with the shader compiler, passes, shader sets, palette rows and
// palette animations. docs/qordata-osb.md describes the JSON.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qordata {

// The block as the loader sees it after unscrambling and inflating. PNG names are relative to
// baseDir. Nothing, with the reason in error, for a description that cannot be written.
std::optional<std::vector<uint8_t>> buildOsbBlock(const nlohmann::json& description, const std::string& baseDir,
                                                  std::string& error);

// The stored file: the block deflated in the stored form and scrambled with the sequence key.
std::optional<std::vector<uint8_t>> buildOsbFile(const nlohmann::json& description, const std::string& baseDir,
                                                 std::string& error);

} // namespace qordata

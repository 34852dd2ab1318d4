#pragma once
// The writer of sprite-animation packages (".ssbpi") from a JSON description of ours: the image
// names of the animation data (our ".ssbp" form, docs/ssbp-data.md), textures from PNG files or
// texel lists with their image names and texture-set keys, and an extra block.
// docs/qordata-ssbpi.md describes the JSON.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qordata {

// Our ".ssbp" data naming the images.
std::vector<uint8_t> buildSsbpData(const std::vector<std::string>& imageNames);

// The package as stored (packages are neither scrambled nor compressed). PNG names are relative
// to baseDir.
std::optional<std::vector<uint8_t>> buildSsbpiFile(const nlohmann::json& description, const std::string& baseDir,
                                                   std::string& error);

} // namespace qordata

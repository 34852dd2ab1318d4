#pragma once
// The JSON writer of the sound bank (".bisar", docs/qordata-bisar.md): the instance groups and
// how many players of each may run at once. The file is scrambled with the bank's key.
#include "tools/QordataDescription.h"

#include <optional>
#include <string>
#include <vector>

namespace qordata {

// The bank of {"groups": [{"name", "limit"}, ...]}: a 12-byte directory and 8-byte records
// {group hash, limit, 3 unused}; unscrambled.
std::optional<std::vector<uint8_t>> buildBisarBlock(const json& description, const std::string& baseDir,
                                                    std::string& error);
// The same, scrambled as the engine reads it.
std::optional<std::vector<uint8_t>> buildBisarFile(const json& description, const std::string& baseDir,
                                                   std::string& error);

} // namespace qordata

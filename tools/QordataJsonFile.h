#pragma once
// What the writers' commands share: reading a JSON description and writing the bytes made from it.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace qordata {

// The description in a file, or nothing with the reason written to err.
std::optional<nlohmann::json> readJsonFile(const std::string& path, std::ostream& err);
// The folder of a path, "." when it has none: where a description's own files are found.
std::string folderOf(const std::string& path);
// false with the reason written to err.
bool writeBytesFile(const std::string& path, const std::vector<uint8_t>& bytes, std::ostream& err);

} // namespace qordata

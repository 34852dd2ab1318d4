#pragma once
// What the JSON-described writers' commands share: reading a description.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace qordata {

// The description in a file, or nothing with the reason in error.
std::optional<nlohmann::json> readJsonFile(const std::string& path, std::string& error);
// The folder of a path, "." when it has none: where a description's own files are found.
std::string folderOf(const std::string& path);

} // namespace qordata

#pragma once
// Writing a file straight into a data tree, at the hashed name where the engine looks for it.
#include "engine/storage/QorPathRules.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qordata {

// Where a logical name lies in the data tree under dataRoot for a location (2: the platform's
// part, 3: the common part); nothing when the name names no file of the tree.
std::optional<std::filesystem::path> dataTreePath(const std::string& dataRoot, const std::string& logicalName,
                                                  DataLocation location);

// Writes the bytes, creating the folders on the way; false when they cannot be written.
bool writeCreatingFolders(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

} // namespace qordata

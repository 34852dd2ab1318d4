#pragma once
// Whole-file reads and replacements. A replacement is written to a temporary file beside the
// target and renamed over it, so a crash or a full disk never leaves a half-written settings file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace os {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Replaces the file's contents with bytes; false (and the old file untouched) on any error.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace os

#pragma once
// Whole-file reads and replacements. A replacement is written to a temporary file beside the
// target and renamed over it, so a crash or a full disk never leaves a half-written file: the
// target holds either its old bytes or the new ones.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// The same read for callers that say why it failed: the file's bytes are appended to bytes (what
// was read before a read error stays there).
enum class WholeFileRead { kRead, kCannotOpen, kCannotRead };
WholeFileRead readWholeFileInto(const std::filesystem::path& path, std::string& bytes);
WholeFileRead readWholeFileInto(const std::filesystem::path& path, std::vector<uint8_t>& bytes);

// The steps of a replacement, in the order they are taken. Before kRenamed the target still
// holds its old bytes; from kRenamed on it holds the new ones.
enum class AtomicWriteStage {
    kTemporaryCreated,  // the temporary exists, empty
    kWritten,           // every byte handed to the system
    kSynced,            // the temporary's bytes are on the disk
    kClosed,
    kRenamed,           // the temporary has replaced the target
    kFolderSynced,      // the rename itself is on the disk
};
const char* atomicWriteStageName(AtomicWriteStage stage);

// Replaces the file's contents with bytes; false (the target untouched and no temporary left)
// on any error.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Tests watch (and interrupt) replacements here: the hook runs on the writing thread after each
// stage. One hook for the process; an empty function removes it.
using AtomicWriteHook = std::function<void(const std::filesystem::path& target, AtomicWriteStage stage)>;
void setAtomicWriteHook(AtomicWriteHook hook);

} // namespace os

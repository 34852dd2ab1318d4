#pragma once
// The data root and the executable folder, set once at start-up before any file is opened, and
// the opening of data files by logical name.
#include "engine/storage/QorPathRules.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct QorFileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
// A standard buffered file stream, closed when the holder lets it go.
using QorFileStream = std::unique_ptr<std::FILE, QorFileCloser>;

// Finds the executable folder and the working directory and chooses the data root: the folder
// named by the data folder word and "Hash" ("DataHash") in the working directory when it exists,
// else the one beside the executable. Runs after setPlatformGlobals and before any file opens.
void setupDataPaths();
// The same choice from a given module file path and working directory (native form).
void setupDataPaths(std::string_view moduleFilePath, std::string_view workingDirectory);

// UTF-8 text in engine path form, without a trailing "/".
const std::string& getDataRootPath();
const std::string& getExecutableFolderPath();
// True when the chosen data root is a folder: without one no file of the game can be read.
bool dataRootExists();

// Everything name resolution reads: the two folders and the platform globals, as set up so far.
DataPathContext getDataPathContext();

// The native path of a logical name at a location, or nothing when the location opens nothing.
std::optional<std::string> resolveDataPath(std::string_view name, DataLocation location,
                                           bool specialForms = true);

inline constexpr uint32_t kDataFileModeRead = 0;
inline constexpr uint32_t kDataFileModeWrite = 1;

// Opens a data file: mode 0 reads, mode 1 creates or truncates for writing; any other mode, a
// location that names nothing or a failed open gives a null stream.
QorFileStream openDataFile(std::string_view name, DataLocation location, uint32_t mode);

// The modification time of a data file ("Patch:" and "Addon:" names get no special form). On
// success stores it in out and returns true; otherwise leaves out alone and returns false.
bool getDataFileTime(std::string_view name, DataLocation location, int64_t& out);

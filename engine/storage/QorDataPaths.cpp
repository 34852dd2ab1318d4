/*
 * Chooses the data root and the executable folder at start-up, then turns logical names into
 * native paths for opening files and reading their times. setupDataPaths writes both folders into
 * one process-wide struct. Later lookups copy them, together with the platform globals, into a
 * context for resolveDataName, and resolveDataPath converts the result to native form.
 */
#include "engine/storage/QorDataPaths.h"

#include "engine/core/QorPlatformGlobals.h"
#include "platform/os/ModulePath.h"

#include <filesystem>
#include <system_error>

namespace {

// The two folders, written by setupDataPaths before any file is opened and only read afterwards.
struct DataFolders {
    std::string executableFolder;
    std::string dataRoot;
};

DataFolders& dataFolders() {
    static DataFolders folders;
    return folders;
}

// The error_code overload makes a missing or unreadable path answer false instead of throwing.
bool isDirectory(const std::string& enginePath) {
    std::error_code error;
    return std::filesystem::is_directory(engineToNativePath(enginePath), error);
}

} // namespace

void setupDataPaths() { setupDataPaths(os::getModuleFilePath(), os::getWorkingDirectory()); }

void setupDataPaths(std::string_view moduleFilePath, std::string_view workingDirectory) {
    std::string module = nativeToEnginePath(moduleFilePath);
    size_t slash = module.find_last_of('/');
    // "/opt/game/bin" gives "/opt/game"; a module path without a slash gives an empty folder.
    std::string executableFolder = slash == std::string::npos ? std::string() : module.substr(0, slash);
    // Trailing slashes are removed so that joining adds exactly one; a working directory of "/"
    // becomes empty and the candidate is then "/DataHash" for the folder word "Data".
    std::string working = nativeToEnginePath(workingDirectory);
    while (!working.empty() && working.back() == '/') working.pop_back();

    const std::string dataFolderName = std::string(dataFolderWord ? dataFolderWord : "") + "Hash";
    DataFolders& folders = dataFolders();
    folders.executableFolder = executableFolder;
    std::string candidate = working + "/" + dataFolderName;
    // The fallback is taken without a test, so dataRootExists is what tells whether a usable root
    // was found.
    folders.dataRoot = isDirectory(candidate) ? candidate : executableFolder + "/" + dataFolderName;
}

const std::string& getDataRootPath() { return dataFolders().dataRoot; }

const std::string& getExecutableFolderPath() { return dataFolders().executableFolder; }

bool dataRootExists() { return isDirectory(dataFolders().dataRoot); }

// The context holds copies of the folders and the platform word, so a later set-up does not change
// one already built.
DataPathContext getDataPathContext() {
    DataPathContext context;
    context.executableFolder = dataFolders().executableFolder;
    context.dataRoot = dataFolders().dataRoot;
    context.platformWord = platformFolderWord ? platformFolderWord : "";
    context.patchSwitch = patchSwitch != 0;
    return context;
}

std::optional<std::string> resolveDataPath(std::string_view name, DataLocation location, bool specialForms) {
    std::optional<std::string> enginePath = resolveDataName(getDataPathContext(), name, location, specialForms);
    if (!enginePath) return std::nullopt;
    return engineToNativePath(*enginePath);
}

QorFileStream openDataFile(std::string_view name, DataLocation location, uint32_t mode) {
    // Both modes are binary, so bytes pass unchanged. An unknown mode is turned away before any
    // file is touched, which matters because writing truncates.
    const char* openMode = mode == kDataFileModeRead ? "rb" : mode == kDataFileModeWrite ? "wb" : nullptr;
    if (!openMode) return nullptr;
    std::optional<std::string> path = resolveDataPath(name, location);
    if (!path) return nullptr;
    return QorFileStream(std::fopen(path->c_str(), openMode));
}

bool getDataFileTime(std::string_view name, DataLocation location, int64_t& out) {
    // With special forms off, a "Patch:" name is hashed whole, prefix included, so it leads to
    // another path than openDataFile would use.
    std::optional<std::string> path = resolveDataPath(name, location, false);
    if (!path) return false;
    std::error_code error;
    auto time = std::filesystem::last_write_time(*path, error);
    if (error) return false;
    // This is a tick count of the library's file clock, whose epoch and unit vary, so compare it
    // only with other results of this function.
    out = static_cast<int64_t>(time.time_since_epoch().count());
    return true;
}

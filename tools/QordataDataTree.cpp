/*
 * Maps a logical name to its path in a data tree and writes bytes to such a path. The mapping
 * rests on global platform settings, which are set anew on each call before being copied into the
 * context that the resolver takes.
 */
#include "tools/QordataDataTree.h"

#include "engine/core/QorPlatformGlobals.h"
#include "tools/QordataCli.h"

namespace qordata {

std::optional<std::filesystem::path> dataTreePath(const std::string& dataRoot, const std::string& logicalName,
                                                  DataLocation location) {
    setPlatformGlobals();
    DataPathContext paths;
    paths.dataRoot = dataRoot;
    paths.platformWord = platformFolderWord;
    paths.patchSwitch = patchSwitch != 0;
    std::optional<std::string> resolved = resolveDataName(paths, logicalName, location);
    if (!resolved) return std::nullopt;
    return std::filesystem::path(*resolved);
}

bool writeCreatingFolders(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // A folder that cannot be made is not reported here: the write below then fails and returns
    // false.
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    std::string error;
    return writeWholeFile(path.string(), bytes, error);
}

} // namespace qordata

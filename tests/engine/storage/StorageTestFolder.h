#pragma once
// A fresh folder per test with a data tree inside, removed afterwards; points the data paths at it.
#include "engine/core/QorPlatformGlobals.h"
#include "engine/storage/QorDataPaths.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

class StorageTestFolder {
public:
    StorageTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qor-storage-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ / "bin");
        std::filesystem::create_directories(root_ / "DataHash");
        setPlatformGlobals();
        setupDataPaths((root_ / "bin" / "game").string(), root_.string());
    }
    ~StorageTestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    StorageTestFolder(const StorageTestFolder&) = delete;
    StorageTestFolder& operator=(const StorageTestFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // Writes bytes where a logical name resolves to.
    void writeData(std::string_view name, DataLocation location, std::string_view bytes) const {
        std::optional<std::string> path = resolveDataPath(name, location);
        std::ofstream out(*path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path root_;
};

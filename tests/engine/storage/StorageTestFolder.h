#pragma once
// A fresh folder per test with a data tree inside, removed afterwards; points the data paths at it.
#include "engine/core/QorPlatformGlobals.h"
#include "engine/storage/QorDataPaths.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class StorageTestFolder {
public:
    StorageTestFolder() {
        std::filesystem::create_directories(root_ / "bin");
        std::filesystem::create_directories(root_ / "DataHash");
        setPlatformGlobals();
        setupDataPaths((root_ / "bin" / "game").string(), root_.string());
    }

    const std::filesystem::path& root() const { return root_.path(); }

    // Writes bytes where a logical name resolves to.
    void writeData(std::string_view name, DataLocation location, std::string_view bytes) const {
        std::optional<std::string> path = resolveDataPath(name, location);
        std::ofstream out(*path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    TempFolder root_{"qor-storage"};
};

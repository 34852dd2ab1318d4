#pragma once
// The per-user settings key of the program: named 32-bit values kept in a small text file
// beside the executable ("name=value" lines, values in decimal), which stands in for the
// window-placement key of the system registry. Names match without regard to ASCII case.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace os {

class RegistryStore {
public:
    explicit RegistryStore(std::filesystem::path file) : file_(std::move(file)) {}

    // The store file of the program at executablePath: "<folder>/<program name>.registry".
    static std::filesystem::path fileBeside(const std::filesystem::path& executablePath);

    // Loads the file; false when it is missing or unreadable (the key does not exist), which
    // leaves the store empty.
    bool open();
    // Reads values from text; lines that are not "name=decimal 32-bit value" are skipped.
    void load(std::string_view text);

    std::optional<uint32_t> queryDword(std::string_view name) const;
    void setDword(std::string_view name, uint32_t value);

    std::string text() const;
    // Creates or replaces the file through a temporary file; false on a write error.
    bool save() const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::vector<std::pair<std::string, uint32_t>> values_;
};

} // namespace os

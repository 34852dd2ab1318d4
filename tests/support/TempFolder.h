#pragma once
// A fresh folder of its own under the system's temporary folder for one test, removed with
// everything in it when the test ends.
#include <filesystem>
#include <string>

class TempFolder {
public:
    // The folder's name starts with the prefix, so that a folder left behind says whose it is.
    explicit TempFolder(const std::string& prefix = "qor");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

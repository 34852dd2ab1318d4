#include "engine/app/QorAppServices.h"

#include "engine/core/QorPlatformGlobals.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace QorAppServices {
namespace {

std::string& dataRootPath() {
    static std::string path;
    return path;
}

std::string& executableFolderPath() {
    static std::string path;
    return path;
}

} // namespace

void setupSceneGraph() {}
void setupWindowEngine() {}
void createGameSingletons() {}

void updateWindowToolkit() {}
void updateSound() {}
void updateGameMusic() {}
void updateGameInput() {}
void checkCompletionAchievement() {}

void drawRootView() {}

void deleteGameSingletons() {}

bool openCloseQuestion() { return false; }

void setupDataPaths(std::string_view moduleFilePath, std::string_view workingDirectory) {
    const std::string module(moduleFilePath);
    const std::size_t cut = module.rfind('/');
    executableFolderPath() = cut == std::string::npos ? std::string() : module.substr(0, cut);
    const std::string folder = std::string(pathSeparator) + dataFolderWord + "Hash";
    const std::string candidate = std::string(workingDirectory) + folder;
    struct stat status {};
    const bool there = ::stat(candidate.c_str(), &status) == 0;
    dataRootPath() = (there ? std::string(workingDirectory) : executableFolderPath()) + folder;
}

const std::string& getDataRootPath() { return dataRootPath(); }
const std::string& getExecutableFolderPath() { return executableFolderPath(); }

std::string getModuleFilePath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

} // namespace QorAppServices

/*
 * Finds the fonts folder, letting a non-empty environment variable override the path derived from
 * the executable.
 */
#include "platform/os/SystemFonts.h"

#include "platform/os/ModulePath.h"

#include <cstdlib>

namespace os {

std::string systemFontsFolderBeside(std::string_view executablePath) {
    if (executablePath.empty()) return {};
    const size_t slash = executablePath.rfind('/');
    // "/opt/game/run" gives "/opt/game/Fonts", a bare "run" gives "./Fonts", and "/run" gives
    // "/Fonts".
    const std::string_view folder = slash == std::string_view::npos ? std::string_view(".") : executablePath.substr(0, slash);
    return std::string(folder) + "/" + kSystemFontsFolderName;
}

std::string getSystemFontsFolder() {
    const char* chosen = std::getenv(kSystemFontsFolderVariable);
    if (chosen != nullptr && *chosen != '\0') return chosen;
    return systemFontsFolderBeside(getModuleFilePath());
}

} // namespace os

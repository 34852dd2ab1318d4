#include "platform/os/SystemFonts.h"

#include "platform/os/ModulePath.h"

namespace os {

std::string systemFontsFolderBeside(std::string_view executablePath) {
    if (executablePath.empty()) return {};
    const size_t slash = executablePath.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view(".") : executablePath.substr(0, slash);
    return std::string(folder) + "/" + kSystemFontsFolderName;
}

std::string getSystemFontsFolder() {
    return systemFontsFolderBeside(getModuleFilePath());
}

} // namespace os

#pragma once
// The system fonts folder: a folder of ours beside the executable ("Fonts") whose entries carry
// the file names the font engine tries and lead to free fonts installed from Debian's packages
// (a CJK font covering Japanese, both Chinese scripts and Korean; DejaVu for Latin). The build
// makes the folder; see SystemFonts.cmake.
#include <string>
#include <string_view>

namespace os {

// The folder's name beside the executable.
inline constexpr const char* kSystemFontsFolderName = "Fonts";
// An environment variable that, when set and not empty, names another folder (tests that need
// a folder without fonts, or a program started away from its build).
inline constexpr const char* kSystemFontsFolderVariable = "QOR_SYSTEM_FONTS";

// The folder beside an executable path: its folder, "/", "Fonts". Empty for an empty path.
std::string systemFontsFolderBeside(std::string_view executablePath);

// The system fonts folder of this process in native form, without a trailing "/"; empty when
// the executable's path cannot be read.
std::string getSystemFontsFolder();

} // namespace os

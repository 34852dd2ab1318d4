#pragma once
// How a logical name and a data location become a path, and the small file-name helpers.
// Everything here is a pure function of its arguments; the values set at start-up live in
// QorDataPaths.h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QorKEMString;

// Where a file is looked for (the location argument of every open and storage request).
using DataLocation = uint32_t;
inline constexpr DataLocation kDataLocationPath = 0;         // the name is the whole path
inline constexpr DataLocation kDataLocationExecutable = 1;   // plain name beside the executable
inline constexpr DataLocation kDataLocationPlatformData = 2; // data root, MD5 of "Win/" + name
inline constexpr DataLocation kDataLocationData = 3;         // data root, MD5 of the name

// The values that name resolution reads; set once at start-up.
struct DataPathContext {
    std::string executableFolder; // engine path form, no trailing "/"
    std::string dataRoot;         // engine path form, no trailing "/"
    std::string platformWord = "Win";
    bool patchSwitch = true;
};

// The root folder of a location: the executable folder for 1, the data root for 2 and 3, empty
// for every other location.
std::string getDataLocationRoot(const DataPathContext& context, DataLocation location);

// The engine path of a logical name at a location, or nothing when the location opens nothing.
// With specialForms false, "Patch:" and "Addon:" names are hashed like any other name (the form
// the file-time query uses). An "Addon:" name without a number and a path opens nothing.
std::optional<std::string> resolveDataName(const DataPathContext& context, std::string_view name,
                                           DataLocation location, bool specialForms = true);

// The text after the last "/" or ":"; the whole path when there is neither.
std::string getFileName(std::string_view path);
// The text after the last "." unless a "/" comes after it; empty when there is no ".".
std::string getExtension(std::string_view path);
// The path up to and including its last "/" or ":"; empty when there is neither.
std::string getDirectory(std::string_view path);

// The engine's path form is UTF-8 with "/" separators. On this platform native paths already
// have that form, so both conversions keep the path as it is (a POSIX path such as "/opt/game"
// must never be read as a drive).
std::string nativeToEnginePath(std::string_view nativePath);
std::string engineToNativePath(std::string_view enginePath);

// The Windows forms of the two conversions, kept for data written on Windows and for tools.
// "C:\Games\X" becomes "/C/Games/X" (a path without a drive only has its separators turned and
// zero bytes removed) ...
std::string windowsPathToEngineForm(std::string_view windowsPath);
// ... and back: "/C/Games/X" becomes "C:/Games/X".
std::string engineToWindowsDriveForm(std::string_view enginePath);

// The same helpers over engine strings, as loaders and the frame window hold their names.
void getFileName(QorKEMString& out, const QorKEMString& path);
void getExtension(QorKEMString& out, const QorKEMString& path);
void getDirectory(QorKEMString& out, const QorKEMString& path);
void nativeToEnginePath(QorKEMString& out, const QorKEMString& nativePath);

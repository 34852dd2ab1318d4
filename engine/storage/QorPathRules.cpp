/*
 * Turns logical data names into paths and takes path text apart or converts it, with no state
 * beyond the arguments. For the two data locations resolveDataName puts the MD5 digest of the
 * name, with any prefix words, under the data root. The hashed text therefore has to match byte
 * for byte, prefix order included, or the path names a different file. The engine-string overloads
 * at the end wrap the standard-string ones.
 */
#include "engine/storage/QorPathRules.h"

#include "engine/core/QorKEMString.h"
#include "engine/storage/QorMd5.h"

#include <vector>

namespace {

constexpr std::string_view kPatchPrefix = "Patch:";
constexpr std::string_view kAddonPrefix = "Addon:";
constexpr std::string_view kAddonFolder = "/../DataAddonHash/";
constexpr std::string_view kPatchFolderWord = "Patch/";

// Empty pieces are kept: "Addon::x" gives "Addon", "" and "x". The pieces are views into text,
// which must outlive them.
std::vector<std::string_view> splitAtColons(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        size_t colon = text.find(':', start);
        if (colon == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, colon - start));
        start = colon + 1;
    }
}

std::string platformPrefix(const DataPathContext& context, DataLocation location) {
    if (location != kDataLocationPlatformData) return {};
    return context.platformWord + "/";
}

} // namespace

// Both data locations share one root; the platform word goes into the hashed text and not into the
// folder.
std::string getDataLocationRoot(const DataPathContext& context, DataLocation location) {
    switch (location) {
    case kDataLocationExecutable: return context.executableFolder;
    case kDataLocationPlatformData:
    case kDataLocationData: return context.dataRoot;
    default: return {};
    }
}

std::optional<std::string> resolveDataName(const DataPathContext& context, std::string_view name,
                                           DataLocation location, bool specialForms) {
    std::string root = getDataLocationRoot(context, location);
    switch (location) {
    case kDataLocationPath: return std::string(name);
    case kDataLocationExecutable: return root + "/" + std::string(name);
    case kDataLocationPlatformData:
    case kDataLocationData: break;
    default: return std::nullopt;
    }

    if (specialForms && name.starts_with(kAddonPrefix)) {
        std::vector<std::string_view> pieces = splitAtColons(name);
        // "Addon:Foo:ui/a.png" has three pieces and leads to the digest of "ui/a.png" in the
        // folder "Foo"; a name with fewer pieces resolves to nothing.
        if (pieces.size() < 3) return std::nullopt;
        std::string hashed = platformPrefix(context, location) + std::string(pieces[2]);
        return root + std::string(kAddonFolder) + std::string(pieces[1]) + "/" + md5Hex(hashed);
    }
    if (specialForms && name.starts_with(kPatchPrefix)) {
        // The patch word comes before the platform word. With the switch on and platform word "X",
        // "Patch:ui/a.png" in the platform location hashes "Patch/X/ui/a.png"; with it off,
        // "X/ui/a.png", the same file as the plain name.
        std::string hashed = context.patchSwitch ? std::string(kPatchFolderWord) : std::string();
        hashed += platformPrefix(context, location);
        hashed += name.substr(kPatchPrefix.size());
        return root + "/" + md5Hex(hashed);
    }
    return root + "/" + md5Hex(platformPrefix(context, location) + std::string(name));
}

std::string getFileName(std::string_view path) {
    // A colon separates too, so "Patch:a.png" gives "a.png". A path ending in a separator gives an
    // empty name.
    size_t cut = path.find_last_of("/:");
    if (cut == std::string_view::npos) return std::string(path);
    return std::string(path.substr(cut + 1));
}

std::string getExtension(std::string_view path) {
    // Scanning from the end and stopping at a slash keeps a folder's dot from counting: "a.b/c"
    // has no extension, "x.tar.gz" has "gz". The index is tested before it is lowered, so an empty
    // path ends the loop at once.
    for (size_t i = path.size(); i-- > 0;) {
        if (path[i] == '/') return {};
        if (path[i] == '.') return std::string(path.substr(i + 1));
    }
    return {};
}

// The separator stays on the result, so directory and file name joined give the path back.
std::string getDirectory(std::string_view path) {
    size_t cut = path.find_last_of("/:");
    if (cut == std::string_view::npos) return {};
    return std::string(path.substr(0, cut + 1));
}

std::string nativeToEnginePath(std::string_view nativePath) { return std::string(nativePath); }

std::string engineToNativePath(std::string_view enginePath) { return std::string(enginePath); }

std::string windowsPathToEngineForm(std::string_view windowsPath) {
    std::string out;
    out.reserve(windowsPath.size() + 1);
    for (char c : windowsPath) {
        // Zero bytes are dropped because one would end the text early wherever it is read as a C
        // string.
        if (c == '\0') continue;
        out.push_back(c == '\\' ? '/' : c);
    }
    // Only a drive path ("C:...") has its letter moved behind a leading "/": a relative path
    // would otherwise lose its second character.
    if (out.size() >= 2 && out[1] == ':') {
        // The letter must be copied before its place is overwritten: "C:\x" is "C:/x" by now and
        // ends as "/C/x".
        out[1] = out[0];
        out[0] = '/';
    }
    return out;
}

// Turns "/C/x" back into "C:/x". Only the leading slash is checked, so pass drive paths: "/usr"
// would become "u:sr".
std::string engineToWindowsDriveForm(std::string_view enginePath) {
    std::string out(enginePath);
    if (out.size() >= 2 && out[0] == '/') {
        out[0] = out[1];
        out[1] = ':';
    }
    return out;
}

namespace {

std::string_view textOf(const QorKEMString& string) { return std::string_view(string.getCStr()); }

} // namespace

// The result is a separate string before out is written, so out and path may be the same object.
void getFileName(QorKEMString& out, const QorKEMString& path) { out.setText(getFileName(textOf(path)).c_str()); }

void getExtension(QorKEMString& out, const QorKEMString& path) { out.setText(getExtension(textOf(path)).c_str()); }

void getDirectory(QorKEMString& out, const QorKEMString& path) { out.setText(getDirectory(textOf(path)).c_str()); }

void nativeToEnginePath(QorKEMString& out, const QorKEMString& nativePath) {
    out.setText(nativeToEnginePath(textOf(nativePath)).c_str());
}

#pragma once
// Settings files of the INI form, read and written with the rules of the Windows profile
// functions: section and key names match without regard to ASCII case, names and values are
// trimmed, an integer is an optional sign followed by the leading decimal digits, a missing key
// gives the caller's default, and writing a section replaces it whole while every other line of
// the file keeps its text and its place. LF and CRLF line ends are both read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

class ProfileFile {
public:
    ProfileFile() = default;
    static ProfileFile parse(std::string_view text);

    // The trimmed value of the first matching key in the first matching section (enclosing
    // quotes removed; "" for a line without '='), or nothing when the section or key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Replaces the body of the first matching section with these lines (each entry may itself
    // hold several lines separated by line feeds), or appends the section when it is missing.
    // Blank lines that ended the old body stay, so the spacing between sections is kept.
    void replaceSection(std::string_view section, const std::vector<std::string>& entries);

    // The whole file as it would be written.
    std::string text() const;

    // The integer reading of a value: leading blanks, an optional sign, then the decimal digits
    // up to the first other character (none gives 0); overflow wraps as a 32-bit word does.
    static int32_t parseInt(std::string_view value);

    // The profile functions over a file path. A missing file reads as empty.
    static int32_t readInt(const std::filesystem::path& path, std::string_view section,
                           std::string_view key, int32_t defaultValue);
    static std::string readString(const std::filesystem::path& path, std::string_view section,
                                  std::string_view key, std::string_view defaultValue);
    // body: entries separated by NUL characters and ended by an empty entry (two NULs) or the
    // end of the view. The file is replaced through a temporary file; false on a write error.
    static bool writeSection(const std::filesystem::path& path, std::string_view section,
                             std::string_view body);

private:
    struct Line {
        std::string text;   // without its line end
        std::string ending; // "\n", "\r\n" or "" for a last line without one
    };
    static std::optional<std::string> sectionName(std::string_view lineText);
    size_t findSection(std::string_view section) const; // index of the header line, or npos
    size_t bodyEnd(size_t header) const;                // index of the next header, or size

    std::vector<Line> lines_;
};

} // namespace os

/*
 * Holds a settings file as a list of lines, each with its own line end, and interprets them only
 * when a section or key is looked up. Lookups find the header line, then the end of its body, and
 * scan between the two. An edit swaps lines inside that range, so joining the list again gives
 * back the untouched lines byte for byte. The path-based functions read and parse the file anew on
 * each call, and writing ends in an atomic replacement.
 */
#include "platform/os/ProfileFile.h"

#include "platform/os/AtomicFile.h"

namespace os {

namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";

std::string_view trim(std::string_view text) {
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// The byte order mark is skipped only while matching a header on the first line; the stored text
// keeps it, so it is written back.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

} // namespace

ProfileFile ProfileFile::parse(std::string_view text) {
    ProfileFile file;
    while (!text.empty()) {
        size_t end = text.find('\n');
        Line line;
        if (end == std::string_view::npos) {
            line.text = std::string(text);
            text = {};
        } else {
            line.text = std::string(text.substr(0, end));
            line.ending = "\n";
            text.remove_prefix(end + 1);
            // Only a carriage return directly before the line feed counts as part of the line end;
            // one at the end of an unterminated last line stays in the text.
            if (!line.text.empty() && line.text.back() == '\r') {
                line.text.pop_back();
                line.ending = "\r\n";
            }
        }
        file.lines_.push_back(std::move(line));
    }
    return file;
}

std::optional<std::string> ProfileFile::sectionName(std::string_view lineText) {
    std::string_view line = trim(lineText);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    // The last bracket closes the name, so "[a]b]" names the section "a]b" and text after that
    // bracket is ignored.
    size_t close = line.rfind(']');
    if (close == std::string_view::npos || close == 0) {
        return std::nullopt;
    }
    return std::string(trim(line.substr(1, close - 1)));
}

size_t ProfileFile::findSection(std::string_view section) const {
    std::string_view wanted = trim(section);
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::string_view text = lines_[i].text;
        if (i == 0 && text.starts_with(kUtf8Bom)) {
            text.remove_prefix(kUtf8Bom.size());
        }
        std::optional<std::string> name = sectionName(text);
        if (name && equalsIgnoringCase(*name, wanted)) {
            return i;
        }
    }
    return std::string::npos;
}

// The header's own index goes in and the search starts one line later. The result is one past the
// body, so an empty body gives header + 1.
size_t ProfileFile::bodyEnd(size_t header) const {
    for (size_t i = header + 1; i < lines_.size(); ++i) {
        if (sectionName(lines_[i].text)) {
            return i;
        }
    }
    return lines_.size();
}

std::optional<std::string> ProfileFile::value(std::string_view section, std::string_view key) const {
    size_t header = findSection(section);
    if (header == std::string::npos) {
        return std::nullopt;
    }
    std::string_view wanted = trim(key);
    size_t end = bodyEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        std::string_view line = lines_[i].text;
        size_t equals = line.find('=');
        // Without '=' the position is npos and substr takes the whole line as the name. A line
        // such as ";size=4" has the name ";size" and so does not match "size".
        std::string_view name = trim(line.substr(0, equals));
        if (name.empty() || !equalsIgnoringCase(name, wanted)) {
            continue;
        }
        if (equals == std::string_view::npos) {
            return std::string();
        }
        std::string_view found = trim(line.substr(equals + 1));
        // Only one matching pair is removed, and the size test keeps a lone quote as it is.
        // Trimming came first, so blanks inside the quotes survive.
        if (found.size() >= 2 && (found.front() == '"' || found.front() == '\'') &&
            found.back() == found.front()) {
            found = found.substr(1, found.size() - 2);
        }
        return std::string(found);
    }
    return std::nullopt;
}

void ProfileFile::replaceSection(std::string_view section, const std::vector<std::string>& entries) {
    std::vector<Line> body;
    size_t header = findSection(section);
    // New lines take the line end of the section's header, so a CRLF section stays CRLF; a section
    // that is appended gets plain line feeds.
    std::string ending = "\n";
    if (header != std::string::npos && lines_[header].ending == "\r\n") {
        ending = "\r\n";
    }
    for (const std::string& entry : entries) {
        std::string_view rest = entry;
        while (!rest.empty()) {
            size_t end = rest.find('\n');
            std::string_view piece = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (!piece.empty() && piece.back() == '\r') {
                piece.remove_suffix(1);
            }
            // A line that reads as a header would split the section in two on the next read.
            if (trim(piece).empty() || sectionName(piece)) {
                continue;
            }
            body.push_back(Line{std::string(piece), ending});
        }
    }

    if (header == std::string::npos) {
        // An unterminated last line must be closed first, or the new header would be glued to its
        // text.
        if (!lines_.empty() && lines_.back().ending.empty()) {
            lines_.back().ending = "\n";
        }
        lines_.push_back(Line{"[" + std::string(trim(section)) + "]", ending});
        lines_.insert(lines_.end(), body.begin(), body.end());
        return;
    }
    // The same holds for a header that is the file's last line: without a line end the first entry
    // would join it.
    if (lines_[header].ending.empty()) {
        lines_[header].ending = ending;
    }
    size_t end = bodyEnd(header);
    size_t keptBlanks = end;
    while (keptBlanks > header + 1 && trim(lines_[keptBlanks - 1].text).empty()) {
        --keptBlanks;
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header + 1),
                 lines_.begin() + static_cast<std::ptrdiff_t>(keptBlanks));
    // Inserting directly after the header puts the new body ahead of the kept blank lines.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(header + 1), body.begin(), body.end());
}

std::string ProfileFile::text() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.ending;
    }
    return out;
}

int32_t ProfileFile::parseInt(std::string_view value) {
    size_t i = 0;
    while (i < value.size() && kBlanks.find(value[i]) != std::string_view::npos) {
        ++i;
    }
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        negative = value[i] == '-';
        ++i;
    }
    uint32_t result = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        // Unsigned arithmetic makes overflow wrap with a defined result: "4294967295" reads as -1.
        result = result * 10u + static_cast<uint32_t>(value[i] - '0');
    }
    if (negative) {
        // Negation is done on the unsigned word too, so "-2147483648" works although its positive
        // form does not fit in int32_t.
        result = 0u - result;
    }
    return static_cast<int32_t>(result);
}

int32_t ProfileFile::readInt(const std::filesystem::path& path, std::string_view section,
                             std::string_view key, int32_t defaultValue) {
    std::optional<std::string> text = readWholeFile(path);
    if (!text) {
        return defaultValue;
    }
    std::optional<std::string> found = parse(*text).value(section, key);
    // A key that is present but empty also gives the default here, whereas readString returns the
    // empty string for it.
    if (!found || found->empty()) {
        return defaultValue;
    }
    return parseInt(*found);
}

std::string ProfileFile::readString(const std::filesystem::path& path, std::string_view section,
                                    std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> text = readWholeFile(path);
    std::optional<std::string> found;
    if (text) {
        found = parse(*text).value(section, key);
    }
    return found ? *found : std::string(defaultValue);
}

bool ProfileFile::writeSection(const std::filesystem::path& path, std::string_view section,
                               std::string_view body) {
    std::vector<std::string> entries;
    while (!body.empty()) {
        size_t end = body.find('\0');
        std::string_view entry = body.substr(0, end);
        // The empty entry is the terminator, so "a=1", NUL, "b=2", NUL, NUL yields two entries and
        // anything after it is ignored.
        if (entry.empty()) {
            break;
        }
        entries.emplace_back(entry);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    }
    std::optional<std::string> text = readWholeFile(path);
    ProfileFile file = parse(text ? *text : std::string());
    file.replaceSection(section, entries);
    // The whole file is written again, not only the section.
    return writeFileAtomically(path, file.text());
}

} // namespace os

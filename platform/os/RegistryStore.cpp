/*
 * Keeps named 32-bit values in a list in memory and moves them to and from a text file as a whole.
 * Loading clears the list and passes each valid line through the same setter that callers use, so
 * one name never takes two entries. Changes made with the setter reach the disk only when save is
 * called.
 */
#include "platform/os/RegistryStore.h"

#include "platform/os/AtomicFile.h"

namespace os {

namespace {

constexpr std::string_view kRegistryBlanks = " \t\r";

std::string_view trimRegistry(std::string_view text) {
    size_t first = text.find_first_not_of(kRegistryBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kRegistryBlanks) - first + 1);
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) {
            return false;
        }
    }
    return true;
}

std::optional<uint32_t> parseDword(std::string_view text) {
    // Ten digits are enough for 4294967295, and the limit keeps the 64-bit sum from overflowing.
    // It counts characters, so a value padded with zeros to eleven digits is refused.
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (char c : text) {
        // Signs are refused here as well, so "-1" and "+1" are not values.
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > 0xffffffffull) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

} // namespace

std::filesystem::path RegistryStore::fileBeside(const std::filesystem::path& executablePath) {
    // stem drops only the last extension: "/opt/tool.exe" gives "/opt/tool.registry".
    std::filesystem::path name = executablePath.stem();
    name += ".registry";
    return executablePath.parent_path() / name;
}

bool RegistryStore::open() {
    // Clearing before the read keeps old values from outliving a failed open.
    values_.clear();
    std::optional<std::string> text = readWholeFile(file_);
    if (!text) {
        return false;
    }
    load(*text);
    return true;
}

void RegistryStore::load(std::string_view text) {
    values_.clear();
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        std::string_view name = trimRegistry(line.substr(0, equals));
        std::optional<uint32_t> value = parseDword(trimRegistry(line.substr(equals + 1)));
        if (!name.empty() && value) {
            // For a repeated name the last valid line wins, but the entry keeps the place and
            // spelling of the first.
            setDword(name, *value);
        }
    }
}

std::optional<uint32_t> RegistryStore::queryDword(std::string_view name) const {
    for (const auto& [key, value] : values_) {
        if (sameName(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

void RegistryStore::setDword(std::string_view name, uint32_t value) {
    for (auto& [key, stored] : values_) {
        if (sameName(key, name)) {
            stored = value;
            return;
        }
    }
    values_.emplace_back(std::string(name), value);
}

std::string RegistryStore::text() const {
    std::string out;
    // Lines come out in the order in which names were first set, so saving unchanged values gives
    // the same text.
    for (const auto& [key, value] : values_) {
        out += key;
        out += '=';
        out += std::to_string(value);
        out += '\n';
    }
    return out;
}

bool RegistryStore::save() const {
    return writeFileAtomically(file_, text());
}

} // namespace os

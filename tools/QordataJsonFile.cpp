/*
 * Loads a JSON description and finds the folder that its relative file names start from. Failures
 * come back as an empty result with the error text set, parse exceptions included.
 */
#include "tools/QordataJsonFile.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace qordata {

std::optional<nlohmann::json> readJsonFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open input file \"" + path + "\"";
        return std::nullopt;
    }
    try {
        nlohmann::json description;
        in >> description;
        return description;
    } catch (const std::exception& e) {
        error = "\"" + path + "\" is not valid JSON: " + e.what();
        return std::nullopt;
    }
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // "banks/a.json" gives "banks"; only a forward slash separates folders here.
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

} // namespace qordata

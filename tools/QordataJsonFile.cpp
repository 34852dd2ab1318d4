#include "tools/QordataJsonFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <ostream>

namespace qordata {

std::optional<nlohmann::json> readJsonFile(const std::string& path, std::ostream& err) {
    std::ifstream in(path);
    if (!in) {
        err << "qordata: cannot open input file \"" << path << "\"\n";
        return std::nullopt;
    }
    try {
        nlohmann::json description;
        in >> description;
        return description;
    } catch (const std::exception& e) {
        err << "qordata: \"" << path << "\" is not valid JSON: " << e.what() << "\n";
        return std::nullopt;
    }
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool writeBytesFile(const std::string& path, const std::vector<uint8_t>& bytes, std::ostream& err) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) out.close();
    if (!out) {
        err << "qordata: cannot write output file \"" << path << "\"\n";
        return false;
    }
    return true;
}

} // namespace qordata

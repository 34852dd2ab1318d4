/*
 * Turns one save description into an image file: the JSON is parsed, its "writer" and "kind" are
 * checked, qordata builds the bytes, and they are written out. Each failing step sets error and
 * returns false, and nothing is written before the image is built.
 */
#include "tools/sampledata/SampleSave.h"

#include "tools/QordataSave.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace sampledata {

bool isSaveDescription(const std::string& writer) { return writer == "save"; }

bool writeSampleSave(const std::string& descriptionFile, const std::string& outFile, std::string& error) {
    nlohmann::json d;
    try {
        // Opening a missing file does not throw; parsing the empty stream does, so the catch below
        // reports both cases.
        std::ifstream in(descriptionFile);
        in >> d;
    } catch (const std::exception& e) {
        error = descriptionFile + ": " + e.what();
        return false;
    }
    const std::string kind = d.value("kind", std::string());
    if (!isSaveDescription(d.value("writer", std::string())) || (kind != "game" && kind != "system")) {
        error = descriptionFile + ": needs \"writer\" \"save\" and \"kind\" \"game\" or \"system\"";
        return false;
    }
    const qordata::SaveKind saveKind = kind == "game" ? qordata::SaveKind::kGame : qordata::SaveKind::kSystem;
    std::optional<std::vector<uint8_t>> image = qordata::buildSaveImage(
        saveKind, qordata::currentSaveVersion(saveKind), d.value("data", nlohmann::json::object()), error);
    if (!image) {
        error = descriptionFile + ": " + error;
        return false;
    }
    // The error code keeps a failure here from throwing; a folder that is still absent shows up as
    // a failed write.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(outFile).parent_path(), ec);
    std::ofstream out(outFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image->data()), static_cast<std::streamsize>(image->size()));
    if (!out) {
        error = "cannot write \"" + outFile + "\"";
        return false;
    }
    return true;
}

} // namespace sampledata

#include "tools/sampledata/SampleData.h"

#include "engine/core/QorPlatformGlobals.h"
#include "engine/storage/QorPathRules.h"
#include "tools/QordataBigrp.h"
#include "tools/QordataBisar.h"
#include "tools/QordataOsb.h"
#include "tools/QordataScb.h"
#include "tools/QordataStb.h"
#include "tools/QordataTtb.h"
#include "tools/sampledata/SampleArt.h"
#include "tools/sampledata/SampleSound.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

namespace sampledata {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using Writer = std::optional<std::vector<uint8_t>> (*)(const json& description, const std::string& baseDir,
                                                        std::string& error);

// Object sets name no other file, so their writer takes no folder.
std::optional<std::vector<uint8_t>> buildStb(const json& description, const std::string&, std::string& error) {
    return qordata::buildStbFile(description, error);
}

// Text tables name no other file either.
std::optional<std::vector<uint8_t>> buildTtb(const json& description, const std::string&, std::string& error) {
    return qordata::buildTtbFile(description, error);
}

// The writers by kind; a kind joins the tree with one line here.
const std::map<std::string, Writer>& writers() {
    static const std::map<std::string, Writer> table = {
        {"osb", &qordata::buildOsbFile},
        {"scb", &qordata::buildScbFile},
        {"stb", &buildStb},
        {"bisar", &qordata::buildBisarFile},
        {"bigrp", &qordata::buildBigrpFile},
        {"ttb", &buildTtb},
    };
    return table;
}

struct Entry {
    std::string logical;
    int location;
    std::string hashed;
    size_t size;
};

} // namespace

bool generateSampleData(const std::string& dataDir, const std::string& outDir, std::string& error) {
    std::vector<fs::path> descriptions;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dataDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") descriptions.push_back(it->path());
    }
    if (ec) {
        error = "cannot read \"" + dataDir + "\"";
        return false;
    }
    std::sort(descriptions.begin(), descriptions.end());
    fs::create_directories(outDir, ec);

    setPlatformGlobals();
    DataPathContext context;
    context.platformWord = platformFolderWord;
    context.patchSwitch = patchSwitch != 0;
    std::vector<Entry> entries;
    for (const fs::path& path : descriptions) {
        const std::string where = path.string();
        json d;
        try {
            std::ifstream in(path);
            in >> d;
        } catch (const std::exception& e) {
            error = where + ": " + e.what();
            return false;
        }
        const std::string logical = d.value("file", std::string());
        const int location = d.value("location", 2);
        auto writer = writers().find(d.value("writer", std::string()));
        if (logical.empty() || writer == writers().end() || (location != 2 && location != 3)) {
            error = where + ": needs \"file\", \"location\" 2 or 3 and a known \"writer\"";
            return false;
        }
        json data = d.value("data", json::object());
        if (d.contains("art")) data["art"] = d["art"];
        if (!drawArt(data, error)) {
            error = where + ": " + error;
            return false;
        }
        if (!synthesiseSounds(data, error)) {
            error = where + ": " + error;
            return false;
        }
        std::optional<std::vector<uint8_t>> bytes = writer->second(data, path.parent_path().string(), error);
        if (!bytes) {
            error = where + ": " + error;
            return false;
        }
        std::optional<std::string> hashed = resolveDataName(
            context, logical, location == 2 ? kDataLocationPlatformData : kDataLocationData);
        if (!hashed) {
            error = where + ": \"" + logical + "\" names no file of the data tree";
            return false;
        }
        const std::string name = hashed->substr(1);
        std::ofstream out(fs::path(outDir) / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        if (!out) {
            error = "cannot write \"" + (fs::path(outDir) / name).string() + "\"";
            return false;
        }
        entries.push_back({logical, location, name, bytes->size()});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.logical < b.logical; });
    std::ofstream manifest(fs::path(outDir) / kManifestName, std::ios::trunc);
    manifest << "# logical name\tlocation\thashed name\tsize\n";
    for (const Entry& e : entries) manifest << e.logical << '\t' << e.location << '\t' << e.hashed << '\t' << e.size << '\n';
    if (!manifest) {
        error = "cannot write the manifest";
        return false;
    }
    return true;
}

} // namespace sampledata

/*
 * Turns a folder of JSON descriptions into a tree of binary files, plus a manifest that maps
 * logical names to stored ones. Both ways of writing the tree end in writeTree, which makes two
 * passes: it loads the descriptions while gathering characters, text tables and fonts, then draws,
 * builds and stores file by file. The first pass must be complete before the second starts,
 * because a font or a picture may need text from a description sorted after it. The manifest comes
 * last, and readTreeFile relies on it to find the stored bytes.
 */
#include "tools/sampledata/SampleData.h"

#include "engine/core/QorPlatformGlobals.h"
#include "engine/storage/QorPathRules.h"
#include "tools/QordataBigrp.h"
#include "tools/QordataBisar.h"
#include "tools/QordataOsb.h"
#include "tools/QordataScb.h"
#include "tools/QordataShootingDb.h"
#include "tools/QordataStb.h"
#include "tools/QordataTtb.h"
#include "tools/sampledata/SampleArt.h"
#include "tools/sampledata/SampleFont.h"
#include "tools/sampledata/SampleMusic.h"
#include "tools/sampledata/SampleSave.h"
#include "tools/sampledata/SampleSound.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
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

// Every text stands in all twelve languages: a language the description leaves out reads the
// English text (Japanese too, when only English is given), so that no language finds none.
json withEveryLanguage(json description) {
    // A table without a "texts" object goes back unchanged.
    if (!description.contains("texts") || !description["texts"].is_object()) return description;
    for (auto& [key, texts] : description["texts"].items()) {
        // A text without English has nothing to copy from and keeps its gaps. One that gives only
        // "en" gains eleven copies of it, while a language that is present keeps its own text,
        // even an empty one.
        if (!texts.is_object() || !texts.contains("en")) continue;
        for (const std::string& code : qordata::ttbLanguageCodes()) {
            if (!texts.contains(code)) texts[code] = texts["en"];
        }
    }
    return description;
}

// Text tables name no other file either.
std::optional<std::vector<uint8_t>> buildTtb(const json& description, const std::string&, std::string& error) {
    return qordata::buildTtbFile(description, error);
}

// The shooting stage's tables name no other file.
std::optional<std::vector<uint8_t>> buildSesdb(const json& description, const std::string&, std::string& error) {
    return qordata::buildSesdbFile(description, error);
}
std::optional<std::vector<uint8_t>> buildScsdb(const json& description, const std::string&, std::string& error) {
    return qordata::buildScsdbFile(description, error);
}

// The writers by kind; a kind joins the tree with one line here.
const std::map<std::string, Writer>& writers() {
    // "bfb" has no line here because a font also needs the characters gathered from the text
    // tables, which the Writer signature cannot carry; writeTree calls buildFontFile for it
    // instead.
    static const std::map<std::string, Writer> table = {
        {"osb", &qordata::buildOsbFile},
        {"scb", &qordata::buildScbFile},
        {"stb", &buildStb},
        {"bisar", &qordata::buildBisarFile},
        {"bigrp", &qordata::buildBigrpFile},
        {"ttb", &buildTtb},
        {"sesdb", &buildSesdb},
        {"scsdb", &buildScsdb},
    };
    return table;
}

// One line of the manifest, with its fields in the order they stand there. The size counts the
// bytes as stored, after the writer has run.
struct Entry {
    std::string logical;
    int location;
    std::string hashed;
    size_t size;
};

// The manifest's lines of a written tree.
std::vector<Entry> readManifest(const fs::path& tree) {
    std::vector<Entry> entries;
    std::ifstream manifest(tree / kManifestName);
    for (std::string line; std::getline(manifest, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string location, size;
        Entry e;
        // The fields are split at tabs alone, so a logical name may hold spaces. A missing or
        // non-numeric location or size reads as 0 rather than as an error.
        std::getline(fields, e.logical, '\t');
        std::getline(fields, location, '\t');
        std::getline(fields, e.hashed, '\t');
        std::getline(fields, size, '\t');
        e.location = std::atoi(location.c_str());
        e.size = std::strtoull(size.c_str(), nullptr, 10);
        entries.push_back(e);
    }
    return entries;
}

// Writes the files of the descriptions that `only` names (every one when it names none) and the
// manifest, which keeps the other files' lines of the tree already there.
bool writeTree(const std::string& dataDir, const std::string& outDir, const fs::path& only, std::string& error) {
    std::vector<fs::path> descriptions;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dataDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") descriptions.push_back(it->path());
    }
    // A failure to open the folder or to step through it ends the loop above and is reported here,
    // so a partly read folder is not taken for the whole.
    if (ec) {
        error = "cannot read \"" + dataDir + "\"";
        return false;
    }
    // Directory iteration has no fixed order. Sorting settles which faulty description is reported
    // first, and which one stays in the sources when two give the same "file": the later path.
    std::sort(descriptions.begin(), descriptions.end());
    fs::create_directories(outDir, ec);

    setPlatformGlobals();
    DataPathContext context;
    context.platformWord = platformFolderWord;
    context.patchSwitch = patchSwitch != 0;
    // A music list that cannot be read stops the run here, before any file of the tree is written.
    std::optional<MusicList> music = readMusicList((fs::path(dataDir) / kMusicListName).string(), error);
    if (!music) return false;

    // First every description, so that the fonts can hold every character of every text.
    struct Loaded {
        fs::path path;
        json d;
    };
    std::vector<Loaded> loaded;
    CharactersByLanguage characters;
    ArtSources sources;
    for (const fs::path& path : descriptions) {
        json d;
        try {
            // A file that cannot be opened ends in the catch as well, since an empty stream is not
            // valid JSON.
            std::ifstream in(path);
            in >> d;
        } catch (const std::exception& e) {
            error = path.string() + ": " + e.what();
            return false;
        }
        if (d.value("writer", std::string()) == "ttb" && d.contains("data")) {
            // The filled-in table replaces the one in d, so the character sets, the art and the
            // text table's writer work from the same texts. Filling in must come before
            // collecting: an accented letter in an English text then also reaches the sections of
            // the languages that borrow that text.
            d["data"] = withEveryLanguage(d["data"]);
            collectCharacters(d["data"], characters);
            sources.textTables[d.value("file", std::string())] = d["data"];
        }
        if (d.value("writer", std::string()) == "bfb" && d.contains("data"))
            sources.fonts[d.value("file", std::string())] = d["data"];
        loaded.push_back({path, std::move(d)});
    }

    std::vector<Entry> entries;
    if (!only.empty()) {
        // A partial run starts from the lines already there and drops the one about to be written
        // again, which would otherwise be listed twice. With lines A, B and C and B chosen, A and
        // C stay and B is added again below with its new size.
        entries = readManifest(outDir);
        std::erase_if(entries, [&](const Entry& e) {
            return std::any_of(loaded.begin(), loaded.end(), [&](const Loaded& item) {
                return item.path == only && item.d.value("file", std::string()) == e.logical;
            });
        });
    }
    for (const Loaded& item : loaded) {
        const fs::path& path = item.path;
        const json& d = item.d;
        // The skipped descriptions were still loaded above, because the chosen one's art may draw
        // words from their texts and fonts.
        if (!only.empty() && path != only) continue;
        const std::string where = path.string();
        const std::string logical = d.value("file", std::string());
        const int location = d.value("location", 2);
        const std::string kind = d.value("writer", std::string());
        // Save images lie beside the program, not in the tree (writeSampleSave).
        if (isSaveDescription(kind)) continue;
        // For a font this is the end iterator. The check below lets that through for "bfb" alone,
        // and the choice of builder further down does not touch writer in that case.
        auto writer = writers().find(kind);
        if (logical.empty() || (writer == writers().end() && kind != "bfb") || (location != 2 && location != 3)) {
            error = where + ": needs \"file\", \"location\" 2 or 3 and a known \"writer\"";
            return false;
        }
        // Works on a copy, so the loaded description stays as it was read. The "art" name stands
        // beside "data" in the file but is looked up inside the description handed to drawArt,
        // hence the move inwards. Drawing, music cues and sounds must all be done before the
        // builder reads data.
        json data = d.value("data", json::object());
        if (d.contains("art")) data["art"] = d["art"];
        if (!drawArt(data, sources, error) || !addMusicCues(data, *music, error) || !synthesiseSounds(data, error)) {
            error = where + ": " + error;
            return false;
        }
        std::optional<std::vector<uint8_t>> bytes = kind == "bfb" ? buildFontFile(data, characters, error)
                                                                  : writer->second(data, path.parent_path().string(), error);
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
        // Drops the first character of the resolved name. Joining a name that begins with a slash
        // would make it an absolute path and discard outDir.
        const std::string name = hashed->substr(1);
        std::ofstream out(fs::path(outDir) / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        // Catches a failed open too, since writing to a stream that did not open leaves it failed.
        if (!out) {
            error = "cannot write \"" + (fs::path(outDir) / name).string() + "\"";
            return false;
        }
        entries.push_back({logical, location, name, bytes->size()});
    }
    // Kept lines stand before the new one at this point: A, C, B becomes A, B, C, the same order a
    // full run gives.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.logical < b.logical; });
    std::ofstream manifest(fs::path(outDir) / kManifestName, std::ios::trunc);
    // The leading # makes readManifest pass over this heading.
    manifest << "# logical name\tlocation\thashed name\tsize\n";
    for (const Entry& e : entries) manifest << e.logical << '\t' << e.location << '\t' << e.hashed << '\t' << e.size << '\n';
    if (!manifest) {
        error = "cannot write the manifest";
        return false;
    }
    return true;
}

} // namespace

bool generateSampleData(const std::string& dataDir, const std::string& outDir, std::string& error) {
    // The empty path selects every description and starts the manifest afresh, so a file whose
    // description is gone loses its line, though its stored bytes are not deleted.
    return writeTree(dataDir, outDir, fs::path(), error);
}

bool regenerateSampleFile(const std::string& dataDir, const std::string& outDir, const std::string& description,
                          std::string& error) {
    // Joined from dataDir just as the directory walk builds its paths, because writeTree finds the
    // description with a plain path comparison, which does not resolve "." or "..".
    const fs::path path = fs::path(dataDir) / description;
    std::ifstream in(path);
    json d;
    try {
        in >> d;
    } catch (const std::exception& e) {
        error = path.string() + ": " + e.what();
        return false;
    }
    // Fonts hold every character of every text, so a text or a font changes them all.
    const std::string kind = d.value("writer", std::string());
    if (kind == "bfb" || kind == "ttb") return writeTree(dataDir, outDir, fs::path(), error);
    return writeTree(dataDir, outDir, path, error);
}

bool generateMusicTable(const std::string& dataDir, const std::string& outFile, std::string& error) {
    std::optional<MusicList> music = readMusicList((fs::path(dataDir) / kMusicListName).string(), error);
    if (!music) return false;
    const std::string text = musicTableHeader(*music);
    // An unchanged table is not written again, so that nothing that includes it rebuilds.
    std::ifstream old(outFile, std::ios::binary);
    // A missing file reads as empty text and so counts as changed. Binary mode on both streams
    // keeps line ends untranslated, so that the comparison sees the very bytes written last time.
    const std::string before((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (before == text) return true;
    std::error_code ec;
    // The error code is not looked at: a bare file name has no parent folder to create, and a
    // folder that cannot be made shows up as a failed open below.
    fs::create_directories(fs::path(outFile).parent_path(), ec);
    std::ofstream out(outFile, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        error = "cannot write \"" + outFile + "\"";
        return false;
    }
    return true;
}

std::vector<uint8_t> readTreeFile(const std::string& treeDir, const std::string& logical) {
    const std::filesystem::path tree(treeDir);
    std::ifstream manifest(tree / kManifestName);
    std::string line, hashed;
    while (std::getline(manifest, line)) {
        // The tab makes the whole name count, so asking for "BMPFont" does not find "BMPFont.bfb".
        // Starting rfind at 0 tests just the beginning of the line.
        if (line.rfind(logical + "\t", 0) != 0) continue;
        std::istringstream fields(line);
        std::string name, location;
        fields >> name >> location >> hashed;
    }
    // An unlisted name returns here; a listed file that cannot be opened gives an empty result as
    // well.
    if (hashed.empty()) return {};
    std::ifstream in(tree / hashed, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace sampledata

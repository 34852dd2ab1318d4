#pragma once
// The sample data tree: every description under the data folder (one folder of JSON files per
// group of scenes) becomes one file of the data tree, drawn by its art generator and written by
// the qordata writer of its kind at the hashed name where its loader looks. A manifest lists
// logical name, location, hashed name and size, one file a line in the order of the logical
// names, so that two runs give byte-identical trees.
//
// A description: {"file": LOGICAL NAME, "location": 2 or 3, "writer": KIND, "art": GENERATOR
// (optional), "data": the writer's own description}.
#include <cstdint>
#include <string>
#include <vector>

namespace sampledata {

constexpr const char* kManifestName = "manifest.tsv";

// Writes the tree into outDir (created when missing); false, with the reason in error, when a
// description cannot be written.
bool generateSampleData(const std::string& dataDir, const std::string& outDir, std::string& error);

// Writes again, into a tree that generateSampleData wrote, the file of one description (a path
// under the data folder, such as "stage01/map01.json"), and its line of the manifest. A text or a
// font description writes the whole tree, since the fonts hold every text's characters.
bool regenerateSampleFile(const std::string& dataDir, const std::string& outDir, const std::string& description,
                          std::string& error);

// Writes the game's music table header from the data folder's music list (left untouched when
// it already holds that text); false, with the reason in error, for a list that is not whole.
bool generateMusicTable(const std::string& dataDir, const std::string& outFile, std::string& error);

// The stored bytes of a logical name of a written tree, found through its manifest; empty when
// the manifest does not list it.
std::vector<uint8_t> readTreeFile(const std::string& treeDir, const std::string& logical);

} // namespace sampledata

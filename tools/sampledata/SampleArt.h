#pragma once
// Placeholder art drawn in code for the sample data tree: each generator fills the pictures of a
// description (textures as colour lists) before its writer runs. No picture of the tree comes
// from anywhere else.
#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace sampledata {

// What a picture that carries words draws them from: the tree's text tables and bitmap-font
// descriptions, each one's "data" by its logical file name ("StageName.ttb", "BMPFont.bfb").
struct ArtSources {
    std::map<std::string, nlohmann::json> textTables;
    std::map<std::string, nlohmann::json> fonts;
};

// Fills the description's pictures with the art named by its "art" field; false, with the
// reason in error, for an unknown name or a description the art cannot serve (a picture whose
// words do not fit it, or name a text or a font the sources lack).
bool drawArt(nlohmann::json& description, const ArtSources& sources, std::string& error);
// The same without sources, for art that carries no words.
bool drawArt(nlohmann::json& description, std::string& error);

} // namespace sampledata

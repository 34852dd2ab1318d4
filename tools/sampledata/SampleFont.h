#pragma once
// Bitmap fonts of the sample data tree, rendered from the fonts of the system fonts folder: one
// section per language holding printable ASCII and every character the tree's text tables use in
// that language, so that no text of the tree falls back to the "Invalid" glyph.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sampledata {

// The characters of every text, by language code.
using CharactersByLanguage = std::map<std::string, std::set<char32_t>>;

// Adds the characters of a text-table description ({"texts": {KEY: {code: text}}}).
void collectCharacters(const nlohmann::json& textTable, CharactersByLanguage& characters);

// A font description: {"font": file name in the system fonts folder, "size": pixels,
// "aliases": {glyph name: one character}, "centreAdjust", "wideSpaces"}. The stored file, or nothing with the
// reason in error.
std::optional<std::vector<uint8_t>> buildFontFile(const nlohmann::json& description, const CharactersByLanguage& characters,
                                                  std::string& error);

} // namespace sampledata

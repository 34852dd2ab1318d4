/*
 * Gathers the characters that the texts use in each language and builds packed bitmap fonts from a
 * system font to cover them. collectCharacters has to run over the text tables before
 * buildFontFile is called, since a font takes its sections from the finished sets.
 */
#include "tools/sampledata/SampleFont.h"

#include "platform/os/SystemFonts.h"
#include "tools/QordataBfb.h"
#include "tools/QordataCli.h"
#include "tools/QordataPack.h"
#include "tools/QordataTtb.h"

#include <nlohmann/json.hpp>

namespace sampledata {

using nlohmann::json;

// Adds to what earlier calls gathered, so one map can serve many tables. Entries that are not
// objects and texts that are not strings are passed over.
void collectCharacters(const json& textTable, CharactersByLanguage& characters) {
    if (!textTable.contains("texts") || !textTable["texts"].is_object()) return;
    for (const auto& [key, texts] : textTable["texts"].items()) {
        if (!texts.is_object()) continue;
        for (const auto& [code, text] : texts.items()) {
            if (!text.is_string()) continue;
            for (char32_t c : qordata::decodeUtf8(text.get<std::string>())) characters[code].insert(c);
        }
    }
}

std::optional<std::vector<uint8_t>> buildFontFile(const json& description, const CharactersByLanguage& characters,
                                                  std::string& error) {
    qordata::BfbOptions options;
    const std::string fontName = description.value("font", std::string());
    const std::string folder = os::getSystemFontsFolder();
    if (fontName.empty() || folder.empty()) {
        error = "a font needs \"font\", a file of the system fonts folder";
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> font = qordata::readWholeFile(folder + "/" + fontName, error);
    if (!font) return std::nullopt;
    options.font = std::move(*font);
    options.size = description.value("size", 16.0f);
    options.centreAdjust = description.value("centreAdjust", static_cast<uint8_t>(0));
    options.wideSpaces = description.value("wideSpaces", false);
    // Every language gets a section, so that the engine finds one whatever language it is set to.
    for (const std::string& code : qordata::ttbLanguageCodes()) {
        qordata::BfbSection section;
        section.language = code;
        // The 95 printable ASCII characters, 0x20 to 0x7e, go into each section whether a text
        // uses them or not.
        for (char32_t c = 0x20; c < 0x7f; ++c) section.characters.push_back(c);
        auto found = characters.find(code);
        if (found != characters.end()) {
            for (char32_t c : found->second) {
                // ASCII is already in, and control characters are left out: "A" (0x41) and a line
                // feed (0x0a) are skipped, "é" (0xe9) is added.
                if (c >= 0x7f) section.characters.push_back(c);
            }
        }
        options.sections.push_back(std::move(section));
    }
    const json aliases = description.value("aliases", json::object());
    for (const auto& [name, text] : aliases.items()) {
        const std::vector<char32_t> drawn = qordata::decodeUtf8(text.get<std::string>());
        // Counts code points, not bytes: "é" as one code point passes with its two bytes, while
        // "e" followed by a combining accent counts as two and is refused.
        if (drawn.size() != 1) {
            error = "the alias \"" + name + "\" must draw one character";
            return std::nullopt;
        }
        options.aliases.push_back({name, drawn[0]});
    }
    std::optional<qordata::BfbResult> result = qordata::writeBfb(options, error);
    if (!result) return std::nullopt;
    // A character the font cannot draw fails the build instead of leaving a gap in the text.
    if (!result->missing.empty()) {
        error = "the font \"" + fontName + "\" lacks " + std::to_string(result->missing.size()) + " character(s), the first " +
                qordata::encodeUtf8(result->missing.front());
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> packed = qordata::packData(result->bytes, *qordata::findDataKind("bfb"), true);
    // packData is given no error string, so the reason is set here.
    if (!packed) error = "the font is too large to pack";
    return packed;
}

} // namespace sampledata

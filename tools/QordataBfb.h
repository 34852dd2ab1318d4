#pragma once
// The ".bfb" bitmap-font writer: renders the characters of one or more language sections from a
// scalable font through FreeType at one pixel size, packs the glyphs into one texture and writes
// the file the bitmap-font loader reads (header, language tree, glyph trees, pixels), before
// packing (see QordataPack.h for the stored, scrambled form).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qordata {

struct BfbSection {
    std::string language;             // a language code such as "ja" or "en"
    std::vector<char32_t> characters; // drawn in this section; empty: printable ASCII
};

// A glyph name that draws as a character (button names, "Invalid").
struct BfbAlias {
    std::string name;
    char32_t character = 0;
};

struct BfbOptions {
    std::vector<uint8_t> font;        // the whole TrueType, collection or OpenType file (face 0)
    float size = 16.f;                // pixels
    std::vector<BfbSection> sections; // empty: one "ja" section of printable ASCII
    std::vector<BfbAlias> aliases;    // entered in every section
    // The character behind the glyph "Invalid", which stands in for missing ones; 0 for none.
    char32_t invalidCharacter = U'?';
    uint32_t format = 0;              // texture format: 0 (32-bit colour with alpha) or 5 (alpha)
    uint32_t textureWidth = 0;        // 0: the smallest power of two that keeps the texture square-ish
    uint8_t centreAdjust = 0;         // pixels added to vertically centred text
    bool antialiased = true;          // false: 1-bit rendering
};

struct BfbResult {
    std::vector<uint8_t> bytes;          // the whole file, unscrambled and uncompressed
    std::vector<char32_t> missing;       // asked-for characters the font has no glyph for
    uint32_t glyphs = 0;                 // distinct pictures in the texture
    uint32_t textureWidth = 0;
    uint32_t textureHeight = 0;
};

// Renders and lays out the font; nothing, with the reason in error, when the font cannot be
// opened, a value does not fit its field, or two names of one section hash alike.
std::optional<BfbResult> writeBfb(const BfbOptions& options, std::string& error);

// UTF-8 text as characters (invalid bytes are skipped), and one character as UTF-8.
std::vector<char32_t> decodeUtf8(const std::string& text);
std::string encodeUtf8(char32_t character);

} // namespace qordata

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
    // A space's advance is its outline's rounded up to a whole pixel, not to the nearest one as
    // the hinter rounds it: at small sizes that leaves two pixels between words, which with the
    // letters' bearings reads as none.
    bool wideSpaces = false;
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

// One line of text as the font's glyphs draw it, for pictures that carry text: coverage from 0
// to 255, one texel a pixel, the rows running from the font's ascent down to its descent; the
// pen starts at the left edge and moves by each glyph's advance, as the bitmap layout moves it.
struct BfbTextPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> coverage;  // width × height, top row first
    std::vector<char32_t> missing;  // characters the font has no glyph for (left out)
};

// The line drawn at `size` pixels; nothing, with the reason in error, when the font cannot be
// opened or set to the size.
std::optional<BfbTextPicture> drawBfbText(const std::vector<uint8_t>& font, float size, const std::string& text,
                                          bool wideSpaces, std::string& error);

// UTF-8 text as characters (invalid bytes are skipped), and one character as UTF-8.
std::vector<char32_t> decodeUtf8(const std::string& text);
std::string encodeUtf8(char32_t character);

} // namespace qordata

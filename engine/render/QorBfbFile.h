#pragma once
// The ".bfb" bitmap-font file after unscrambling and inflating: a header, a language table that
// is a search tree of language sections, each section a search tree of 28-byte glyph entries, and
// the pixel data of one glyph texture. Everything here reads the bytes little-endian through
// bounds-checked readers and trusts no count, offset, index or size of the file: a file is taken
// only when every table, every tree reachable from a present language and the pixel data lie
// inside it and no tree walk can loop.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The fixed header at the start of the file (26.6 values as stored).
struct QorBfbHeader {
    int32_t ascent = 0;            // 26.6, above the baseline
    int32_t descent = 0;           // 26.6, positive below the baseline
    uint32_t languageCount = 0;    // entries of the language table; 0: no language section
    uint32_t textureWidth = 0;     // texels
    uint32_t textureHeight = 0;    // texels
    uint8_t textureFormat = 0;     // format code of the graphics commands
    uint8_t centreAdjust = 0;      // pixels added to the offset of vertically centred text
    float fontSize = 0.f;          // pixels: the layout's starting size and box height
    uint32_t dataSize = 0;         // bytes of the font-data part; also the offset of the pixels
    uint32_t pixelSize = 0;        // bytes of pixel data
};

// One glyph entry of a language section.
struct QorBfbGlyph {
    uint32_t key = 0;     // name hash of the glyph's name
    uint16_t tx = 0;      // top-left texel
    uint16_t ty = 0;
    int16_t width = 0;    // texels
    int16_t height = 0;
    int16_t advance = 0;  // 26.6
    int16_t offsetX = 0;  // 26.6, the top-left corner relative to the pen, y upward
    int16_t offsetY = 0;
};

namespace QorBfbFile {

inline constexpr uint32_t kHeaderSize = 48;
inline constexpr uint32_t kLanguageEntrySize = 20;
inline constexpr uint32_t kGlyphEntrySize = 28;
inline constexpr uint32_t kMaxTextureSide = 65536;

// Bytes per texel of a texture format code, or 0 for a code the graphics commands do not know.
uint32_t bytesPerTexel(uint32_t format);

// Reads and checks a whole file. Nothing when it is damaged; error then says why.
std::optional<QorBfbHeader> parse(const uint8_t* bytes, size_t size, std::string* error = nullptr);

// The offset of a language's section inside the font-data part, or nothing: no table, no entry
// with the key, or an entry whose present word is 0. data holds at least the font-data part of a
// file that parse accepted; any other bytes only make the lookup fail.
std::optional<uint32_t> findLanguageSection(const uint8_t* data, size_t size, uint32_t languageHash);

// The glyph with the key in the section at sectionOffset, or nothing.
std::optional<QorBfbGlyph> findGlyph(const uint8_t* data, size_t size, uint32_t sectionOffset, uint32_t glyphHash);

} // namespace QorBfbFile

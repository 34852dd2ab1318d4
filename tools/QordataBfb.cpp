/*
 * Turns a font into a bitmap font file with a texture and searchable glyph tables, and draws a
 * line of text with the same glyph rendering. The file writer renders each distinct character
 * once, collects keyed entries per language that point at those pictures, packs the pictures into
 * one texture, then writes the header, trees and pixels. Packing must precede the writing of
 * entries and pixels, since both read the texture positions it stores in the pictures. Both public
 * operations validate the size, open the font through the same helper and rasterise through the
 * same routine. A character the font cannot supply is reported as missing and does not stop the
 * work.
 */
#include "tools/QordataBfb.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/storage/QorPathRules.h"
#include "tools/QordataPack.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>

namespace qordata {
namespace {

// Byte sizes of the file's fixed records. The offsets written in writeBfb depend on them, so a new
// field has to fit inside its record or the size must grow with it.
constexpr uint32_t kHeaderSize = 48;
constexpr uint32_t kLanguageEntrySize = 20;
constexpr uint32_t kGlyphEntrySize = 28;
constexpr uint32_t kMaxTextureSide = 8192;

// One rendered picture, shared by every section and alias that names its character.
struct Picture {
    uint32_t width = 0; // bitmap texels
    uint32_t rows = 0;
    std::vector<uint8_t> coverage; // width × rows, 0 to 255
    int32_t advance = 0;           // 26.6
    int32_t left = 0;              // bitmap origin relative to the pen, pixels, y upward
    int32_t top = 0;
    uint32_t tx = 0;
    uint32_t ty = 0;
};

// One name in a section: the hash of the name and the picture it shows. The picture is borrowed
// from the map in writeBfb, so an entry must not outlive that map.
struct Entry {
    uint32_t key;
    const Picture* picture;
};

// Owns the FreeType handles and releases them on every return path, including after a
// half-finished open. The face goes first because it belongs to the library. Copying the struct
// would release both handles twice.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

// Writes little-endian whatever the host's byte order: 0x11223344 is stored as 44 33 22 11. The
// buffer must already reach at + 4, since nothing is grown here.
void put32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
void put16(std::vector<uint8_t>& out, size_t at, uint16_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

bool fitsInt16(int64_t v) { return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max(); }

// A search tree over keys sorted ascending, stored root first: each entry's index and its
// children's indices (-1 for none).
struct TreeSlot {
    size_t sorted;
    int32_t left;
    int32_t right;
};
// Handles the half-open range lo to hi and returns the slot index of its root. The middle element
// becomes the root, which keeps the depth logarithmic. Three keys give slot 0 = key 1 with
// children 1 and 2, slot 1 = key 0 and slot 2 = key 2.
int32_t placeTree(size_t lo, size_t hi, std::vector<TreeSlot>& out) {
    if (lo >= hi) return -1;
    const size_t mid = lo + (hi - lo) / 2;
    const int32_t index = static_cast<int32_t>(out.size());
    // The slot is claimed before the recursion so that a parent precedes its children and the
    // overall root is slot 0. The child links are filled in afterwards by index, which stays valid
    // if the vector reallocates.
    out.push_back({mid, -1, -1});
    const int32_t left = placeTree(lo, mid, out);
    const int32_t right = placeTree(mid + 1, hi, out);
    out[size_t(index)].left = left;
    out[size_t(index)].right = right;
    return index;
}
std::vector<TreeSlot> balancedTree(size_t count) {
    std::vector<TreeSlot> slots;
    slots.reserve(count);
    placeTree(0, count, slots);
    return slots;
}

// FreeType's unhinted advance is 16.16; the file's is 26.6, 64 to the pixel.
constexpr int kLinearToFixed6 = 10;
constexpr int32_t kPixel = 64;

// Rasterises one character into out, copying the bitmap because FreeType reuses the face's glyph
// slot on the next load. On false, out has not been touched.
bool renderPicture(FT_Face face, char32_t character, bool antialiased, bool wideSpaces, Picture& out) {
    const FT_UInt index = FT_Get_Char_Index(face, character);
    // Index 0 is the font's placeholder for characters it lacks, so it counts as missing and the
    // placeholder box is not drawn.
    if (index == 0) return false;
    // Smooth glyphs always go through the auto-hinter, while one-bit glyphs are rendered from the
    // unhinted outline.
    const FT_Int32 loadFlags = antialiased ? FT_LOAD_FORCE_AUTOHINT : (FT_LOAD_NO_HINTING | FT_LOAD_NO_AUTOHINT);
    if (FT_Load_Glyph(face, index, loadFlags) != 0) return false;
    if (FT_Render_Glyph(face->glyph, antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return false;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    out.width = bitmap.width;
    out.rows = bitmap.rows;
    out.coverage.assign(size_t(out.width) * out.rows, 0);
    for (uint32_t y = 0; y < out.rows; ++y) {
        // FreeType's pitch is signed and can include padding, so rows are stepped by it in signed
        // arithmetic and not by the width.
        const uint8_t* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
        for (uint32_t x = 0; x < out.width; ++x) {
            uint8_t c = 0;
            // One-bit rows hold eight pixels per byte, leftmost in the high bit: x = 10 reads byte
            // 1 with mask 0x20. Set bits become 255, so later steps see one coverage format.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) c = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
            else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) c = row[x];
            out.coverage[size_t(y) * out.width + x] = c;
        }
    }
    out.advance = static_cast<int32_t>(face->glyph->advance.x);
    if (wideSpaces && (character == U' ' || character == U'\u3000')) {
        const int32_t outline = static_cast<int32_t>(face->glyph->linearHoriAdvance >> kLinearToFixed6);
        // Rounds the unhinted advance up to a whole pixel and never shrinks the hinted one. An
        // outline advance of 467 (about 7.3 pixels) gives (467 + 63) / 64 * 64 = 512, which is 8
        // pixels.
        out.advance = std::max(out.advance, (outline + kPixel - 1) / kPixel * kPixel);
    }
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    return true;
}

// Shelf packing, tallest first. Each picture takes its bitmap plus one transparent column and
// row, which its entry includes (a quad spans size − 1 pixels, so the whole bitmap is drawn),
// plus one more of spacing. Texel (0, 0) stays transparent for empty pictures. Returns the used
// height, or nothing when a picture is wider than the texture.
std::optional<uint32_t> pack(std::vector<Picture*>& pictures, uint32_t width) {
    std::vector<Picture*> order;
    for (Picture* p : pictures)
        if (p->width != 0 && p->rows != 0) order.push_back(p);
    // The sort is stable, so pictures of equal height keep the caller's order and the same input
    // gives the same layout.
    std::stable_sort(order.begin(), order.end(), [](const Picture* a, const Picture* b) { return a->rows > b->rows; });
    // Starting at x = 2 with a shelf height of 2 reserves the 2 × 2 corner at the origin. A 10 ×
    // 12 picture then lands at (2, 0), moves x to 14 and raises the shelf to 14.
    uint32_t x = 2, y = 0, shelf = 2;
    for (Picture* p : order) {
        const uint32_t w = p->width + 2, h = p->rows + 2;
        // This test comes before the wrap, because a picture wider than the whole texture would
        // not fit on a new shelf either.
        if (w > width) return std::nullopt;
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        p->tx = x;
        p->ty = y;
        x += w;
        shelf = std::max(shelf, h);
    }
    return y + shelf;
}

uint32_t nextPowerOfTwo(uint32_t v) { return v <= 1 ? 1 : std::bit_ceil(v); }

// FreeType's face at the writer's size rule, or nothing with the reason.
bool openFace(FreeTypeFace& ft, const std::vector<uint8_t>& font, float size, std::string& error) {
    if (FT_Init_FreeType(&ft.library) != 0 || font.empty() ||
        FT_New_Memory_Face(ft.library, font.data(), FT_Long(font.size()), 0, &ft.face) != 0) {
        error = "FreeType cannot open the font";
        return false;
    }
    // The same size rule as the engine's glyph rasteriser.
    if (FT_Set_Char_Size(ft.face, 0, FT_F26Dot6(size * 64.f), 0, 0) != 0) {
        error = "the font cannot be set to the size";
        return false;
    }
    return true;
}

} // namespace

// Decodes leniently: bytes that do not form a sequence are dropped and decoding resumes at the
// next byte. E3 81 82 becomes 0x3, then 0xC1, then U+3042.
std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const uint8_t b = p[i];
        size_t length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // Catches stray continuation bytes, invalid lead bytes and a sequence cut off by the end
        // of the text, so the loop below never reads past n.
        if (length == 0 || i + length > n) {
            ++i;
            continue;
        }
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1f) : length == 3 ? (b & 0x0f) : (b & 0x07);
        bool ok = true;
        for (size_t k = 1; k < length; ++k) {
            if ((p[i + k] & 0xc0) != 0x80) ok = false;
            c = (c << 6) | (p[i + k] & 0x3f);
        }
        if (ok) out.push_back(c);
        // After a bad sequence only the lead byte is skipped, so in E3 41 42 the letters A and B
        // are still decoded.
        i += ok ? length : 1;
    }
    return out;
}

// The inverse of decodeUtf8: U+3042 gives E3 81 82. writeBfb hashes this string to form a
// character's key.
std::string encodeUtf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xc0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xe0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        s += static_cast<char>(0xf0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (c & 0x3f));
    }
    return s;
}

// Builds the whole file in memory. It returns nothing, with the reason in error, when an option,
// name or limit is broken; absent characters are listed in the result instead.
std::optional<BfbResult> writeBfb(const BfbOptions& options, std::string& error) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(options.size >= 1.f && options.size <= 256.f)) {
        error = "the size must be between 1 and 256 pixels";
        return std::nullopt;
    }
    if (options.format != 0 && options.format != 5) {
        error = "the texture format must be 0 (colour with alpha) or 5 (alpha)";
        return std::nullopt;
    }
    std::vector<BfbSection> sections = options.sections;
    // Without sections the file gets one for "ja", and a section without characters gets the 95
    // printable ASCII characters from 0x20 to 0x7e.
    if (sections.empty()) sections.push_back({"ja", {}});
    for (BfbSection& s : sections)
        if (s.characters.empty())
            for (char32_t c = 0x20; c < 0x7f; ++c) s.characters.push_back(c);

    FreeTypeFace ft;
    if (!openFace(ft, options.font, options.size, error)) return std::nullopt;

    BfbResult result;
    // Every character is rendered once, whatever names it.
    std::map<char32_t, Picture> pictures;
    std::set<char32_t> missing;
    // Returns the cached picture, or renders it on first use. Failures are remembered as well, so
    // a character absent from the font is tried once however many sections ask for it.
    auto pictureOf = [&](char32_t c) -> const Picture* {
        auto found = pictures.find(c);
        if (found != pictures.end()) return &found->second;
        if (missing.count(c) != 0) return nullptr;
        Picture p;
        if (!renderPicture(ft.face, c, options.antialiased, options.wideSpaces, p)) {
            missing.insert(c);
            return nullptr;
        }
        return &pictures.emplace(c, std::move(p)).first->second;
    };

    // Each section's entries by key.
    std::map<uint32_t, std::vector<Entry>> sectionEntries;
    std::set<std::string> languages;
    for (const BfbSection& s : sections) {
        if (s.language.empty() || !languages.insert(s.language).second) {
            error = "language \"" + s.language + "\" is empty or given twice";
            return std::nullopt;
        }
        // Tracks which name and picture took each key in this section. It restarts for every
        // section, so the same character can appear in several languages.
        std::map<uint32_t, std::pair<std::string, const Picture*>> names;
        std::vector<Entry> entries;
        // Returns false only on a conflict. An alias "A" for the character A merges with the
        // existing entry, while an alias "A" for B is an error, because a lookup by key could
        // reach only one of them.
        auto add = [&](const std::string& name, const Picture* picture) -> bool {
            const uint32_t key = hashName(name.c_str());
            auto [it, fresh] = names.emplace(key, std::make_pair(name, picture));
            if (fresh) {
                entries.push_back({key, picture});
                return true;
            }
            // The same character asked for twice is one entry; one key for two pictures is not.
            if (it->second.first == name && it->second.second == picture) return true;
            error = it->second.first == name
                        ? "\"" + name + "\" names two pictures in section \"" + s.language + "\""
                        : "\"" + it->second.first + "\" and \"" + name + "\" have the same name hash in section \"" +
                              s.language + "\"";
            return false;
        };
        for (char32_t c : s.characters) {
            if (c < 0x20) continue; // line breaks and tabs are the layout's own
            if (const Picture* p = pictureOf(c); p != nullptr && !add(encodeUtf8(c), p)) return std::nullopt;
        }
        if (options.invalidCharacter != 0)
            if (const Picture* p = pictureOf(options.invalidCharacter); p != nullptr && !add("Invalid", p))
                return std::nullopt;
        for (const BfbAlias& a : options.aliases)
            if (const Picture* p = pictureOf(a.character); p != nullptr && !add(a.name, p)) return std::nullopt;
        // balancedTree only arranges positions, so the entries must be in ascending unsigned key
        // order for the tree to be searchable.
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
        sectionEntries[hashName(s.language.c_str())] = std::move(entries);
    }
    result.missing.assign(missing.begin(), missing.end());

    // The texture.
    std::vector<Picture*> all;
    uint64_t texelArea = 0;
    for (auto& [c, p] : pictures) {
        all.push_back(&p);
        // Counts the same two-texel margin per side length that pack adds, so the area is a lower
        // bound for the texture.
        texelArea += uint64_t(p.width + 2) * (p.rows + 2);
    }
    uint32_t width = options.textureWidth;
    std::optional<uint32_t> used;
    if (width != 0) {
        if (width > kMaxTextureSide) {
            error = "the texture width must be at most 8192";
            return std::nullopt;
        }
        // A requested width is used as given, without rounding to a power of two.
        used = pack(all, width);
    } else {
        // Starts from the smallest power-of-two square that could hold the area, the 4 being the
        // reserved corner: an area of 1000 gives ceil(sqrt(1004)) = 32. The width doubles until
        // the shelves fit and are no taller than it is wide.
        for (width = nextPowerOfTwo(uint32_t(std::ceil(std::sqrt(double(texelArea + 4))))); width <= kMaxTextureSide;
             width *= 2) {
            used = pack(all, width);
            if (used && *used <= width) break;
        }
    }
    // The loop can end with used still set from the 8192 attempt, so the width has to be tested as
    // well.
    if (!used || width > kMaxTextureSide) {
        error = "the glyphs do not fit a texture of this width";
        return std::nullopt;
    }
    const uint32_t height = nextPowerOfTwo(*used);
    if (height > kMaxTextureSide) {
        error = "the glyphs need a texture taller than 8192";
        return std::nullopt;
    }

    // Metrics that must fit their 16-bit fields.
    for (const Picture* p : all) {
        // These sizes match what the entries store below: the bitmap plus its transparent edge, or
        // 1 × 1 for an empty picture.
        const int64_t w = p->width == 0 || p->rows == 0 ? 1 : p->width + 1;
        const int64_t h = p->width == 0 || p->rows == 0 ? 1 : p->rows + 1;
        // Bearings are multiplied by 64 in the file, so they must lie between -512 and 511 pixels:
        // 511 * 64 = 32704 fits, 512 * 64 = 32768 does not.
        if (!fitsInt16(w) || !fitsInt16(h) || !fitsInt16(p->advance) || !fitsInt16(int64_t(p->left) * 64) ||
            !fitsInt16(int64_t(p->top) * 64)) {
            error = "a glyph's metrics do not fit the file at this size";
            return std::nullopt;
        }
    }

    // Layout of the file: header, language table, sections, pixels.
    const uint32_t languageCount = static_cast<uint32_t>(sectionEntries.size());
    uint64_t dataSize = kHeaderSize + uint64_t(languageCount) * kLanguageEntrySize;
    std::map<uint32_t, uint32_t> sectionOffset;
    for (const auto& [language, entries] : sectionEntries) {
        // An empty section takes no space and gets no offset; its language entry is still written,
        // with a zero flag and offset.
        if (entries.empty()) continue;
        // Offsets count from the start of the file. With one language and 95 glyphs the section
        // starts at 48 + 20 = 68 and the pixels at 68 + 95 * 28 = 2728. The narrowing holds
        // because the total is checked against 32 bits before anything is written.
        sectionOffset[language] = uint32_t(dataSize);
        dataSize += uint64_t(entries.size()) * kGlyphEntrySize;
    }
    const uint32_t texel = options.format == 0 ? 4 : 1;
    const uint64_t pixelSize = uint64_t(width) * height * texel;
    if (dataSize + pixelSize > std::numeric_limits<uint32_t>::max()) {
        error = "the font is too large for the file";
        return std::nullopt;
    }
    std::vector<uint8_t>& out = result.bytes;
    // Zero-filling matters: bytes that are not set below stay zero, and so do the texels without
    // coverage.
    out.assign(size_t(dataSize + pixelSize), 0);
    const FT_Size_Metrics& metrics = ft.face->size->metrics;
    put32(out, 12, static_cast<uint32_t>(int32_t(metrics.ascender)));
    // FreeType gives the descender as negative below the baseline; the file stores it with the
    // sign flipped. Both line metrics are 26.6.
    put32(out, 16, static_cast<uint32_t>(int32_t(-metrics.descender)));
    put32(out, 20, languageCount);
    put32(out, 24, width);
    put32(out, 28, height);
    out[32] = static_cast<uint8_t>(options.format);
    out[33] = options.centreAdjust;
    // The size is stored as its raw float bits, so 20 becomes 0x41A00000 and not an integer.
    put32(out, 36, std::bit_cast<uint32_t>(options.size));
    put32(out, 40, uint32_t(dataSize));
    put32(out, 44, uint32_t(pixelSize));

    std::vector<uint32_t> languageKeys;
    // The map iterates in ascending key order, which gives balancedTree the sorted keys it relies
    // on.
    for (const auto& [language, entries] : sectionEntries) languageKeys.push_back(language);
    const std::vector<TreeSlot> languageTree = balancedTree(languageKeys.size());
    for (size_t i = 0; i < languageTree.size(); ++i) {
        const size_t at = kHeaderSize + i * kLanguageEntrySize;
        const uint32_t key = languageKeys[languageTree[i].sorted];
        put32(out, at, key);
        // A missing child, -1, is stored as 0xFFFFFFFF. Child links are slot numbers within this
        // table, not byte offsets.
        put32(out, at + 4, static_cast<uint32_t>(languageTree[i].left));
        put32(out, at + 8, static_cast<uint32_t>(languageTree[i].right));
        auto offset = sectionOffset.find(key);
        put32(out, at + 12, offset != sectionOffset.end() ? 1 : 0);
        put32(out, at + 16, offset != sectionOffset.end() ? offset->second : 0);
    }
    for (const auto& [language, offset] : sectionOffset) {
        const std::vector<Entry>& entries = sectionEntries[language];
        const std::vector<TreeSlot> tree = balancedTree(entries.size());
        for (size_t i = 0; i < tree.size(); ++i) {
            // Glyph entries follow tree order, not key order, so the section's offset is also the
            // address of its root. The links count entries from there.
            const size_t at = offset + i * kGlyphEntrySize;
            const Entry& e = entries[tree[i].sorted];
            const Picture& p = *e.picture;
            const bool empty = p.width == 0 || p.rows == 0;
            put32(out, at, e.key);
            put32(out, at + 4, static_cast<uint32_t>(tree[i].left));
            put32(out, at + 8, static_cast<uint32_t>(tree[i].right));
            // An empty picture such as a space was never placed, so it points at the reserved
            // transparent corner with size 1 × 1 and still keeps its advance.
            put16(out, at + 12, static_cast<uint16_t>(empty ? 0 : p.tx));
            put16(out, at + 14, static_cast<uint16_t>(empty ? 0 : p.ty));
            put16(out, at + 16, static_cast<uint16_t>(empty ? 1 : p.width + 1));
            put16(out, at + 18, static_cast<uint16_t>(empty ? 1 : p.rows + 1));
            put16(out, at + 20, static_cast<uint16_t>(p.advance));
            // The cast keeps the two's complement bits of a negative bearing: -3 pixels is -192,
            // stored as 0xFF40.
            put16(out, at + 24, static_cast<uint16_t>(p.left * 64));
            put16(out, at + 26, static_cast<uint16_t>(p.top * 64));
        }
    }
    // Pixels, in the texture's memory order: white with the coverage as alpha (blue, green, red,
    // alpha for format 0), so that text tints freely.
    uint8_t* pixels = out.data() + dataSize;
    for (const Picture* p : all) {
        for (uint32_t y = 0; y < p->rows; ++y)
            for (uint32_t x = 0; x < p->width; ++x) {
                const uint8_t c = p->coverage[size_t(y) * p->width + x];
                if (c == 0) continue;
                // Finds the texel from the position pack assigned. Rows run top to bottom without
                // padding, and the margins around each bitmap are left at zero.
                uint8_t* t = pixels + (size_t(p->ty + y) * width + p->tx + x) * texel;
                if (texel == 4) {
                    t[0] = t[1] = t[2] = 0xff;
                    t[3] = c;
                } else {
                    t[0] = c;
                }
            }
    }
    result.glyphs = static_cast<uint32_t>(pictures.size());
    result.textureWidth = width;
    result.textureHeight = height;
    return result;
}

// Draws the text as one line of coverage, always antialiased. Missing characters are skipped
// without advancing the pen and listed in text order, repeats included. Empty text succeeds with
// zero width.
std::optional<BfbTextPicture> drawBfbText(const std::vector<uint8_t>& font, float size, const std::string& text,
                                          bool wideSpaces, std::string& error) {
    if (!(size >= 1.f && size <= 256.f)) {
        error = "the size must be between 1 and 256 pixels";
        return std::nullopt;
    }
    FreeTypeFace ft;
    if (!openFace(ft, font, size, error)) return std::nullopt;
    const FT_Size_Metrics& metrics = ft.face->size->metrics;
    const int32_t ascent = int32_t(metrics.ascender) / 64;
    const int32_t descent = int32_t(-metrics.descender) / 64;

    struct Placed {
        Picture picture;
        int32_t x = 0;  // the bitmap's left column, pixels from the line's start
    };
    std::vector<Placed> placed;
    BfbTextPicture out;
    int64_t pen = 0;  // 26.6
    int32_t right = 0;
    for (char32_t c : decodeUtf8(text)) {
        Placed p;
        if (!renderPicture(ft.face, c, true, wideSpaces, p.picture)) {
            out.missing.push_back(c);
            continue;
        }
        // The layout puts each glyph at the pen rounded to a whole pixel.
        p.x = int32_t(std::floor(double(pen) / 64.0 + 0.5)) + p.picture.left;
        // Takes the further of the bitmap's edge and the advance's end, so a trailing space still
        // widens the picture and an overhanging glyph is not cut.
        right = std::max({right, p.x + int32_t(p.picture.width), int32_t(std::ceil(double(pen + p.picture.advance) / 64.0))});
        pen += p.picture.advance;
        placed.push_back(std::move(p));
    }
    // A glyph that reaches left of the pen (a negative bearing) widens the picture to the left.
    int32_t left = 0;
    for (const Placed& p : placed) left = std::min(left, p.x);
    out.width = uint32_t(right - left);
    out.height = uint32_t(std::max(0, ascent + descent));
    out.coverage.assign(size_t(out.width) * out.height, 0);
    for (const Placed& p : placed) {
        for (uint32_t y = 0; y < p.picture.rows; ++y) {
            // Converts from the baseline to rows counted from the top: with an ascent of 18 and a
            // top of 15 the bitmap starts at row 3. Rows beyond the font's line height are
            // clipped, while columns always fit because left and right cover every glyph.
            const int32_t row = ascent - p.picture.top + int32_t(y);
            if (row < 0 || row >= int32_t(out.height)) continue;
            for (uint32_t x = 0; x < p.picture.width; ++x) {
                const size_t at = size_t(row) * out.width + size_t(p.x - left + int32_t(x));
                // Neighbouring bitmaps can overlap, and taking the maximum stops a glyph's empty
                // texels from erasing the one before.
                out.coverage[at] = std::max(out.coverage[at], p.picture.coverage[size_t(y) * p.picture.width + x]);
            }
        }
    }
    return out;
}

} // namespace qordata

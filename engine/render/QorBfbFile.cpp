#include "engine/render/QorBfbFile.h"

#include "engine/core/QorLittleEndian.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace QorBfbFile {
namespace {

// Little-endian reads at an offset the caller has checked against the size.
uint32_t u32(const uint8_t* p, size_t at) { return qorLoadU32(p + at); }
int32_t s32(const uint8_t* p, size_t at) { return static_cast<int32_t>(u32(p, at)); }
uint16_t u16(const uint8_t* p, size_t at) { return qorLoadU16(p + at); }
int16_t s16(const uint8_t* p, size_t at) { return static_cast<int16_t>(u16(p, at)); }

// One language-table entry, read only when it lies inside the bytes.
struct LanguageEntry {
    uint32_t key;
    int32_t left;
    int32_t right;
    uint32_t present;
    uint32_t offset;
};

bool readLanguageEntry(const uint8_t* data, size_t size, uint32_t count, int64_t index, LanguageEntry& out) {
    if (index < 0 || index >= int64_t(count)) return false;
    const uint64_t at = kHeaderSize + uint64_t(index) * kLanguageEntrySize;
    if (at + kLanguageEntrySize > size) return false;
    out = {u32(data, at), s32(data, at + 4), s32(data, at + 8), u32(data, at + 12), u32(data, at + 16)};
    return true;
}

// Offset of glyph entry index of the section at sectionOffset, when it lies inside size bytes.
std::optional<uint64_t> glyphEntryAt(size_t size, uint32_t sectionOffset, int64_t index) {
    if (index < 0) return std::nullopt;
    const uint64_t at = uint64_t(sectionOffset) + uint64_t(index) * kGlyphEntrySize;
    if (at + kGlyphEntrySize > size) return std::nullopt;
    return at;
}

bool fail(std::string* error, const char* why) {
    if (error != nullptr) *error = why;
    return false;
}

// Walks a glyph tree from its root. Every entry must lie inside the font data and be reached
// once only, across all sections: a loop, or two parents of one entry, is damage.
bool checkGlyphTree(const uint8_t* data, uint32_t dataSize, uint32_t sectionOffset, std::vector<bool>& seen,
                    std::string* error) {
    std::vector<int64_t> pending{0};
    while (!pending.empty()) {
        const int64_t index = pending.back();
        pending.pop_back();
        const std::optional<uint64_t> at = glyphEntryAt(dataSize, sectionOffset, index);
        if (!at) return fail(error, "a glyph entry lies outside the font data");
        if (seen[*at]) return fail(error, "a glyph tree loops or shares entries");
        seen[*at] = true;
        for (const uint64_t child : {*at + 4, *at + 8}) {
            const int32_t next = s32(data, child);
            if (next == -1) continue;
            if (next < 0) return fail(error, "a glyph entry has a negative child index");
            pending.push_back(next);
        }
    }
    return true;
}

} // namespace

uint32_t bytesPerTexel(uint32_t format) {
    switch (format) {
    case 0: return 4;        // 32-bit colour with alpha
    case 1: return 3;        // uploaded as three bytes a texel
    case 2: case 3: case 4: return 2;
    case 5: case 6: return 1; // alpha only
    default: return 0;
    }
}

std::optional<QorBfbHeader> parse(const uint8_t* bytes, size_t size, std::string* error) {
    if (bytes == nullptr || size < kHeaderSize) {
        fail(error, "shorter than the header");
        return std::nullopt;
    }
    QorBfbHeader h;
    h.ascent = s32(bytes, 12);
    h.descent = s32(bytes, 16);
    h.languageCount = u32(bytes, 20);
    h.textureWidth = u32(bytes, 24);
    h.textureHeight = u32(bytes, 28);
    h.textureFormat = bytes[32];
    h.centreAdjust = bytes[33];
    h.fontSize = std::bit_cast<float>(u32(bytes, 36));
    h.dataSize = u32(bytes, 40);
    h.pixelSize = u32(bytes, 44);

    const uint64_t tableEnd = kHeaderSize + uint64_t(h.languageCount) * kLanguageEntrySize;
    if (h.dataSize < tableEnd || h.dataSize > size) {
        fail(error, "the language table or the font data reaches past the file");
        return std::nullopt;
    }
    if (uint64_t(h.dataSize) + h.pixelSize > size) {
        fail(error, "the pixel data reaches past the file");
        return std::nullopt;
    }
    if (!std::isfinite(h.fontSize)) {
        fail(error, "the font size is not a number");
        return std::nullopt;
    }
    if (h.textureWidth != 0 && h.textureHeight != 0) {
        // Glyph texels are 16-bit coordinates: a larger texture cannot be addressed.
        if (h.textureWidth > kMaxTextureSide || h.textureHeight > kMaxTextureSide) {
            fail(error, "the texture is larger than glyphs can address");
            return std::nullopt;
        }
        const uint32_t texel = bytesPerTexel(h.textureFormat);
        if (texel == 0) {
            fail(error, "unknown texture format");
            return std::nullopt;
        }
        if (uint64_t(h.textureWidth) * h.textureHeight * texel > h.pixelSize) {
            fail(error, "the pixel data is smaller than the texture");
            return std::nullopt;
        }
    }

    // The language tree: every index inside the table, every entry reached once.
    std::vector<bool> languageSeen(h.languageCount, false);
    std::vector<bool> glyphSeen(h.dataSize, false);
    std::unordered_set<uint32_t> checkedSections;
    std::vector<int64_t> pending;
    if (h.languageCount != 0) pending.push_back(0);
    while (!pending.empty()) {
        const int64_t index = pending.back();
        pending.pop_back();
        LanguageEntry entry{};
        if (!readLanguageEntry(bytes, h.dataSize, h.languageCount, index, entry)) {
            fail(error, "a language entry index lies outside the table");
            return std::nullopt;
        }
        if (languageSeen[size_t(index)]) {
            fail(error, "the language tree loops or shares entries");
            return std::nullopt;
        }
        languageSeen[size_t(index)] = true;
        for (const int32_t next : {entry.left, entry.right})
            if (next != -1) pending.push_back(next);
        // Languages may share one section; it is checked once.
        if (entry.present != 0 && checkedSections.insert(entry.offset).second &&
            !checkGlyphTree(bytes, h.dataSize, entry.offset, glyphSeen, error))
            return std::nullopt;
    }
    return h;
}

std::optional<uint32_t> findLanguageSection(const uint8_t* data, size_t size, uint32_t languageHash) {
    if (data == nullptr || size < kHeaderSize) return std::nullopt;
    const uint32_t count = u32(data, 20);
    // A tree is never deeper than its entries, and only the entries inside the bytes count: a
    // loop in a table whose count is a lie must still end.
    const uint64_t held = std::min<uint64_t>(count, (size - kHeaderSize) / kLanguageEntrySize);
    int64_t index = 0;
    for (uint64_t steps = 0; steps < held; ++steps) {
        LanguageEntry entry{};
        if (!readLanguageEntry(data, size, count, index, entry)) return std::nullopt;
        if (entry.key == languageHash) {
            if (entry.present == 0 || !glyphEntryAt(size, entry.offset, 0)) return std::nullopt;
            return entry.offset;
        }
        index = languageHash < entry.key ? entry.left : entry.right;
        if (index == -1) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QorBfbGlyph> findGlyph(const uint8_t* data, size_t size, uint32_t sectionOffset, uint32_t glyphHash) {
    if (data == nullptr || sectionOffset >= size) return std::nullopt;
    const uint64_t entries = (size - sectionOffset) / kGlyphEntrySize;
    int64_t index = 0;
    for (uint64_t steps = 0; steps < entries; ++steps) {
        const std::optional<uint64_t> at = glyphEntryAt(size, sectionOffset, index);
        if (!at) return std::nullopt;
        const uint32_t key = u32(data, *at);
        if (key == glyphHash) {
            QorBfbGlyph g;
            g.key = key;
            g.tx = u16(data, *at + 12);
            g.ty = u16(data, *at + 14);
            g.width = s16(data, *at + 16);
            g.height = s16(data, *at + 18);
            g.advance = s16(data, *at + 20);
            g.offsetX = s16(data, *at + 24);
            g.offsetY = s16(data, *at + 26);
            return g;
        }
        index = glyphHash < key ? s32(data, *at + 4) : s32(data, *at + 8);
        if (index == -1) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace QorBfbFile

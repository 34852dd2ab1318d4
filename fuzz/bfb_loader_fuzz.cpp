// Feeds arbitrary bytes to the ".bfb" parse and, for files it accepts, walks every lookup the
// bitmap layout makes, so that a damaged file can neither read out of range nor hang.
#include "engine/render/QorBfbFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {
uint32_t read32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<QorBfbHeader> header = QorBfbFile::parse(data, size);
    // The lookups never trust the bytes either: run them on refused input too.
    const size_t dataSize = header ? header->dataSize : size;
    for (size_t at = 48; at + 20 <= dataSize && at < 48 + 20 * 64; at += 20) {
        const std::optional<uint32_t> section = QorBfbFile::findLanguageSection(data, dataSize, read32(data + at));
        if (header && section && (*section >= header->dataSize)) std::abort();
        if (!section) continue;
        // Every key stored in the section's first entries, and one that is not there.
        for (size_t g = *section; g + 28 <= dataSize && g < *section + 28 * 64; g += 28) {
            const uint32_t key = read32(data + g);
            const std::optional<QorBfbGlyph> glyph = QorBfbFile::findGlyph(data, dataSize, *section, key);
            if (glyph && glyph->key != key) std::abort();
            QorBfbFile::findGlyph(data, dataSize, *section, key ^ 0x5a5a5a5au);
        }
    }
    QorBfbFile::findLanguageSection(data, size, 0);
    QorBfbFile::findGlyph(data, size, 48, 0);
    return 0;
}

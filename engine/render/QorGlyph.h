#pragma once
// One scalable font face at one size, with a bounded cache of rendered glyphs. Glyph bitmaps are
// converted to 32-bit pixels in the atlas texture's memory order (blue, green, red, alpha): white
// coverage glyphs tint freely, colour glyphs keep their colours.
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"

#include <cstdint>
#include <list>
#include <memory>

class QorKEMString;
struct QorGlyphFace;

class QorGlyph : public QorTSharedInstance<QorGlyph> {
public:
    class QorGlyphData;
    using SPtr = QorTSharedPointer<QorGlyph>;
    using LruList = std::list<QorTSharedPointer<QorGlyphData>>;

    // The cache never holds more glyphs than this, nor more pixel bytes than kCacheBytes.
    static constexpr uint32_t kCacheLimit = 1024;
    static constexpr uint64_t kCacheBytes = 32u << 20;
    // No glyph is rendered wider or taller than a font atlas (its border included): one that
    // would be keeps its metrics and size but has no pixels, and no atlas can place it.
    static constexpr uint32_t kMaxGlyphSide = 2048;

    class QorGlyphData : public QorTSharedInstance<QorGlyphData> {
    public:
        using SPtr = QorTSharedPointer<QorGlyphData>;

        QorSharedBuffer::SPtr pixels;  // width x height x 4 bytes; null for a glyph too large to draw
        uint32_t width = 0;            // bitmap width + 2: a transparent border right and below
        uint32_t height = 0;           // bitmap rows + 2
        int32_t advance = 0;           // the rest in 26.6 fixed point
        int32_t metricHeight = 0;
        int32_t bearingX = 0;
        int32_t bearingY = 0;
        uint32_t key = 0;
        LruList::iterator lruPosition;  // meaningful only while the owner's cache holds the glyph
    };

    // A rendered bitmap as the rasteriser hands it over, so that the conversion can be driven
    // without a font. A negative pitch means rows are stored bottom row first.
    struct BitmapView {
        static constexpr uint8_t kMono = 1;
        static constexpr uint8_t kGray = 2;
        static constexpr uint8_t kBgra = 7;
        uint8_t pixelMode = 0;
        uint32_t width = 0;
        uint32_t rows = 0;
        int32_t pitch = 0;
        const uint8_t* buffer = nullptr;
    };

    // size in pixels; fontData holds the whole font file and is kept while the face is open.
    QorGlyph(float size, QorSharedBuffer::SPtr fontData);
    ~QorGlyph() override;
    QorGlyph(const QorGlyph&) = delete;
    QorGlyph& operator=(const QorGlyph&) = delete;

    // The glyph of the first code point of character, or null when the face lacks it or cannot
    // render it. The flags count only at the first request: a character is rendered once per
    // face with the flags it was first asked with. The cache keeps the result; a caller that
    // keeps it takes its own reference.
    QorGlyphData::SPtr getGlyphData(const QorKEMString& character, bool colour, bool antialiased);

    // False when the font data could not be opened; every request then gives null.
    bool hasFace() const;
    // The face's size metrics in 26.6 after the size was set (0 without a face).
    int32_t ascender() const;
    int32_t descender() const;

    uint32_t cacheSize() const;
    uint64_t cacheBytes() const;
    bool isCached(uint32_t key) const;
    // Lets the least recently used glyphs go until the cache holds at most maxBytes of pixels
    // (glyphs without pixels go only with 0). Holders of a glyph keep it alive.
    void trimCache(uint64_t maxBytes);

    // Writes bitmap into data's pixels (zero-filled, data.width x data.height x 4 bytes) with
    // bitmap pixel (x, y) at byte (y * data.width + x) * 4. Colour pixels are kept when their
    // alpha is non-zero: with premultiplied colour, any visible pixel has alpha.
    static void convertBitmap(const BitmapView& bitmap, QorGlyphData& data);

    float ascentScale = 1.0f;
    float descentScale = 1.0f;

private:
    std::unique_ptr<QorGlyphFace> face_;
};

/*
 * Renders characters of an installed system font through QorGlyph and checks the pixels, the
 * metrics and the cache. Glyph data comes back as shared pointers, so comparing pointers tells a
 * cached glyph from a new rendering, and a held one can outlive its eviction. One test needs no
 * font: it feeds small hand-written bitmaps to the pixel conversion. The rest load the font in
 * their set-up and choose sizes to suit the limit they probe, from 4 up to 4840.
 */
#include "engine/render/QorGlyph.h"

#include "engine/core/QorKEMString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using GlyphData = QorGlyph::QorGlyphData;
using View = QorGlyph::BitmapView;

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Null stands for a missing or empty file alike; SetUp turns it into a failure, and the test body
// is then not run.
QorSharedBuffer::SPtr loadFont() {
    std::ifstream in(kFontPath, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(uint32_t(bytes.size())));
    std::memcpy(buffer->data, bytes.data(), bytes.size());
    return buffer;
}

// Covers codes below 0x10000, in one to three bytes; surrogates are not refused, so callers must
// stay clear of them. For example 0xE9 becomes C3 A9, and 0x65E5 becomes E6 97 A5.
std::string utf8(uint32_t code) {
    std::string s;
    if (code < 0x80) {
        s += char(code);
    } else if (code < 0x800) {
        s += char(0xC0 | code >> 6);
        s += char(0x80 | (code & 0x3F));
    } else {
        s += char(0xE0 | code >> 12);
        s += char(0x80 | ((code >> 6) & 0x3F));
        s += char(0x80 | (code & 0x3F));
    }
    return s;
}

QorKEMString character(const std::string& text) { return QorKEMString(text.c_str()); }


class QorGlyphTest : public testing::Test {
protected:
    void SetUp() override {
        font = loadFont();
        ASSERT_TRUE(font) << "missing " << kFontPath;
    }
    QorSharedBuffer::SPtr font;
};

} // namespace

TEST_F(QorGlyphTest, BitmapSitsTopLeftWithATransparentBorderRightAndBelow) {
    QorGlyph::SPtr glyph(new QorGlyph(32.0f, font));
    ASSERT_TRUE(glyph->hasFace());
    EXPECT_GT(glyph->ascender(), 0);
    EXPECT_LT(glyph->descender(), 0);

    GlyphData::SPtr h = glyph->getGlyphData(character("H"), false, true);
    ASSERT_TRUE(h);
    ASSERT_GT(h->width, 2u);
    ASSERT_GT(h->height, 2u);
    ASSERT_EQ(h->pixels->size, h->width * h->height * 4);
    EXPECT_EQ(h->key, character("H").getHash());
    EXPECT_GT(h->advance, 0);
    EXPECT_GT(h->bearingY, 0);
    // The metric is in 64ths of a pixel, so the tolerance of 64 allows one pixel of rounding
    // against the bitmap's rows.
    EXPECT_NEAR(h->metricHeight, int32_t(h->height - 2) * 64, 64);

    // Two columns and two rows of the glyph are border; what is left is the bitmap proper.
    const uint32_t bw = h->width - 2, bh = h->height - 2;
    bool inkTop = false, inkLeft = false, inkRight = false, inkBottom = false;
    for (uint32_t y = 0; y < h->height; ++y) {
        for (uint32_t x = 0; x < h->width; ++x) {
            const uint8_t* p = h->pixels->data + (y * h->width + x) * 4;
            if (x >= bw || y >= bh) {
                ASSERT_EQ(p[0] | p[1] | p[2] | p[3], 0) << "border pixel " << x << "," << y;
                continue;
            }
            if (p[3] == 0) {
                ASSERT_EQ(p[0] | p[1] | p[2], 0);
                continue;
            }
            // Coverage is white with the coverage as alpha, so any colour can tint it.
            ASSERT_EQ(p[0] & p[1] & p[2], 0xFF);
            // Ink has to touch all four edges of the bitmap area. A bitmap placed one pixel off
            // would leave an edge bare or put ink into the border.
            inkTop |= y == 0;
            inkLeft |= x == 0;
            inkRight |= x == bw - 1;
            inkBottom |= y == bh - 1;
        }
    }
    EXPECT_TRUE(inkTop && inkLeft && inkRight && inkBottom) << "the bitmap is not at the top-left";

    // A space has no bitmap: only the border remains.
    GlyphData::SPtr space = glyph->getGlyphData(character(" "), false, true);
    ASSERT_TRUE(space);
    EXPECT_EQ(space->width, 2u);
    EXPECT_EQ(space->height, 2u);
    EXPECT_GT(space->advance, 0);
}

TEST_F(QorGlyphTest, ACharacterKeepsTheFlagsOfItsFirstRequest) {
    // Alpha strictly between 0 and 255 occurs only with smoothing, and the slanted strokes of an A
    // are sure to produce it.
    auto hasPartialCoverage = [](const GlyphData& g) {
        for (uint32_t i = 0; i < g.width * g.height; ++i) {
            const uint8_t a = g.pixels->data[i * 4 + 3];
            if (a != 0 && a != 0xFF) return true;
        }
        return false;
    };
    QorGlyph::SPtr monoFirst(new QorGlyph(24.0f, font));
    GlyphData::SPtr mono = monoFirst->getGlyphData(character("A"), false, false);
    ASSERT_TRUE(mono);
    EXPECT_FALSE(hasPartialCoverage(*mono));
    // The same pointer comes back although both flags differ, so the flags take no part in the
    // cache lookup.
    EXPECT_EQ(monoFirst->getGlyphData(character("A"), true, true), mono);

    QorGlyph::SPtr smoothFirst(new QorGlyph(24.0f, font));
    GlyphData::SPtr smooth = smoothFirst->getGlyphData(character("A"), false, true);
    ASSERT_TRUE(smooth);
    EXPECT_TRUE(hasPartialCoverage(*smooth));
    EXPECT_EQ(smoothFirst->getGlyphData(character("A"), false, false), smooth);
}

TEST_F(QorGlyphTest, MissingCharactersAndUnreadableFontsGiveNullAndCacheNothing) {
    QorGlyph::SPtr glyph(new QorGlyph(16.0f, font));
    EXPECT_FALSE(glyph->getGlyphData(character("\xE6\x97\xA5"), false, true));  // no CJK in this face
    EXPECT_FALSE(glyph->getGlyphData(character(""), false, true));
    EXPECT_EQ(glyph->cacheSize(), 0u);

    QorSharedBuffer::SPtr junk(new QorSharedBuffer(64));
    std::memset(junk->data, 0x5A, junk->size);
    // One buffer holds bytes that are no font, the other is null; both must leave a glyph object
    // that can still be asked.
    for (QorSharedBuffer::SPtr data : {junk, QorSharedBuffer::SPtr()}) {
        QorGlyph::SPtr broken(new QorGlyph(16.0f, data));
        EXPECT_FALSE(broken->hasFace());
        EXPECT_FALSE(broken->getGlyphData(character("A"), false, true));
        EXPECT_EQ(broken->ascender(), 0);
    }
}

TEST_F(QorGlyphTest, TheCacheEvictsItsLeastRecentlyUsedGlyphAtItsLimit) {
    // The first kCacheLimit + 1 characters this face can draw.
    std::vector<std::string> chars;
    {
        QorGlyph::SPtr probe(new QorGlyph(4.0f, font));
        // Starts after the space and ends before the surrogates. One character more than the limit
        // is needed, so that the last can force an eviction.
        for (uint32_t code = 0x21; chars.size() <= QorGlyph::kCacheLimit && code < 0xD800; ++code) {
            if (probe->getGlyphData(character(utf8(code)), false, false)) chars.push_back(utf8(code));
        }
        ASSERT_EQ(chars.size(), QorGlyph::kCacheLimit + 1);
        EXPECT_EQ(probe->cacheSize(), QorGlyph::kCacheLimit);
    }

    QorGlyph::SPtr glyph(new QorGlyph(8.0f, font));
    GlyphData::SPtr held;
    for (uint32_t i = 0; i < QorGlyph::kCacheLimit; ++i) {
        GlyphData::SPtr g = glyph->getGlyphData(character(chars[i]), false, true);
        ASSERT_TRUE(g);
        // Kept to outlive the eviction of the second character below.
        if (i == 1) held = g;
    }
    EXPECT_EQ(glyph->cacheSize(), QorGlyph::kCacheLimit);
    // Asking must not count as a use: character 2 is asked about below and is still the next to be
    // pushed out.
    auto cached = [&](uint32_t i) { return glyph->isCached(character(chars[i]).getHash()); };

    // Asked again, the first character becomes the newest; the second is now the oldest.
    glyph->getGlyphData(character(chars[0]), false, true);
    // From oldest to newest the cache now runs 1, 2 and so on, with 0 last, so the extra character
    // displaces 1.
    ASSERT_TRUE(glyph->getGlyphData(character(chars[QorGlyph::kCacheLimit]), false, true));
    EXPECT_EQ(glyph->cacheSize(), QorGlyph::kCacheLimit);
    EXPECT_FALSE(cached(1));
    EXPECT_TRUE(cached(0));
    EXPECT_TRUE(cached(2));
    EXPECT_TRUE(cached(QorGlyph::kCacheLimit));

    // A holder keeps the evicted glyph usable; asking again renders it anew and pushes out the
    // next oldest.
    EXPECT_EQ(held->pixels->size, held->width * held->height * 4);
    GlyphData::SPtr again = glyph->getGlyphData(character(chars[1]), false, true);
    ASSERT_TRUE(again);
    // A new object, since the cache no longer knew the one still held here.
    EXPECT_NE(again, held);
    EXPECT_EQ(again->width, held->width);
    EXPECT_FALSE(cached(2));
    EXPECT_EQ(glyph->cacheSize(), QorGlyph::kCacheLimit);
}

TEST(QorGlyphBitmap, ConvertsEachPixelModeAndKeepsEveryVisibleColourPixel) {
    // Adds the two border columns and rows to the bitmap's size and zeroes the pixels, so whatever
    // the conversion does not write stays transparent.
    auto makeData = [](uint32_t w, uint32_t h) {
        GlyphData data;
        data.width = w + 2;
        data.height = h + 2;
        data.pixels = new QorSharedBuffer(data.width * data.height * 4);
        std::memset(data.pixels->data, 0, data.pixels->size);
        return data;
    };
    // Packs the four bytes in memory order, the first one highest, so comparisons do not depend on
    // the machine's byte order.
    auto pixel = [](const GlyphData& d, uint32_t x, uint32_t y) {
        const uint8_t* p = d.pixels->data + (y * d.width + x) * 4;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    };

    // Blue, green, red, alpha: red, green and yellow have a zero blue byte and must survive.
    const uint8_t bgra[] = {0x00, 0x00, 0xFF, 0xFF,   0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF,
                            0xFF, 0x00, 0x00, 0xFF,   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x40};
    GlyphData colour = makeData(6, 1);
    QorGlyph::convertBitmap({View::kBgra, 6, 1, 24, bgra}, colour);
    // Colour bytes pass through unchanged: the first pixel, 00 00 FF FF, reads as 0x0000FFFF. The
    // last is faint but not empty, and must be kept too.
    const uint32_t expectColour[] = {0x0000FFFF, 0x00FF00FF, 0x00FFFFFF, 0xFF0000FF, 0, 0x00004040};
    for (uint32_t x = 0; x < 6; ++x) EXPECT_EQ(pixel(colour, x, 0), expectColour[x]) << "colour pixel " << x;

    // Coverage rows padded to a pitch of 4, stored bottom row first.
    const uint8_t gray[] = {0x00, 0x80, 0xFF, 0xEE, /* bottom */ 0x10, 0x00, 0x20, 0xEE};
    GlyphData coverage = makeData(3, 2);
    // A negative pitch means that the rows are stored upwards, so the second stored row, 10 00 20,
    // becomes row 0, and the 80 of the first shows up at (1, 1).
    QorGlyph::convertBitmap({View::kGray, 3, 2, -4, gray}, coverage);
    EXPECT_EQ(pixel(coverage, 0, 0), 0xFFFFFF10u);
    EXPECT_EQ(pixel(coverage, 1, 0), 0u);
    EXPECT_EQ(pixel(coverage, 2, 0), 0xFFFFFF20u);
    EXPECT_EQ(pixel(coverage, 1, 1), 0xFFFFFF80u);
    EXPECT_EQ(pixel(coverage, 3, 0), 0u);  // the pitch padding is not a pixel

    // One bit a pixel, leftmost in bit 7, rows a pitch apart.
    const uint8_t mono[] = {0xA0, 0x80, 0x00, 0x40, 0x00, 0x00};
    GlyphData bits = makeData(10, 2);
    // 0xA0 has bits 7 and 5 set, giving pixels 0 and 2, and the 0x80 after it gives pixel 8. The
    // pitch of 3 exceeds the two bytes that ten pixels need, so the second row starts at the 0x40,
    // which is its pixel 1.
    QorGlyph::convertBitmap({View::kMono, 10, 2, 3, mono}, bits);
    const uint32_t row0[] = {~0u, 0, ~0u, 0, 0, 0, 0, 0, ~0u, 0};
    for (uint32_t x = 0; x < 10; ++x) EXPECT_EQ(pixel(bits, x, 0), row0[x]) << "mono pixel " << x;
    EXPECT_EQ(pixel(bits, 1, 1), ~0u);
    EXPECT_EQ(pixel(bits, 0, 1), 0u);

    // Unknown modes and bitmaps larger than the glyph leave it transparent.
    GlyphData other = makeData(2, 1);
    QorGlyph::convertBitmap({5, 2, 1, 2, gray}, other);
    // Eight columns do not fit a glyph made for two, so nothing at all is written, not even the
    // part that would fit.
    QorGlyph::convertBitmap({View::kGray, 8, 1, 8, gray}, other);
    for (uint32_t i = 0; i < other.pixels->size; ++i) ASSERT_EQ(other.pixels->data[i], 0);
}

// Huge sizes from text markup: a glyph larger than an atlas is not rendered (its metrics stay,
// its pixels are none), and large ones that are rendered stay within the cache's byte bound.
TEST_F(QorGlyphTest, NoGlyphOutgrowsAnAtlasAndTheCacheKeepsToItsBytes) {
    QorGlyph::SPtr huge(new QorGlyph(4840.0f, font));
    GlyphData::SPtr w = huge->getGlyphData(character("W"), false, true);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->pixels);
    EXPECT_GT(w->width, QorGlyph::kMaxGlyphSide);
    // The advance is in 64ths of a pixel, so this asks for more than 4000 pixels.
    EXPECT_GT(w->advance, 4000 * 64);
    // Without pixels the glyph adds nothing to the byte count.
    EXPECT_EQ(huge->cacheBytes(), 0u);

    QorGlyph::SPtr large(new QorGlyph(1200.0f, font));
    uint32_t drawn = 0;
    for (const char* c : {"W", "M", "O", "Q", "G", "@", "B", "D", "H", "N", "U", "X"}) {
        GlyphData::SPtr g = large->getGlyphData(character(c), false, true);
        ASSERT_TRUE(g) << c;
        EXPECT_LE(g->width, QorGlyph::kMaxGlyphSide);
        EXPECT_LE(g->height, QorGlyph::kMaxGlyphSide);
        EXPECT_LE(large->cacheBytes(), QorGlyph::kCacheBytes);
        ++drawn;
    }
    // Twelve different characters were drawn, so a smaller cache shows that some were evicted on
    // the way, though each call still returned its glyph.
    EXPECT_LT(large->cacheSize(), drawn);
    EXPECT_GT(large->cacheSize(), 0u);
}

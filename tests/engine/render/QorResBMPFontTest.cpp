/*
 * Checks loading of bitmap fonts, from hand-built bytes, from the font writer and from files in a
 * data tree. A small file is assembled in memory, packed into its stored form and handed to the
 * loader, which unpacks and parses it in its constructor, fills the font and records the texture
 * commands; submitting the graphics recorder then executes them for inspection. Damaged files go
 * both to the parser directly and through the loader, which must end with a failed but ready and
 * empty font. The remaining tests compare what the writer produced with what the lookups return,
 * and check sharing through the resource pool.
 */
#include "engine/render/QorResBMPFont.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorBfbFile.h"
#include "engine/render/QorResUpdaterLoadBFB.h"
#include "engine/storage/QorSStorageEng.h"
#include "platform/os/SystemFonts.h"
#include "tests/engine/storage/StorageTestFolder.h"
#include "tests/support/recording/RecordingBackEnd.h"
#include "tools/QordataBfb.h"
#include "tools/QordataCommand.h"
#include "tools/QordataPack.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A file that can't be opened gives an empty vector instead of an error, so callers test for
// emptiness.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Bytes latinFont() { return readFile(os::getSystemFontsFolder() + "/ARIALUNI.TTF"); }

// Writes the low byte first: 0x01020304 is stored as 04 03 02 01. The bytes must already exist, as
// nothing here grows the vector.
void put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A small hand-made file: languages "en" (root, right child "ja") and "ja" (present 0), one
// section of two glyphs ("A" root, "B" its right child; keys ordered as the tree needs), and a
// 2 × 2 alpha texture.
struct SmallFile {
    // The layout is a 48-byte header, two 20-byte language entries and two 28-byte glyph entries.
    // The section therefore starts at 88, the font data ends at 144, and the four pixel bytes
    // bring the file to 148.
    static constexpr size_t kSection = 48 + 2 * 20;
    static constexpr size_t kDataSize = kSection + 2 * 28;
    Bytes bytes = Bytes(kDataSize + 4, 0);
    // After the constructor the smaller hash is in keyA, which may be the hash of "B". Tests
    // should look glyphs up through these members and not hash the letters again.
    uint32_t keyA = hashName("A");
    uint32_t keyB = hashName("B");

    SmallFile() {
        // "B" must sort after "A" for the right child; swap names if the hashes say otherwise.
        if (keyB < keyA) std::swap(keyA, keyB);
        // Ascent and descent are stored in 64ths of a pixel, so 15 pixels is written as 960.
        put32(bytes, 12, 15 * 64);
        put32(bytes, 16, 4 * 64);
        // Offset 20 is the number of languages; 24 and 28 are the two sides of the texture.
        put32(bytes, 20, 2);
        put32(bytes, 24, 2);
        put32(bytes, 28, 2);
        // Format 5 uses one byte per texel, so the 2 × 2 texture needs exactly the 4 pixel bytes
        // announced at offset 44.
        bytes[32] = 5;
        bytes[33] = 3;
        // The header holds the float's bit pattern; a plain conversion would store the integer 18.
        put32(bytes, 36, std::bit_cast<uint32_t>(18.f));
        put32(bytes, 40, kDataSize);
        put32(bytes, 44, 4);
        // Child links are entry indices, with -1 for no child. The last argument is the section's
        // offset from the start of the file.
        language(0, hashName("en"), -1, 1, 1, kSection);
        language(1, hashName("ja"), -1, -1, 0, 0);
        // "ja" must be the right child of "en": fix the links if its hash is smaller.
        if (hashName("ja") < hashName("en")) language(0, hashName("en"), 1, -1, 1, kSection);
        // Different numbers in each field let a test notice two fields read in the wrong order.
        glyph(0, keyA, -1, 1, 1, 0, 2, 3, 10 * 64, 64, 12 * 64);
        glyph(1, keyB, -1, -1, 0, 1, 4, 5, 11 * 64, -64, 13 * 64);
        for (int i = 0; i < 4; ++i) bytes[kDataSize + i] = static_cast<uint8_t>(0x10 * (i + 1));
    }
    void language(int i, uint32_t key, int32_t left, int32_t right, uint32_t present, uint32_t offset) {
        // Entry 1 starts at 48 + 20 = 68.
        const size_t at = 48 + size_t(i) * 20;
        put32(bytes, at, key);
        put32(bytes, at + 4, uint32_t(left));
        put32(bytes, at + 8, uint32_t(right));
        put32(bytes, at + 12, present);
        put32(bytes, at + 16, offset);
    }
    void glyph(int i, uint32_t key, int32_t left, int32_t right, uint16_t tx, uint16_t ty, int16_t w, int16_t h,
               int16_t advance, int16_t ox, int16_t oy) {
        // Glyph 1 starts at 88 + 28 = 116. Children are indices within the section, like the
        // language links.
        const size_t at = kSection + size_t(i) * 28;
        put32(bytes, at, key);
        put32(bytes, at + 4, uint32_t(left));
        put32(bytes, at + 8, uint32_t(right));
        put16(bytes, at + 12, tx);
        put16(bytes, at + 14, ty);
        put16(bytes, at + 16, uint16_t(w));
        put16(bytes, at + 18, uint16_t(h));
        put16(bytes, at + 20, uint16_t(advance));
        // Negative offsets go through uint16_t and keep their two's complement bits: -64 is stored
        // as 0xFFC0 and must be read back as signed. Bytes 22 and 23 of the entry are not written
        // and stay zero.
        put16(bytes, at + 24, uint16_t(ox));
        put16(bytes, at + 26, uint16_t(oy));
    }
};

// The stored form the loaders read: deflated, then scrambled with the bitmap-font key.
Bytes stored(const Bytes& file) { return *qordata::packData(file, *qordata::findDataKind("bfb"), true); }

class BitmapFontTest : public testing::Test {
protected:
    BitmapFontTest() { gfx.begin(); }
    // Loads stored bytes from memory and executes the commands it recorded.
    QorResUpdaterLoadBFB::SPtr load(const Bytes& file, uint32_t nameHash = 0x1234) {
        const Bytes packed = stored(file);
        // The packed bytes die when this function returns, so the loader must have finished with
        // them by the end of its constructor. The submit has to follow, because construction is
        // what records the commands.
        QorResUpdaterLoadBFB::SPtr loader(new QorResUpdaterLoadBFB(nameHash, packed.data(), uint32_t(packed.size())));
        gfx.submit();
        return loader;
    }
    RecordingGraphics gfx;
};

TEST_F(BitmapFontTest, AHandMadeFileGivesItsHeaderSectionsGlyphsAndTextureCommands) {
    SmallFile f;
    // Bytes nobody reads may hold anything.
    for (int i = 0; i < 12; ++i) f.bytes[size_t(i)] = 0xA5;
    f.bytes[34] = 0xEE;
    f.bytes[35] = 0x77;
    QorResUpdaterLoadBFB::SPtr loader = load(f.bytes);
    QorResBMPFont& font = *loader->resource;
    EXPECT_EQ(loader->failed, 0);
    EXPECT_EQ(font.ready, 1);
    // A font loaded from memory has no file name, so its name is the hash as eight hexadecimal
    // digits.
    EXPECT_STREQ(font.getName(), "00001234");
    // The loader has let go of its own buffer by now; the font data checked below belongs to the
    // font.
    EXPECT_FALSE(loader->data);

    EXPECT_EQ(font.ascent(), 15 * 64);
    EXPECT_EQ(font.descent(), 4 * 64);
    EXPECT_EQ(font.fontSize(), 18.f);
    EXPECT_EQ(font.centreAdjust(), 3);
    ASSERT_TRUE(font.data);
    // The font keeps 144 bytes: the pixels after the font data went to the texture and aren't part
    // of it.
    EXPECT_EQ(font.data->size, SmallFile::kDataSize);

    const uint8_t* en = font.findLanguageSection(hashName("en"));
    ASSERT_NE(en, nullptr);
    // A section is a pointer into the font's own data, so it is valid only as long as that data
    // is.
    EXPECT_EQ(en, font.data->data + SmallFile::kSection);
    EXPECT_EQ(font.findLanguageSection(hashName("ja")), nullptr) << "present 0 gives no section";
    EXPECT_EQ(font.findLanguageSection(hashName("de")), nullptr) << "an absent language gives no section";

    std::optional<QorBfbGlyph> b = font.findGlyph(en, f.keyB);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->tx, 0);
    EXPECT_EQ(b->ty, 1);
    EXPECT_EQ(b->width, 4);
    EXPECT_EQ(b->height, 5);
    EXPECT_EQ(b->advance, 11 * 64);
    EXPECT_EQ(b->offsetX, -64);
    EXPECT_EQ(b->offsetY, 13 * 64);
    EXPECT_FALSE(font.findGlyph(en, hashName("C")));
    // A null section is accepted, so the result of a failed language lookup can be passed straight
    // on.
    EXPECT_FALSE(font.findGlyph(nullptr, f.keyA));

    // One texture in the set's "diffuse" slot, created and filled by two recorded commands.
    ASSERT_TRUE(font.textureSet);
    QorSGraEng::QorResTexture::SPtr texture = font.textureSet->diffuse();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 2u);
    EXPECT_EQ(texture->height, 2u);
    // The serial depends on how many textures were made before, so the expected text is built from
    // it.
    const std::string id = "#" + std::to_string(texture->serial);
    EXPECT_EQ(gfx.backEnd().streamOf(QorGraCmd::kCreateTex), std::vector<std::string>{"CreateTex " + id + " 0 5 2 2 0"});
    EXPECT_EQ(gfx.backEnd().streamOf(QorGraCmd::kWriteTex),
              std::vector<std::string>{"WriteTex " + id + " [4] 5 0 0 2 2"});
    EXPECT_EQ(gfx.backEnd().last(QorGraCmd::kWriteTex)->bytes, (Bytes{0x10, 0x20, 0x30, 0x40}));
}

TEST_F(BitmapFontTest, AFileWithoutTextureSizeHasNoTextureAndRecordsNothing) {
    SmallFile f;
    // One zero side is enough to mean no texture, even though the other side is 2 and four pixel
    // bytes are still present.
    put32(f.bytes, 28, 0);
    QorResUpdaterLoadBFB::SPtr loader = load(f.bytes);
    EXPECT_EQ(loader->failed, 0);
    EXPECT_FALSE(loader->resource->textureSet);
    EXPECT_NE(loader->resource->findLanguageSection(hashName("en")), nullptr);
    EXPECT_TRUE(gfx.backEnd().streamOf(QorGraCmd::kCreateTex).empty());
}

TEST_F(BitmapFontTest, NoLanguageTableGivesNoSection) {
    SmallFile f;
    // The entries are still in the file; the count alone decides that the table is empty.
    put32(f.bytes, 20, 0);
    QorResUpdaterLoadBFB::SPtr loader = load(f.bytes);
    EXPECT_EQ(loader->failed, 0);
    EXPECT_EQ(loader->resource->findLanguageSection(hashName("en")), nullptr);
}

// Every kind of damage is refused by the parse, and the loader then leaves the font failed,
// ready and empty. Under the sanitizer build this also proves nothing is read out of range.
struct Damage {
    // Also becomes the test's name once everything but letters and digits is removed, so two rows
    // must still differ after that.
    const char* name;
    void (*apply)(SmallFile&);
};

// Each row spoils a valid file in one respect. For example, 60 bytes of font data can't hold the
// 88 bytes of header and language table, and five languages would need 48 + 100 = 148 bytes where
// there are 144. A pixel size of 0xFFFFFFFF added to 144 wraps to 143 in 32 bits, which would look
// as if it fitted.
const Damage kDamages[] = {
    {"shorter than the header", [](SmallFile& f) { f.bytes.resize(47); }},
    {"empty", [](SmallFile& f) { f.bytes.clear(); }},
    {"font data past the end", [](SmallFile& f) { put32(f.bytes, 40, uint32_t(f.bytes.size() + 1)); }},
    {"font data shorter than the table", [](SmallFile& f) { put32(f.bytes, 40, 60); }},
    {"huge language count", [](SmallFile& f) { put32(f.bytes, 20, 0xFFFFFFFFu); }},
    {"language count past the data", [](SmallFile& f) { put32(f.bytes, 20, 5); }},
    {"pixels past the end", [](SmallFile& f) { put32(f.bytes, 44, 5); }},
    {"pixel size wraps", [](SmallFile& f) { put32(f.bytes, 44, 0xFFFFFFFFu); }},
    {"texture larger than its pixels", [](SmallFile& f) { put32(f.bytes, 24, 3); }},
    {"texture size overflows", [](SmallFile& f) {
         // The product is 2 to the power 32, which is 0 in 32 bits and would seem to fit in four
         // bytes; the size has to be computed wider.
         put32(f.bytes, 24, 0x10000);
         put32(f.bytes, 28, 0x10000);
     }},
    {"unknown texture format", [](SmallFile& f) { f.bytes[32] = 9; }},
    {"font size not a number", [](SmallFile& f) { put32(f.bytes, 36, 0x7FC00000u); }},
    {"section offset past the data", [](SmallFile& f) { put32(f.bytes, 48 + 16, uint32_t(SmallFile::kDataSize)); }},
    {"section offset huge", [](SmallFile& f) { put32(f.bytes, 48 + 16, 0xFFFFFFF0u); }},
    {"language child outside the table", [](SmallFile& f) { put32(f.bytes, 48 + 4, 7); }},
    {"language child negative", [](SmallFile& f) { put32(f.bytes, 48 + 4, uint32_t(-2)); }},
    {"language tree loops", [](SmallFile& f) {
         // Both links of the second entry, at offset 68, point back to the root, so the loop
         // exists whichever way the hashes compare.
         put32(f.bytes, 48 + 20 + 4, 0);
         put32(f.bytes, 48 + 20 + 8, 0);
     }},
    {"language entry loops on itself", [](SmallFile& f) { put32(f.bytes, 48 + 4, 0); }},
    {"glyph child past the data", [](SmallFile& f) { put32(f.bytes, SmallFile::kSection + 28 + 4, 2); }},
    {"glyph child huge", [](SmallFile& f) { put32(f.bytes, SmallFile::kSection + 8, 0x7FFFFFFF); }},
    {"glyph child negative", [](SmallFile& f) { put32(f.bytes, SmallFile::kSection + 8, uint32_t(-5)); }},
    {"glyph tree loops", [](SmallFile& f) { put32(f.bytes, SmallFile::kSection + 28 + 8, 0); }},
    {"glyph shares a child", [](SmallFile& f) { put32(f.bytes, SmallFile::kSection + 4, 1); }},
};

class BitmapFontDamageTest : public BitmapFontTest, public testing::WithParamInterface<Damage> {};

TEST_P(BitmapFontDamageTest, IsRefusedAndLeavesTheFontEmpty) {
    SmallFile f;
    GetParam().apply(f);
    std::string why;
    // The parser gets the plain bytes here, and the loader gets the same bytes packed below, so
    // the refusal is checked at both levels.
    EXPECT_FALSE(QorBfbFile::parse(f.bytes.data(), f.bytes.size(), &why));
    EXPECT_FALSE(why.empty());
    QorResUpdaterLoadBFB::SPtr loader = load(f.bytes);
    EXPECT_EQ(loader->failed, 1);
    // Ready means that loading is over, not that it worked; whoever waits on it isn't held up by a
    // bad file and has to look at failed for the outcome.
    EXPECT_EQ(loader->resource->ready, 1);
    EXPECT_FALSE(loader->resource->data);
    EXPECT_FALSE(loader->resource->textureSet);
    EXPECT_EQ(loader->resource->findLanguageSection(hashName("en")), nullptr);
    EXPECT_TRUE(gfx.backEnd().streamOf(QorGraCmd::kCreateTex).empty());
}

INSTANTIATE_TEST_SUITE_P(Damages, BitmapFontDamageTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                             std::string name;
                             // The test framework allows only letters, digits and underscores in
                             // parameter names, so the spaces are dropped: "pixels past the end"
                             // becomes "pixelspasttheend".
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST(BitmapFontLookups, WalksOverUncheckedBytesStayInRangeAndEnd) {
    // The lookups themselves never leave the bytes, even over a file parse would refuse.
    SmallFile f;
    put32(f.bytes, SmallFile::kSection + 28 + 8, 0); // glyph tree loops
    put32(f.bytes, 48 + 20 + 8, 0);                    // language tree loops
    put32(f.bytes, 48 + 20 + 4, 0);
    // A key above both others goes right at each glyph and so keeps following the loop. If keyB is
    // the highest 32-bit value, adding 1 would wrap to 0, and the value below it is taken instead.
    const uint32_t missing = f.keyB + 1 == 0 ? f.keyB - 1 : f.keyB + 1;
    EXPECT_FALSE(QorBfbFile::findGlyph(f.bytes.data(), SmallFile::kDataSize, SmallFile::kSection, missing));
    EXPECT_FALSE(QorBfbFile::findLanguageSection(f.bytes.data(), f.bytes.size(), hashName("zz")));
    // Cuts the file at 0, 7, 14 and so on up to 147 bytes, which ends some of them in the middle
    // of an entry. The results don't matter; what is tested is that the walks end and read nothing
    // beyond the cut.
    for (size_t cut = 0; cut < f.bytes.size(); cut += 7) {
        QorBfbFile::findLanguageSection(f.bytes.data(), cut, hashName("en"));
        QorBfbFile::findGlyph(f.bytes.data(), cut, SmallFile::kSection, f.keyB);
    }
}

TEST_F(BitmapFontTest, StoredBytesThatDoNotInflateMakeAFailedEmptyFont) {
    const Bytes garbage = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Covers no input at all, a fragment and the whole garbage array. The constructor alone must
    // settle the failure, as nothing is submitted.
    for (uint32_t length : {0u, 3u, 9u}) {
        QorResUpdaterLoadBFB::SPtr loader(new QorResUpdaterLoadBFB(7, garbage.data(), length));
        EXPECT_EQ(loader->failed, 1) << length;
        EXPECT_EQ(loader->resource->ready, 1);
        EXPECT_FALSE(loader->resource->data);
    }
}

TEST_F(BitmapFontTest, TheSameStoredBytesMakeTwoFontsAndStayAsTheyWere) {
    SmallFile f;
    const Bytes packed = stored(f.bytes);
    // Unscrambling has to work on a copy. Done in place, it would change the caller's bytes, and
    // the second loader would unscramble them again.
    const Bytes before = packed;
    QorResUpdaterLoadBFB::SPtr first(new QorResUpdaterLoadBFB(1, packed.data(), uint32_t(packed.size())));
    QorResUpdaterLoadBFB::SPtr second(new QorResUpdaterLoadBFB(2, packed.data(), uint32_t(packed.size())));
    EXPECT_EQ(packed, before);
    EXPECT_EQ(first->failed, 0);
    EXPECT_EQ(second->failed, 0);
    EXPECT_NE(second->resource->findLanguageSection(hashName("en")), nullptr);
}

// A font written by the bfb writer from the system fonts folder's Latin font.
class WrittenFontTest : public BitmapFontTest {
protected:
    // Uses EXPECT and not ASSERT because the function returns a value. A failed write is reported
    // and gives an empty result, so the caller carries on with no bytes.
    static qordata::BfbResult write(const qordata::BfbOptions& options) {
        std::string error;
        std::optional<qordata::BfbResult> result = qordata::writeBfb(options, error);
        EXPECT_TRUE(result) << error;
        return result ? *result : qordata::BfbResult{};
    }
    static qordata::BfbOptions threeLanguages() {
        qordata::BfbOptions o;
        o.font = latinFont();
        o.size = 20.f;
        // "A" is in all three sections, while "B" and "C" are in one each, so sharing and
        // separation can both be checked.
        o.sections = {{"en", qordata::decodeUtf8("AB ")}, {"ja", qordata::decodeUtf8("AC")},
                      {"fr", qordata::decodeUtf8("Aé")}};
        // An alias gives the picture of one character a name of its own: "ButtonA" is looked up by
        // that name and drawn as "Z".
        o.aliases = {{"ButtonA", U'Z'}};
        return o;
    }
};

TEST_F(WrittenFontTest, LanguagesResolveByCodeAndGlyphsCarryTheirMetrics) {
    ASSERT_FALSE(latinFont().empty()) << "the system fonts folder lacks ARIALUNI.TTF";
    const qordata::BfbResult written = write(threeLanguages());
    QorResUpdaterLoadBFB::SPtr loader = load(written.bytes);
    QorResBMPFont& font = *loader->resource;
    ASSERT_EQ(loader->failed, 0);
    EXPECT_EQ(font.fontSize(), 20.f);
    EXPECT_GT(font.ascent(), 0);
    EXPECT_GT(font.descent(), 0);

    const uint8_t* en = font.findLanguageSection(hashName("en"));
    const uint8_t* ja = font.findLanguageSection(hashName("ja"));
    const uint8_t* fr = font.findLanguageSection(hashName("fr"));
    ASSERT_TRUE(en && ja && fr);
    EXPECT_EQ(font.findLanguageSection(hashName("de")), nullptr);
    // Each section holds its own characters, the "Invalid" stand-in and the aliases.
    EXPECT_TRUE(font.findGlyph(en, "B"));
    EXPECT_FALSE(font.findGlyph(en, "C"));
    EXPECT_TRUE(font.findGlyph(ja, "C"));
    EXPECT_FALSE(font.findGlyph(ja, "B"));
    EXPECT_TRUE(font.findGlyph(fr, "é"));
    for (const uint8_t* s : {en, ja, fr}) {
        EXPECT_TRUE(font.findGlyph(s, "Invalid"));
        EXPECT_TRUE(font.findGlyph(s, "ButtonA"));
    }
    // A missing glyph falls back to "Invalid" (the picture of "?").
    const std::optional<QorBfbGlyph> fallback = font.findGlyphOrInvalid(en, "C");
    ASSERT_TRUE(fallback);
    // The key shows which entry was returned, so a fallback can be told from a real match.
    EXPECT_EQ(fallback->key, hashName("Invalid"));

    // Shared pictures: "A" is drawn once for all three sections.
    const std::optional<QorBfbGlyph> aEn = font.findGlyph(en, "A"), aJa = font.findGlyph(ja, "A");
    ASSERT_TRUE(aEn && aJa);
    // Equal texture positions mean that both sections point at one picture.
    EXPECT_EQ(aEn->tx, aJa->tx);
    EXPECT_EQ(aEn->ty, aJa->ty);
    EXPECT_GT(aEn->advance, 0);
    EXPECT_EQ(aEn->advance % 64, 0) << "hinted advances are whole pixels";
    EXPECT_GT(aEn->offsetY, 0) << "the top of A is above the baseline";
    EXPECT_LE(aEn->tx + aEn->width, int(font.textureWidth()));
    EXPECT_LE(aEn->ty + aEn->height, int(font.textureHeight()));
    // A space has an advance and a picture of one transparent texel (a quad of no area).
    const std::optional<QorBfbGlyph> space = font.findGlyph(en, " ");
    ASSERT_TRUE(space);
    EXPECT_GT(space->advance, 0);
    EXPECT_EQ(space->width, 1);
    EXPECT_EQ(space->height, 1);

    // The texture: white texels whose alpha is the coverage; the entry's last column and row
    // (the part a quad of width − 1 pixels never shows) are transparent.
    const RecordedCmd* upload = gfx.backEnd().last(QorGraCmd::kWriteTex);
    ASSERT_NE(upload, nullptr);
    const uint32_t w = font.textureWidth();
    ASSERT_EQ(upload->bytes.size(), size_t(w) * font.textureHeight() * 4);
    // Rows follow each other without padding, four bytes to a texel, with alpha in the fourth.
    auto texel = [&](int x, int y) { return &upload->bytes[(size_t(y) * w + size_t(x)) * 4]; };
    uint32_t covered = 0;
    for (int y = aEn->ty; y < aEn->ty + aEn->height; ++y)
        for (int x = aEn->tx; x < aEn->tx + aEn->width; ++x) {
            const uint8_t* t = texel(x, y);
            if (t[3] != 0) {
                ++covered;
                // The AND is 0xFF only if red, green and blue are all 0xFF.
                EXPECT_EQ(t[0] & t[1] & t[2], 0xFF);
            }
            if (x == aEn->tx + aEn->width - 1 || y == aEn->ty + aEn->height - 1) {
                EXPECT_EQ(t[3], 0);
            }
        }
    // Without this a blank picture would pass the loop, since texels of zero alpha aren't checked
    // for colour.
    EXPECT_GT(covered, 10u);
    EXPECT_EQ(texel(space->tx, space->ty)[3], 0);
}

TEST_F(WrittenFontTest, AnAlphaTextureAndOneSectionWithoutCharactersInTheFont) {
    ASSERT_FALSE(latinFont().empty());
    qordata::BfbOptions o;
    o.font = latinFont();
    o.size = 12.f;
    o.format = 5;
    o.invalidCharacter = 0;
    // DejaVu has no kana: the "ja" section is empty and written as absent.
    o.sections = {{"en", {}}, {"ja", qordata::decodeUtf8("あい")}};
    const qordata::BfbResult written = write(o);
    // Both kana are reported as missing, and the write still succeeds.
    EXPECT_EQ(written.missing.size(), 2u);
    QorResUpdaterLoadBFB::SPtr loader = load(written.bytes);
    ASSERT_EQ(loader->failed, 0);
    EXPECT_EQ(loader->resource->findLanguageSection(hashName("ja")), nullptr);
    const uint8_t* en = loader->resource->findLanguageSection(hashName("en"));
    ASSERT_NE(en, nullptr);
    EXPECT_TRUE(loader->resource->findGlyph(en, "~")) << "no characters given: printable ASCII";
    EXPECT_FALSE(loader->resource->findGlyph(en, "Invalid"));
    const RecordedCmd* create = gfx.backEnd().last(QorGraCmd::kCreateTex);
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->words[2], 5);
    // One byte per texel in this format, so the size has no factor of 4.
    EXPECT_EQ(gfx.backEnd().last(QorGraCmd::kWriteTex)->bytes.size(),
              size_t(loader->resource->textureWidth()) * loader->resource->textureHeight());
}

// The file path: "qordata bfb" puts the file where the loader reads it in the data tree.
class BitmapFontFileTest : public BitmapFontTest {
protected:
    BitmapFontFileTest() : storage(std::make_unique<QorSStorageEng>()) {}
    ~BitmapFontFileTest() override { storage.reset(); }
    // Declared before the storage engine, so it is built first and is still there while the engine
    // shuts down.
    StorageTestFolder folder;
    std::unique_ptr<QorSStorageEng> storage;
};

TEST_F(BitmapFontFileTest, TheWrittenFileLoadsInTheConstructorAndASecondLoaderSharesIt) {
    std::ostringstream out, err;
    // The command writes below the data root under the given name, and the loader then asks for
    // that same relative name.
    ASSERT_EQ(qordata::runCommand({"bfb", os::getSystemFontsFolder() + "/ARIALUNI.TTF", "--size", "16", "--language",
                                   "en", "--chars", "Hello", "--data-root", getDataRootPath(), "--name",
                                   "Font/BMPFont.bfb"},
                                  out, err),
              0)
        << err.str();
    QorResUpdaterLoadBFB::SPtr first(new QorResUpdaterLoadBFB("Font/BMPFont.bfb"));
    // Complete on return: no frame has run.
    EXPECT_EQ(first->failed, 0);
    EXPECT_EQ(first->resource->ready, 1);
    EXPECT_TRUE(first->isFinished());
    EXPECT_EQ(first->parentNode(), nullptr) << "never attached to the task tree";
    // The font is named after the file without its folder, and that short name is also its key in
    // the pool.
    EXPECT_STREQ(first->resource->getName(), "BMPFont.bfb");
    const uint8_t* en = first->resource->findLanguageSection(hashName("en"));
    ASSERT_NE(en, nullptr);
    EXPECT_TRUE(first->resource->findGlyph(en, "H"));
    EXPECT_EQ(gfx.pool().findResource(hashName("BMPFont.bfb")), first->resource.get());

    // No file was written under "Other". The load succeeds because the file name matches a pooled
    // font, so two fonts with the same file name in different folders count as one resource.
    QorResUpdaterLoadBFB::SPtr second(new QorResUpdaterLoadBFB("Other/BMPFont.bfb"));
    EXPECT_FALSE(second->request) << "the pooled font is shared without a read";
    EXPECT_EQ(second->resource.get(), first->resource.get());
    EXPECT_EQ(second->failed, 0);
}

TEST_F(BitmapFontFileTest, AMissingFileGivesAFailedReadyEmptyFont) {
    // A missing file ends in the same state as a damaged one, so callers need only one failure
    // path, and lookups on the empty font return null.
    QorResUpdaterLoadBFB::SPtr loader(new QorResUpdaterLoadBFB("Font/Nothing.bfb"));
    EXPECT_EQ(loader->failed, 1);
    EXPECT_EQ(loader->resource->ready, 1);
    EXPECT_FALSE(loader->resource->data);
    EXPECT_EQ(loader->resource->findLanguageSection(hashName("ja")), nullptr);
}

} // namespace

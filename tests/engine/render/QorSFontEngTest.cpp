/*
 * Drives the font engine from font lookup to texture upload and checks what it keeps at each step.
 * The name and size on top of the engine's stacks select a glyph list; laying out text places each
 * new glyph in an atlas, draws it into the atlas's pixel copy and records uploads of the changed
 * rectangles. Sprites share these places, and a place goes back to the atlas when its last user
 * lets go. Commands reach the recording back end at submit, so the tests submit before they read
 * writes, and begin a new list before laying out more text.
 */
#include "engine/render/QorSFontEng.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorResSCLFont.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorTextLayoutScalable.h"
#include "engine/render/QorTextSprite.h"
#include "platform/os/SystemFonts.h"
#include "tests/engine/render/QorTextTestFonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace textfonts;
using testing::ElementsAre;
using Place = QorTextLayoutScalable::Place;

namespace {

// Gives a resource the form it has in the recorded command text, so expected streams can be built
// from serials.
std::string id(const QorRes& res) { return "#" + std::to_string(res.serial); }

// Picks the texture writes recorded directly in the list and leaves out those issued from within
// another command. The pointers refer to the back end's own records, so they must be used before
// its clear().
std::vector<const RecordedCmd*> writes(const RecordingBackEnd& backEnd) {
    std::vector<const RecordedCmd*> out;
    for (const RecordedCmd& cmd : backEnd.commands()) {
        if (cmd.type == QorGraCmd::kWriteTex && cmd.depth == 0) out.push_back(&cmd);
    }
    return out;
}

} // namespace

TEST(QorSFontEngSingleton, StartsWithTheThreeColourNamesAndLeavesNoPointerBehind) {
    // The engine is made and deleted by hand because the test looks at the singleton pointer both
    // during its life and after it.
    auto* engine = new QorSFontEng();
    EXPECT_EQ(QorSFontEng::instance(), engine);
    EXPECT_STREQ(engine->language.getCStr(), "ja");
    ASSERT_EQ(engine->colorNames.size(), 3u);
    const QorColor4 red{1.0f, 0.5f, 0.5f, 1.0f}, blue{0.5f, 0.5f, 1.0f, 1.0f}, green{0.5f, 1.0f, 0.5f, 1.0f};
    EXPECT_EQ(engine->colorNames.at(hashName("red")), red);
    EXPECT_EQ(engine->colorNames.at(hashName("blue")), blue);
    EXPECT_EQ(engine->colorNames.at(hashName("green")), green);
    EXPECT_TRUE(engine->atlases.empty());
    EXPECT_TRUE(engine->glyphLists.empty());
    delete engine;
    EXPECT_EQ(QorSFontEng::instance(), nullptr);
}

using QorSFontEngTest = FontEngTest;

TEST_F(QorSFontEngTest, GlyphListsLiveOnePerFontNameAndSize) {
    engine->fontNameStack = {QorKEMString()};
    engine->sizeStack = {16.0f};
    QorKEMString key;
    QorSFontEng::QorGlyphList* list = engine->getGlyphList(key);
    ASSERT_NE(list, nullptr);
    // The key is the font name, a slash and the size with ten decimals. The system font has an
    // empty name, so its key starts with the slash.
    EXPECT_STREQ(key.getCStr(), "/16.0000000000");
    ASSERT_EQ(list->faces.size(), 1u);
    EXPECT_GT(list->ascent, 0);
    EXPECT_GT(list->descent, 0);
    EXPECT_EQ(list->ascent, list->faces.front()->ascender());
    // The descender is negative in the face, while the list stores the descent as a positive
    // distance.
    EXPECT_EQ(list->descent, -list->faces.front()->descender());

    QorKEMString again;
    EXPECT_EQ(engine->getGlyphList(again), list);
    // The top of the stack decides the size. The list for 16 stays where it is when the one for 32
    // is added, so the earlier pointer remains usable.
    engine->sizeStack.push_back(32.0f);
    QorSFontEng::QorGlyphList* larger = engine->getGlyphList(key);
    ASSERT_NE(larger, nullptr);
    EXPECT_NE(larger, list);
    EXPECT_NE(larger->faces.front(), list->faces.front());
    EXPECT_GT(larger->ascent, list->ascent);
    EXPECT_EQ(engine->glyphLists.size(), 2u);
    // The system font's file is read once and shared by both sizes.
    EXPECT_EQ(engine->fontData.size(), 1u);
    EXPECT_EQ(engine->fontData.count(hashName("")), 1u);
}

TEST_F(QorSFontEngTest, FamiliesGiveOneFacePerFontWithTheirScales) {
    QorResSCLFont::SPtr sans(new QorResSCLFont("Sans.ttf"));
    sans->setFontData(loadFile(kDejaVuSans).get());
    QorResSCLFont::SPtr mono(new QorResSCLFont("Mono.ttf"));
    mono->setFontData(loadFile(kDejaVuMono).get());
    mono->ascentScale = 2.0f;
    mono->descentScale = 0.5f;
    // Families are registered under the hash of their name, and the order of the fonts becomes the
    // order of the faces.
    engine->fontFamilies[hashName("Family")] = {sans, mono};
    engine->sizeStack = {20.0f};
    engine->fontNameStack = {QorKEMString("Family")};
    QorKEMString key;
    QorSFontEng::QorGlyphList* list = engine->getGlyphList(key);
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(key.getCStr(), "Family/20.0000000000");
    ASSERT_EQ(list->faces.size(), 2u);
    const QorGlyph& second = *list->faces.back();
    EXPECT_EQ(second.ascentScale, 2.0f);
    // The list takes the largest scaled value over its faces, cut to a whole number. Doubling the
    // second font's ascender makes it the winner; for the descent either face may win, so the
    // expected value is computed with max.
    EXPECT_EQ(list->ascent, int32_t(float(second.ascender()) * 2.0f));
    EXPECT_EQ(list->descent, std::max(-list->faces.front()->descender(), int32_t(float(-second.descender()) * 0.5f)));
    // A family that nobody registered has no list, and none is stored.
    engine->fontNameStack = {QorKEMString("Nobody")};
    EXPECT_EQ(engine->getGlyphList(key), nullptr);
    EXPECT_EQ(engine->glyphLists.size(), 1u);
    // The system font is read only for the empty name.
    EXPECT_TRUE(engine->fontData.empty());
}

TEST_F(QorSFontEngTest, SystemFontFilesAreTriedInOrderAndAMissingOneGivesNoText) {
    // The second name wins over the third; DejaVu Sans Mono gives "i" the width of "M".
    engine->systemFontsFolder = makeFontsFolder("order", {{"ARIALUNI.TTF", kDejaVuMono}, {"msgothic.ttc", kDejaVuSans}});
    auto sprite = newSprite();
    engine->layoutText(*sprite, 0, 0, QorKEMString("iM"), false);
    ASSERT_EQ(sprite->glyphBoxes.size(), 2u);
    // Equal widths for "i" and "M" show that the fixed-width font was chosen; with DejaVu Sans,
    // the file offered under the later name, they would differ.
    EXPECT_EQ(sprite->glyphBoxes[0].width, sprite->glyphBoxes[1].width);

    QorSFontEng* bare = engine;
    // Only one engine may exist at a time, so the old one is deleted before its replacement is
    // made. The fixture's pointer is then set to the new engine.
    delete bare;
    engine = new QorSFontEng();
    engine->systemFontsFolder = makeFontsFolder("none", {});
    auto empty = newSprite();
    empty->style.size = 24.0f;
    engine->layoutText(*empty, 0, 0, QorKEMString("text"), true);
    EXPECT_FALSE(empty->sprite->geometry);
    EXPECT_TRUE(empty->glyphBoxes.empty());
    // Without a font there are no glyphs to measure, yet the layout box still has the height of
    // one line, taken from the style's size of 24.
    EXPECT_EQ(empty->layoutBox.height, 24.0f);
    EXPECT_TRUE(engine->atlases.empty());
    EXPECT_TRUE(engine->fontData.empty());
}

TEST_F(QorSFontEngTest, NewAtlasesStartTransparentThroughRecordedCommands) {
    // The atlas is 2048 by 2048 with 4 bytes a pixel, 16777216 bytes in all. The pixel copy and
    // the texture must start with the same content, because later uploads send whole rectangles of
    // the copy, including the space between glyphs.
    QorSFontEng::QorFontTexture* atlas = engine->createFontTexture();
    ASSERT_EQ(engine->atlases.size(), 1u);
    EXPECT_EQ(engine->atlases.front().get(), atlas);
    EXPECT_EQ(atlas->texture->width, 2048u);
    EXPECT_EQ(atlas->textureSet->diffuse(), atlas->texture);
    ASSERT_TRUE(atlas->pixelCopy);
    ASSERT_EQ(atlas->pixelCopy->size, 2048u * 2048u * 4u);
    EXPECT_TRUE(std::all_of(atlas->pixelCopy->data, atlas->pixelCopy->data + atlas->pixelCopy->size,
                            [](uint8_t b) { return b == 0; }));
    ASSERT_EQ(atlas->allocator->freeAreas().size(), 1u);
    // Free areas are keyed by their size in pixels; a fresh atlas is a single area of 2048 * 2048
    // = 4194304.
    EXPECT_EQ(atlas->allocator->freeAreas().begin()->first, 2048u * 2048u);
    gfx->submit();
    const std::string tex = id(*atlas->texture);
    EXPECT_THAT(gfx->backEnd().stream(),
                ElementsAre("CreateTex " + tex + " 1 0 2048 2048 1", "WriteTex " + tex + " [16777216] 0 0 0 2048 2048"));
    const RecordedCmd* clear = gfx->backEnd().last(QorGraCmd::kWriteTex);
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(std::all_of(clear->bytes.begin(), clear->bytes.end(), [](uint8_t b) { return b == 0; }));
}

// uploadBoxes() walks from place to place, going next to the one whose union with the current
// place is smallest, and joins neighbours on this chain into one box. A link whose union reaches
// 65536 pixels starts a new box.
TEST(QorTextLayoutScalableUpload, PlacesChainBySmallestUnionAndCutAtLargeLinks) {
    struct Row {
        const char* what;
        std::vector<Place> pending;
        std::vector<Place> boxes;
    };
    // Two 10 by 10 places side by side have a union of 20 * 10 = 200 and join, while those at 0
    // and 1000 span 1010 * 1010 = 1020100 and stay apart. At the limit, 256 * 256 = 65536 is cut
    // and 256 * 255 = 65280 is not.
    const std::vector<Row> rows = {
        {"one place", {{4, 4, 10, 12}}, {{4, 4, 10, 12}}},
        {"neighbours join", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {"far apart stay apart", {{0, 0, 10, 10}, {1000, 1000, 10, 10}}, {{0, 0, 10, 10}, {1000, 1000, 10, 10}}},
        // The chain visits the nearest place next, whatever the pending order.
        {"nearest first",
         {{0, 0, 10, 10}, {1000, 1000, 10, 10}, {10, 0, 10, 10}},
         {{0, 0, 20, 10}, {1000, 1000, 10, 10}}},
        // A union of exactly 65536 pixels is cut after its first place.
        {"cut at 65536", {{0, 0, 128, 256}, {128, 0, 128, 256}}, {{0, 0, 128, 256}, {128, 0, 128, 256}}},
        {"just below", {{0, 0, 128, 255}, {128, 0, 128, 255}}, {{0, 0, 256, 255}}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(QorTextLayoutScalable::uploadBoxes(row.pending), row.boxes) << row.what;
    }
    EXPECT_TRUE(QorTextLayoutScalable::uploadBoxes({}).empty());
}

TEST_F(QorSFontEngTest, NewGlyphsAreCopiedAndUploadedOnceAsTheirRectangles) {
    auto sprite = newSprite();
    engine->layoutText(*sprite, 0, 0, QorKEMString("ABA"), true);
    ASSERT_EQ(engine->atlases.size(), 1u);
    QorSFontEng::QorFontTexture& atlas = *engine->atlases.front();
    ASSERT_EQ(sprite->atlas.get(), &atlas);
    EXPECT_EQ(sprite->sprite->textureSet, atlas.textureSet);
    ASSERT_EQ(atlas.glyphPlaces.size(), 2u);  // "A" once
    ASSERT_EQ(sprite->glyphPlaces.size(), 2u);
    gfx->submit();
    std::vector<const RecordedCmd*> uploads = writes(gfx->backEnd());
    // This must be an ASSERT, since the erase and front() below need at least two entries.
    ASSERT_GE(uploads.size(), 2u);
    uploads.erase(uploads.begin());  // the atlas's clear
    // Both places are neighbours in the atlas: one rectangle carries both.
    ASSERT_EQ(uploads.size(), 1u);
    const RecordedCmd& upload = *uploads.front();
    // words: texture, format, x, y, width, height
    ASSERT_EQ(upload.words.size(), 6u);
    EXPECT_EQ(upload.words[0], int64_t(atlas.texture->serial));
    EXPECT_EQ(upload.words[1], 0);
    const int64_t x = upload.words[2], y = upload.words[3], w = upload.words[4], h = upload.words[5];
    uint64_t covered = 0;
    for (const auto& [key, place] : atlas.glyphPlaces) {
        EXPECT_GE(int64_t(place->x), x);
        EXPECT_GE(int64_t(place->y), y);
        EXPECT_LE(int64_t(place->x + place->width), x + w);
        EXPECT_LE(int64_t(place->y + place->height), y + h);
        covered += place->width * place->height;
    }
    // Places don't overlap, so their areas added together can't exceed the rectangle that encloses
    // them.
    EXPECT_GE(uint64_t(w * h), covered);
    ASSERT_EQ(upload.bytes.size(), size_t(w * h * 4));
    // The upload is the pixel copy's rectangle, and the copy holds the glyph pixels.
    const uint8_t* image = atlas.pixelCopy->data;
    for (int64_t r = 0; r < h; ++r) {
        // The upload is packed to its own width while the copy has rows of 2048 pixels, so the
        // comparison has to go row by row.
        EXPECT_EQ(std::memcmp(upload.bytes.data() + r * w * 4, image + ((y + r) * 2048 + x) * 4, size_t(w * 4)), 0);
    }
    EXPECT_TRUE(std::any_of(upload.bytes.begin(), upload.bytes.end(), [](uint8_t b) { return b != 0; }));

    // Texture coordinates name each glyph's place.
    const std::vector<Vertex> v = vertices(*sprite);
    // Each glyph is a quad of 4 vertices, so "ABA" gives 12, the repeated letter included.
    ASSERT_EQ(v.size(), 12u);
    // A glyph's key is the key of its list followed by a slash and the character, and the maps
    // hold the hash of that text.
    const QorRectAllocator::QorRect& first = *sprite->glyphPlaces.at(QorKEMString("/16.0000000000/A").getHash());
    EXPECT_FLOAT_EQ(v[0].u, float(first.x) / 2048.0f);
    EXPECT_FLOAT_EQ(v[0].v, float(first.y) / 2048.0f);
    // The far corner is the last pixel of the place, not the one after it: a place at x 0 that is
    // 10 wide ends at 9 / 2048.
    EXPECT_FLOAT_EQ(v[3].u, float(first.x + first.width - 1) / 2048.0f);
    EXPECT_FLOAT_EQ(v[3].v, float(first.y + first.height - 1) / 2048.0f);
    // Vertex 8 opens the third quad, the second "A", which must point at the same place as the
    // first.
    EXPECT_FLOAT_EQ(v[8].u, v[0].u);

    // Laying the same glyphs out again uploads nothing.
    gfx->backEnd().clear();
    // The submit ended the previous list, so a new one has to be open before layout can record
    // anything.
    gfx->begin();
    auto other = newSprite();
    engine->layoutText(*other, 0, 0, QorKEMString("BA"), true);
    gfx->submit();
    EXPECT_TRUE(writes(gfx->backEnd()).empty());
    EXPECT_EQ(atlas.glyphPlaces.size(), 2u);
}

TEST_F(QorSFontEngTest, GlyphsPlacedWithoutQuadsAreStillUploaded) {
    auto sprite = newSprite();
    // A glyph count of 0 hides all quads, but layout still places the glyph. If the upload
    // depended on quads, the atlas would keep an empty place that later sprites would draw from.
    sprite->style.glyphCount = 0;
    engine->layoutText(*sprite, 0, 0, QorKEMString("W"), true);
    ASSERT_EQ(vertices(*sprite).size(), 0u);
    gfx->submit();
    ASSERT_EQ(writes(gfx->backEnd()).size(), 2u);  // the clear, then the glyph
    // A later layout that draws the glyph finds its place and pixels ready.
    QorSFontEng::QorFontTexture& atlas = *engine->atlases.front();
    const QorRectAllocator::QorRect& place = *atlas.glyphPlaces.begin()->second;
    bool ink = false;
    for (uint32_t r = 0; r < place.height; ++r) {
        // The + 3 picks the fourth byte of each pixel. One value other than zero is enough to show
        // that the glyph was drawn into the copy.
        for (uint32_t c = 0; c < place.width; ++c) ink |= atlas.pixelCopy->data[((place.y + r) * 2048 + place.x + c) * 4 + 3] != 0;
    }
    EXPECT_TRUE(ink);
}

TEST_F(QorSFontEngTest, PlacesTheSpriteStopsUsingGoBackToTheAtlas) {
    auto sprite = newSprite();
    engine->layoutText(*sprite, 0, 0, QorKEMString("AB"), true);
    QorSFontEng::QorFontTexture& atlas = *engine->atlases.front();
    ASSERT_EQ(atlas.glyphPlaces.size(), 2u);
    const uint32_t keyA = QorKEMString("/16.0000000000/A").getHash();
    // The raw address is remembered to show that the next layout reuses the place instead of
    // freeing it and allocating it again.
    QorRectAllocator::QorRect* placeA = atlas.glyphPlaces.at(keyA).get();

    engine->layoutText(*sprite, 0, 0, QorKEMString("A"), true);
    // Laying out the shorter text gives up "B", because nothing else uses it, and keeps "A".
    ASSERT_EQ(atlas.glyphPlaces.size(), 1u);
    EXPECT_EQ(atlas.glyphPlaces.at(keyA).get(), placeA);
    EXPECT_EQ(sprite->glyphPlaces.size(), 1u);

    // Another sprite shares "A": releasing one sprite keeps it placed for the other.
    auto other = newSprite();
    engine->layoutText(*other, 0, 0, QorKEMString("A"), true);
    sprite->releaseGlyphPlaces();
    EXPECT_TRUE(sprite->glyphPlaces.empty());
    // Releasing clears the sprite's places but not its atlas pointer.
    EXPECT_EQ(sprite->atlas.get(), &atlas);
    EXPECT_EQ(atlas.glyphPlaces.size(), 1u);
    // The last user gives it back; the only atlas stays, and its space is whole again.
    other->releaseGlyphPlaces();
    EXPECT_TRUE(atlas.glyphPlaces.empty());
    ASSERT_EQ(engine->atlases.size(), 1u);
    // The returned places merge with the free space around them. If they stayed separate pieces,
    // there would be more than one area here, and large glyphs would stop fitting over time.
    ASSERT_EQ(atlas.allocator->freeAreas().size(), 1u);
    EXPECT_EQ(atlas.allocator->freeAreas().begin()->first, 2048u * 2048u);
}

// An atlas is dropped on release only if another one remains and nobody but the engine and the
// releasing sprite holds it. The steps below take away one obstacle after the other.
TEST_F(QorSFontEngTest, ReleasingLeavesTheLastAtlasButDropsAnUnsharedSecondOne) {
    auto sprite = newSprite();
    sprite->releaseGlyphPlaces();  // no atlas yet: nothing happens
    engine->layoutText(*sprite, 0, 0, QorKEMString("A"), true);
    ASSERT_EQ(engine->atlases.size(), 1u);
    sprite->releaseGlyphPlaces();
    EXPECT_EQ(engine->atlases.size(), 1u);

    engine->layoutText(*sprite, 0, 0, QorKEMString("A"), true);
    engine->createFontTexture();
    ASSERT_EQ(engine->atlases.size(), 2u);
    // The sprite still holds this atlas after the engine has dropped it, so the raw pointer may be
    // compared to the end of the test.
    QorSFontEng::QorFontTexture* first = engine->atlases.front().get();
    auto keeper = newSprite();
    keeper->atlas = first;  // a third holder keeps it listed
    sprite->releaseGlyphPlaces();
    EXPECT_EQ(engine->atlases.size(), 2u);
    keeper.reset();
    // The sprite has no places left by now, but the call still matters: releasing checks the atlas
    // again even when there is nothing to give back.
    sprite->releaseGlyphPlaces();
    ASSERT_EQ(engine->atlases.size(), 1u);
    EXPECT_NE(engine->atlases.front().get(), first);
    EXPECT_EQ(sprite->atlas.get(), first);  // the sprite keeps its pointer
    // A later layout places the glyphs in the remaining atlas.
    engine->layoutText(*sprite, 0, 0, QorKEMString("A"), true);
    EXPECT_EQ(sprite->atlas, engine->atlases.front());
}

TEST_F(QorSFontEngTest, GlyphsTooLargeForAnyAtlasLeaveNoAtlasBehind) {
    auto sprite = newSprite();
    // At this size the "W" doesn't fit into 2048 by 2048. A new atlas couldn't help either, so the
    // one tried for it must not stay behind.
    sprite->style.size = 2400.0f;
    engine->layoutText(*sprite, 0, 0, QorKEMString("W"), true);
    EXPECT_TRUE(engine->atlases.empty());
    EXPECT_FALSE(sprite->atlas);
    const std::vector<Vertex> v = vertices(*sprite);
    ASSERT_EQ(v.size(), 4u);
    // The glyph keeps its quad, with texture coordinates of zero because it has no place.
    for (const Vertex& vertex : v) EXPECT_EQ(vertex.u + vertex.v, 0.0f);
    // The second layout shows that repeated failures don't pile up atlases.
    engine->layoutText(*sprite, 0, 0, QorKEMString("W"), true);
    EXPECT_TRUE(engine->atlases.empty());
}

TEST_F(QorSFontEngTest, AGlyphPushedOutOfTheCacheKeepsItsAtlasPlace) {
    auto sprite = newSprite();
    std::string text = "A";
    // 1024 more distinct characters of DejaVu Sans: Latin, Greek, Cyrillic and more.
    uint32_t added = 0;
    QorSharedBuffer::SPtr font = loadFile(kDejaVuSans);
    // A separate face does the probing, so trying out characters doesn't fill the cache of the
    // engine's own face.
    QorGlyph probe(16.0f, font);
    for (uint32_t code = 0x100; added < QorGlyph::kCacheLimit; ++code) {
        // Encodes the code as three UTF-8 bytes, or as two below 0x800. For example, 0x100 gives
        // C4 80 and 0x2500 gives E2 94 80.
        char bytes[4] = {char(0xE0 | code >> 12), char(0x80 | ((code >> 6) & 0x3F)), char(0x80 | (code & 0x3F)), 0};
        if (code < 0x800) {
            bytes[0] = char(0xC0 | code >> 6);
            bytes[1] = char(0x80 | (code & 0x3F));
            bytes[2] = 0;
        }
        if (code >= 0x2600 && code <= 0x27BF) continue;  // pictographs
        // Characters the font lacks are skipped, because they would not add a distinct entry to
        // the cache and "A" might then stay in it.
        if (!probe.getGlyphData(QorKEMString(bytes), false, true)) continue;
        text += bytes;
        ++added;
    }
    engine->layoutText(*sprite, 0, 0, QorKEMString(text.c_str()), true);
    QorKEMString key;
    // The stacks are set by hand because getGlyphList() reads the name and size from them, and it
    // must find the same list that the layout used.
    engine->sizeStack = {16.0f};
    engine->fontNameStack = {QorKEMString()};
    QorGlyph& face = *engine->getGlyphList(key)->faces.front();
    EXPECT_EQ(face.cacheSize(), QorGlyph::kCacheLimit);
    // "A" was laid out first, so with as many other glyphs after it as the cache holds, it's the
    // one that had to go.
    EXPECT_FALSE(face.isCached(QorKEMString("A").getHash()));
    const uint32_t keyA = QorKEMString("/16.0000000000/A").getHash();
    QorSFontEng::QorFontTexture& atlas = *engine->atlases.front();
    QorRectAllocator::QorRect* placeA = atlas.glyphPlaces.at(keyA).get();

    gfx->submit();
    gfx->backEnd().clear();
    gfx->begin();
    auto again = newSprite();
    engine->layoutText(*again, 0, 0, QorKEMString("A"), true);
    // The atlas finds the place by the glyph's key and doesn't ask the face's cache. The same
    // place without a new write shows that the cache and the atlas have separate lifetimes.
    EXPECT_EQ(again->glyphPlaces.at(keyA).get(), placeA);
    gfx->submit();
    EXPECT_TRUE(writes(gfx->backEnd()).empty());
}

// Texts that ask for glyphs of nearly an atlas's size, each at a size of its own, from sprites
// that come and go: what the engine holds stays bounded, and every text still draws.
TEST_F(QorSFontEngTest, HugeTextsAtManySizesKeepWhatTheEngineHoldsBoundedAndStillDraw) {
    constexpr int kTexts = 20;
    for (int text = 0; text < kTexts; ++text) {
        // The sprite lives for one pass of the loop, so its hold on an atlas ends before the next
        // text arrives.
        auto sprite = newSprite(true);
        const std::string marked = "<size/" + std::to_string(940 + text) + ">WM";
        engine->layoutText(*sprite, 0, 0, QorKEMString(marked.c_str()), true);
        SCOPED_TRACE(marked);
        ASSERT_TRUE(sprite->atlas);
        const std::vector<Vertex> drawn = vertices(*sprite);
        ASSERT_EQ(drawn.size(), 8u);
        // Vertices 1 and 5 belong to the first and second glyph. A glyph without a place has zero
        // coordinates, so a sum above zero shows that at least one of the two was placed.
        EXPECT_GT(drawn[1].u + drawn[5].u, 0.0f);
        EXPECT_LE(engine->atlases.size(), QorSFontEng::kAtlasLimit);
        // The glyph cache has a limit of its own besides the one on the total, so both are checked
        // after each text.
        EXPECT_LE(engine->cachedGlyphBytes(), QorSFontEng::kGlyphCacheBytes);
        EXPECT_LE(engine->heldBytes(), QorSFontEng::kHeldBytesLimit);
        // Submitting and clearing in each pass keeps the recorded uploads, which are large at
        // these sizes, from piling up.
        gfx->submit();
        gfx->backEnd().clear();
        gfx->begin();
    }
    // Each size is a glyph list with faces of its own: the oldest go.
    auto small = newSprite(true);
    // Eight sizes more than the limit force the engine to drop lists while the same sprite goes on
    // using it.
    for (int size = 1; size <= int(QorSFontEng::kGlyphListLimit) + 8; ++size) {
        const std::string marked = "<size/" + std::to_string(size) + ">a";
        engine->layoutText(*small, 0, 0, QorKEMString(marked.c_str()), true);
        EXPECT_LE(engine->glyphLists.size(), QorSFontEng::kGlyphListLimit) << size;
    }
    // The last text still draws its single glyph, so the list in use isn't among those dropped.
    EXPECT_EQ(vertices(*small).size(), 4u);
}

TEST(QorSFontEngSystemFonts, TheProgramsFontsFolderCoversJapanese) {
    auto* engine = new QorSFontEng();
    // Unlike the other tests, this one leaves the folder as the engine set it, so the result
    // depends on the fonts installed on the machine.
    EXPECT_EQ(engine->systemFontsFolder, os::getSystemFontsFolder());
    {
        // The inner block ends the sprite's life before the engine is deleted.
        QorSFontEng::QorTextSprite::SPtr sprite(new QorSFontEng::QorTextSprite());
        // The text is two characters of three UTF-8 bytes each and a question mark, which makes
        // three glyph boxes.
        engine->layoutText(*sprite, 0, 0, QorKEMString("\xE6\x97\xA5\xE6\x9C\xAC?"), false);
        ASSERT_EQ(sprite->glyphBoxes.size(), 3u) << "no system font in " << engine->systemFontsFolder;
        // Full-width ideographs, not the narrower "?" that stands in for missing characters.
        EXPECT_EQ(sprite->glyphBoxes[0].width, 16.0f);
        EXPECT_NE(sprite->glyphBoxes[0].width, sprite->glyphBoxes[2].width);
    }
    delete engine;
}

TEST_F(QorSFontEngTest, ManyNewGlyphsTravelAsAFewRectanglesThatCoverEveryPlace) {
    // A glyph larger than 65536 pixels never shares an upload with its neighbour.
    auto large = newSprite(true);
    engine->layoutText(*large, 0, 0, QorKEMString("<size/320>W<size/16>i"), true);
    gfx->submit();
    // The three writes are the new atlas's clear, the large "W" and the small "i".
    EXPECT_EQ(writes(gfx->backEnd()).size(), 3u);
    gfx->backEnd().clear();
    gfx->begin();

    auto sprite = newSprite();
    sprite->style.size = 40.0f;
    std::string text;
    // This adds 94 printable ASCII characters, and the next loop 192 codes from 0xC0 to 0x17F in
    // two bytes each. That makes 286 distinct glyphs, which leaves room above the 250 required
    // below.
    for (char c = '!'; c <= '~'; ++c) text += c;
    for (uint32_t code = 0xC0; code < 0x180; ++code) {
        text += char(0xC0 | code >> 6);
        text += char(0x80 | (code & 0x3F));
    }
    engine->layoutText(*sprite, 0, 0, QorKEMString(text.c_str()), true);
    gfx->submit();
    // The atlas exists already: every write is an upload of new places.
    std::vector<const RecordedCmd*> uploads = writes(gfx->backEnd());
    ASSERT_GE(uploads.size(), 1u);
    const QorSFontEng::QorFontTexture& atlas = *engine->atlases.front();
    ASSERT_GT(sprite->glyphPlaces.size(), 250u);
    // Without joining there would be one write per glyph. The bound asks for less than a quarter
    // of that: with 251 places, fewer than 62 uploads.
    EXPECT_LT(uploads.size(), sprite->glyphPlaces.size() / 4);
    for (const auto& [key, place] : sprite->glyphPlaces) {
        bool covered = false;
        for (const RecordedCmd* upload : uploads) {
            const int64_t x = upload->words[2], y = upload->words[3], w = upload->words[4], h = upload->words[5];
            // A place has to lie wholly within one rectangle; being covered by parts of several
            // doesn't count.
            covered |= place->x >= x && place->y >= y && place->x + place->width <= x + w && place->y + place->height <= y + h;
        }
        EXPECT_TRUE(covered) << place->x << "," << place->y;
    }
    for (const RecordedCmd* upload : uploads) {
        const int64_t x = upload->words[2], y = upload->words[3], w = upload->words[4], h = upload->words[5];
        ASSERT_EQ(upload->bytes.size(), size_t(w * h * 4));
        for (int64_t r = 0; r < h; ++r) {
            // The whole rectangle is compared, not only the glyphs in it. A box may also cover
            // older glyphs and gaps, and the upload overwrites them in the texture, so it must
            // carry the copy's current pixels for them.
            ASSERT_EQ(std::memcmp(upload->bytes.data() + r * w * 4, atlas.pixelCopy->data + ((y + r) * 2048 + x) * 4,
                                  size_t(w * 4)),
                      0);
        }
    }
}

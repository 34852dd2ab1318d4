/*
 * Lays out strings with a 16 pixel outline face and checks the result against the face's own
 * metrics, so the expectations follow whatever the font file holds. The fixture asks the engine
 * for its glyph list, keeps the first face, and passes texts through layoutText, which leaves
 * boxes, counts and geometry on one sprite. Quads are then read back from the geometry blob. Style
 * settings stay on the sprite between the layouts of a test, so a later check inherits the limits
 * and ranges set before it unless it overwrites them.
 */
#include "engine/render/QorTextLayoutScalable.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorResSCLFont.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorTextSprite.h"
#include "tests/engine/render/QorTextTestFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace textfonts;
using Box = QorSFontEng::QorTextSprite::QorBox;

namespace {

// Scalable text over DejaVu Sans, measured against the face's own metrics rather than pixels.
class QorTextLayoutScalableTest : public FontEngTest {
protected:
    void SetUp() override {
        FontEngTest::SetUp();
        sprite = newSprite(true);
        // getGlyphList takes neither a size nor a font name, so both stacks are filled by hand
        // before the call.
        engine->sizeStack = {16.0f};
        engine->fontNameStack = {QorKEMString()};
        QorKEMString key;
        QorSFontEng::QorGlyphList* list = engine->getGlyphList(key);
        ASSERT_NE(list, nullptr);
        // Metrics are fixed point with 64 units to the pixel. Ascent and descent are both counted
        // away from the baseline, so the line height is their sum, not their difference.
        ascent = float(list->ascent) / 64.0f;
        lineHeight = float(list->ascent + list->descent) / 64.0f;
        face = list->faces.front().get();
    }
    void TearDown() override {
        // The sprite goes first because the base TearDown deletes the engine that laid it out.
        sprite.reset();
        FontEngTest::TearDown();
    }

    float advance(const char* character) {
        return float(face->getGlyphData(QorKEMString(character), false, true)->advance) / 64.0f;
    }
    void layout(const std::string& text, int32_t h = 0, int32_t v = 0, bool build = true,
                const QorSFontEng::Variables* variables = nullptr) {
        engine->layoutText(*sprite, h, v, QorKEMString(text.c_str()), build, variables);
    }
    std::vector<Vertex> drawn() { return vertices(*sprite); }

    QorSFontEng::QorTextSprite::SPtr sprite;
    QorGlyph* face = nullptr;
    float ascent = 0;
    float lineHeight = 0;
};

bool sameColor(const Vertex& v, const QorColor4& c) { return v.r == c.r && v.g == c.g && v.b == c.b && v.a == c.a; }

} // namespace

TEST_F(QorTextLayoutScalableTest, QuadsSitOnTheFacesMetricsAndBoxesFollowTheAdvances) {
    layout("AV");
    // Starts at a value other than the expected one, so the check below passes only if readBlob
    // really stored the format.
    uint32_t format = 9;
    const std::vector<Vertex> v = readBlob(sprite->sprite->geometry.get(), &format);
    EXPECT_EQ(format, 1u);
    ASSERT_EQ(v.size(), 8u);
    const QorGlyph::QorGlyphData& a = *face->getGlyphData(QorKEMString("A"), false, true);
    EXPECT_FLOAT_EQ(v[0].x, float(a.bearingX) / 64.0f);
    // The top of the text is y 0 and y grows upwards, so the baseline lies at -ascent and the
    // glyph's top edge is bearingY above it.
    EXPECT_FLOAT_EQ(v[0].y, float(a.bearingY) / 64.0f - ascent);
    // Corners run left top, right top, left bottom, right bottom, and the quad spans one less than
    // the bitmap: a width of 12 gives 11.
    EXPECT_FLOAT_EQ(v[1].x - v[0].x, float(a.width) - 1.0f);
    EXPECT_FLOAT_EQ(v[0].y - v[2].y, float(a.height) - 1.0f);
    EXPECT_EQ(v[0].z, 0.0f);
    ASSERT_EQ(sprite->glyphBoxes.size(), 2u);
    // The second box starts exactly one advance along: the pair is laid out without kerning.
    EXPECT_FLOAT_EQ(sprite->glyphBoxes[1].x, advance("A"));
    // A glyph box stores its bottom edge as y, so the first line reaches from -lineHeight up to 0.
    EXPECT_FLOAT_EQ(sprite->glyphBoxes[0].y, -lineHeight);
    EXPECT_FLOAT_EQ(sprite->glyphBoxes[0].height, lineHeight);
    EXPECT_EQ(sprite->layoutBox.width, std::floor(advance("A") + advance("V")));
    EXPECT_EQ(sprite->layoutBox.height, std::floor(lineHeight));
    EXPECT_EQ(sprite->glyphCount, 2u);
}

TEST_F(QorTextLayoutScalableTest, MeasuringLeavesGeometryAndAtlasesAlone) {
    layout("AB", 0, 0, false);
    EXPECT_FALSE(sprite->sprite->geometry);
    EXPECT_TRUE(engine->atlases.empty());
    EXPECT_TRUE(sprite->glyphPlaces.empty());
    EXPECT_EQ(sprite->glyphBoxes.size(), 2u);
    EXPECT_EQ(sprite->glyphCount, 2u);
}

TEST_F(QorTextLayoutScalableTest, LinesBreakAtTheWidthAndNewlinesMakeLines) {
    const float ab = advance("A") + advance("B");
    // Lines are lineHeight tall with a gap of 10 between them; no gap follows the last line.
    const float lineAdvance = lineHeight + 10.0f;
    struct Row {
        const char* text;
        float maxWidth;
        uint32_t lines;
        uint32_t glyphs;
    };
    // A line exactly as wide as the limit still fits, while 0.01 less moves B down. A closing
    // newline adds no line but an empty line in the middle does: A, two newlines and B are 2 *
    // lineAdvance + lineHeight high.
    const Row rows[] = {
        {"AB", ab, 1, 2},
        {"AB", ab - 0.01f, 2, 2},
        {"A\n", 1000, 1, 1},
        {"A\n\nB", 1000, 3, 2},
        {"", 1000, 1, 0},
    };
    for (const Row& row : rows) {
        sprite->style.maxWidth = row.maxWidth;
        layout(row.text);
        EXPECT_EQ(sprite->glyphCount, row.glyphs) << row.text;
        EXPECT_EQ(sprite->layoutBox.height, std::floor(float(row.lines - 1) * lineAdvance + lineHeight)) << row.text;
    }
    sprite->style.maxWidth = 1000;
    layout("A\n\nB");
    // Newlines get no box, so index 1 is B, two line advances below the first line.
    EXPECT_FLOAT_EQ(sprite->glyphBoxes[1].y, -2 * lineAdvance - lineHeight);
    // A glyph wider than the whole width abandons the text and keeps the previous picture.
    layout("AB");
    const QorSharedBuffer* before = sprite->sprite->geometry.get();
    sprite->style.maxWidth = 2.0f;
    layout("AB");
    EXPECT_EQ(sprite->sprite->geometry.get(), before);
    // Abandoning clears the boxes although the old geometry stays, so the two no longer describe
    // the same text.
    EXPECT_TRUE(sprite->glyphBoxes.empty());
    EXPECT_EQ(sprite->layoutBox.height, 16.0f);
}

TEST_F(QorTextLayoutScalableTest, AlignmentCentresEachLineAndPutsTheBottomOnZero) {
    layout("AB\nA", 1, 2);
    const std::vector<Vertex> v = drawn();
    ASSERT_EQ(v.size(), 12u);
    const float bearing = float(face->getGlyphData(QorKEMString("A"), false, true)->bearingX) / 64.0f;
    EXPECT_FLOAT_EQ(v[0].x, bearing - (advance("A") + advance("B")) / 2);
    EXPECT_FLOAT_EQ(v[8].x, bearing - advance("A") / 2);
    EXPECT_FLOAT_EQ(sprite->glyphBoxes.back().y, 0.0f);
    const float total = lineHeight + 10.0f + lineHeight;
    // Unlike a glyph box, the layout box stores its top edge as y: with the bottom on 0, that is
    // the whole height.
    EXPECT_EQ(sprite->layoutBox.y, std::floor(total));
    EXPECT_EQ(sprite->layoutBox.height, std::floor(total));
    EXPECT_EQ(sprite->layoutBox.x, std::floor(-(advance("A") + advance("B")) / 2));
    // The empty text is one line high and aligns the same way.
    layout("", 2, 1);
    EXPECT_EQ(sprite->layoutBox.height, std::floor(lineHeight));
    EXPECT_EQ(sprite->layoutBox.y, std::floor(lineHeight / 2));
}

TEST_F(QorTextLayoutScalableTest, TruncationAndTheDrawnRange) {
    // Room for one line but not two, which would need 2 * lineHeight + 10. Glyphs on lines cut off
    // this way are not counted, unlike glyphs outside the drawn range below.
    sprite->style.maxHeight = lineHeight + 5.0f;
    layout("A\nB\nC");
    EXPECT_EQ(sprite->glyphCount, 1u);
    EXPECT_EQ(drawn().size(), 4u);

    sprite->style.maxHeight = 1e9f;
    // Skips A and B and draws C, D and E. All six still get boxes, so box indices count the whole
    // text and vertex indices only the drawn part.
    sprite->style.firstGlyph = 2;
    sprite->style.glyphCount = 3;
    layout("ABCDEF");
    std::vector<Vertex> v = drawn();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(sprite->glyphBoxes.size(), 6u);
    // Each quad shows its own glyph's place.
    const auto place = [&](const char* c) {
        // Places are found by the hash of a string with the size to ten decimals and the
        // character. The at call throws on an absent key, so a changed key format fails the test.
        return sprite->glyphPlaces.at(QorKEMString((std::string("/16.0000000000/") + c).c_str()).getHash());
    };
    EXPECT_FLOAT_EQ(v[0].u, float(place("C")->x) / 2048.0f);
    EXPECT_FLOAT_EQ(v[4].u, float(place("D")->x) / 2048.0f);
    EXPECT_FLOAT_EQ(v[8].u, float(place("E")->x) / 2048.0f);
    EXPECT_FLOAT_EQ(v[0].x, sprite->glyphBoxes[2].x + float(face->getGlyphData(QorKEMString("C"), false, true)->bearingX) / 64.0f);
    sprite->style.glyphCount = 0;
    layout("ABCDEF");
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(sprite->glyphBoxes.size(), 6u);
    // Typing a wrapped text out from nothing: a line whose glyphs have no quads yet still breaks
    // at the width; only a glyph wider than the whole width abandons the text.
    sprite->style.maxWidth = advance("A") + advance("B");
    layout("ABAB");
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(sprite->glyphCount, 4u);
    ASSERT_EQ(sprite->glyphBoxes.size(), 4u);
    EXPECT_EQ(sprite->glyphBoxes[2].x, 0.0f);
    EXPECT_LT(sprite->glyphBoxes[2].y, sprite->glyphBoxes[0].y);
}

TEST_F(QorTextLayoutScalableTest, ColoursPictographsTabsAndFallbacks) {
    sprite->style.color = {0.25f, 0.5f, 0.75f, 1.0f};
    layout("<color/1/0/0/1>A<color>B");
    std::vector<Vertex> v = drawn();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_TRUE(sameColor(v[0], {1, 0, 0, 1}));
    EXPECT_TRUE(sameColor(v[3], {1, 0, 0, 1}));
    // A color tag without an argument goes back to the colour before it, here the style's.
    EXPECT_TRUE(sameColor(v[4], sprite->style.color));

    // A pictograph keeps its own colours: its quad is white.
    layout("<color/red>A\xE2\x98\x80");
    v = drawn();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_TRUE(sameColor(v[0], {1.0f, 0.5f, 0.5f, 1.0f}));
    EXPECT_TRUE(sameColor(v[4], {1, 1, 1, 1}));

    layout("A\tB");
    EXPECT_FLOAT_EQ(sprite->glyphBoxes[1].width, 4 * advance(" "));
    // A character the face lacks is drawn as "?"; markup off draws tags as text.
    layout("\xEF\xBF\xBE");
    EXPECT_FLOAT_EQ(sprite->glyphBoxes[0].width, advance("?"));
    sprite->style.markup = 0;
    layout("<color/red>");
    EXPECT_EQ(sprite->glyphCount, 11u);
}

TEST_F(QorTextLayoutScalableTest, EveryTagOfTheScalableLayout) {
    QorResSCLFont::SPtr mono(new QorResSCLFont("Mono.ttf"));
    mono->setFontData(loadFile(kDejaVuMono).get());
    engine->fontFamilies[hashName("Mono")] = {mono};
    engine->colorEmoji[hashName("sun")] = {QorKEMString(), 0x2600};
    engine->colorEmoji[hashName("monoA")] = {QorKEMString("Mono"), 0x41};
    // SELF names itself: each expansion adds one A until the depth limit refuses the tag, which
    // then draws nothing. Its row below expects eight.
    QorSFontEng::Variables variables{{hashName("TWO"), "AB"}, {hashName("NAME"), "<color/red>X"},
                                     {hashName("SELF"), "A<var/SELF>"}};
    const QorColor4 white{1, 1, 1, 1}, red{1.0f, 0.5f, 0.5f, 1.0f};
    struct Row {
        const char* text;
        const char* same;  // the plain text whose glyphs the row must lay out
        float size;        // of the plain text
        const char* font;  // of the plain text
        QorColor4 color;   // of the first quad
    };
    // Rows with a missing, unknown or incomplete argument check that the tag is swallowed without
    // effect. The three code rows for A write 65 in hexadecimal, decimal and octal.
    const Row rows[] = {
        {"<size/32>A", "A", 32, "", white},
        {"<size/32><size>A", "A", 16, "", white},
        {"<size>A", "A", 16, "", white},
        {"<color/red>A", "A", 16, "", red},
        {"<color/1/0/0/1>A", "A", 16, "", {1, 0, 0, 1}},
        {"<color/nosuch>A", "A", 16, "", white},
        {"<color/red><color>A", "A", 16, "", white},
        {"<color/1/0>A", "A", 16, "", white},
        {"<name/Mono>A", "A", 16, "Mono", white},
        {"<name/Mono><name>A", "A", 16, "", white},
        {"<name/Mono><size/24>A", "A", 24, "Mono", white},
        {"<var/TWO>", "AB", 16, "", white},
        {"<var/NAME>", "X", 16, "", red},
        {"<var/UNKNOWN>A", "A", 16, "", white},
        {"<var/SELF>", "AAAAAAAA", 16, "", white},
        {"<pos/here>A", "A", 16, "", white},
        {"<code/0x41>", "A", 16, "", white},
        {"<code/65>", "A", 16, "", white},
        {"<code/0101>", "A", 16, "", white},
        {"<code/60>", "<", 16, "", white},  // a character code draws even "<"
        {"<emoji/sun>", "\xE2\x98\x80", 16, "", white},
        {"<emoji/monoA>", "A", 16, "Mono", white},
        {"<emoji/nosuch>A", "A", 16, "", white},
        {"<bogus/1>A", "A", 16, "", white},
        {"A<size/32", "A", 16, "", white},
    };
    for (const Row& row : rows) {
        auto plain = newSprite(false);
        plain->style.size = row.size;
        plain->style.fontName = QorKEMString(row.font);
        engine->layoutText(*plain, 0, 0, QorKEMString(row.same), true);
        // The same sprite serves all rows, and several leave a size, font or colour open, so each
        // layout has to start from the style again.
        layout(row.text, 0, 0, true, &variables);
        ASSERT_EQ(sprite->glyphBoxes.size(), plain->glyphBoxes.size()) << row.text;
        for (std::size_t i = 0; i < plain->glyphBoxes.size(); ++i) {
            EXPECT_EQ(sprite->glyphBoxes[i].x, plain->glyphBoxes[i].x) << row.text;
            EXPECT_EQ(sprite->glyphBoxes[i].width, plain->glyphBoxes[i].width) << row.text;
        }
        const std::vector<Vertex> mine = drawn();
        const std::vector<Vertex> theirs = vertices(*plain);
        ASSERT_EQ(mine.size(), theirs.size()) << row.text;
        ASSERT_FALSE(mine.empty()) << row.text;
        EXPECT_EQ(mine[1].x - mine[0].x, theirs[1].x - theirs[0].x) << row.text;
        EXPECT_EQ(mine[0].u, theirs[0].u) << row.text;  // the same atlas place
        EXPECT_TRUE(sameColor(mine[0], row.color)) << row.text;
    }
    // A family nobody registered abandons the text.
    layout("<name/Nobody>A");
    EXPECT_EQ(sprite->glyphCount, 0u);
    // Named positions are taken before alignment: both alignments are 2, yet p keeps its x from
    // the left edge and y 0. The trailing newline has already moved the pen down for q.
    layout("A<pos/p>B\n<pos/q>", 2, 2);
    EXPECT_FLOAT_EQ(sprite->namedPositions.at(hashName("p")).x, advance("A"));
    EXPECT_EQ(sprite->namedPositions.at(hashName("p")).y, 0.0f);
    EXPECT_FLOAT_EQ(sprite->namedPositions.at(hashName("q")).y, -(lineHeight + 10.0f));
}

TEST_F(QorTextLayoutScalableTest, AnEmojiWhoseReplacementNamesItselfStopsAtTheExpansionDepth) {
    QorResSCLFont::SPtr mono(new QorResSCLFont("Mono.ttf"));
    mono->setFontData(loadFile(kDejaVuMono).get());
    engine->fontFamilies[hashName("Mono")] = {mono};
    // The font name closes the tag it is inserted into and opens the same emoji again, so each
    // expansion leads to another. One glyph per permitted level remains, which makes the count
    // equal to the depth limit.
    engine->colorEmoji[hashName("loop")] = {QorKEMString("Mono><emoji/loop"), 0x41};
    layout("<emoji/loop>");
    EXPECT_EQ(sprite->glyphCount, QorTextMarkup::kMaxExpansionDepth);
}

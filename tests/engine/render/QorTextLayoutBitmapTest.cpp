/*
 * Lays out short strings in a small generated bitmap font and checks the numbers that come back:
 * vertices, glyph boxes, the box round the text, colours and named positions. The fixture builds
 * the font and one sprite for each test; a test sets the sprite's style, calls the layout helper
 * and reads the results off the same sprite. Style settings and results stay on that sprite
 * between calls, so the order of steps within a test matters. Some tests depend on this directly,
 * checking what a layout that gives up leaves behind from the one before.
 */
#include "engine/render/QorTextLayoutBitmap.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorBfbFile.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorTextSprite.h"
#include "tests/engine/render/QorTextTestFonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace textfonts;
using Box = QorSFontEng::QorTextSprite::QorBox;

namespace {

// The standard font: glyphs 8 x 10 texels, 10 pixels apart, tops 8 above the baseline; ascent 12
// and descent 4 make lines 16 high, 26 apart with the default spacing of 10.
class QorTextLayoutBitmapTest : public FontEngTest {
protected:
    // Adds a glyph 12 texels wide to the standard set, whose letters are 8 wide, so a test can
    // tell from the quad's width which glyph was drawn. "ButtonA" is only an alias: the font
    // itself knows the glyph as "PadA".
    void SetUp() override {
        FontEngTest::SetUp();
        BitmapFontPlan plan = standardBitmapFont();
        BitmapGlyph pad;
        pad.name = "PadA";
        pad.tx = 100;
        pad.width = 12;
        pad.advance = 14 * 64;
        plan.glyphs.push_back(pad);
        font = makeBitmapFont(plan);
        ASSERT_TRUE(font);
        engine->glyphAliases[hashName("ButtonA")] = QorKEMString("PadA");
        sprite = newSprite(true);
        sprite->style.fontName = QorKEMString("Test.bfb");
    }
    // Drops the sprite and font before the base class tears down. Left to the members' own
    // destructors, they would be released only after that teardown had run.
    void TearDown() override {
        sprite.reset();
        font.reset();
        FontEngTest::TearDown();
    }

    // The style must be set before the call, since only the text, alignment and variables are
    // passed here. For h, 0 is left, 1 centre and 2 right; for v, 0 is top, 1 centre and 2 bottom.
    void layout(const std::string& text, int32_t h = 0, int32_t v = 0,
                const QorSFontEng::Variables* variables = nullptr) {
        engine->layoutBitmapText(*sprite, h, v, QorKEMString(text.c_str()), variables);
    }
    const std::vector<QorSOSprite::QorBatchRecord>& batches() const { return sprite->sprite->batchList; }
    // Every drawn vertex, batch after batch.
    std::vector<Vertex> allVertices() const {
        std::vector<Vertex> out;
        for (const auto& batch : batches()) {
            // Starts at a value other than the expected 0, so the check below passes only if
            // readBlob really stored the format.
            uint32_t format = 9;
            for (const Vertex& v : readBlob(batch.geometry.get(), &format)) out.push_back(v);
            EXPECT_EQ(format, 0u);
        }
        return out;
    }
    std::vector<float> boxXs() const {
        std::vector<float> xs;
        for (const Box& box : sprite->glyphBoxes) xs.push_back(box.x);
        return xs;
    }

    QorResBMPFont::SPtr font;
    QorSFontEng::QorTextSprite::SPtr sprite;
};

// Compares exactly, without a tolerance, because the test font's metrics give whole numbers.
void expectBox(const Box& box, float x, float y, float w, float h) {
    EXPECT_EQ(box.x, x);
    EXPECT_EQ(box.y, y);
    EXPECT_EQ(box.width, w);
    EXPECT_EQ(box.height, h);
}

} // namespace

TEST_F(QorTextLayoutBitmapTest, OneLineGivesRoundedQuadsBoxesAndOneBatchOverTheFontTexture) {
    layout("AB");
    ASSERT_EQ(batches().size(), 1u);
    const QorSOSprite::QorBatchRecord& batch = batches()[0];
    EXPECT_EQ(batch.textureSet, font->textureSet);
    EXPECT_EQ(batch.modColor, (QorColor4{1, 1, 1, 1}));
    EXPECT_FALSE(sprite->sprite->geometry);
    EXPECT_FALSE(sprite->sprite->textureSet);
    const std::vector<Vertex> v = allVertices();
    ASSERT_EQ(v.size(), 8u);
    // A: top 8 above the pen, moved down by the ascent; corners TL, TR, BL, BR.
    EXPECT_EQ(v[0].x, 0.0f);
    EXPECT_EQ(v[0].y, -4.0f);
    // A quad's far corner lies one less than the glyph's size away: 0 + 8 - 1 = 7 across and -4 -
    // (10 - 1) = -13 down. The texture coordinates below follow the same rule, with 7 and 9
    // texels.
    EXPECT_EQ(v[1].x, 7.0f);
    EXPECT_EQ(v[2].y, -13.0f);
    EXPECT_EQ(v[4].x, 10.0f);
    // A sits at texel 0, B at texel 8 of the 128 x 64 texture.
    EXPECT_FLOAT_EQ(v[0].u, 0.0f);
    EXPECT_FLOAT_EQ(v[1].u, 7.0f / 128.0f);
    EXPECT_FLOAT_EQ(v[2].v, 9.0f / 64.0f);
    EXPECT_FLOAT_EQ(v[4].u, 8.0f / 128.0f);
    ASSERT_EQ(sprite->glyphBoxes.size(), 2u);
    // A glyph box spans the advance and the line height, not the drawn quad, and its y is the
    // bottom edge: -16 up to 0. The layout box's y is the top edge instead, hence 0 with a height
    // of 16.
    expectBox(sprite->glyphBoxes[0], 0, -16, 10, 16);
    expectBox(sprite->glyphBoxes[1], 10, -16, 10, 16);
    expectBox(sprite->layoutBox, 0, 0, 20, 16);
    EXPECT_EQ(sprite->glyphCount, 2u);
}

TEST_F(QorTextLayoutBitmapTest, LinesBreakWhenTheNextAdvanceExceedsTheWidthAndEqualFits) {
    struct Row {
        const char* text;
        float maxWidth;
        std::vector<float> xs;
        float height;
    };
    // Height is 16 for the last line plus 26 for each line before it: 42 for two, 68 for three. A
    // newline at the very end opens no further line, an empty line in the middle counts, and empty
    // text is still one line high. At width 19.5, B would end at 20 and so moves down.
    const Row rows[] = {
        {"AB", 20.0f, {0, 10}, 16},
        {"AB", 19.5f, {0, 0}, 42},
        {"ABC", 20.0f, {0, 10, 0}, 42},
        {"ABCDE", 20.0f, {0, 10, 0, 10, 0}, 68},
        {"A\n", 100.0f, {0}, 16},
        {"A\n\nB", 100.0f, {0, 0}, 68},
        {"", 100.0f, {}, 16},
    };
    for (const Row& row : rows) {
        sprite->style.maxWidth = row.maxWidth;
        layout(row.text);
        EXPECT_EQ(boxXs(), row.xs) << row.text << " in " << row.maxWidth;
        EXPECT_EQ(sprite->layoutBox.height, row.height) << row.text << " in " << row.maxWidth;
    }
    // Inner lines' boxes span the line advance, the last line's the line height.
    sprite->style.maxWidth = 20.0f;
    layout("ABC");
    // The first line's box runs from 0 down to -26, leaving no gap above the second line, which
    // starts at -26 and ends at -42.
    expectBox(sprite->glyphBoxes[0], 0, -26, 10, 26);
    expectBox(sprite->glyphBoxes[2], 0, -42, 10, 16);
}

TEST_F(QorTextLayoutBitmapTest, AlignmentShiftsEachLineAndTheWholeText) {
    struct Row {
        int32_t h, v;
        uint8_t centreAdjust;
        float firstX, firstY;
        Box box;
    };
    // Vertical alignment adds to the top-aligned y of -4: half the height of 16 gives 4, the full
    // height gives 12. A centre adjustment of 3 is taken off the shift, 8 - 3 = 5, so the quad's
    // top is at 1 and the layout box's at 5.
    const Row rows[] = {
        {0, 0, 0, 0, -4, {0, 0, 20, 16}},
        {1, 0, 0, -10, -4, {-10, 0, 20, 16}},
        {2, 0, 0, -20, -4, {-20, 0, 20, 16}},
        {0, 1, 0, 0, 4, {0, 8, 20, 16}},
        {0, 2, 0, 0, 12, {0, 16, 20, 16}},
        {0, 1, 3, 0, 1, {0, 5, 20, 16}},
        {0, 2, 3, 0, 12, {0, 16, 20, 16}},  // the adjustment is for centred text only
        {7, -1, 0, 0, -4, {0, 0, 20, 16}},  // unknown codes align left and top
    };
    for (const Row& row : rows) {
        BitmapFontPlan plan = standardBitmapFont();
        plan.centreAdjust = row.centreAdjust;
        font = makeBitmapFont(plan);
        layout("AB", row.h, row.v);
        const std::vector<Vertex> v = allVertices();
        ASSERT_EQ(v.size(), 8u);
        EXPECT_EQ(v[0].x, row.firstX) << row.h << "/" << row.v;
        EXPECT_EQ(v[0].y, row.firstY) << row.h << "/" << row.v;
        expectBox(sprite->layoutBox, row.box.x, row.box.y, row.box.width, row.box.height);
    }
    // Centring is per line: the short second line moves by half its own width.
    layout("AB\nC", 1, 0);
    const std::vector<Vertex> v = allVertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].x, -10.0f);
    // Vertex 8 is the first corner of the third glyph, at four vertices a glyph. C's line is 10
    // wide and moves left by 5, while the line above it is 20 wide and moves by 10.
    EXPECT_EQ(v[8].x, -5.0f);
    // Bottom alignment puts the last line's boxes on y = 0.
    layout("AB\nC", 0, 2);
    EXPECT_EQ(sprite->glyphBoxes.back().y, 0.0f);
    expectBox(sprite->layoutBox, 0, 42, 20, 42);
}

// With a limit of 30 the first line ends at 16 and fits, but the second would end at 26 + 16 = 42.
// Glyphs of dropped lines are missing from the glyph count as well as from the vertices.
TEST_F(QorTextLayoutBitmapTest, LinesEndingBelowTheMaximumHeightAreLeftOut) {
    sprite->style.maxHeight = 30.0f;
    layout("A\nB\nC");
    EXPECT_EQ(sprite->glyphCount, 1u);
    EXPECT_EQ(allVertices().size(), 4u);
    sprite->style.maxHeight = 42.0f;  // the second line ends exactly there
    layout("A\nB\nC");
    EXPECT_EQ(sprite->glyphCount, 2u);
    EXPECT_EQ(allVertices().size(), 8u);
}

// The range counts glyphs from 0 over the whole text: start 2 and count 3 draw C, D and E at the
// places they have in the full line. Layout ignores the range, so boxes and the glyph count still
// cover all six.
TEST_F(QorTextLayoutBitmapTest, TheDrawnRangeGivesQuadsToItsGlyphsAndBoxesToAll) {
    sprite->style.firstGlyph = 2;
    sprite->style.glyphCount = 3;
    layout("ABCDEF");
    std::vector<Vertex> v = allVertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].x, 20.0f);
    EXPECT_EQ(v[4].x, 30.0f);
    EXPECT_EQ(v[8].x, 40.0f);
    // Each quad shows its own glyph: C at texel 16, D at 24, E at 32.
    EXPECT_FLOAT_EQ(v[0].u, 16.0f / 128.0f);
    EXPECT_FLOAT_EQ(v[4].u, 24.0f / 128.0f);
    EXPECT_FLOAT_EQ(v[8].u, 32.0f / 128.0f);
    EXPECT_EQ(sprite->glyphBoxes.size(), 6u);
    EXPECT_EQ(sprite->glyphCount, 6u);

    sprite->style.firstGlyph = 4;
    sprite->style.glyphCount = QorTextStyle::kAllGlyphs;
    layout("ABCDEF");
    // From glyph 4 to the end leaves E and F, two quads of four vertices.
    EXPECT_EQ(allVertices().size(), 8u);
    sprite->style.glyphCount = 0;
    for (uint32_t first : {0u, 3u, 0xFFFFFFFFu}) {
        sprite->style.firstGlyph = first;
        layout("ABCDEF");
        // A count of 0 leaves the batch list empty rather than holding a batch with no vertices,
        // wherever the range starts.
        EXPECT_TRUE(batches().empty());
        EXPECT_EQ(sprite->glyphBoxes.size(), 6u);
    }
    // Near the top of the counter the sum does not wrap round.
    sprite->style.firstGlyph = 0xFFFFFFF0u;
    sprite->style.glyphCount = 0xFFFFFFF0u;
    layout("AB");
    EXPECT_TRUE(batches().empty());
}

// Two glyphs fit on a line, so the drawn range ends with the first line. The other two lines must
// still get their boxes, so that line breaks stay put while more glyphs are revealed.
TEST_F(QorTextLayoutBitmapTest, TypingOutWrappedTextLaysOutLinesThatHaveNoQuadsYet) {
    sprite->style.maxWidth = 20.0f;
    sprite->style.glyphCount = 2;
    layout("ABCDEF");
    EXPECT_EQ(sprite->glyphCount, 6u);
    EXPECT_EQ(allVertices().size(), 8u);
    EXPECT_EQ(boxXs(), (std::vector<float>{0, 10, 0, 10, 0, 10}));
}

// The width of 5 is less than one advance of 10, so even an empty line cannot take the first
// glyph. The boxes, layout box and glyph count are reset by then, but the old batch stays;
// comparing the buffer's address shows that it was not rebuilt.
TEST_F(QorTextLayoutBitmapTest, AGlyphWiderThanTheLineAbandonsAndKeepsThePreviousPicture) {
    layout("AB");
    ASSERT_EQ(batches().size(), 1u);
    const QorSharedBuffer* before = batches()[0].geometry.get();
    sprite->style.maxWidth = 5.0f;
    layout("AB");
    ASSERT_EQ(batches().size(), 1u);
    EXPECT_EQ(batches()[0].geometry.get(), before);
    EXPECT_TRUE(sprite->glyphBoxes.empty());
    expectBox(sprite->layoutBox, 0, 0, 0, 16);
    EXPECT_EQ(sprite->glyphCount, 0u);
}

// Unlike a glyph that is too wide, a failed font lookup leaves the old boxes in place too: still
// two, although the new text has three letters.
TEST_F(QorTextLayoutBitmapTest, WithoutTheFontOrItsLanguageNothingHappens) {
    layout("AB");
    const QorSharedBuffer* before = batches()[0].geometry.get();
    engine->language = QorKEMString("en");
    layout("ABC");
    EXPECT_EQ(sprite->glyphBoxes.size(), 2u);
    EXPECT_EQ(batches()[0].geometry.get(), before);
    // Switches the language back first, so that the missing font name is what stops the next
    // layout.
    engine->language = QorKEMString("ja");
    sprite->style.fontName = QorKEMString("Missing.bfb");
    layout("ABC");
    EXPECT_EQ(sprite->glyphBoxes.size(), 2u);

    // English sections are found once the engine speaks English.
    BitmapFontPlan english = standardBitmapFont();
    english.name = "English.bfb";
    english.language = "en";
    QorResBMPFont::SPtr en = makeBitmapFont(english);
    engine->language = QorKEMString("en");
    sprite->style.fontName = QorKEMString("English.bfb");
    layout("ABC");
    EXPECT_EQ(sprite->glyphBoxes.size(), 3u);
}

// The text before the first tag is an empty run, which is why there are two batches and not three.
// The bare color tag returns to the style's colour, and tags take up no width: B follows A at x =
// 10.
TEST_F(QorTextLayoutBitmapTest, ColourTagsSplitTheTextIntoRunsAndEmptyRunsMakeNoBatch) {
    sprite->style.color = {0.25f, 0.5f, 0.75f, 1.0f};
    layout("<color/1/0/0/1>A<color>B");
    ASSERT_EQ(batches().size(), 2u);
    EXPECT_EQ(batches()[0].modColor, (QorColor4{1, 0, 0, 1}));
    EXPECT_EQ(batches()[1].modColor, sprite->style.color);
    const std::vector<Vertex> red = readBlob(batches()[0].geometry.get());
    const std::vector<Vertex> plain = readBlob(batches()[1].geometry.get());
    ASSERT_EQ(red.size(), 4u);
    ASSERT_EQ(plain.size(), 4u);
    EXPECT_EQ(red[0].x, 0.0f);
    EXPECT_EQ(plain[0].x, 10.0f);
    // Committing a batch returns the sprite to a new sprite's state.
    EXPECT_EQ(sprite->sprite->modColor, (QorColor4{1, 1, 1, 1}));
    EXPECT_EQ(sprite->sprite->blendMode, 1u);
}

TEST_F(QorTextLayoutBitmapTest, EveryTagOfTheBitmapLayout) {
    // Variable text is itself read for tags, so NAME changes the colour. SELF contains itself and
    // adds one A per expansion, so its glyph count equals the depth limit at which expansion
    // stops.
    const QorColor4 white{1, 1, 1, 1}, red{1.0f, 0.5f, 0.5f, 1.0f};
    QorSFontEng::Variables variables{{hashName("TWO"), "AB"}, {hashName("NAME"), "<color/red>A"},
                                     {hashName("SELF"), "A<var/SELF>"}};
    struct Row {
        const char* text;
        uint32_t glyphs;
        float firstWidth;     // right minus left of the first quad, plus one
        QorColor4 lastColor;  // of the last batch
    };
    const Row rows[] = {
        {"<color/red>A", 1, 8, red},
        {"<color/1/0/0/1>A", 1, 8, {1, 0, 0, 1}},
        {"<color/0.5/x/1/1>A", 1, 8, {0.5f, 0, 1, 1}},  // not a number counts as 0
        {"<color/nosuch>A", 1, 8, white},
        {"<color/red><color>A", 1, 8, white},
        {"<color><color>A", 1, 8, white},
        {"<color/1/0>A", 1, 8, white},
        {"<var/TWO>", 2, 8, white},
        {"<var/NAME>", 1, 8, red},
        {"<var/UNKNOWN>A", 1, 8, white},
        {"<var/SELF>", QorTextMarkup::kMaxExpansionDepth, 8, white},
        {"<pos/here>A", 1, 8, white},
        {"<emoji/ButtonA>", 1, 12, white},
        {"<emoji/PadA>", 1, 12, white},
        {"<emoji/nosuch>", 1, 8, white},  // "Invalid"
        {"<emoji>A", 1, 8, white},
        {"<size/32>A", 1, 8, white},      // not a bitmap tag
        {"<name/Other>A", 1, 8, white},   // not a bitmap tag
        {"<code/65>B", 1, 8, white},      // not a bitmap tag
        {"<bogus/1>A", 1, 8, white},
        {"A<color/red", 1, 8, white},     // cut off: nothing
    };
    for (const Row& row : rows) {
        layout(row.text, 0, 0, &variables);
        EXPECT_EQ(sprite->glyphCount, row.glyphs) << row.text;
        const std::vector<Vertex> v = allVertices();
        ASSERT_GE(v.size(), 4u) << row.text;
        // Adds back the one that the quad's right edge leaves out, giving 12 for PadA and 8 for
        // the letters and "Invalid".
        EXPECT_EQ(v[1].x - v[0].x + 1, row.firstWidth) << row.text;
        ASSERT_FALSE(batches().empty());
        EXPECT_EQ(batches().back().modColor, row.lastColor) << row.text;
    }
    layout("<pos/here>A", 0, 0, &variables);
    ASSERT_EQ(sprite->namedPositions.count(hashName("here")), 1u);
}

// Centre and bottom alignment are requested to show that they do not touch named positions: C's
// quad moves, yet q stays at x = 0 on the second line, 26 below the first. Both p tags sit at x =
// 10, so it is y = -26 instead of 0 that proves the later one won.
TEST_F(QorTextLayoutBitmapTest, NamedPositionsKeepTheRawPen) {
    layout("A<pos/p>B\n<pos/q>C<pos/p>", 1, 2);
    ASSERT_EQ(sprite->namedPositions.size(), 2u);
    const auto& p = sprite->namedPositions.at(hashName("p"));
    const auto& q = sprite->namedPositions.at(hashName("q"));
    EXPECT_EQ(p.x, 10.0f);  // the later entry replaces the first
    EXPECT_EQ(p.y, -26.0f);
    EXPECT_EQ(p.word, 0u);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, -26.0f);
}

TEST_F(QorTextLayoutBitmapTest, TabsSpacesAndMissingGlyphs) {
    // The tab is a glyph of its own with a quad and a box 40 wide, four ordinary advances, so B
    // starts at 10 + 40 = 50.
    layout("A\tB");
    std::vector<Vertex> v = allVertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[4].u, 48.0f / 128.0f);  // the tab draws the space glyph
    EXPECT_EQ(v[8].x, 50.0f);
    EXPECT_EQ(sprite->glyphBoxes[1].width, 40.0f);

    layout("AZB");  // "Z" is drawn as "Invalid"
    v = allVertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[4].u, 64.0f / 128.0f);

    BitmapFontPlan plan = standardBitmapFont();
    // Relies on "Invalid" being the last glyph of a fresh standard plan; the fixture's extra glyph
    // was added to another copy. With no substitute, Z takes no space and gets no box, so B
    // directly follows A.
    plan.glyphs.pop_back();  // no "Invalid"
    font = makeBitmapFont(plan);
    layout("AZB");
    EXPECT_EQ(boxXs(), (std::vector<float>{0, 10}));

    // With markup off the tag is plain text of 11 characters. The standard font is put back first,
    // because without "Invalid" a character the font lacks would not be counted.
    sprite->style.markup = 0;
    font = makeBitmapFont(standardBitmapFont());
    layout("<color/red>");
    EXPECT_EQ(sprite->glyphCount, 11u);
}

// Builds the font by hand, from the parsed header and the first dataSize bytes, and gives it no
// texture set. Its name matches the sprite's style, so layout finds it by the usual lookup. The
// texture size of 0 must yield coordinates of 0, not the result of a division by zero, while the
// batch and boxes are made as normal.
TEST_F(QorTextLayoutBitmapTest, AFontWithoutTextureStillLaysOut) {
    BitmapFontPlan plan = standardBitmapFont();
    plan.textureWidth = 0;
    plan.textureHeight = 0;
    std::vector<uint8_t> bytes = bitmapFontBytes(plan);
    std::optional<QorBfbHeader> header = QorBfbFile::parse(bytes.data(), bytes.size());
    ASSERT_TRUE(header);
    QorResBMPFont::SPtr bare(new QorResBMPFont("Test.bfb"));
    QorSharedBuffer::SPtr data(new QorSharedBuffer(header->dataSize));
    std::memcpy(data->data, bytes.data(), header->dataSize);
    bare->setFontData(data.get(), *header);
    font = bare;
    layout("AB");
    ASSERT_EQ(batches().size(), 1u);
    EXPECT_FALSE(batches()[0].textureSet);
    EXPECT_EQ(sprite->glyphBoxes.size(), 2u);
    for (const Vertex& v : allVertices()) EXPECT_EQ(v.u + v.v, 0.0f);
}

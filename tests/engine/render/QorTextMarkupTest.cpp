/*
 * Reads marked-up strings to their end and compares the result with a flat transcript. The helper
 * walk takes a tag at '<' and otherwise one character, with variables spliced into the text and
 * read in turn. Tags it cannot expand stay visible in brackets, which is how the tests see where
 * expansion stopped.
 */
#include "engine/render/QorTextMarkup.h"

#include "engine/core/QorHashName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::ElementsAre;
using Tag = QorTextMarkup::Tag;

namespace {

// Reads the whole text: characters as they are, tags as "[name|arg|...]", cut-off tags as "[cut]".
// Variables expand as the layouts expand them.
std::string walk(const std::string& text, const QorTextMarkup::Variables* variables = nullptr) {
    QorTextMarkup markup(text, variables);
    std::string out;
    std::string character;
    uint8_t pictograph = 0;
    Tag tag;
    while (!markup.atEnd()) {
        if (markup.peek() == '<') {
            // A failed read has to use up the rest of the text, or this loop would go on reading
            // after the mark.
            if (!markup.readTag(tag)) {
                out += "[cut]";
                continue;
            }
            // On success the cursor stands before the inserted value, so the loop simply goes on.
            // A refused tag, whether unknown, without argument or too deep, falls through and is
            // printed.
            if (tag.is("var") && markup.expandVariable(tag)) continue;
            out += "[";
            for (std::size_t i = 0; i < tag.args.size(); ++i) out += (i ? "|" : "") + tag.args[i];
            out += "]";
            continue;
        }
        markup.nextChar(character, pictograph);
        out += character;
    }
    return out;
}

} // namespace

TEST(QorTextMarkup, TagsSplitAtSlashesAndCompleteOnlyAtSlashOrClose) {
    struct Row {
        const char* text;
        const char* read;
    };
    const Row rows[] = {
        {"<color/red>A", "[color|red]A"},
        {"<color>A", "[color]A"},
        {"<color/>A", "[color|]A"},
        {"<color/1/0/0/1>A<color>B", "[color|1|0|0|1]A[color]B"},
        {"<a><b>c", "[a][b]c"},
        {"<>x", "[]x"},
        {"A<color/red", "A[cut]"},
        {"A<", "A[cut]"},
        {"<x<y>z", "[x<y]z"},
        {"no tags", "no tags"},
    };
    for (const Row& row : rows) EXPECT_EQ(walk(row.text), row.read) << row.text;
}

TEST(QorTextMarkup, VariablesInsertTheirValueAndReadingGoesOnInsideIt) {
    QorTextMarkup::Variables variables{{hashName("NAME"), "<color/red>X"}, {hashName("EMPTY"), ""}};
    EXPECT_EQ(walk("a<var/NAME>b", &variables), "a[color|red]Xb");
    EXPECT_EQ(walk("<var/EMPTY>b", &variables), "b");
    EXPECT_EQ(walk("<var/MISSING>b", &variables), "[var|MISSING]b");
    EXPECT_EQ(walk("<var>b", &variables), "[var]b");
    EXPECT_EQ(walk("<var/NAME>b", nullptr), "[var|NAME]b");
}

TEST(QorTextMarkup, SelfReferencingVariablesStopAtTheExpansionDepth) {
    QorTextMarkup::Variables variables{
        {hashName("SELF"), "a<var/SELF>"},
        {hashName("PING"), "p<var/PONG>"},
        {hashName("PONG"), "q<var/PING>"},
        {hashName("TWICE"), "<var/TWICE><var/TWICE>"},
    };
    const uint32_t depth = QorTextMarkup::kMaxExpansionDepth;
    // Each level leaves one a, and the refused tag is passed over so that the ! is still read.
    EXPECT_EQ(walk("<var/SELF>!", &variables), std::string(depth, 'a') + "[var|SELF]!");
    const std::string cycle = walk("<var/PING>", &variables);
    // The two tags have equal length, so the size is right whichever of them is the refused one.
    EXPECT_EQ(cycle.size(), depth + std::string("[var|PONG]").size());
    // Doubling at every level stays bounded by the depth too: 2^depth refused tags.
    const std::string doubled = walk("<var/TWICE>", &variables);
    // At a depth of 8, for example, 256 refused tags of 11 characters make 2816.
    EXPECT_EQ(doubled.size(), (1u << depth) * std::string("[var|TWICE]").size());
    // Once the value has been read, the depth is back to where the tag was.
    EXPECT_EQ(walk("<var/SELF><var/SELF>", &variables),
              std::string(depth, 'a') + "[var|SELF]" + std::string(depth, 'a') + "[var|SELF]");
}

TEST(QorTextMarkup, ReplacedTagsAreReadFromTheirStart) {
    QorTextMarkup markup(std::string("<code/0x41>B"), nullptr);
    Tag tag;
    ASSERT_TRUE(markup.readTag(tag));
    markup.replaceTag(tag, QorTextMarkup::codeUnitText(tag.args[1]));
    EXPECT_EQ(markup.text(), "AB");
    EXPECT_EQ(markup.position(), 0u);
}

TEST(QorTextMarkup, CodeUnitsReadWithBasePrefixesAndCutToSixteenBits) {
    EXPECT_EQ(QorTextMarkup::codeUnitText("0x41"), "A");
    EXPECT_EQ(QorTextMarkup::codeUnitText("65"), "A");
    EXPECT_EQ(QorTextMarkup::codeUnitText("0101"), "A");
    EXPECT_EQ(QorTextMarkup::codeUnitText("0x10041"), "A");
    EXPECT_EQ(QorTextMarkup::codeUnitText("0x3042"), "\xE3\x81\x82");
    // Zero gives empty text, not a zero byte, which would end the text being read.
    EXPECT_EQ(QorTextMarkup::codeUnitText("0"), "");
    EXPECT_EQ(QorTextMarkup::codeUnitText("nonsense"), "");
}

TEST(QorTextMarkup, DisplayCharactersKeepTheirPartners) {
    // A regional-indicator pair is one character, drawn as a pictograph.
    QorTextMarkup markup(std::string("\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5" "A\xE3\x81\x82"), nullptr);
    std::vector<std::string> characters;
    std::vector<int> pictographs;
    std::string character;
    uint8_t pictograph = 0;
    while (markup.nextChar(character, pictograph)) {
        characters.push_back(character);
        pictographs.push_back(pictograph);
    }
    EXPECT_THAT(characters, ElementsAre("\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5", "A", "\xE3\x81\x82"));
    EXPECT_THAT(pictographs, ElementsAre(1, 0, 0));
}

TEST(QorTextMarkup, TextStopsAtItsFirstZeroByte) {
    // The length is given because a plain C string would stop at the zero: seven bytes go in, two
    // are read.
    EXPECT_EQ(walk(std::string("AB\0<CD>", 7)), "AB");
    QorTextMarkup::Variables variables{{hashName("Z"), std::string("x\0y", 3)}};
    // A zero byte ends only the value; the text around it goes on to the !.
    EXPECT_EQ(walk("<var/Z>!", &variables), "x!");
}

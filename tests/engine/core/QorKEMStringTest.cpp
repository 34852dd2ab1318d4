/*
 * Exercises a string that can hold its value as text, integer and float together with a cached
 * length and hash, each with its own valid bit. Getters derive a form from one that is current,
 * and changes drop the forms that no longer match, so the tables check the flags next to the
 * values. Length, find, substr and split are tested on displayed characters, where an emoji of
 * several code points counts as one. The last test walks randomly glued, partly broken UTF-8 and
 * rebuilds it piece by piece.
 */
#include "engine/core/QorKEMString.h"

#include "engine/core/QorHashName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using S = QorKEMString;
// One bit per form. All five together make 31, the number the tables use for a string whose forms
// are all current.
constexpr uint32_t T = S::kValidText, I = S::kValidInteger, F = S::kValidFloat, L = S::kValidLength,
                   H = S::kValidHash;

S text(const char* t) { return S(t); }
// Only F is current in the result, so the text is formatted with these digits when it is first
// read: -0.25 with 2 digits gives "-0.25".
S floatWith(float v, int32_t digits) {
    S s;
    s.setFractionDigits(digits);
    s.setFloat(v);
    return s;
}
S integer(int64_t v) {
    S s;
    s.setInteger(v);
    return s;
}

// Flag emoji of Japan: two regional indicators.
#define FLAG_JP "\xf0\x9f\x87\xaf\xf0\x9f\x87\xb5"

}  // namespace

// Every row is read as integer, then as float, then as text, then its length and hash; the flags
// are checked right after the change and again after the reads, so the table shows which forms
// each change leaves current and which reads cache what.
TEST(QorKEMString, ConversionTable) {
    struct Row {
        const char* name;
        std::function<S()> make;
        uint32_t flagsAfterChange;
        // Fractions are cut toward zero, so "-7.9" gives -7. Digits too long for 64 bits wrap:
        // 99999999999999999999 minus five times 2^64 is 7766279631452241919. A float out of range
        // stops at the limit instead, so 1e30 gives the largest int64_t.
        int64_t asInt;
        // Text counts as a number only if it is an optional minus, digits and at most one point. A
        // plus sign, a blank, a letter or a second point makes both numeric forms 0, while "3."
        // still reads as 3.
        float asFloat;
        // Float digits are cut, not rounded: -2.75 with 1 digit is "-2.7". The point stays even
        // with no digits after it, negative zero loses its sign, and a request for 99 digits
        // yields 51.
        const char* asText;
        uint32_t length;
        uint32_t flagsAfterReads;
    };
    const Row rows[] = {
        {"new string", [] { return S(); }, 31, 0, 0.0f, "", 0, 31},
        {"integer text", [] { return text("42"); }, T, 42, 42.0f, "42", 2, T | I | F | L | H},
        {"fraction dropped", [] { return text("-7.9"); }, T, -7, -7.9f, "-7.9", 4, 31},
        {"minus half", [] { return text("-0.5"); }, T, 0, -0.5f, "-0.5", 4, 31},
        {"trailing letter", [] { return text("12a"); }, T, 0, 0.0f, "12a", 3, 31},
        {"empty text", [] { return text(""); }, T, 0, 0.0f, "", 0, 31},
        {"lone minus", [] { return text("-"); }, T, 0, 0.0f, "-", 1, 31},
        {"plus sign", [] { return text("+3"); }, T, 0, 0.0f, "+3", 2, 31},
        {"blank", [] { return text(" 3"); }, T, 0, 0.0f, " 3", 2, 31},
        {"two points", [] { return text("1.2.3"); }, T, 0, 0.0f, "1.2.3", 5, 31},
        {"bare point", [] { return text("3."); }, T, 3, 3.0f, "3.", 2, 31},
        {"long digits wrap", [] { return text("99999999999999999999"); }, T, 7766279631452241919LL, 1e20f,
         "99999999999999999999", 20, 31},
        // Reading the integer of a float truncates every time without caching it.
        {"float 2.0", [] { return floatWith(2.0f, 10); }, F, 2, 2.0f, "2.0000000000", 12, F | T | L | H},
        {"float 1.5", [] { return floatWith(1.5f, 10); }, F, 1, 1.5f, "1.5000000000", 12, F | T | L | H},
        {"float -0.25, 2 digits", [] { return floatWith(-0.25f, 2); }, F, 0, -0.25f, "-0.25", 5, F | T | L | H},
        {"float -2.75, 1 digit", [] { return floatWith(-2.75f, 1); }, F, -2, -2.75f, "-2.7", 4, F | T | L | H},
        {"float 3.0, no digits", [] { return floatWith(3.0f, 0); }, F, 3, 3.0f, "3.", 2, F | T | L | H},
        {"float -0.0", [] { return floatWith(-0.0f, 10); }, F, 0, -0.0f, "0.0000000000", 12, F | T | L | H},
        {"float 0.1, 3 digits", [] { return floatWith(0.1f, 3); }, F, 0, 0.1f, "0.100", 5, F | T | L | H},
        {"float beyond 32 bits", [] { return floatWith(3e9f, 2); }, F, 3000000000LL, 3e9f, "3000000000.00", 13,
         F | T | L | H},
        {"float beyond 64 bits", [] { return floatWith(1e30f, 0); }, F, std::numeric_limits<int64_t>::max(), 1e30f,
         "1000000015047466219876688855040.", 32, F | T | L | H},
        {"float digits clamped", [] { return floatWith(0.5f, 99); }, F, 0, 0.5f,
         "0.500000000000000000000000000000000000000000000000000", 53, F | T | L | H},
        // An integer converts to a float without caching it.
        {"integer -123", [] { return integer(-123); }, I, -123, -123.0f, "-123", 4, I | T | L | H},
        {"smallest integer", [] { return integer(std::numeric_limits<int64_t>::min()); }, I,
         std::numeric_limits<int64_t>::min(), -9.223372e18f, "-9223372036854775808", 20, I | T | L | H},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The string is const, yet its flags grow during the reads: getters fill the cached forms
        // of a const string too.
        const S s = row.make();
        EXPECT_EQ(s.getValidFlags(), row.flagsAfterChange);
        EXPECT_EQ(s.getInt64(), row.asInt);
        EXPECT_FLOAT_EQ(s.getFloat(), row.asFloat);
        EXPECT_STREQ(s.getCStr(), row.asText);
        EXPECT_EQ(s.getLength(), row.length);
        EXPECT_EQ(s.getHash(), hashName(row.asText));
        EXPECT_EQ(s.getValidFlags(), row.flagsAfterReads);
    }
}

TEST(QorKEMString, TextReadBeforeIntegerParsesTheText) {
    const S s = floatWith(2.75f, 1);
    EXPECT_STREQ(s.getCStr(), "2.7");
    EXPECT_EQ(s.getInt64(), 2);
    EXPECT_EQ(s.getValidFlags(), F | T | I);
    EXPECT_EQ(S().getHash(), 0xcde723a5u);
}

// Each text change leaves exactly the text current, whatever was cached before.
TEST(QorKEMString, ChangesLeaveOnlyTheText) {
    struct Row {
        const char* name;
        std::function<void(S&)> change;
        const char* text;
        // Counts stored bytes, padding included. After resize(5) it is 5, while getLength and
        // getHash still see only "12".
        uint32_t bytes;
    };
    // Two rows use the same string as source and target. "1212" and "2" come out only if the old
    // text is still readable while the new one is built.
    const Row rows[] = {
        {"setText", [](S& s) { s.setText("xyz"); }, "xyz", 3},
        {"setText null", [](S& s) { s.setText(nullptr); }, "", 0},
        {"append", [](S& s) { s.append("!"); }, "12!", 3},
        {"appendChar", [](S& s) { s.appendChar('#'); }, "12#", 3},
        {"appendText of an integer", [](S& s) { s.appendText(integer(7)); }, "127", 3},
        {"appendText of itself", [](S& s) { s.appendText(s); }, "1212", 4},
        {"resize cuts", [](S& s) { s.resize(1); }, "1", 1},
        {"resize pads with zeros", [](S& s) { s.resize(5); }, "12", 5},
        {"format", [](S& s) { s.format("%s=%d", "n", 3); }, "n=3", 3},
        {"substr into itself", [](S& s) { s.substr(s, 1, 1); }, "2", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        S s("12");
        // These reads cache every form of "12", so a change that kept a stale one would fail the
        // flag check after it.
        s.getInt64();
        s.getFloat();
        s.getLength();
        s.getHash();
        ASSERT_EQ(s.getValidFlags(), 31u);
        row.change(s);
        EXPECT_EQ(s.getValidFlags(), T);
        EXPECT_STREQ(s.getCStr(), row.text);
        EXPECT_EQ(s.getByteLength(), row.bytes);
        EXPECT_EQ(s.getHash(), hashName(row.text));
        // The row texts are ASCII, so their byte count equals their character count.
        EXPECT_EQ(s.getLength(), std::string(row.text).size());
    }

    S other = integer(7);
    S ab("ab");
    ab.appendText(other);
    EXPECT_STREQ(ab.getCStr(), "ab7");
    EXPECT_EQ(other.getValidFlags(), I | T);  // the source's text was made current, nothing else

    S fromFloat = floatWith(1.25f, 2);
    // Appending to a float first makes its text with the 2 digits, "1.25", and then adds to it.
    // The float form is dropped, and "1.25x" is not a number, so the integer read below gives 0
    // and not 1.
    fromFloat.append("x");
    EXPECT_STREQ(fromFloat.getCStr(), "1.25x");
    EXPECT_EQ(fromFloat.getInt64(), 0);
}

TEST(QorKEMString, CopiesKeepEveryCachedField) {
    S source = floatWith(0.5f, 3);
    source.getHash();  // flags F|T|H, text "0.500"
    S copy(source);
    EXPECT_EQ(copy.getValidFlags(), source.getValidFlags());
    EXPECT_EQ(copy.getFractionDigits(), 3);
    EXPECT_STREQ(copy.getCStr(), "0.500");
    S assigned;
    assigned = source;
    EXPECT_EQ(assigned.getValidFlags(), F | T | H);
    const S& itself = assigned;
    // Self-assignment must not release or clear the text before copying it.
    assigned = itself;
    EXPECT_STREQ(assigned.getCStr(), "0.500");
    EXPECT_EQ(assigned.getFractionDigits(), 3);

    S moved(std::move(assigned));
    EXPECT_STREQ(moved.getCStr(), "0.500");
    EXPECT_EQ(assigned.getValidFlags(), 31u);  // NOLINT: a moved-from string is a new string
    EXPECT_STREQ(assigned.getCStr(), "");

    const std::string longText(40, 'q');
    S big(longText.c_str());
    S bigCopy = big;
    EXPECT_EQ(bigCopy.getCStr(), longText);
}

TEST(QorKEMString, DisplayCharacters) {
    struct Row {
        const char* name;
        const char* text;
        // Displayed characters, neither bytes nor code points. The flag is 8 bytes and two code
        // points but counts 1, while a lone regional indicator before "a" stays a character of its
        // own, giving 2.
        uint32_t length;
        uint8_t firstIsPictograph;
    };
    // Variation selectors, keycap marks and skin tones join the character before them and add
    // nothing to the length. Broken input still advances: a sequence cut short is one character,
    // each stray byte is one, and a five-byte lead takes its four followers along, so "z" after it
    // is the second character.
    const Row rows[] = {
        {"ascii", "abc", 3, 0},
        {"kana", "\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86", 3, 0},
        {"two-byte", "\xc3\xa9t\xc3\xa9", 3, 0},
        {"flag", FLAG_JP, 1, 1},
        {"two flags", FLAG_JP FLAG_JP, 2, 1},
        {"flag then letter", FLAG_JP "a", 2, 1},
        {"lone regional indicator", "\xf0\x9f\x87\xaf" "a", 2, 0},
        {"variation selector", "A\xef\xb8\x8f", 1, 1},
        {"keycap with selector", "1\xef\xb8\x8f\xe2\x83\xa3", 1, 1},
        {"keycap", "#\xe2\x83\xa3" "b", 2, 1},
        {"skin tone", "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd", 1, 1},
        {"selector before skin tone", "\xf0\x9f\x91\x8d\xef\xb8\x8f\xf0\x9f\x8f\xbb", 1, 1},
        {"sun", "\xe2\x98\x80", 1, 1},
        {"face", "\xf0\x9f\x98\x80" "x", 2, 1},
        {"supplemental symbol", "\xf0\x9f\xa4\x94", 1, 1},
        {"outside the pictograph ranges", "\xf0\x9f\x80\x84", 1, 0},
        {"cut short", "a\xe3\x81", 2, 0},
        {"stray bytes", "\x80\xff\xfe", 3, 0},
        {"five-byte lead", "\xf8\x88\x80\x80\x80z", 2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const S s(row.text);
        EXPECT_EQ(s.getLength(), row.length);
        EXPECT_EQ(s.getValidFlags(), T | L);
        // 7 is not a valid answer, so the check shows that the call sets the flag.
        uint8_t pictograph = 7;
        const uint32_t next = s.nextCharPos(0, pictograph);
        EXPECT_GT(next, 0u);
        EXPECT_EQ(pictograph, row.firstIsPictograph);
        // At the end of the text the position stays where it is and the flag is cleared, so a walk
        // can test for the end by comparing positions.
        EXPECT_EQ(s.nextCharPos(s.getByteLength(), pictograph), s.getByteLength());
        EXPECT_EQ(pictograph, 0);
    }
}

TEST(QorKEMString, FindAndSubstrCountCharacters) {
    const S jp("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e");  // three kanji
    // Characters 0 to 3 are flag, "x", flag and "y". In bytes "y" sits at 17, but find must report
    // 3.
    const S flags(FLAG_JP "x" FLAG_JP "y");
    struct FindRow {
        const S* s;
        const char* sought;
        // A character index as well. The result still counts from the start of the text: searching
        // for the flag from 1 skips the first one and returns 2. A start past the end gives -1, as
        // does a null search text.
        int32_t start;
        int32_t index;
    };
    const FindRow finds[] = {
        {&jp, "\xe8\xaa\x9e", 0, 2},
        {&jp, "\xe6\x9c\xac", 1, 1},
        {&jp, "\xe6\x97\xa5", 1, -1},
        {&jp, "z", 0, -1},
        {&flags, "y", 0, 3},
        {&flags, FLAG_JP, 1, 2},
        {&flags, FLAG_JP, 0, 0},
        {&flags, "x", 9, -1},
        {&flags, nullptr, 0, -1},
    };
    for (const FindRow& row : finds) {
        SCOPED_TRACE(row.sought ? row.sought : "null");
        EXPECT_EQ(row.s->find(row.sought, row.start), row.index);
    }

    struct SubRow {
        const S* s;
        int32_t first;
        // A count that runs past the end is cut to what is there. A zero or negative count, or a
        // first index past the end, gives an empty text.
        int32_t count;
        const char* piece;
    };
    const SubRow subs[] = {
        {&jp, 1, 1, "\xe6\x9c\xac"},
        {&jp, 1, 99, "\xe6\x9c\xac\xe8\xaa\x9e"},
        {&jp, 5, 2, ""},
        {&jp, 0, 0, ""},
        {&jp, 0, -1, ""},
        {&flags, 1, 2, "x" FLAG_JP},
    };
    for (const SubRow& row : subs) {
        SCOPED_TRACE(row.piece);
        // Starting from an integer shows that an empty piece also replaces the old value and
        // leaves only the text current.
        S out = integer(5);
        row.s->substr(out, row.first, row.count);
        EXPECT_EQ(out.getValidFlags(), T);
        EXPECT_STREQ(out.getCStr(), row.piece);
    }
}

TEST(QorKEMString, Split) {
    struct Row {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    };
    // Each separator found adds one piece, so "a," ends with an empty piece and an empty text
    // gives one empty piece. An empty or null separator returns the whole text as a single piece.
    const Row rows[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,", ",", {"a", ""}},
        {",a", ",", {"", "a"}},
        {"", ",", {""}},
        {"abc", ";", {"abc"}},
        {"x::y::", "::", {"x", "y", ""}},
        {"\xe3\x81\x82\xe3\x80\x81\xe3\x81\x84", "\xe3\x80\x81", {"\xe3\x81\x82", "\xe3\x81\x84"}},
        {FLAG_JP "|" FLAG_JP, "|", {FLAG_JP, FLAG_JP}},
        {"a,b", "", {"a,b"}},
        {"a,b", nullptr, {"a,b"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const S s(row.text);
        // The vector starts with three strings, so a split that only appended would fail the size
        // check: "abc" must leave exactly one.
        std::vector<S> out(3);
        s.split(out, row.separator);
        ASSERT_EQ(out.size(), row.pieces.size());
        for (size_t k = 0; k < out.size(); ++k) {
            EXPECT_EQ(out[k].getCStr(), row.pieces[k]);
            EXPECT_EQ(out[k].getFractionDigits(), S::kDefaultFractionDigits);
        }
    }
}

TEST(QorKEMString, FormatIsCutAt1022Bytes) {
    const std::string longText(2000, 'x');
    // Starts as a float, so the flag check also shows that format drops the number.
    S s = floatWith(1.0f, 2);
    EXPECT_EQ(&s.format("%s", longText.c_str()), &s);
    EXPECT_EQ(s.getValidFlags(), T);
    // The limit is 1022 bytes. The other 978 of the 2000 are dropped, and the call still returns
    // the string.
    EXPECT_EQ(s.getByteLength(), S::kFormatLimit);
    EXPECT_EQ(std::string(s.getCStr()), longText.substr(0, 1022));

    s.format("%.2f|%5d|%s", 1.5, 42, "end");
    EXPECT_STREQ(s.getCStr(), "1.50|   42|end");
}

TEST(QorKEMString, Compare) {
    struct Row {
        const char* a;
        const char* b;
        int sign;
    };
    // With signed bytes 0xc3 would be -61 and sort before "z" (122); unsigned it is 195 and sorts
    // after. A null right side sorts before "a".
    const Row rows[] = {
        {"abc", "abc", 0}, {"abc", "abd", -1}, {"ab", "abc", -1}, {"abc", "ab", 1},
        {"\xc3\xa9", "z", 1},  // bytes compare unsigned
        {"", "", 0},       {"a", nullptr, 1},
    };
    for (const Row& row : rows) {
        const int result = S(row.a).compare(row.b);
        // Reduces the result to -1, 0 or 1, since only its sign is checked and not its size.
        EXPECT_EQ((result > 0) - (result < 0), row.sign) << row.a;
    }
    // A number is compared through its text, so the integer 12 equals "12".
    EXPECT_EQ(integer(12).compare("12"), 0);
}

// Texts glued from fragments of real and broken sequences: every walk must end on the text's
// end, never step past it, and the single-character pieces must put the text back together.
TEST(QorKEMString, WalksStayInsideMalformedText) {
    // None of the fragments contains a zero byte, so c_str() hands the whole glued text to the
    // string.
    const char* const fragments[] = {"a", "\xe3\x81\x82", "\xe3\x81", "\xf0\x9f\x87\xaf", "\xf0\x9f\x87",
                                     "\xef\xb8\x8f", "\xef\xb8", "\xe2\x83\xa3", "\xf0\x9f\x8f\xbd", "\xf0\x9f",
                                     "\x80", "\xff", "\xfc\x80\x80", "\xf8", "\xc3"};
    const size_t fragmentCount = sizeof fragments / sizeof fragments[0];
    // A fixed seed and wrapping unsigned arithmetic give the same texts on every run, so the round
    // number in a failure message identifies the text.
    uint32_t seed = 12345;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        const int pieces = 1 + round % 6;
        for (int k = 0; k < pieces; ++k) {
            seed = seed * 1664525u + 1013904223u;
            // Picks with the upper bits, because the low bits of such a generator repeat after
            // short periods.
            bytes += fragments[(seed >> 16) % fragmentCount];
        }
        const S s(bytes.c_str());
        const uint32_t length = s.getLength();
        // A character takes at least one byte, so the length cannot exceed the byte count.
        ASSERT_LE(length, bytes.size());
        std::string rebuilt;
        for (uint32_t k = 0; k < length; ++k) {
            S piece;
            s.substr(piece, static_cast<int32_t>(k), 1);
            ASSERT_GT(piece.getByteLength(), 0u) << round;
            rebuilt += piece.getCStr();
            // The piece occurs at k, but an equal one may come earlier, so the index found can be
            // smaller than k and must not be larger.
            EXPECT_LE(s.find(piece.getCStr(), 0), static_cast<int32_t>(k));
        }
        ASSERT_EQ(rebuilt, bytes) << round;
    }
}

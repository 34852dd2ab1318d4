#include "engine/storage/QorTextEncoding.h"

#include "engine/core/QorKEMString.h"

#include <gtest/gtest.h>

namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

std::string convert(std::string_view source, TextEncoding from, TextEncoding to) {
    std::string out = "unchanged";
    convertEncodingBytes(out, source, from, to);
    return out;
}

} // namespace

TEST(QorTextEncoding, Utf8ToUtf16AndUtf32) {
    EXPECT_EQ(convert("\xC3\xA9", kTextUtf8, kTextUtf16), bytes({0xE9, 0, 0, 0}));
    EXPECT_EQ(convert("", kTextUtf8, kTextUtf16), bytes({0, 0}));
    EXPECT_EQ(convert("A\xE3\x81\x82", kTextUtf8, kTextUtf16), bytes({0x41, 0, 0x42, 0x30, 0, 0}));
    // Above U+FFFF: a surrogate pair.
    EXPECT_EQ(convert("\xF0\x9F\x98\x80", kTextUtf8, kTextUtf16), bytes({0x3D, 0xD8, 0x00, 0xDE, 0, 0}));
    EXPECT_EQ(convert("\xF0\x9F\x98\x80" "a", kTextUtf8, kTextUtf32),
              bytes({0x00, 0xF6, 0x01, 0x00, 0x61, 0, 0, 0, 0, 0, 0, 0}));
    // Stray continuation bytes, 0xFE and 0xFF are skipped; decoding stops at a zero byte.
    EXPECT_EQ(convert("\x80" "a\xFE\xFF" "b", kTextUtf8, kTextUtf16), bytes({0x61, 0, 0x62, 0, 0, 0}));
    EXPECT_EQ(convert(std::string_view("a\0b", 3), kTextUtf8, kTextUtf16), bytes({0x61, 0, 0, 0}));
    // A sequence cut short by the end of the text is dropped, never read past.
    EXPECT_EQ(convert("a\xE3\x81", kTextUtf8, kTextUtf16), bytes({0x61, 0, 0, 0}));
    // Continuation bytes contribute their low six bits whatever their top bits.
    EXPECT_EQ(convert("\xC3\x29", kTextUtf8, kTextUtf16), bytes({0xE9, 0, 0, 0}));
    // The obsolete five- and six-byte forms name no character: each gives U+FFFD.
    EXPECT_EQ(convert("\xF8\x88\x80\x80\x80" "a\xFC\x84\x80\x80\x80\x80", kTextUtf8, kTextUtf16),
              bytes({0xFD, 0xFF, 0x61, 0, 0xFD, 0xFF, 0, 0}));
}

TEST(QorTextEncoding, Utf16ToUtf8) {
    EXPECT_EQ(convert(bytes({0xE9, 0, 0, 0}), kTextUtf16, kTextUtf8), "\xC3\xA9");
    EXPECT_EQ(convert(bytes({0x3D, 0xD8, 0x00, 0xDE, 0x41, 0, 0, 0}), kTextUtf16, kTextUtf8), "\xF0\x9F\x98\x80" "A");
    EXPECT_EQ(convert(bytes({0x42, 0x30, 0, 0}), kTextUtf16, kTextUtf8), "\xE3\x81\x82");
    // A pair cut short by the end, and an odd trailing byte, end the text.
    EXPECT_EQ(convert(bytes({0x41, 0, 0x3D, 0xD8}), kTextUtf16, kTextUtf8), "A");
    EXPECT_EQ(convert(bytes({0x41, 0, 0x42}), kTextUtf16, kTextUtf8), "A");
    const std::string text = "Stage/ステージ/😀.osb";
    EXPECT_EQ(convert(convert(text, kTextUtf8, kTextUtf16), kTextUtf16, kTextUtf8), text);
}

TEST(QorTextEncoding, ShiftJis) {
    struct Case { std::string sjis; uint32_t unit; };
    const Case cases[] = {
        {bytes({0x82, 0xA0}), 0x3042}, {bytes({0xB1}), 0xFF71}, {bytes({0x81, 0x3F}), 0x0020},
        {bytes({0xF0, 0x40}), 0x0020}, {bytes({0x81, 0x5F}), 0x005C}, {bytes({0x81, 0x60}), 0x301C},
        {bytes({0x81, 0x61}), 0x2016}, {bytes({0x81, 0x7C}), 0x2212}, {bytes({0x81, 0x7F}), 0x0020},
        {bytes({0x41}), 0x0041}, {bytes({0xA0}), 0xFF60}, {bytes({0x80}), 0x0080}, {bytes({0x88, 0x9F}), 0x4E9C},
        {bytes({0x82}), 0x0020},
    };
    for (const Case& c : cases) {
        std::string expected = bytes({static_cast<int>(c.unit & 0xFF), static_cast<int>(c.unit >> 8), 0, 0});
        EXPECT_EQ(convert(c.sjis, kTextShiftJis, kTextUtf16), expected) << std::hex << c.unit;
    }
    // Both bytes of a pair are consumed even when the trail is out of range.
    EXPECT_EQ(convert(bytes({0x81, 0x3F, 0x41}), kTextShiftJis, kTextUtf16), bytes({0x20, 0, 0x41, 0, 0, 0}));
    EXPECT_EQ(convert(bytes({0x83, 0x58, 0x83, 0x65, 0x81, 0x5B, 0x83, 0x57}), kTextShiftJis, kTextUtf8), "ステージ");
}

TEST(QorTextEncoding, CopiesAndUnsupportedPairs) {
    EXPECT_EQ(convert("abc", kTextUtf8, kTextUtf8), "abc");
    EXPECT_EQ(convert(bytes({1, 0, 0, 0}), kTextUtf32, kTextUtf32), bytes({1, 0, 0, 0}));
    EXPECT_EQ(convert("abc", kTextUtf16, kTextUtf32), "unchanged");
    EXPECT_EQ(convert("abc", kTextUtf32, kTextUtf8), "unchanged");
    EXPECT_EQ(convert("abc", kTextUtf8, kTextShiftJis), "unchanged");
    EXPECT_EQ(convert("abc", 7, 7), "unchanged");
}

TEST(QorTextEncoding, EngineStringsHoldTheRawUnits) {
    QorKEMString source("\xC3\xA9");
    QorKEMString wide;
    convertEncoding(wide, source, kTextUtf8, kTextUtf16);
    EXPECT_EQ(wide.getByteLength(), 4u);
    EXPECT_EQ(std::string(wide.getCStr(), 4), bytes({0xE9, 0, 0, 0}));
    QorKEMString back;
    convertEncoding(back, wide, kTextUtf16, kTextUtf8);
    EXPECT_STREQ(back.getCStr(), "\xC3\xA9");
    EXPECT_EQ(back.getByteLength(), 2u);
    QorKEMString untouched("keep");
    convertEncoding(untouched, source, kTextUtf16, kTextUtf32);
    EXPECT_STREQ(untouched.getCStr(), "keep");
}

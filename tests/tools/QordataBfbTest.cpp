/*
 * Runs the bfb command on a font from the system's font folder and checks the files it writes, and
 * also calls the font writer directly with options held in memory. The command tests share a
 * fixture that owns a temporary folder and keeps the error text of the last run. Results are read
 * back with QorBfbFile: parse yields the header, its dataSize bounds the lookups, a language hash
 * finds a section, and a name hash finds a glyph in that section. The tests need ARIALUNI.TTF and
 * meiryo.ttc in that folder.
 */
#include "tools/QordataBfb.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorBfbFile.h"
#include "engine/storage/QorMd5.h"
#include "platform/os/SystemFonts.h"
#include "tools/QordataCommand.h"
#include "tools/QordataPack.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class QordataBfb : public testing::Test {
protected:
    // args is a copy so that the command word can be put in front. lastErr is replaced on each
    // run, so it must be read before the next one.
    int run(std::vector<std::string> args) {
        std::ostringstream out, err;
        args.insert(args.begin(), "bfb");
        const int status = qordata::runCommand(args, out, err);
        lastErr = err.str();
        return status;
    }
    static std::string font() { return os::getSystemFontsFolder() + "/ARIALUNI.TTF"; }
    std::string path(const char* name) const { return (folder_ / name).string(); }

    TempFolder folder_{"qordata-bfb"};
    std::string lastErr;
};

// Each --language opens a section, and the --chars or --range after it fills that section: en gets
// a to c, de gets ä and ö, and ja gets A to C from 0x41-0x43. ko is given no characters and is
// still expected to hold "!".
TEST_F(QordataBfb, WritesTheStoredFormWithALanguageTreeOfEverySection) {
    ASSERT_EQ(run({font(), "--size", "14", "--language", "en", "--chars", "abc", "--language", "de", "--chars",
                   "äö", "--language", "ja", "--range", "0x41-0x43", "--language", "ko", "--alias", "ButtonB=B",
                   "--centre-adjust", "2", "--output", path("f.bfb")}),
              0)
        << lastErr;
    std::string error;
    // Without --raw the command writes the scrambled and compressed form, so the file is unpacked
    // as the bfb kind before it can be parsed.
    std::optional<Bytes> file =
        qordata::unpackData(readFile(path("f.bfb")), *qordata::findDataKind("bfb"), true, error);
    ASSERT_TRUE(file) << error;
    std::optional<QorBfbHeader> header = QorBfbFile::parse(file->data(), file->size(), &error);
    ASSERT_TRUE(header) << error;
    EXPECT_EQ(header->languageCount, 4u);
    EXPECT_EQ(header->fontSize, 14.f);
    EXPECT_EQ(header->centreAdjust, 2);
    EXPECT_EQ(header->textureFormat, 0);
    EXPECT_EQ(header->pixelSize, header->textureWidth * header->textureHeight * 4);
    // n & (n - 1) is zero for a power of two: 256 & 255 gives 0, while 192 & 191 gives 128.
    EXPECT_EQ(header->textureWidth & (header->textureWidth - 1), 0u);
    EXPECT_EQ(header->textureHeight & (header->textureHeight - 1), 0u);

    struct Expect {
        const char* language;
        const char* present;
        const char* absent;
    } expects[] = {{"en", "b", "ä"}, {"de", "ö", "a"}, {"ja", "C", "c"}, {"ko", "!", "ä"}};
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.language);
        std::optional<uint32_t> section = QorBfbFile::findLanguageSection(file->data(), header->dataSize,
                                                                         hashName(e.language));
        ASSERT_TRUE(section);
        EXPECT_TRUE(QorBfbFile::findGlyph(file->data(), header->dataSize, *section, hashName(e.present)));
        // A letter that only another section lists must not be found here, which shows that the
        // sections are kept apart.
        EXPECT_FALSE(QorBfbFile::findGlyph(file->data(), header->dataSize, *section, hashName(e.absent)));
        // The alias and the Invalid glyph are expected in each section, even in en, whose own
        // characters do not include B.
        EXPECT_TRUE(QorBfbFile::findGlyph(file->data(), header->dataSize, *section, hashName("ButtonB")));
        EXPECT_TRUE(QorBfbFile::findGlyph(file->data(), header->dataSize, *section, hashName("Invalid")));
    }
    EXPECT_FALSE(QorBfbFile::findLanguageSection(file->data(), header->dataSize, hashName("fr")));
}

TEST_F(QordataBfb, PutsTheFileWhereTheLoaderReadsItInTheDataTree) {
    ASSERT_EQ(run({font(), "--size", "10", "--data-root", path("DataHash"), "--name", "BMPFont.bfb"}), 0) << lastErr;
    setPlatformGlobals();
    // The platform's part of the data tree: the MD5 of the platform word, "/" and the name.
    const std::filesystem::path expected = folder_ / "DataHash" / md5Hex(std::string(platformFolderWord) + "/BMPFont.bfb");
    EXPECT_TRUE(std::filesystem::exists(expected)) << expected;
}

// With --raw the file can be parsed without unpacking. The a8 format takes one byte a pixel, so
// each byte after dataSize is one pixel's coverage.
TEST_F(QordataBfb, MonochromeAlphaTexturesHoldOnlyFullCoverage) {
    ASSERT_EQ(run({font(), "--size", "12", "--mono", "--format", "a8", "--raw", "--output", path("m.bfb")}), 0)
        << lastErr;
    const Bytes file = readFile(path("m.bfb"));
    std::optional<QorBfbHeader> header = QorBfbFile::parse(file.data(), file.size());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->textureFormat, 5);
    ASSERT_EQ(header->pixelSize, header->textureWidth * header->textureHeight);
    // A blank texture would pass the check on each byte, so at least one set pixel is required as
    // well.
    bool any = false;
    for (size_t i = header->dataSize; i < file.size(); ++i) {
        EXPECT_TRUE(file[i] == 0 || file[i] == 0xFF);
        any = any || file[i] != 0;
    }
    EXPECT_TRUE(any);
}

TEST_F(QordataBfb, RefusesWhatItCannotWrite) {
    const std::string out = path("x.bfb");
    // Status 2: the command line is wrong; 1: the font cannot be written as asked.
    const std::vector<std::pair<std::vector<std::string>, int>> bad = {
        {{font(), "--output", out}, 2},                                          // no size
        {{"--size", "12", "--output", out}, 2},                                  // no font
        {{path("missing.ttf"), "--size", "12", "--output", out}, 1},             // unreadable font
        {{font(), "--size", "12"}, 2},                                           // nowhere to write
        {{font(), "--size", "12", "--output", out, "--data-root", "d"}, 2},      // two places
        {{font(), "--size", "12", "--data-root", "d"}, 2},                       // a root without a name
        {{font(), "--size", "0", "--output", out}, 2},                           // size out of range
        {{font(), "--size", "12", "--format", "3", "--output", out}, 2},         // format not offered
        {{font(), "--size", "12", "--language", "en", "--language", "en", "--output", out}, 1},
        {{font(), "--size", "12", "--range", "0x7e-0x20", "--output", out}, 2},
        {{font(), "--size", "12", "--alias", "NoCharacter", "--output", out}, 2},
        {{font(), "--size", "12", "--texture-width", "8", "--output", out}, 1},  // a glyph is wider
        {{font(), "--size", "12", "--frobnicate", "--output", out}, 2},
        {{font(), "--size", "12", "--chars-file", path("missing.txt"), "--output", out}, 1},
    };
    for (const auto& [args, status] : bad) {
        // The fourth word tells the cases apart in a failure message. A shorter command line falls
        // back to its first word, so the case with just the font, --size and 12 prints the font.
        EXPECT_EQ(run(args), status) << args.size() << " " << args[args.size() > 3 ? 3 : 0];
        EXPECT_FALSE(lastErr.empty());
    }
    // The refused commands that name an output share this path, so one check after the loop shows
    // that none of them left a file there.
    EXPECT_FALSE(std::filesystem::exists(out));
    // A file that is not a font.
    std::ofstream(path("not.ttf")) << "not a font";
    EXPECT_EQ(run({path("not.ttf"), "--size", "12", "--output", out}), 1);
    EXPECT_NE(lastErr.find("FreeType"), std::string::npos);
}

// The character A already owns the name "A" in section en, so an alias A for the picture of B
// would give one name two pictures. The writer has to report this through an empty result and the
// error text.
TEST(QordataBfbWriter, OneNameForTwoPicturesIsRefused) {
    qordata::BfbOptions o;
    std::ifstream in(os::getSystemFontsFolder() + "/ARIALUNI.TTF", std::ios::binary);
    o.font.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    o.sections = {{"en", qordata::decodeUtf8("A")}};
    // An alias may not take a character's own name for another picture.
    o.aliases = {{"A", U'B'}};
    std::string error;
    EXPECT_FALSE(qordata::writeBfb(o, error));
    EXPECT_NE(error.find("names two pictures in section \"en\""), std::string::npos) << error;
}

// At eleven pixels the hinter rounds a space to two pixels, which beside the letters' bearings
// reads as none; the wide spaces round it up instead and leave the letters as they are.
TEST(QordataBfbWriter, WideSpacesRoundTheSpaceUpAndLeaveTheLetters) {
    qordata::BfbOptions o;
    std::ifstream in(os::getSystemFontsFolder() + "/meiryo.ttc", std::ios::binary);
    o.font.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    o.size = 11.f;
    o.sections = {{"en", qordata::decodeUtf8(" A")}};
    // Writes the font anew on each call and returns the advance of one glyph. The optionals are
    // chained so that a failed step passes nothing on and ends in 0 instead of reading an empty
    // value.
    const auto advance = [&o](bool wide, const char* glyph) -> int32_t {
        o.wideSpaces = wide;
        std::string error;
        std::optional<qordata::BfbResult> r = qordata::writeBfb(o, error);
        EXPECT_TRUE(r) << error;
        if (!r) return 0;
        std::optional<QorBfbHeader> header = QorBfbFile::parse(r->bytes.data(), r->bytes.size(), &error);
        std::optional<uint32_t> section =
            header ? QorBfbFile::findLanguageSection(r->bytes.data(), header->dataSize, hashName("en")) : std::nullopt;
        std::optional<QorBfbGlyph> g =
            section ? QorBfbFile::findGlyph(r->bytes.data(), header->dataSize, *section, hashName(glyph)) : std::nullopt;
        EXPECT_TRUE(g) << glyph;
        return g ? g->advance : 0;
    };
    // Advances count in 64ths of a pixel: two pixels are 128 and three are 192.
    constexpr int32_t kPixel = 64;
    EXPECT_EQ(advance(false, " "), 2 * kPixel);
    EXPECT_EQ(advance(true, " "), 3 * kPixel);
    EXPECT_EQ(advance(true, "A"), advance(false, "A"));
    // The words of pictures are drawn by the same rule.
    std::string error;
    std::optional<qordata::BfbTextPicture> narrow = qordata::drawBfbText(o.font, 11.f, "A A", false, error);
    std::optional<qordata::BfbTextPicture> wide = qordata::drawBfbText(o.font, 11.f, "A A", true, error);
    ASSERT_TRUE(narrow && wide) << error;
    // "A A" holds one space, so the wide picture gains one pixel; widths here are whole pixels,
    // not 64ths.
    EXPECT_EQ(wide->width, narrow->width + 1);
    EXPECT_TRUE(wide->missing.empty());
}

// The four characters take one, two, three and four bytes in UTF-8, so each length is covered.
TEST(QordataBfbWriter, Utf8RoundTrips) {
    const std::u32string text = U"Aé日🙂";
    std::string utf8;
    for (char32_t c : text) utf8 += qordata::encodeUtf8(c);
    EXPECT_EQ(utf8, "Aé日🙂");
    EXPECT_EQ(qordata::decodeUtf8(utf8), std::vector<char32_t>(text.begin(), text.end()));
    // Bytes that form no character are dropped: 0xff cannot start one, and 0xe6 opens a three-byte
    // sequence that the text cuts short. The literal is split because b is a hex digit and would
    // be read as part of the escape before it.
    EXPECT_EQ(qordata::decodeUtf8("a\xff" "b\xe6"), (std::vector<char32_t>{U'a', U'b'}));
}

} // namespace

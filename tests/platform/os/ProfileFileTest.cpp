/*
 * Covers two small text stores: sectioned profile files and a flat registry file of 32-bit values.
 * Parsing and section replacement are tested on strings in memory, then the static read and write
 * calls are tested on real files in a temporary folder. A section write is a read, replace and
 * write of the whole file, so what the in-memory tests say about untouched lines matters to the
 * files on disk. The registry store keeps its values in memory between open() and save().
 */
#include "platform/os/AtomicFile.h"
#include "platform/os/ProfileFile.h"
#include "platform/os/RegistryStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder of its own. The two aliases below only let the profile and
// registry tests run under separate suite names.
class ProfileFolder : public testing::Test {
protected:
    TempFolder folder_{"qor-profile"};
};

TEST(ProfileFileParse, IntegersReadASignAndTheLeadingDigits) {
    struct Case { const char* text; int32_t value; };
    // Reading stops at the first character that is not a digit, so 0x10 gives 0. Large values wrap
    // to 32 bits: 4294967295 becomes -1 and 4294967297 becomes 1.
    const Case cases[] = {
        {"12", 12}, {"  7  ", 7}, {"-5", -5}, {"+3", 3}, {"12abc", 12}, {"abc", 0},
        {"-", 0}, {"0x10", 0}, {"4294967295", -1}, {"4294967297", 1}, {"3 4", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(os::ProfileFile::parseInt(c.text), c.value) << c.text;
    }
}

TEST(ProfileFileParse, NamesMatchWithoutCaseAndValuesAreTrimmed) {
    os::ProfileFile file = os::ProfileFile::parse(
        "top=1\r\n"
        "  [ Display ]  \r\n"
        "  ReSolution =  3 \r\n"
        "Bare\r\n"
        "Quoted=\"a b\"\r\n"
        "resolution=1\r\n"
        "[Other]\n"
        "Resolution=0");
    EXPECT_EQ(file.value("display", "RESOLUTION"), "3");  // the first key of the first section wins
    // A line without an equals sign is a key with an empty value, which differs from the nullopt
    // of a missing key.
    EXPECT_EQ(file.value("Display", "bare"), "");
    EXPECT_EQ(file.value("Display", "Quoted"), "a b");
    EXPECT_EQ(file.value("Display", "top"), std::nullopt); // keys above every section belong to none
    EXPECT_EQ(file.value("Other", "Resolution"), "0");
    EXPECT_EQ(file.value("Missing", "Resolution"), std::nullopt);
    EXPECT_EQ(file.value("Display", "Missing"), std::nullopt);
}

TEST(ProfileFileParse, ReplacingASectionKeepsEveryOtherLine) {
    const std::string before =
        "; kept comment\r\n"
        "[PadCalibration1]\r\n"
        "bFirst=1\r\n"
        "A=3\r\n"
        "\r\n"
        "[display]\r\n"
        "Resolution=1\r\n"
        "Stale=9\r\n"
        "\r\n"
        "[PadCalibration2]\n"
        "bFirst=0";
    os::ProfileFile file = os::ProfileFile::parse(before);
    // One entry may hold several lines. They replace all the old keys, take on the CRLF of the
    // section they go into, and leave the header's spelling and the blank line before the next
    // section as they were.
    file.replaceSection("Display", {"Resolution=2\nDisplay=0\nDisplayAdapter=0"});
    EXPECT_EQ(file.text(),
              "; kept comment\r\n"
              "[PadCalibration1]\r\n"
              "bFirst=1\r\n"
              "A=3\r\n"
              "\r\n"
              "[display]\r\n"
              "Resolution=2\r\n"
              "Display=0\r\n"
              "DisplayAdapter=0\r\n"
              "\r\n"
              "[PadCalibration2]\n"
              "bFirst=0");
    EXPECT_EQ(file.value("Display", "Stale"), std::nullopt);

    // A missing section goes at the end; the old last line gets its line end.
    file.replaceSection("New", {"K=1", "[Injected]", "L=2"});
    // The entry that looks like a section header is dropped, so a value list cannot open a section
    // of its own and L still lands in New.
    EXPECT_TRUE(file.text().ends_with("bFirst=0\n[New]\nK=1\nL=2\n"));
    EXPECT_EQ(file.value("New", "L"), "2");
}

TEST(ProfileFileParse, ALastSectionWithoutLineEndIsReplacedWhole) {
    os::ProfileFile file = os::ProfileFile::parse("[A]\nx=1\n[B]\ny=2");
    file.replaceSection("b", {"y=3"});
    // The name matches without case and the header keeps its own spelling.
    EXPECT_EQ(file.text(), "[A]\nx=1\n[B]\ny=3\n");
    // A header alone, with no line end: it must get one before the first entry, or the two would
    // run together.
    file = os::ProfileFile::parse("[B]");
    file.replaceSection("B", {"y=4"});
    EXPECT_EQ(file.text(), "[B]\ny=4\n");
}

using ProfileFileOnDisk = ProfileFolder;

TEST_F(ProfileFileOnDisk, MissingFileGivesDefaultsAndWritingCreatesIt) {
    fs::path path = folder_ / "config.ini";
    EXPECT_EQ(os::ProfileFile::readInt(path, "Display", "Resolution", 2), 2);
    EXPECT_EQ(os::ProfileFile::readString(path, "Display", "Resolution", "x"), "x");

    // The 40 characters stop right after -5, and resize() fills the rest up to 1024 with NULs,
    // like a fixed buffer that is only partly used. None of the padding may reach the file.
    std::string body("Resolution=1\nDisplay=1\nDisplayAdapter=-5\0", 40);
    body.resize(1024, '\0');
    ASSERT_TRUE(os::ProfileFile::writeSection(path, "Display", body));
    EXPECT_EQ(os::readWholeFile(path), "[Display]\nResolution=1\nDisplay=1\nDisplayAdapter=-5\n");
    EXPECT_EQ(os::ProfileFile::readInt(path, "DISPLAY", "displayadapter", 0), -5);
    EXPECT_FALSE(fs::exists(folder_ / "config.ini.tmp"));

    // Several NUL-separated entries, the Windows form of a section body.
    ASSERT_TRUE(os::ProfileFile::writeSection(path, "Pad", std::string("a=1\0b=2\0\0c=3", 12)));
    EXPECT_EQ(os::ProfileFile::readInt(path, "Pad", "b", 0), 2);
    // Two NULs in a row end the body, so c=3 is never written and the default 7 comes back.
    EXPECT_EQ(os::ProfileFile::readInt(path, "Pad", "c", 7), 7);
    // An empty value reads as missing.
    ASSERT_TRUE(os::ProfileFile::writeSection(path, "Pad", std::string("a=\0", 3)));
    EXPECT_EQ(os::ProfileFile::readInt(path, "Pad", "a", 9), 9);
}

TEST_F(ProfileFileOnDisk, AFailedWriteLeavesTheFileAlone) {
    fs::path path = folder_ / "sub" / "config.ini";  // folder missing: the write cannot succeed
    EXPECT_FALSE(os::ProfileFile::writeSection(path, "Display", "Resolution=1"));
    EXPECT_FALSE(fs::exists(path));
}

using RegistryStoreFile = ProfileFolder;

TEST_F(RegistryStoreFile, ValuesRoundTripThroughTheFile) {
    EXPECT_EQ(os::RegistryStore::fileBeside("/opt/game/bin/qorgame"), "/opt/game/bin/qorgame.registry");

    fs::path path = folder_ / "game.registry";
    os::RegistryStore store(path);
    // A missing file makes open() return false, but the store can still be filled, and save() then
    // creates the file.
    EXPECT_FALSE(store.open());
    // Negative positions are kept as their unsigned 32-bit pattern: -8 is stored as 0xfffffff8.
    store.setDword("WinPosX", static_cast<uint32_t>(-8));
    store.setDword("WinPosY", 20);
    store.setDword("WinWidth", 1294);
    store.setDword("winwidth", 1296);  // names match without case
    ASSERT_TRUE(store.save());

    // A second store on the same path shows that the values come from the file and not from the
    // first store's memory.
    os::RegistryStore again(path);
    ASSERT_TRUE(again.open());
    EXPECT_EQ(again.queryDword("WINPOSX"), 0xfffffff8u);
    EXPECT_EQ(again.queryDword("WinWidth"), 1296u);
    EXPECT_EQ(again.queryDword("WinHeight"), std::nullopt);
}

TEST(RegistryStoreText, DamagedLinesAreSkipped) {
    os::RegistryStore store("unused");
    // A bad line costs only itself. The minus sign is refused, 99999999999 does not fit in 32
    // bits, and the spaces round 700 are trimmed.
    store.load("WinPosX=10\r\ngarbage\nWinPosY=-3\nWinWidth=99999999999\nWinHeight= 700 \n=5\n");
    EXPECT_EQ(store.queryDword("WinPosX"), 10u);
    EXPECT_EQ(store.queryDword("WinPosY"), std::nullopt);
    EXPECT_EQ(store.queryDword("WinWidth"), std::nullopt);
    EXPECT_EQ(store.queryDword("WinHeight"), 700u);
}

} // namespace

/*
 * Runs cConfig against a real config.ini in a temporary folder. The tests cover loading without a
 * file, loading values that are refused, and saving some sections while the rest of the text stays
 * as it was. Each one compares the loaded fields or the exact text left on disk.
 */
#include "engine/app/cConfig.h"
#include "platform/os/AtomicFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class ConfigFile : public testing::Test {
protected:
    // Binary mode keeps the mix of \r\n and \n exactly as given. The temporary stream closes at
    // the end of the statement, so the text is on disk before a load.
    void write(const std::string& text) { std::ofstream(folder_ / "config.ini", std::ios::binary) << text; }
    // The marker tells an absent file from an empty one.
    std::string read() { return os::readWholeFile(folder_ / "config.ini").value_or("<missing>"); }
    TempFolder folder_{"qor-config"};
};

TEST_F(ConfigFile, WithoutAFileEverythingHasItsDefault) {
    cConfig config(folder_.string());
    EXPECT_EQ(config.path().compare((folder_ / "config.ini").c_str()), 0);
    config.load();
    EXPECT_EQ(config.resolution, 2);
    EXPECT_EQ(config.display, 0);
    EXPECT_EQ(config.displayAdapter, 0);
    for (const cConfig::PadCalibration& pad : config.pads) {
        EXPECT_TRUE(pad.bFirst);
        ASSERT_EQ(pad.buttons.size(), 24u);
        for (const auto& [index, code] : pad.buttons) {
            EXPECT_EQ(code, cConfig::kUnassigned) << index;
        }
    }
    EXPECT_EQ(read(), "<missing>");  // reading writes nothing
}

TEST_F(ConfigFile, ValuesTheValidatorsRefuseKeepTheirDefaults) {
    write("[display]\r\nresolution=7\r\nDISPLAY=-1\r\nDisplayAdapter=-5\r\n"
          "[PadCalibration1]\r\nbFirst=0\r\nA=10\r\nB=128\r\nX=-1\r\n"
          "[PadCalibration2]\nbFirst=2\nY=41\nUP=junk\n");
    cConfig config(folder_.string());
    config.load();
    EXPECT_EQ(config.resolution, 2);
    EXPECT_EQ(config.display, 0);
    // That -5 arrives also shows that the lower-case [display] header was matched.
    EXPECT_EQ(config.displayAdapter, -5);

    const cConfig::PadCalibration& pad1 = config.pads[0];
    EXPECT_FALSE(pad1.bFirst);
    EXPECT_EQ(cConfig::buttonCode(pad1, 0), 10u);
    // With bFirst=0 accepted, the refused B=128 and X=-1 and the keys not in the file fall back to
    // defaultButtonCode, not to kUnassigned as on the second pad below.
    for (uint32_t i = 1; i < 24; ++i) {
        EXPECT_EQ(cConfig::buttonCode(pad1, i), cConfig::defaultButtonCode(i)) << cConfig::buttonKey(i);
    }
    // bFirst 2 is refused, so the pad counts as never calibrated: only what the file names is set.
    const cConfig::PadCalibration& pad2 = config.pads[1];
    EXPECT_TRUE(pad2.bFirst);
    EXPECT_EQ(cConfig::buttonCode(pad2, 3), 41u);
    EXPECT_EQ(cConfig::buttonCode(pad2, 4), 0u);  // "junk" reads as 0, which is a valid code
    EXPECT_EQ(cConfig::buttonCode(pad2, 5), cConfig::kUnassigned);
}

TEST_F(ConfigFile, SavingRewritesOnlyTheChosenSections) {
    write("; notes\n[Display]\nResolution=0\nOld=1\n\n[PadCalibration1]\nbFirst=0\nA=5\n\n[Other]\nkeep=yes\n");
    cConfig config(folder_.string());
    config.load();
    config.resolution = 3;
    config.display = 1;
    config.pads[0].buttons[0] = 9;
    // Only the display section is chosen, so the new code 9 stays in memory and the file keeps
    // A=5. The unknown key Old is dropped from the rewritten section.
    ASSERT_TRUE(config.save(cConfig::kSectionDisplay));
    EXPECT_EQ(read(), "; notes\n[Display]\nResolution=3\nDisplay=1\nDisplayAdapter=0\n\n"
                      "[PadCalibration1]\nbFirst=0\nA=5\n\n[Other]\nkeep=yes\n");

    ASSERT_TRUE(config.save(cConfig::kSectionPad1 | cConfig::kSectionPad2));
    std::string text = read();
    // B, X, Y and UP were not in the file; their default codes from loading are now written out.
    EXPECT_TRUE(text.starts_with("; notes\n[Display]\nResolution=3\nDisplay=1\nDisplayAdapter=0\n\n"
                                 "[PadCalibration1]\nbFirst=0\nA=9\nB=1\nX=2\nY=3\nUP=44\n"));
    // A section the file lacks is appended after the last one, here behind [Other].
    EXPECT_NE(text.find("STICK_RD=41\n\n[Other]\nkeep=yes\n[PadCalibration2]\nbFirst=1\nA=127\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("STICK_RU=127\nSTICK_RD=127\n"));

    cConfig again(folder_.string());
    again.load();
    EXPECT_EQ(again.resolution, 3);
    EXPECT_EQ(again.display, 1);
    EXPECT_EQ(again.pads[0].buttons, config.pads[0].buttons);
    EXPECT_EQ(again.pads[1].buttons, config.pads[1].buttons);
    EXPECT_TRUE(again.pads[1].bFirst);
}

} // namespace

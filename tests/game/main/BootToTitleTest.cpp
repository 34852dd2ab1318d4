// The program from its first frame to the title menu.
#include "game/app/SaveImage.h"
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using namespace programrun;
namespace fs = std::filesystem;

namespace {

// The checks a load makes, on the file as it lies in the folder.
uint32_t systemFileStatus(const ProgramFolder& folder) {
    const std::vector<uint8_t> bytes = readBytes(folder.systemFile());
    return SaveImage::checkImage(SaveImage::Kind::kSystem, bytes).status;
}

// The first run to its title menu: the calibration is left with Escape at frame 200, the notice
// confirmed with Enter at frame 400.
void runFirstBoot(const ProgramFolder& folder, bool compareFrames) {
    ProgramRun run(folder);
    run.setDrawing(compareFrames);
    run.runTo(200);
    if (compareFrames) {
        EXPECT_TRUE(run.matches("first_calibration"));
        EXPECT_TRUE(textframes::textsInFrames(run));
    }
    run.press(kEscapeCode);
    run.runTo(400);
    if (compareFrames) {
        EXPECT_TRUE(run.matches("first_notice"));
        EXPECT_TRUE(textframes::textsInFrames(run));
    }
    EXPECT_FALSE(fs::exists(folder.systemFile())) << "the notice comes before the save";
    run.press(kEnterCode);
    // The window opens from the confirmation on; frame 418 queues the save, and the message
    // shows while it is written.
    run.runTo(417);
    EXPECT_FALSE(fs::exists(folder.systemFile()));
    run.runTo(418);
    EXPECT_TRUE(fs::exists(folder.systemFile()));
    run.runTo(430);
    if (compareFrames) {
        EXPECT_TRUE(run.matches("first_prepare"));
        EXPECT_TRUE(textframes::textsInFrames(run));
    }
    run.runTo(700);
    if (compareFrames) { EXPECT_TRUE(run.matches("logo")); }
    // Mid-way through a blink of the prompt, so that a frame more or less to reach the title shows
    // the same picture.
    run.runTo(810);
    if (compareFrames) {
        EXPECT_TRUE(run.matches("title"));
        EXPECT_TRUE(textframes::textsInFrames(run));
    }
}

TEST(BootToTitle, AFirstRunCalibratesAnnouncesAndSavesTheSystemDataAndASecondRunGoesStraightToTheLogo) {
    ProgramFolder folder;
    runFirstBoot(folder, true);
    const std::string config = readText(folder.bin() / "config.ini");
    for (const char* section : {"[PadCalibration1]\nbFirst=0\n", "[PadCalibration2]\nbFirst=0\n"})
        EXPECT_NE(config.find(section), std::string::npos) << section << " in\n" << config;
    EXPECT_EQ(systemFileStatus(folder), SaveImage::kDone);
    const std::vector<uint8_t> saved = readBytes(folder.systemFile());

    // No calibration and no notice: the same pictures 623 frames sooner.
    ProgramRun second(folder);
    second.runToPicture(77);
    EXPECT_TRUE(second.matches("logo"));
    second.runToPicture(187);
    EXPECT_TRUE(second.matches("title"));
    EXPECT_TRUE(textframes::textsInFrames(second));
    EXPECT_EQ(readBytes(folder.systemFile()), saved) << "a sound file is not written again";
}

TEST(BootToTitle, ADamagedSystemFileIsAnnouncedAndRewrittenANewerOneAnnouncedAndKept) {
    struct Case {
        const char* notice;
        size_t byte;          // the byte of the saved file changed
        uint8_t value;
        bool rewritten;
        uint32_t statusAfter;
    };
    const Case cases[] = {
        // A block byte: the checksum no longer matches.
        {"notice_corrupt", 100, 0x5a, true, SaveImage::kDone},
        // The header's version word, 2: written by a later program.
        {"notice_update", 4, 2, false, SaveImage::kNewerVersion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        ProgramFolder folder;
        runFirstBoot(folder, false);
        std::vector<uint8_t> bytes = readBytes(folder.systemFile());
        ASSERT_GT(bytes.size(), c.byte);
        bytes[c.byte] = bytes[c.byte] == c.value ? uint8_t(~c.value) : c.value;
        writeBytes(folder.systemFile(), bytes);

        ProgramRun run(folder);
        run.setDrawing(true);
        run.runTo(90);
        EXPECT_TRUE(run.matches(c.notice));
        EXPECT_EQ(readBytes(folder.systemFile()), bytes) << "nothing is written before the notice is confirmed";
        run.press(kEnterCode);
        run.runTo(510);
        // The title's prompt blinks from the title's own start, which the notice moves.
        EXPECT_TRUE(run.matches((std::string("title_after_") + c.notice).c_str()));
        EXPECT_EQ(systemFileStatus(folder), c.statusAfter);
        if (c.rewritten) EXPECT_NE(readBytes(folder.systemFile()), bytes);
        else EXPECT_EQ(readBytes(folder.systemFile()), bytes);
    }
}

} // namespace

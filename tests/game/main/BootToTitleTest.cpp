// The program from its first frame to the title menu.
#include "game/app/SaveImage.h"
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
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
// confirmed with Enter at frame 400. With a scale, each screen's texts are checked against their
// frames at that window scale, and its golden compared where it was drawn at it.
void runFirstBoot(const ProgramFolder& folder, std::optional<int> scale) {
    ProgramRun run(folder);
    const auto look = [&](const char* golden) {
        if (!scale) return;
        EXPECT_TRUE(textframes::matchesAt(run, *scale, golden));
        EXPECT_TRUE(textframes::textsInFrames(run)) << golden;
    };
    run.setDrawing(scale == textframes::kDefaultWindowScale);
    run.runTo(200);
    look("first_calibration");
    run.press(kEscapeCode);
    run.runTo(400);
    look("first_notice");
    EXPECT_FALSE(fs::exists(folder.systemFile())) << "the notice comes before the save";
    run.press(kEnterCode);
    // The window opens from the confirmation on; frame 418 queues the save, and the message
    // shows while it is written.
    run.runTo(417);
    EXPECT_FALSE(fs::exists(folder.systemFile()));
    run.runTo(418);
    EXPECT_TRUE(fs::exists(folder.systemFile()));
    run.runTo(430);
    look("first_prepare");
    run.runTo(700);
    if (scale) {
        EXPECT_TRUE(textframes::matchesAt(run, *scale, "logo"));
    }
    // Mid-way through a blink of the prompt, so that a frame more or less to reach the title shows
    // the same picture.
    run.runTo(810);
    look("title");
}

TEST(BootToTitle, AFirstRunCalibratesAnnouncesAndSavesTheSystemDataAndASecondRunGoesStraightToTheLogo) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        textframes::useWindowScale(folder, scale);
        runFirstBoot(folder, scale);
        const std::string config = readText(folder.bin() / "config.ini");
        for (const char* section : {"[PadCalibration1]\nbFirst=0\n", "[PadCalibration2]\nbFirst=0\n"})
            EXPECT_NE(config.find(section), std::string::npos) << section << " in\n" << config;
        EXPECT_EQ(systemFileStatus(folder), SaveImage::kDone);
        const std::vector<uint8_t> saved = readBytes(folder.systemFile());

        // No calibration and no notice: the same pictures 623 frames sooner.
        ProgramRun second(folder);
        second.runToPicture(77);
        EXPECT_TRUE(textframes::matchesAt(second, scale, "logo"));
        second.runToPicture(187);
        EXPECT_TRUE(textframes::matchesAt(second, scale, "title"));
        EXPECT_TRUE(textframes::textsInFrames(second));
        EXPECT_EQ(readBytes(folder.systemFile()), saved) << "a sound file is not written again";
    }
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
        runFirstBoot(folder, std::nullopt);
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

// The program from its first frame to the title menu, without a display: its own installation and
// back end on a virtual clock, in a fresh folder holding the sample data tree. Every frame starts
// only once the storage jobs queued before it have ended, so the frame numbers below are the same
// on every machine.
#include "engine/app/QorRunApplication.h"
#include "engine/app/QorSInputEng.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorSingleton.h"
#include "engine/storage/QorSStorageEng.h"
#include "game/app/SaveImage.h"
#include "game/main/GameInstall.h"
#include "platform/gpu/HeadlessPresenter.h"
#include "tests/engine/app/AppTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/HarnessData.h"
#include "tests/support/golden/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Keyboard input codes.
constexpr uint32_t kEnterCode = 27;
constexpr uint32_t kEscapeCode = 36;

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string readText(const fs::path& path) {
    const std::vector<uint8_t> bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

// The program's folder: bin/ with the fonts the built program finds beside it, and the sample
// data tree beside bin/, as `make run` lays them out.
class ProgramFolder : public TempFolder {
public:
    ProgramFolder() : TempFolder("qor_boot_title") {
        fs::create_directories(bin());
        const fs::path built = fs::path(QOR_GAME_BINARY).parent_path();
        if (fs::exists(built / "Fonts"))
            fs::copy(built / "Fonts", bin() / "Fonts", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        fs::copy(QOR_SAMPLE_TREE, path() / "DataHash", fs::copy_options::recursive);
    }
    fs::path bin() const { return path() / "bin"; }
    fs::path systemFile() const { return bin() / "fenwoxasd"; }
};

// One run of the program in the folder, stepped a frame at a time.
class ProgramRun {
public:
    explicit ProgramRun(const ProgramFolder& folder) {
        options.moduleFilePath = (folder.bin() / "game").string();
        options.workingDirectory = folder.path().string();
        options.useSystemClocks = false;
        options.installSignalHandlers = false;
        options.milliseconds = &millis_;
        options.pictureInMemory = true;
        installGame();
        setPlatformGlobals();
        startApplication(state_, options);
        QorSInputEng::instance()->setKeyStateReader([this](uint32_t virtualKey) -> uint16_t {
            return held_ != 0 && virtualKey == QorSInputEng::virtualKeyOfCode(held_) ? 0x8000 : 0;
        });
    }
    ~ProgramRun() {
        teardownApplication(state_);
        EXPECT_EQ(QorSingletonBase::registryCount(), 0u);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Runs frames until `frame` frames have run in all, then lets the storage jobs they queued
    // end, so that the folder is seen as the next frame would find it.
    void runTo(unsigned frame) {
        while (state_.framesRun < frame) {
            waitForStorageReads(*QorSStorageEng::instance());
            millis_.now += 17;
            ASSERT_TRUE(runLoopPass(state_)) << "the program ended at frame " << state_.framesRun;
        }
        waitForStorageReads(*QorSStorageEng::instance());
    }
    // A key (its input code) held for one frame, then let go for one.
    void press(uint32_t code) {
        held_ = code;
        runTo(state_.framesRun + 1);
        held_ = 0;
        runTo(state_.framesRun + 1);
    }
    unsigned frames() const { return state_.framesRun; }
    const gpu::Surface* picture() const {
        const auto* presenter = dynamic_cast<const gpu::HeadlessPresenter*>(frameWindowHandle);
        return presenter != nullptr ? presenter->lastFrame() : nullptr;
    }
    ::testing::AssertionResult matches(const char* golden) const {
        const gpu::Surface* frame = picture();
        if (frame == nullptr) return ::testing::AssertionFailure() << "no picture at frame " << frames();
        return matchesGoldenImage("game/main", golden, *frame);
    }

private:
    QorRunOptions options;
    FakeMilliseconds millis_;
    QorRunState state_;
    uint32_t held_ = 0;
};

// The checks a load makes, on the file as it lies in the folder.
uint32_t systemFileStatus(const ProgramFolder& folder) {
    const std::vector<uint8_t> bytes = readBytes(folder.systemFile());
    return SaveImage::checkImage(SaveImage::Kind::kSystem, bytes).status;
}

// The first run to its title menu: the calibration is left with Escape at frame 200, the notice
// confirmed with Enter at frame 400.
void runFirstBoot(const ProgramFolder& folder, bool compareFrames) {
    ProgramRun run(folder);
    run.runTo(200);
    if (compareFrames) { EXPECT_TRUE(run.matches("first_calibration")); }
    run.press(kEscapeCode);
    run.runTo(400);
    if (compareFrames) { EXPECT_TRUE(run.matches("first_notice")); }
    EXPECT_FALSE(fs::exists(folder.systemFile())) << "the notice comes before the save";
    run.press(kEnterCode);
    // The message shows from the confirmation on; frame 418 queues the save.
    run.runTo(410);
    if (compareFrames) { EXPECT_TRUE(run.matches("first_prepare")); }
    run.runTo(417);
    EXPECT_FALSE(fs::exists(folder.systemFile()));
    run.runTo(418);
    EXPECT_TRUE(fs::exists(folder.systemFile()));
    run.runTo(700);
    if (compareFrames) { EXPECT_TRUE(run.matches("logo")); }
    run.runTo(800);
    if (compareFrames) { EXPECT_TRUE(run.matches("title")); }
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
    second.runTo(77);
    EXPECT_TRUE(second.matches("logo"));
    second.runTo(177);
    EXPECT_TRUE(second.matches("title"));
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
        run.runTo(90);
        EXPECT_TRUE(run.matches(c.notice));
        EXPECT_EQ(readBytes(folder.systemFile()), bytes) << "nothing is written before the notice is confirmed";
        run.press(kEnterCode);
        run.runTo(500);
        // The title's prompt blinks from the title's own start, which the notice moves.
        EXPECT_TRUE(run.matches("title_after_notice"));
        EXPECT_EQ(systemFileStatus(folder), c.statusAfter);
        if (c.rewritten) EXPECT_NE(readBytes(folder.systemFile()), bytes);
        else EXPECT_EQ(readBytes(folder.systemFile()), bytes);
    }
}

} // namespace

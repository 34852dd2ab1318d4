#pragma once
// The program run in a fresh folder holding the sample data tree, without a display: its own
// installation and back end on a virtual clock. Every frame starts only once the storage jobs
// queued before it have ended, so frame numbers are the same on every machine.
#include "engine/app/QorRunApplication.h"
#include "tests/engine/app/AppTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gpu {
class Surface;
}

namespace programrun {

// Keyboard input codes.
constexpr uint32_t kEnterCode = 27;
constexpr uint32_t kEscapeCode = 36;
constexpr uint32_t kLeftCode = 28;
constexpr uint32_t kDownCode = 31;
// The first player's default key of the pause action.
constexpr uint32_t kPauseCode = 16;

std::vector<uint8_t> readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::string readText(const std::filesystem::path& path);

// The program's folder: bin/ with the fonts the built program finds beside it, and the sample
// data tree beside bin/, as `make run` lays them out.
class ProgramFolder : public TempFolder {
public:
    ProgramFolder();
    std::filesystem::path bin() const { return path() / "bin"; }
    std::filesystem::path systemFile() const { return bin() / "fenwoxasd"; }
};

class ProgramRun;

// A first run in the folder that leaves its calibration with Escape and confirms the notice, so
// that later runs go straight to the logo and reach the title menu at frame 177.
void runFirstBootToTitle(const ProgramFolder& folder);

// One run of the program in the folder, stepped a frame at a time.
class ProgramRun {
public:
    explicit ProgramRun(const ProgramFolder& folder);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Runs frames until `frame` frames have run in all, then lets the storage jobs they queued
    // end, so that the folder is seen as the next frame would find it.
    void runTo(unsigned frame);
    // A key (its input code) held for one frame, then let go for one.
    void press(uint32_t code);
    // A key held for `frames` frames, then let go for one.
    void hold(uint32_t code, unsigned frames);
    unsigned frames() const { return state_.framesRun; }
    const gpu::Surface* picture() const;
    ::testing::AssertionResult matches(const char* golden) const;

private:
    QorRunOptions options;
    FakeMilliseconds millis_;
    QorRunState state_;
    uint32_t held_ = 0;
};

} // namespace programrun

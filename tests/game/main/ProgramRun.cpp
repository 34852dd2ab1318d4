#include "tests/game/main/ProgramRun.h"

#include "engine/app/QorSInputEng.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorSingleton.h"
#include "engine/storage/QorSStorageEng.h"
#include "game/main/GameInstall.h"
#include "platform/gpu/HeadlessPresenter.h"
#include "tests/support/game/HarnessData.h"
#include "tests/support/golden/GoldenImage.h"

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace programrun {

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

ProgramFolder::ProgramFolder() : TempFolder("qor_program_run") {
    fs::create_directories(bin());
    const fs::path built = fs::path(QOR_GAME_BINARY).parent_path();
    if (fs::exists(built / "Fonts"))
        fs::copy(built / "Fonts", bin() / "Fonts", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::copy(QOR_SAMPLE_TREE, path() / "DataHash", fs::copy_options::recursive);
}

ProgramRun::ProgramRun(const ProgramFolder& folder) {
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

ProgramRun::~ProgramRun() {
    teardownApplication(state_);
    EXPECT_EQ(QorSingletonBase::registryCount(), 0u);
}

void ProgramRun::runTo(unsigned frame) {
    while (state_.framesRun < frame) {
        waitForStorageReads(*QorSStorageEng::instance());
        millis_.now += 17;
        ASSERT_TRUE(runLoopPass(state_)) << "the program ended at frame " << state_.framesRun;
    }
    waitForStorageReads(*QorSStorageEng::instance());
}

void ProgramRun::press(uint32_t code) { hold(code, 1); }

void ProgramRun::hold(uint32_t code, unsigned frames) {
    held_ = code;
    runTo(state_.framesRun + frames);
    held_ = 0;
    runTo(state_.framesRun + 1);
}

const gpu::Surface* ProgramRun::picture() const {
    const auto* presenter = dynamic_cast<const gpu::HeadlessPresenter*>(frameWindowHandle);
    return presenter != nullptr ? presenter->lastFrame() : nullptr;
}

::testing::AssertionResult ProgramRun::matches(const char* golden) const {
    const gpu::Surface* frame = picture();
    if (frame == nullptr) return ::testing::AssertionFailure() << "no picture at frame " << frames();
    return matchesGoldenImage("game/main", golden, *frame);
}

void runFirstBootToTitle(const ProgramFolder& folder) {
    ProgramRun first(folder);
    first.runTo(200);
    first.press(kEscapeCode);
    first.runTo(400);
    first.press(kEnterCode);
    first.runTo(430);
}

} // namespace programrun

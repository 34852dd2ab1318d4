/*
 * Sets up what a game test needs before its first frame: a data root on disk, the engines, and
 * sequences either loaded at once or written as files. A description first goes through the data
 * tool's builder, and a failed build is reported to the test framework. The data root must exist
 * before a sequence file is written, since the file's path is resolved in it.
 */
#include "tests/support/game/HarnessData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorSHitEng.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorResUpdaterLoadOSB.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorSSetEng.h"
#include "engine/storage/QorDataPaths.h"
#include "engine/storage/QorSSoundEng.h"
#include "engine/storage/QorSStorageEng.h"
#include "game/framework/helpers/SoundHelpers.h"
#include "platform/audio/ManualAudioSink.h"
#include "tests/support/TempFolder.h"
#include "tools/QordataOsb.h"

// The caller must hold the returned folder: dropping it deletes the tree while the data paths
// still point there.
std::unique_ptr<TempFolder> makeTemporaryDataRoot(const char* prefix) {
    auto folder = std::make_unique<TempFolder>(prefix);
    std::filesystem::create_directories(folder->path() / "bin");
    std::filesystem::create_directories(folder->path() / "DataHash");
    setPlatformGlobals();
    setupDataPaths((folder->path() / "bin" / "game").string(), folder->path().string());
    return folder;
}

void waitForStorageReads(QorSStorageEng& storage) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const auto busy = [&storage] {
        // One pass must find all three queues empty. After 30 seconds the loop ends without
        // failing the test.
        return storage.openThread().jobCount() != 0 || storage.unscrambleThread().jobCount() != 0 ||
               storage.inflateThread().jobCount() != 0;
    };
    while (busy() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::microseconds(100));
    // The saves too: a frame never depends on how fast the machine writes.
    storage.waitForWriters();
}

QorTSharedPointer<QorResUpdater> loadSequenceBlockNow(const char* name, const std::vector<uint8_t>& block) {
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(block.size())));
    // An empty vector's data() may be null, which memcpy must not be given even for 0 bytes.
    if (!block.empty()) std::memcpy(buffer->data, block.data(), block.size());
    return QorTSharedPointer<QorResUpdater>(new QorResUpdaterLoadOSB(name, buffer));
}

QorTSharedPointer<QorResUpdater> loadSequenceNow(const char* name, const nlohmann::json& description) {
    std::string error;
    std::optional<std::vector<uint8_t>> block = qordata::buildOsbBlock(description, "", error);
    // ASSERT_TRUE needs a function returning void, so the failure is only recorded here and the
    // caller gets null.
    EXPECT_TRUE(block.has_value()) << error;
    if (!block) return nullptr;
    return loadSequenceBlockNow(name, *block);
}

void writeSequenceFileOf(const char* name, const nlohmann::json& description) {
    std::string error;
    std::optional<std::vector<uint8_t>> file = qordata::buildOsbFile(description, "", error);
    // A fatal assertion leaves only this function; the calling test goes on unless it checks for
    // the failure.
    ASSERT_TRUE(file.has_value()) << error;
    std::optional<std::string> path = resolveDataPath(name, QorResUpdaterLoadOSB::kLocation);
    ASSERT_TRUE(path.has_value());
    std::ofstream out(*path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file->data()), static_cast<std::streamsize>(file->size()));
}

HarnessEngines::HarnessEngines() {
    sound = std::make_unique<QorSSoundEng>();
    startSoundOutput(std::make_unique<audio::ManualAudioSink>());
    storage = std::make_unique<QorSStorageEng>();
    hit = std::make_unique<QorSHitEng>();
    scroll = std::make_unique<QorSScrollEng>();
    set = std::make_unique<QorSSetEng>();
    contexts = std::make_unique<QorSSceneContext>();
}

// Defined here because unique_ptr needs the complete engine types to delete them, and the header
// only declares them.
HarnessEngines::~HarnessEngines() {
    contexts.reset();
    set.reset();
    scroll.reset();
    hit.reset();
    storage.reset();
    sound.reset();
}

void HarnessEngines::forgetCurrent() {
    contexts->current = nullptr;
    set->setState = nullptr;
    hit->setHitWorld(nullptr);
    scroll->setStageRecord(nullptr);
}

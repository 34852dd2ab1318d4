#pragma once
// The game data and the system data of GameDataFixture, the storage engine, and a folder that
// stands for the executable's, where the save files go; one save task driven frame by frame.
#include "../GameDataFixture.h"

#include "engine/core/QorPlatformGlobals.h"
#include "engine/storage/QorDataPaths.h"
#include "engine/storage/QorSStorageEng.h"
#include "game/app/SaveImage.h"
#include "game/app/cTaskBackup.h"
#include "tests/support/TempFolder.h"
#include "tools/QordataSave.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

using Bytes = std::vector<uint8_t>;

class SaveFixture : public GameDataFixture {
protected:
    SaveFixture() {
        std::filesystem::create_directories(folder_ / "bin");
        setPlatformGlobals();
        setupDataPaths((folder_ / "bin" / "game").string(), folder_.string());
        storage_ = std::make_unique<QorSStorageEng>();
        task = new cTaskBackup();
    }
    ~SaveFixture() override {
        task.reset();
        storage_.reset();
    }

    std::filesystem::path file(const std::string& name) const { return folder_ / "bin" / name; }
    std::filesystem::path systemFile() const { return file(cTaskBackup::systemFileName()); }
    std::filesystem::path gameFile(uint32_t slot) const { return file(cTaskBackup::gameFileName(slot)); }

    static Bytes readBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // One frame of the loop as the scene manager drives it: the start byte is set while requests
    // remain, then the task steps.
    void frame() {
        if (!task->params().requests.empty()) task->params().run = 1;
        task->step();
    }
    // Frames until the queue is empty and the task idle again; the file work runs meanwhile.
    void runQueue() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        do {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while ((!task->params().requests.empty() || task->params().mode != cTaskBackup::kIdle) &&
                 std::chrono::steady_clock::now() < deadline);
        ASSERT_TRUE(task->params().requests.empty()) << "the queue never emptied";
    }
    // Queues one request, runs it and gives its status.
    uint32_t request(uint32_t type, uint32_t slot = 0) {
        task->params().requests.push_back({type, slot});
        runQueue();
        return task->params().status;
    }

    SystemData::cSystemData& system() { return *SystemData::cSystemData::instance(); }

    TempFolder folder_{"qor-save"};
    std::unique_ptr<QorSStorageEng> storage_;
    cTaskBackup::SPtr task;
};

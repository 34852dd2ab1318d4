// A program that saves over the save files of a folder the way the game does, for the tests that
// need a process of its own:
//   save_crash_helper FOLDER kill STAGE  saves slot 5 (play time 222) and kills itself with SIGKILL
//                                        right after the named stage of the file's replacement
//   save_crash_helper FOLDER readonly    FOLDER/bin is read-only and owned by the user this runs
//                                        as (root drops to "nobody"): saves the system data and
//                                        slot 5, which fail and leave files and marks as they
//                                        were; makes the folder writable; saves again
// The exit status is 0 when everything went as expected.
#include "engine/core/QorPlatformGlobals.h"
#include "engine/storage/QorDataPaths.h"
#include "engine/storage/QorSStorageEng.h"
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/app/cTaskBackup.h"
#include "platform/os/AtomicFile.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t kSlot = 5;

std::vector<char> bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t run(cTaskBackup& task, uint32_t type, uint32_t slot) {
    task.params().requests.push_back({type, slot});
    task.runToEnd();
    return task.params().status;
}

void changeSlot() {
    GameData::cGameData& entry = GameData::gameDataTable().entries[kSlot];
    entry.reset(1);
    entry.params().episode = 1;
    entry.params().playTime = 222;
}

int killAt(const std::string& stageName) {
    const std::string target = cTaskBackup::gameFileName(kSlot);
    os::setAtomicWriteHook([stageName, target](const std::filesystem::path& path, os::AtomicWriteStage stage) {
        if (path.filename() == target && stageName == os::atomicWriteStageName(stage)) std::raise(SIGKILL);
    });
    changeSlot();
    cTaskBackup::SPtr task = new cTaskBackup();
    const uint32_t status = run(*task, cTaskBackup::kSaveGame, kSlot);
    std::fprintf(stderr, "the save ended with %u without reaching \"%s\"\n", status, stageName.c_str());
    return 3;
}

int readOnly(const std::filesystem::path& bin) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        std::perror("dropping to nobody");
        return 4;
    }
    SystemData::cSystemData& system = *SystemData::cSystemData::instance();
    system.params().changed = 1;
    system.params().flags = 0x1234;
    changeSlot();
    GameData::cGameData& entry = GameData::gameDataTable().entries[kSlot];
    const std::filesystem::path systemFile = bin / cTaskBackup::systemFileName();
    const std::filesystem::path gameFile = bin / cTaskBackup::gameFileName(kSlot);
    const std::vector<char> oldSystem = bytesOf(systemFile), oldGame = bytesOf(gameFile);

    cTaskBackup::SPtr task = new cTaskBackup();
    int faults = 0;
    auto expect = [&faults](bool holds, const char* what) {
        if (!holds) std::fprintf(stderr, "not so: %s\n", what), ++faults;
    };
    expect(run(*task, cTaskBackup::kSaveSystem, 0) == 3, "the system save into a read-only folder ends with 3");
    expect(run(*task, cTaskBackup::kSaveGame, kSlot) == 3, "the slot save into a read-only folder ends with 3");
    expect(bytesOf(systemFile) == oldSystem && bytesOf(gameFile) == oldGame, "the old files stay byte for byte");
    expect(system.params().changed == 1 && entry.params().changed == 1, "the marks stay set");
    expect(!std::filesystem::exists(bin / (cTaskBackup::gameFileName(kSlot) + ".tmp")), "no temporary is left");

    expect(::chmod(bin.c_str(), 0755) == 0, "the folder can be made writable");
    expect(run(*task, cTaskBackup::kSaveSystem, 0) == 1, "the next system save succeeds");
    expect(run(*task, cTaskBackup::kSaveGame, kSlot) == 1, "the next slot save succeeds");
    expect(system.params().changed == 0 && entry.params().changed == 0, "the marks are cleared");
    return faults == 0 ? 0 : 5;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: save_crash_helper FOLDER kill STAGE | FOLDER readonly\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    setPlatformGlobals();
    setupDataPaths((folder / "bin" / "game").string(), folder.string());
    QorSStorageEng storage;
    SystemData::cSystemData::create();
    const std::string mode = argv[2];
    int status = 2;
    if (mode == "kill" && argc == 4) status = killAt(argv[3]);
    if (mode == "readonly") status = readOnly(folder / "bin");
    SystemData::cSystemData::destroy();
    return status;
}

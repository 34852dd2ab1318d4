// A save that dies at any moment of its write leaves a loadable save: a program saves a changed
// slot over a good one and kills itself after each stage of the file's replacement in turn; a
// save into a read-only folder fails whole and the next one succeeds.
#include "SaveFixture.h"

#include "platform/os/AtomicFile.h"

#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Runs the helper to its end; its raw wait status.
int runHelper(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string program = SAVE_CRASH_HELPER;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return status;
}

class SaveCrashTest : public SaveFixture {
protected:
    // The good save the helper writes over: slot 5 with a play time of 111.
    void saveOld() {
        entry(5).reset(1);
        entry(5).params().episode = 1;
        entry(5).params().playTime = 111;
        ASSERT_EQ(request(cTaskBackup::kSaveGame, 5), SaveImage::kDone);
    }
    // The real load of slot 5: its status and the play time it gave the entry.
    std::pair<uint32_t, uint32_t> load() {
        entry(5).reset(0);
        const uint32_t status = request(cTaskBackup::kLoadGame, 5);
        return {status, entry(5).params().playTime};
    }
};

} // namespace

TEST_F(SaveCrashTest, AKillAtAnyStageLeavesTheOldSaveOrTheNewOne) {
    using os::AtomicWriteStage;
    const AtomicWriteStage stages[] = {AtomicWriteStage::kTemporaryCreated, AtomicWriteStage::kWritten,
                                       AtomicWriteStage::kSynced,           AtomicWriteStage::kClosed,
                                       AtomicWriteStage::kRenamed,          AtomicWriteStage::kFolderSynced};
    for (AtomicWriteStage stage : stages) {
        const char* name = os::atomicWriteStageName(stage);
        SCOPED_TRACE(name);
        saveOld();
        const int status = runHelper({folder_.string(), "kill", name});
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the helper was not killed";
        const bool renamed = stage >= AtomicWriteStage::kRenamed;
        EXPECT_EQ(load(), std::make_pair(1u, renamed ? 222u : 111u));
        EXPECT_EQ(std::filesystem::exists(file("fenwoxagd05.tmp")), !renamed) << "the temporary of the killed save";

        // A leftover temporary gets in the way of neither the next save nor the load after it.
        entry(5).params().playTime = 333;
        entry(5).markChanged();
        EXPECT_EQ(request(cTaskBackup::kSaveGame, 5), SaveImage::kDone);
        EXPECT_EQ(load(), std::make_pair(1u, 333u));
        EXPECT_FALSE(std::filesystem::exists(file("fenwoxagd05.tmp")));
    }
}

TEST_F(SaveCrashTest, ASaveIntoAReadOnlyFolderFailsWholeAndTheNextOneSucceeds) {
    system().params().changed = 1;
    ASSERT_EQ(request(cTaskBackup::kSaveSystem), SaveImage::kDone);
    saveOld();
    // Root ignores permissions: the helper then runs as "nobody", who owns the folder.
    const std::filesystem::path bin = folder_ / "bin";
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0755), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(bin.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(bin.c_str(), 0555), 0);
    const int status = runHelper({folder_.string(), "readonly"});
    ::chmod(bin.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status)) << "the helper died";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the helper's messages above";

    EXPECT_EQ(load(), std::make_pair(1u, 222u)) << "the retried save";
    EXPECT_EQ(request(cTaskBackup::kLoadSystem), SaveImage::kDone);
    EXPECT_EQ(system().params().flags, 0x1234u);
}

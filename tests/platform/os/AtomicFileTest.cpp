// A file replacement that fails at any step leaves the target's old bytes and says so, and the
// new bytes reach the disk before they take the target's name.
#include "platform/os/AtomicFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The files this program has flushed, by the name each had when it was flushed.
std::vector<std::string>& atomicFileTestSynced() {
    static std::vector<std::string> names;
    return names;
}

} // namespace

// The program's own flush, which the library's calls reach: it notes the file's name, then asks
// the system as the C library would.
extern "C" int fsync(int fd) {
    char name[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), name, sizeof name - 1);
    if (length > 0) atomicFileTestSynced().emplace_back(name, static_cast<size_t>(length));
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

constexpr char kAtomicFileOldBytes[] = "old bytes";
// A file-size limit that the old bytes fit in and the new ones do not.
constexpr rlim_t kAtomicFileSizeLimit = 64;
constexpr size_t kAtomicFileNewSize = 4096;
constexpr int kAtomicFileChildReportedFailure = 0;
constexpr int kAtomicFileChildReportedSuccess = 1;
// The block a whole read takes at a time (sizes round it are the loop's edges).
constexpr size_t kAtomicFileReadBlock = 64 * 1024;

class AtomicFile : public testing::Test {
protected:
    AtomicFile() { EXPECT_TRUE(os::writeFileAtomically(target_, kAtomicFileOldBytes)); }

    TempFolder folder_{"qor-atomic"};
    fs::path target_ = folder_ / "save.dat";
};

// A child process whose file-size limit the new bytes pass: its write fails part way, as on a
// full disk.
TEST_F(AtomicFile, AWriteThatFailsPartWayLeavesTheOldBytesAndReportsFailure) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{kAtomicFileSizeLimit, kAtomicFileSizeLimit};
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing
        const bool wrote = ::setrlimit(RLIMIT_FSIZE, &limit) == 0 &&
                           os::writeFileAtomically(target_, std::string(kAtomicFileNewSize, 'n'));
        ::_exit(wrote ? kAtomicFileChildReportedSuccess : kAtomicFileChildReportedFailure);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kAtomicFileChildReportedFailure) << "the failed write reported success";
    EXPECT_EQ(os::readWholeFile(target_), std::string(kAtomicFileOldBytes));
    EXPECT_FALSE(fs::exists(folder_ / "save.dat.tmp"));

    // The same replacement without the limit goes through.
    EXPECT_TRUE(os::writeFileAtomically(target_, std::string(kAtomicFileNewSize, 'n')));
    EXPECT_EQ(os::readWholeFile(target_), std::string(kAtomicFileNewSize, 'n'));
}

// Whole reads of sizes round the read's block, and the two failures its callers tell apart.
TEST_F(AtomicFile, AWholeReadAppendsEveryByteOrSaysWhyItFailed) {
    for (size_t size : {size_t{0}, size_t{1}, kAtomicFileReadBlock - 1, kAtomicFileReadBlock, kAtomicFileReadBlock + 1,
                        2 * kAtomicFileReadBlock + 7}) {
        std::vector<uint8_t> expected{0xaa};
        for (size_t i = 0; i < size; ++i) expected.push_back(static_cast<uint8_t>(i * 7));
        ASSERT_TRUE(os::writeFileAtomically(
            target_, std::string_view(reinterpret_cast<const char*>(expected.data() + 1), size)));
        std::vector<uint8_t> read{0xaa};
        EXPECT_EQ(os::readWholeFileInto(target_, read), os::WholeFileRead::kRead) << size;
        EXPECT_EQ(read, expected) << size;
    }
    std::string none = "kept";
    EXPECT_EQ(os::readWholeFileInto(folder_ / "missing.dat", none), os::WholeFileRead::kCannotOpen);
    EXPECT_EQ(os::readWholeFileInto(folder_.path(), none), os::WholeFileRead::kCannotRead);
    EXPECT_EQ(none, "kept");
    EXPECT_EQ(os::readWholeFile(folder_.path()), std::nullopt);
}

TEST_F(AtomicFile, TheNewBytesAreFlushedBeforeTheRenameAndTheFolderAfter) {
    const std::string folder = fs::canonical(folder_.path()).string();
    const std::string temporary = folder + "/save.dat.tmp";
    std::vector<std::string> beforeRename;
    os::setAtomicWriteHook([&beforeRename](const fs::path&, os::AtomicWriteStage stage) {
        if (stage == os::AtomicWriteStage::kRenamed) beforeRename = atomicFileTestSynced();
    });
    atomicFileTestSynced().clear();
    const bool wrote = os::writeFileAtomically(target_, "new");
    os::setAtomicWriteHook(nullptr);
    ASSERT_TRUE(wrote);
    EXPECT_EQ(beforeRename, std::vector<std::string>{temporary});
    EXPECT_EQ(atomicFileTestSynced(), (std::vector<std::string>{temporary, folder}));
    EXPECT_EQ(os::readWholeFile(target_), "new");
}

} // namespace

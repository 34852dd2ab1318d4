// The program as `game` runs it (started from its own folder, the game installed, the machine's
// clocks, the window the settings ask for), with one addition: the number of frames run so far is
// kept in a small shared file, so that bench/measure-running.sh can read the frame rate while it
// drives the program by input. Not a Google Benchmark.
//
//   bench_program_running FRAME_COUNT_FILE
#include "engine/app/QorRunApplication.h"
#include "game/main/GameInstall.h"
#include "platform/os/ModulePath.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The count as eight little-endian bytes at the start of the file, one aligned word stored whole,
// so that a reader never sees half of an update.
uint64_t* mapCounter(const char* path) {
    const int fd = ::open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::ftruncate(fd, sizeof(uint64_t)) != 0) return nullptr;
    void* at = ::mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    return at == MAP_FAILED ? nullptr : static_cast<uint64_t*>(at);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_program_running FRAME_COUNT_FILE\n");
        return 2;
    }
    uint64_t* frames = mapCounter(argv[1]);
    if (frames == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    changeToProgramParentDirectory(os::getModuleFilePath());
    const cGameInstall game;
    QorRunState state;
    startApplication(state, QorRunOptions{});
    while (runLoopPass(state)) __atomic_store_n(frames, uint64_t(state.framesRun), __ATOMIC_RELAXED);
    teardownApplication(state);
    return state.exitCode;
}

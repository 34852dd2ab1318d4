// The real program on the machine's clocks, as `make run` starts it, showing a still screen (the
// close question open, at the configured scale): how much processor time it burns per second of
// running, all threads together, and how many frames per second it holds. Runs with whatever
// SDL video driver the environment gives (bench/measure-idle.sh runs it headless and under Xvfb).
//
//   bench_program_idle [FRAMES]      (default 600, after 60 frames of warming up)
#include "engine/app/QorAppServices.h"
#include "engine/app/QorRunApplication.h"
#include "engine/app/QorSFrameWindow.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/WindowMessage.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage); // every thread of the process
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void runFrames(QorRunState& state, unsigned frames) {
    const unsigned until = state.framesRun + frames;
    while (state.framesRun < until && runLoopPass(state)) {
    }
}

} // namespace

int main(int argc, char** argv) {
    const unsigned frames = argc > 1 ? unsigned(std::strtoul(argv[1], nullptr, 10)) : 600u;
    // Settings and placement go to a folder of their own, not beside the build's programs.
    char pattern[] = "/tmp/qor_idle_XXXXXX";
    const std::filesystem::path root(::mkdtemp(pattern));
    std::filesystem::create_directories(root / "bin");
    // The program needs its data tree above its folder and its fonts beside it: the build's own,
    // linked from beside this program (build/bin/../DataHash, build/bin/Fonts).
    const std::filesystem::path built = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::error_code linkError;
    std::filesystem::create_directory_symlink(built.parent_path() / "DataHash", root / "DataHash", linkError);
    std::filesystem::create_directory_symlink(built / "Fonts", root / "bin" / "Fonts", linkError);

    QorRunOptions options;
    options.moduleFilePath = (root / "bin" / "game").string();
    options.workingDirectory = root.string();
    QorRunState state;
    startApplication(state, options);
    QorSFrameWindow* frame = QorSFrameWindow::instance();
    if (frame == nullptr || frame->getImpl().getWindow() == nullptr) {
        std::fprintf(stderr, "bench_program_idle: no window\n");
        return 1;
    }
    wnd::WindowMessage close;
    close.id = wnd::MessageId::Close;
    frame->getImpl().getWindow()->send(close);
    runFrames(state, 60);
    if (!QorAppServices::isCloseQuestionOpen()) std::fprintf(stderr, "bench_program_idle: the question did not open\n");

    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = processorSeconds();
    runFrames(state, frames);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = processorSeconds() - cpuStart;
    std::printf("video %s: %u frames in %.2f s: %.1f frames per second, %.3f processor seconds per second\n",
                std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "(default)", frames, wall,
                frames / wall, cpu / wall);
    teardownApplication(state);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return 0;
}

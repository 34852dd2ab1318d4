/*
 * Runs a copy of the game in a folder of its own and watches it from outside. GameFolder lays out
 * the copy, and GameProcess forks, starts the binary and then polls for a signal handler or for
 * the exit. The flag ended_ records that the child was reaped, after which its pid no longer
 * belongs to it.
 */
#include "tests/support/GameProcess.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

GameFolder::GameFolder(const fs::path& builtGame) {
    fs::create_directories(bin());
    fs::create_directories(root_ / "DataHash");
    fs::copy_file(builtGame, game());
    // The system fonts folder beside the executable, for the question's Japanese captions.
    const fs::path fonts = builtGame.parent_path() / "Fonts";
    if (fs::exists(fonts)) fs::copy(fonts, bin() / "Fonts", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

// A file that is missing reads the same as an empty one: both give an empty string.
std::string GameFolder::readText(const char* name) const {
    std::ifstream in(bin() / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

GameProcess::GameProcess(const fs::path& binary, const fs::path& startFolder, const fs::path& errorFile) {
    pid_ = ::fork();
    if (pid_ == 0) {
        const fs::path start = startFolder.empty() ? binary.parent_path() : startFolder;
        // The child leaves through _exit, so it doesn't run the test program's exit handlers or
        // flush its buffers twice. A failed start shows up as exit code 127.
        if (::chdir(start.c_str()) != 0) _exit(127);
        if (!errorFile.empty()) {
            const int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (error < 0 || ::dup2(error, STDERR_FILENO) < 0) _exit(127);
        }
        ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

GameProcess::~GameProcess() {
    // Skips a child already reaped, whose pid may have been reused, and a failed fork, where a pid
    // of -1 would signal every process it may. Waiting after the kill leaves no zombie.
    if (pid_ > 0 && !ended_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool GameProcess::waitUntilCatching(int signalNumber, std::chrono::seconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    const std::string status = "/proc/" + std::to_string(pid_) + "/status";
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream in(status);
        for (std::string line; std::getline(in, line);) {
            // The mask of caught signals, in hex: bit n - 1 for signal n.
            if (line.rfind("SigCgt:", 0) == 0 && ((std::strtoull(line.c_str() + 7, nullptr, 16) >> (signalNumber - 1)) & 1))
                return true;
        }
        // A child that ended can't install a handler any more, so the wait stops early.
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            ended_ = true;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void GameProcess::send(int signalNumber) { ::kill(pid_, signalNumber); }

fs::path GameProcess::workingDirectory() const {
    std::error_code error;
    // With an error code passed, a failed read gives an empty path instead of throwing.
    return fs::read_symlink("/proc/" + std::to_string(pid_) + "/cwd", error);
}

int GameProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            // A death by signal is reported as a shell does: signal 15 gives 143.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        // Checked after the poll, so even a zero timeout looks once. On -1 the child is still
        // running.
        if (std::chrono::steady_clock::now() >= until) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

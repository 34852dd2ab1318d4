#pragma once
// The real program in a folder of its own, started as a user starts it (from its folder), for the
// tests that watch it from outside: its window, its signals, its exit status and what it writes.
#include "tests/support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>

// A fresh folder holding bin/game (a copy of the built program) with the fonts folder beside it
// and an empty data tree above it, removed with everything in it at the end.
class GameFolder {
public:
    explicit GameFolder(const std::filesystem::path& builtGame);
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    std::filesystem::path root() const { return root_.path(); }
    std::filesystem::path bin() const { return root_ / "bin"; }
    std::filesystem::path game() const { return bin() / "game"; }
    // A file of bin/ as text; empty when it is missing.
    std::string readText(const char* name) const;

private:
    TempFolder root_{"qor_game"};
};

class GameProcess {
public:
    // Started in its own folder unless a start folder is given; its standard error goes to
    // errorFile when one is given.
    explicit GameProcess(const std::filesystem::path& binary, const std::filesystem::path& startFolder = {},
                         const std::filesystem::path& errorFile = {});
    ~GameProcess(); // kills the program if it still runs
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // True once the program has taken the given signal (its own handler is installed), false
    // when it has not within the time-out or has ended.
    bool waitUntilCatching(int signalNumber, std::chrono::seconds timeout);
    void send(int signalNumber);
    // The program's working directory; empty once it has ended.
    std::filesystem::path workingDirectory() const;
    // The exit status (128 + the signal when a signal ended it), or -1 when it still runs after
    // the time-out.
    int waitForExit(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

#pragma once
// The program's outermost control flow, in pieces: start-up, one pass of the main loop and the
// teardown, so that the program loops over the passes and tests drive them with virtual clocks.
#include "engine/app/QorLoopSleeper.h"
#include "engine/app/cConfig.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorTimer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct QorRunOptions {
    // The executable's path and the working directory; empty: the process's own.
    std::string moduleFilePath;
    std::string workingDirectory;
    // The frame timer's clocks; null: the machine's. A null counter with a millisecond clock
    // paces on milliseconds.
    const os::MonotonicClock* counter = nullptr;
    const os::MillisecondClock* milliseconds = nullptr;
    bool useSystemClocks = true;
    bool installSignalHandlers = true;
    // How a pass that is not yet due waits; null: the machine's on the system clocks, and none
    // on virtual clocks (a real sleep there would follow no clock the loop reads).
    QorLoopSleeper* sleeper = nullptr;
    // A test switch: the back-end selector set after the platform globals, before the graphics
    // engine is created; negative keeps the program's own (0).
    int32_t backEndSelector = -1;
    // A test switch: the window's picture is kept in memory, to be read back through
    // frameWindowHandle (a gpu::HeadlessPresenter).
    bool pictureInMemory = false;
};

struct QorRunState {
    std::unique_ptr<QorTimer> timer;
    std::unique_ptr<QorLoopSleeper> ownSleeper;
    QorLoopSleeper* sleeper = nullptr;
    // The settings the window was opened with, which the game's application object keeps: it
    // reads them again at its set-up and writes them back at its end.
    QorTSharedPointer<cConfig> config;
    bool steamUp = false;
    bool ended = false;
    int exitCode = 0;
    unsigned framesRun = 0;
};

// Start-up: platform globals, signal handlers (fatal and terminate), data paths, engine singletons, the store client,
// the frame window, the pads, the frame timer and the first frame. Without a data tree the
// failure is reported (standard error, and a box on a display), nothing more starts, and the
// run has ended with kExitNoDataTree.
void startApplication(QorRunState& state, const QorRunOptions& options);
inline constexpr int kExitNoDataTree = 1;
// One pass of the main loop; false once the loop has ended (the window is gone, or the system
// asked the program to end).
bool runLoopPass(QorRunState& state);
// How a pass waits that comes untilDue seconds before its frame is due.
void waitForFrame(QorLoopSleeper& sleeper, double untilDue);
// Ends the loop for a terminate signal: the window placement is kept and the status is 0.
void endOnTerminateRequest(QorRunState& state);
// Game singletons, then every engine singleton newest first, the store client, the timer.
void teardownApplication(QorRunState& state);

// The whole run; returns the program's exit status.
int runApplication();

// The fatal-signal handler: ends the process at once with exit code 1.
void onFatalSignal(int signalNumber);
void installFatalSignalHandlers();

// Makes the folder above the executable's folder the working directory, wherever the program
// was started from; false (nothing changed) when the path is not absolute or cannot be entered.
bool changeToProgramParentDirectory(std::string_view moduleFilePath);

// Processes the waiting window messages; true when the program is to end.
bool drainMessageQueue(int* exitCode);

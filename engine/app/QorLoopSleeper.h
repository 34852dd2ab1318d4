#pragma once
// How the main loop spends a pass that is not yet due: instead of polling the clock, it waits
// for window messages until shortly before the frame is due, then sleeps out the rest closely.
// The loop's clock says what "due" is; tests give their own sleeper to follow it on virtual time.
#include <memory>

class QorLoopSleeper {
public:
    virtual ~QorLoopSleeper() = default;
    // Waits up to the given seconds; returns earlier when a window message arrives.
    virtual void waitForMessages(double seconds) = 0;
    // Sleeps the given seconds as closely as the machine allows.
    virtual void sleepPrecisely(double seconds) = 0;

    // The machine's: the window system's wait for messages and the monotonic clock's sleep.
    static std::unique_ptr<QorLoopSleeper> createSystem();
};

#pragma once
// The elapsed-time clock of the main loop, the scene-graph engine, the graphics back ends, the
// toolkit's scroll bar and the music sequencer. It runs on the high-resolution counter, or on the
// millisecond clock when there is no counter. One owner each; the owner releases it with destroy.
#include <cstdint>
#include <memory>

namespace os {
class MonotonicClock;
class MillisecondClock;
} // namespace os

class QorTimer {
public:
    // A timer started now on the given clocks (the machine's by default). A counter clock that
    // reports no frequency, or none at all, leaves the timer on the millisecond clock.
    static std::unique_ptr<QorTimer> create(const os::MonotonicClock* counter, const os::MillisecondClock& milliseconds);
    static std::unique_ptr<QorTimer> create();
    // Frees the timer when the holder has one and clears the holder.
    static void destroy(std::unique_ptr<QorTimer>& holder) { holder.reset(); }

    void restart();
    float elapsedSeconds() const;
    // Makes the timer read seconds now (a scroll bar sets 100 so that its first repeat is due).
    void setElapsed(float seconds);

    bool usesCounter() const { return usesPerformanceCounter != 0; }

private:
    QorTimer(const os::MonotonicClock* counter, const os::MillisecondClock& milliseconds);

    uint8_t usesPerformanceCounter = 0;
    int64_t startCount = 0;
    uint32_t startMilliseconds = 0;
    int64_t frequency = 0;
    const os::MonotonicClock* counter_;
    const os::MillisecondClock* milliseconds_;
};

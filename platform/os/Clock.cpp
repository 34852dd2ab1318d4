/*
 * Supplies the system clocks as stateless objects over the steady clock, built on first use and
 * shared by reference, and a sleep that runs to an absolute deadline.
 */
#include "platform/os/Clock.h"

#include <cerrno>
#include <chrono>
#include <time.h>

namespace os {

namespace {

class SteadyCounter final : public MonotonicClock {
public:
    int64_t frequency() const override { return 1000000000; }
    int64_t count() const override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

class SteadyMilliseconds final : public MillisecondClock {
public:
    uint32_t milliseconds() const override {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
        // The cast keeps the low 32 bits, which gives the wrap: 4294967296 ms reads as 0.
        return static_cast<uint32_t>(ms.count());
    }
};

} // namespace

const MonotonicClock& systemMonotonicClock() {
    static const SteadyCounter clock;
    return clock;
}

const MillisecondClock& systemMillisecondClock() {
    static const SteadyMilliseconds clock;
    return clock;
}

void sleepPrecisely(double seconds) {
    // The negated test also turns away NaN, which compares false with everything.
    if (!(seconds > 0)) return;
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    const int64_t ns = static_cast<int64_t>(seconds * 1e9);
    until.tv_sec += static_cast<time_t>(ns / 1000000000);
    until.tv_nsec += static_cast<long>(ns % 1000000000);
    // Both parts are below one second, so one carry is enough: 0.6 s plus 0.7 s becomes one second
    // and 300000000 ns.
    if (until.tv_nsec >= 1000000000) {
        until.tv_nsec -= 1000000000;
        ++until.tv_sec;
    }
    // To an absolute time, so that a signal's interruption does not lengthen the sleep.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

} // namespace os

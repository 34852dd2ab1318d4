#pragma once
// The two clocks the engine times itself with. Both are interfaces so that tests and tools can
// give a virtual clock; the system ones read the monotonic clock of the machine.
#include <cstdint>

namespace os {

// A high-resolution counter: ticks at a fixed frequency; a frequency of 0 means there is none.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual int64_t frequency() const = 0;
    virtual int64_t count() const = 0;
};

// Milliseconds since some start, wrapping at 2^32.
class MillisecondClock {
public:
    virtual ~MillisecondClock() = default;
    virtual uint32_t milliseconds() const = 0;
};

// The machine's clocks (nanosecond ticks; milliseconds of the same clock).
const MonotonicClock& systemMonotonicClock();
const MillisecondClock& systemMillisecondClock();

// Sleeps for the given seconds on the machine's monotonic clock, to the timer's precision (tens
// of microseconds), not to the scheduler's tick.
void sleepPrecisely(double seconds);

} // namespace os

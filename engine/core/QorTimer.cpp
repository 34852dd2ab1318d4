#include "engine/core/QorTimer.h"

#include "platform/os/Clock.h"

#include <cmath>

QorTimer::QorTimer(const os::MonotonicClock* counter, const os::MillisecondClock& milliseconds)
    : counter_(counter), milliseconds_(&milliseconds) {
    if (counter_ != nullptr && counter_->frequency() > 0) {
        frequency = counter_->frequency();
        usesPerformanceCounter = 1;
    }
    restart();
}

std::unique_ptr<QorTimer> QorTimer::create(const os::MonotonicClock* counter, const os::MillisecondClock& milliseconds) {
    return std::unique_ptr<QorTimer>(new QorTimer(counter, milliseconds));
}

std::unique_ptr<QorTimer> QorTimer::create() {
    return create(&os::systemMonotonicClock(), os::systemMillisecondClock());
}

void QorTimer::restart() {
    if (usesPerformanceCounter != 0) {
        startCount = counter_->count();
    } else {
        startMilliseconds = milliseconds_->milliseconds();
    }
}

float QorTimer::elapsedSeconds() const {
    if (usesPerformanceCounter != 0) {
        return static_cast<float>(static_cast<double>(counter_->count() - startCount) / static_cast<double>(frequency));
    }
    // The unsigned difference stays right across the clock's wrap.
    const uint32_t passed = milliseconds_->milliseconds() - startMilliseconds;
    return static_cast<float>(passed) / 1000.0f;
}

void QorTimer::setElapsed(float seconds) {
    if (usesPerformanceCounter != 0) {
        startCount = static_cast<int64_t>(static_cast<double>(counter_->count()) - static_cast<double>(frequency) * seconds);
        return;
    }
    // A start before the clock's origin wraps like the clock itself; a float would lose whole
    // milliseconds once the clock passes 2^24 and cannot hold a negative start at all.
    const double start = std::trunc(static_cast<double>(milliseconds_->milliseconds()) - static_cast<double>(seconds) * 1000.0);
    startMilliseconds = static_cast<uint32_t>(static_cast<int64_t>(start));
}

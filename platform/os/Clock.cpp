#include "platform/os/Clock.h"

#include <chrono>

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

} // namespace os

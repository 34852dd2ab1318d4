#pragma once
// An event that stays signalled until it is reset, as the storage and graphics hand-over use it.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace os {

class ManualResetEvent {
public:
    static constexpr uint32_t kInfinite = 0xffffffffu;

    explicit ManualResetEvent(bool initiallySet = false) : set_(initiallySet) {}
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    void set();
    void reset();
    bool isSet() const;
    // Waits until the event is set or the time-out (milliseconds) passes; kInfinite waits for
    // ever and 0 only tests. Returns whether the event was set.
    bool wait(uint32_t timeoutMs = kInfinite);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool set_;
};

} // namespace os

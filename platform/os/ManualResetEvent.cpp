/*
 * Keeps a flag under a mutex and wakes waiters through a condition variable when it is set.
 */
#include "platform/os/ManualResetEvent.h"

#include <chrono>

namespace os {

void ManualResetEvent::set() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        set_ = true;
    }
    // Every waiter is woken because a wait does not consume the event.
    changed_.notify_all();
}

void ManualResetEvent::reset() {
    std::lock_guard<std::mutex> guard(mutex_);
    set_ = false;
}

bool ManualResetEvent::isSet() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return set_;
}

bool ManualResetEvent::wait(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> guard(mutex_);
    if (timeoutMs == kInfinite) {
        // The predicate guards against spurious wake-ups and returns at once when already set.
        changed_.wait(guard, [this] { return set_; });
        return true;
    }
    return changed_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return set_; });
}

} // namespace os

#pragma once
// A lock that the thread holding it may take again: every critical section of the engine is
// entered recursively somewhere (a destructor run under the shared-reference lock releases
// further shared objects, a task step re-enters the application lock).
#include <mutex>

namespace os {

class RecursiveLock {
public:
    RecursiveLock() = default;
    RecursiveLock(const RecursiveLock&) = delete;
    RecursiveLock& operator=(const RecursiveLock&) = delete;

    void enter() { mutex_.lock(); }
    bool tryEnter() { return mutex_.try_lock(); }
    void leave() { mutex_.unlock(); }

    // BasicLockable, so std::lock_guard and std::unique_lock work too.
    void lock() { enter(); }
    void unlock() { leave(); }

private:
    std::recursive_mutex mutex_;
};

} // namespace os

#pragma once
// A native thread: start, join, priority. Priorities are best effort (recorded, nothing depends on
// them). A thread object destroyed on its own thread lets the thread go; destroyed elsewhere it
// waits for the thread to end.
#include <cstdint>
#include <thread>

namespace os {

class Thread {
public:
    using Entry = void (*)(void* argument);

    Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    ~Thread();

    // Starts entry(argument) on a new thread; false when the system refuses one.
    bool start(Entry entry, void* argument);
    // Waits for the thread to end; nothing when it was never started, was joined already, or when
    // called on the thread itself.
    void join();
    bool joinable() const { return thread_.joinable(); }
    bool isCurrent() const { return thread_.get_id() == std::this_thread::get_id(); }

    // The system priority, -2 (lowest) to 2 (highest).
    void setPriority(int32_t priority) { priority_ = priority; }
    int32_t priority() const { return priority_; }

private:
    std::thread thread_;
    int32_t priority_ = 0;
};

// Gives the processor to another ready thread.
void yieldThread();

} // namespace os

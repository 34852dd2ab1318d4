/*
 * Wraps std::thread, whose destruction while joinable would terminate the program.
 */
#include "platform/os/Thread.h"

#include <system_error>

namespace os {

Thread::~Thread() {
    if (!thread_.joinable()) return;
    // A thread cannot join itself, so it is detached here.
    if (isCurrent()) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

bool Thread::start(Entry entry, void* argument) {
    // Assigning over a joinable std::thread would terminate the program.
    if (thread_.joinable()) return false;
    try {
        thread_ = std::thread(entry, argument);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void Thread::join() {
    if (thread_.joinable() && !isCurrent()) thread_.join();
}

void yieldThread() { std::this_thread::yield(); }

} // namespace os

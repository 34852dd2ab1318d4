#include "platform/os/TerminateSignal.h"

#include <atomic>
#include <csignal>

namespace os {
namespace {

// The one place a signal handler may write: a lock-free flag.
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void noteTerminateRequest(int) { requested.store(true, std::memory_order_relaxed); }

} // namespace

void installTerminateSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = &noteTerminateRequest;
    sigemptyset(&action.sa_mask);
    // System calls in flight go on; the loop sees the flag within one pass anyway.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) sigaction(signalNumber, &action, nullptr);
}

bool terminateRequested() { return requested.load(std::memory_order_relaxed); }

void clearTerminateRequest() { requested.store(false, std::memory_order_relaxed); }

} // namespace os

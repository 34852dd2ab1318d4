#include "engine/app/QorLoopSleeper.h"

#include "platform/os/Clock.h"
#include "platform/window/WindowSystem.h"

#include <cmath>

namespace {

class SystemLoopSleeper final : public QorLoopSleeper {
public:
    void waitForMessages(double seconds) override {
        // Whole milliseconds, rounded down: the wait may overrun its time-out by a little.
        const double ms = std::floor(seconds * 1000.0);
        if (ms >= 1.0) wnd::WindowSystem::waitForEvent(static_cast<uint32_t>(ms));
    }
    void sleepPrecisely(double seconds) override { os::sleepPrecisely(seconds); }
};

} // namespace

std::unique_ptr<QorLoopSleeper> QorLoopSleeper::createSystem() { return std::make_unique<SystemLoopSleeper>(); }

/*
 * Reports a hang, crash or failed assertion and ends the process with a status for each. The frame
 * thread stamps the time, frame count and scene through frameEnded, and a watchdog thread compares
 * that stamp with the hang limit. On a hang it signals the frame thread, so that the handler runs
 * on the stack worth printing. The handlers reach the one watch through activeWatch, write the
 * last line, then the stack, and leave by _exit.
 */
#include "bench/SoakWatch.h"

#include "platform/os/Assert.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <exception>
#include <execinfo.h>
#include <unistd.h>

namespace {

// The signal handlers have no argument to carry it.
SoakWatch* activeWatch = nullptr;

constexpr int kHangSignal = SIGUSR1;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kStackDepth = 64;
constexpr unsigned kDecimalBase = 10;
// The largest 64-bit value has 20 digits, so with the terminator 21 places are enough.
constexpr size_t kNumberDigits = 24;

// The steady clock is used because a change of the system time must not look like a hang.
int64_t nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void writeText(const char* text) {
    if (text == nullptr) return;
    size_t left = std::strlen(text);
    // write may take only part of the text, so the rest is offered again; an error gives up, as
    // there is nowhere left to report it.
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, text, left);
        if (written <= 0) return;
        text += written;
        left -= size_t(written);
    }
}

void writeNumber(uint64_t value) {
    char digits[kNumberDigits];
    size_t at = sizeof digits;
    digits[--at] = '\0';
    // Digits are filled in from the end, 305 as 5, 0, 3. Testing after the first digit makes zero
    // print as "0".
    do {
        digits[--at] = char('0' + value % kDecimalBase);
        value /= kDecimalBase;
    } while (value != 0 && at > 0);
    writeText(digits + at);
}

const char* signalName(int signalNumber) {
    switch (signalNumber) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "a fatal signal";
    }
}

void installHandler(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // A fault inside the handler ends the process by the default action instead of looping.
    action.sa_flags = SA_RESETHAND;
    sigaction(signalNumber, &action, nullptr);
}

} // namespace

SoakWatch::SoakWatch() : frameThread_(pthread_self()) {
    activeWatch = this;
    // Stamped before the watchdog starts: left at zero, the stamp would make the clock's whole
    // reading count as one long frame. The first frame thus has the full limit, counted from here.
    lastFrameEnd_ = nowNanoseconds();
    for (int signalNumber : kFatalSignals) installHandler(signalNumber, &SoakWatch::onFatalSignal);
    installHandler(kHangSignal, &SoakWatch::onHangSignal);
    os::setAssertHook(&SoakWatch::onAssertion);
    std::set_terminate(&SoakWatch::onTerminate);
    watchdog_ = std::thread([this] { watch(); });
}

SoakWatch::~SoakWatch() {
    {
        // Setting the flag under the lock keeps the watchdog from missing the wake-up between
        // testing the flag and going to sleep.
        std::lock_guard<std::mutex> hold(stopLock_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    watchdog_.join();
    os::setAssertHook(nullptr);
    // The signal and terminate handlers stay installed; without a watch they skip the last line
    // but still print the stack and exit.
    activeWatch = nullptr;
}

void SoakWatch::frameEnded(unsigned frames, std::string_view scene) {
    frames_ = frames;
    lastFrameEnd_ = nowNanoseconds();
    // Reading without the lock is fine here, as this thread is the only writer. A name over 63
    // characters is stored cut, so it never compares equal and is copied again each frame.
    if (scene == scene_) return;
    std::lock_guard<std::mutex> hold(sceneLock_);
    const size_t length = std::min(scene.size(), kSceneCapacity - 1);
    std::memcpy(scene_, scene.data(), length);
    scene_[length] = '\0';
}

void SoakWatch::watch() {
    const int64_t limit = std::chrono::duration_cast<std::chrono::nanoseconds>(kHangLimit).count();
    std::unique_lock<std::mutex> hold(stopLock_);
    while (!stopSignal_.wait_for(hold, kLookEvery, [this] { return stopping_; })) {
        // With a look every 250 ms, a hang is noticed about 10 to 10.25 s after the last frame
        // ended.
        if (nowNanoseconds() - lastFrameEnd_ <= limit) continue;
        // The hung thread writes the report with its own call stack; should it never get to the
        // handler (a wait the signal cannot break), the watchdog writes the line itself.
        pthread_kill(frameThread_, kHangSignal);
        if (stopSignal_.wait_for(hold, kStackGrace, [this] { return stopping_; })) return;
        std::lock_guard<std::mutex> scene(sceneLock_);
        // No stack is written here, since it would be the watchdog's own.
        writeLastLine("hang", "no frame ended in 10 s, and the frame thread took no signal");
        ::_exit(kExitHang);
    }
}

// Gives, for example, "hang: no frame ended in 10 s; frame 1200, scene cSceneTitle". It takes no
// lock itself: a handler may have interrupted frameEnded while that held sceneLock_, and would
// then wait for its own thread forever.
void SoakWatch::writeLastLine(const char* what, const char* detail, const char* file, int line) const {
    writeText(what);
    writeText(": ");
    writeText(detail);
    if (file != nullptr) {
        writeText(" (");
        writeText(file);
        writeText(":");
        writeNumber(uint64_t(line));
        writeText(")");
    }
    writeText("; frame ");
    writeNumber(frames_.load());
    writeText(", scene ");
    writeText(scene_[0] != '\0' ? scene_ : "(none)");
    writeText("\n");
}

void SoakWatch::writeStack() {
    void* frames[kStackDepth];
    const int depth = backtrace(frames, kStackDepth);
    // This variant writes straight to the descriptor, whereas backtrace_symbols would allocate,
    // which a crashed heap may not survive.
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
}

void SoakWatch::onFatalSignal(int signalNumber) {
    if (activeWatch != nullptr) activeWatch->writeLastLine("crash", signalName(signalNumber));
    writeStack();
    ::_exit(kExitCrash);
}

void SoakWatch::onHangSignal(int) {
    if (activeWatch != nullptr) activeWatch->writeLastLine("hang", "no frame ended in 10 s");
    writeStack();
    ::_exit(kExitHang);
}

void SoakWatch::onAssertion(const char* expression, const char* file, int line) {
    if (activeWatch != nullptr) activeWatch->writeLastLine("assertion", expression, file, line);
    writeStack();
    ::_exit(kExitAssertion);
}

void SoakWatch::onTerminate() {
    // Ending here keeps the cause visible; the default handler would abort, and the line would
    // name SIGABRT instead.
    if (activeWatch != nullptr) activeWatch->writeLastLine("crash", "an uncaught exception");
    writeStack();
    ::_exit(kExitCrash);
}

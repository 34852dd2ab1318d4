#pragma once
// What ends a soak early: a frame that does not end within the hang limit (a watchdog thread
// sees it), a fatal signal, a failed assertion or an uncaught exception. Each writes one last line
// to standard output saying which, at which frame and in which scene, the call stack of the main
// thread to standard error, and ends the process at once with its own status: nothing of a broken
// program is torn down.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <pthread.h>
#include <string_view>
#include <thread>

class SoakWatch {
public:
    static constexpr std::chrono::seconds kHangLimit{10};
    // The process's status for each way of ending.
    static constexpr int kExitHang = 3;
    static constexpr int kExitCrash = 4;
    static constexpr int kExitAssertion = 5;

    // Installs the reports and starts the watchdog; on the thread that runs the frames. One watch
    // a process: the signal handlers reach it through a pointer of this file's own.
    SoakWatch();
    ~SoakWatch();
    SoakWatch(const SoakWatch&) = delete;
    SoakWatch& operator=(const SoakWatch&) = delete;

    // A frame has ended: the count of frames run and the scene on top afterwards.
    void frameEnded(unsigned frames, std::string_view scene);

private:
    // Longest scene name kept for the last line; longer ones are cut.
    static constexpr size_t kSceneCapacity = 64;
    // How often the watchdog looks, and how long it waits for the hung thread to write its own
    // call stack before it ends the process itself.
    static constexpr std::chrono::milliseconds kLookEvery{250};
    static constexpr std::chrono::seconds kStackGrace{2};

    void watch();
    // The last line, written with async-signal-safe calls only.
    void writeLastLine(const char* what, const char* detail, const char* file = nullptr, int line = 0) const;
    static void onFatalSignal(int signalNumber);
    static void onHangSignal(int signalNumber);
    static void onAssertion(const char* expression, const char* file, int line);
    static void onTerminate();
    static void writeStack();

    pthread_t frameThread_;
    std::atomic<unsigned> frames_{0};
    std::atomic<int64_t> lastFrameEnd_{0};
    // Written by the frame thread; read by the watchdog under the lock and, without it, by the
    // signal handlers on the frame thread itself.
    char scene_[kSceneCapacity] = {};
    mutable std::mutex sceneLock_;
    std::mutex stopLock_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    std::thread watchdog_;
};

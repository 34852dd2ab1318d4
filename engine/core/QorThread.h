#pragma once
// Every worker thread of the system is a QorThread: it calls its step callback again and again
// until the step reports completion or a stop is requested, then calls its exit callback once.
// While the thread runs it holds a strong reference to its own object, so the object outlives
// its owner's references.
//
// Stopping: requestStop() (the thread leaves at its next check; a task thread is woken for one
// more pass), then join() in the owner's teardown, then drop the owner's pointer. A thread object
// whose last reference goes elsewhere than on its own thread waits for the thread to end.
#include "engine/core/QorSharedPointer.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace os { class Thread; }

class QorThread : public QorTSharedInstanceAtomic<QorThread> {
public:
    using SPtr = QorTSharedPointer<QorThread>;
    // Called with the user data; true means done.
    using StepCallback = bool (*)(void* userData);
    using ExitCallback = void (*)(void* userData);

    // The thread control record, filled by the owner's constructor.
    struct Control {
        StepCallback stepCallback = nullptr;
        ExitCallback exitCallback = nullptr;
        std::unique_ptr<os::Thread> threadHandle;
        void* userData = nullptr;
        QorTSharedPointer<QorThread> selfReference;  // set while running, under the shared-reference lock
        int32_t priorityLevel = 7;                   // 0 to 14
        std::atomic<uint8_t> stopRequested{0};
    };

    QorThread(StepCallback stepCallback, void* userData, ExitCallback exitCallback = nullptr, int32_t priorityLevel = 7);
    QorThread(const QorThread&) = delete;
    QorThread& operator=(const QorThread&) = delete;
    virtual ~QorThread();

    // Starts the thread unless it runs already; a thread whose loop has ended starts again. The
    // object must be held by a strong pointer (start takes and drops a reference of its own).
    void start();
    bool isRunning() const;
    // The loop ends at its next check.
    void requestStop();
    bool isStopRequested() const { return control_->stopRequested.load() != 0; }
    // Waits for the thread to end (nothing on the thread itself or when it never started).
    void join();
    void stopAndJoin() {
        requestStop();
        join();
    }
    int32_t priorityLevel() const { return control_->priorityLevel; }
    // The system priority the thread was given (best effort).
    int32_t appliedPriority() const;

    // Levels 0-3 lowest (-2), 4-6 below normal (-1), 7 normal (0), 8-10 above normal (1),
    // 11-14 highest (2); any other value passes through unchanged.
    static int32_t priorityForLevel(int32_t level);

protected:
    // Wakes a thread that sleeps between steps; called by requestStop.
    virtual void wake() {}

private:
    static void threadProcedure(void* thread);

    std::unique_ptr<Control> control_;
};

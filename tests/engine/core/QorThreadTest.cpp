// Worker threads, task threads and their jobs.
#include "engine/core/QorTaskThread.h"
#include "engine/core/QorThread.h"
#include "platform/os/ManualResetEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// Waits for a condition that another thread brings about; the limit only guards against a hang.
bool eventually(const std::function<bool()>& condition) {
    // A steady clock does not jump when the system time is changed. On reaching the limit the
    // result is false, so the caller's assertion fails instead of the test hanging.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Finishes on the step that brings the count to stepsToFinish. With a gate set, the step first
// signals entered and then blocks, so a test can act while the worker is known to be inside it.
class CountingJob : public QorTaskNodeAtomic {
public:
    explicit CountingJob(int stepsToFinish) : stepsToFinish(stepsToFinish) {}
    bool step() override {
        if (gate != nullptr) {
            entered.set();
            gate->wait();
        }
        // Counted after the gate, so steps does not include a step that is still blocked.
        return ++steps >= stepsToFinish;
    }
    int stepsToFinish;
    std::atomic<int> steps{0};
    os::ManualResetEvent entered;
    // A plain pointer that the worker reads, so it has to be set before the job is added.
    os::ManualResetEvent* gate = nullptr;
};

// The counters are atomic because two threads use them. The other two fields are plain and are
// written only before a start or after a join.
struct LoopState {
    std::atomic<int> steps{0};
    std::atomic<int> exits{0};
    int stepsToFinish = 3;
    os::ManualResetEvent* gate = nullptr;
};

bool countingStep(void* user) {
    auto* state = static_cast<LoopState*>(user);
    if (state->gate != nullptr) state->gate->wait();
    return ++state->steps >= state->stepsToFinish;
}

void countingExit(void* user) { ++static_cast<LoopState*>(user)->exits; }

} // namespace

TEST(QorThread, PriorityLevelsMapToSystemPriorities) {
    // The rows sit on the edges of each band: 0 to 3 give -2, 4 to 6 give -1, 7 gives 0, 8 to 10
    // give 1, 11 to 14 give 2 and 15 gives 15. Levels outside, such as -1 and 100, come back
    // unchanged.
    const std::pair<int32_t, int32_t> table[] = {{0, -2}, {3, -2}, {4, -1}, {6, -1}, {7, 0}, {8, 1}, {10, 1},
                                                 {11, 2}, {14, 2}, {15, 15}, {-1, -1}, {100, 100}};
    for (auto [level, priority] : table) EXPECT_EQ(QorThread::priorityForLevel(level), priority) << level;
}

TEST(QorThread, LoopsUntilItsStepIsDoneThenExitsOnceAndCanStartAgain) {
    LoopState state;
    QorTSharedPointer<QorThread> thread(new QorThread(&countingStep, &state, &countingExit, 10));
    thread->start();
    ASSERT_TRUE(eventually([&] { return !thread->isRunning(); }));
    thread->join();
    EXPECT_EQ(state.steps, 3);
    EXPECT_EQ(state.exits, 1);
    // Level 10 was passed to the constructor, which maps to priority 1.
    EXPECT_EQ(thread->appliedPriority(), 1);
    EXPECT_EQ(thread->sharedCount(), 1) << "the ended thread let go of its own reference";

    // The step count carries on from 3, so the second run needs only two more steps to reach 5.
    state.stepsToFinish = 5;
    thread->start();
    ASSERT_TRUE(eventually([&] { return !thread->isRunning(); }));
    thread->join();
    EXPECT_EQ(state.steps, 5);
    EXPECT_EQ(state.exits, 2);
}

TEST(QorThread, StartOnARunningThreadDoesNothing) {
    LoopState state;
    os::ManualResetEvent gate;
    // The closed gate holds the thread in its first step, so it is certain to be running at the
    // second start.
    state.gate = &gate;
    state.stepsToFinish = 1;
    QorTSharedPointer<QorThread> thread(new QorThread(&countingStep, &state, &countingExit));
    thread->start();
    thread->start();
    EXPECT_TRUE(thread->isRunning());
    // One reference is the test's and one the running thread's; a second start that took effect
    // could add another.
    EXPECT_EQ(thread->sharedCount(), 2);
    gate.set();
    thread->join();
    EXPECT_EQ(state.exits, 1);
}

TEST(QorThread, OwnerMayLetGoOfARunningThreadThatThenFreesItself) {
    LoopState state;
    os::ManualResetEvent gate;
    state.gate = &gate;
    state.stepsToFinish = 1;
    QorTSharedPointer<QorThread> thread(new QorThread(&countingStep, &state, &countingExit));
    QorTWeakPointer<QorThread> watch(thread);
    thread->start();
    // Drops the test's only strong reference, leaving the object to the one the running thread
    // holds.
    thread.reset();
    EXPECT_TRUE(watch.lock()) << "the running thread keeps its object";
    gate.set();
    // Also keeps state and gate in scope until the thread object has gone, as the thread uses
    // both.
    EXPECT_TRUE(eventually([&] { return !watch.lock(); }));
}

TEST(QorTaskThread, SleepsRunsJobsDropsFinishedOnesAndSleepsAgain) {
    QorTSharedPointer<QorTaskThread> worker(new QorTaskThread());
    EXPECT_EQ(worker->priorityLevel(), 7);
    worker->start();
    EXPECT_FALSE(worker->isAwake()) << "no jobs: the thread sleeps on its event";

    QorTSharedPointer<CountingJob> quick(new CountingJob(1));
    QorTSharedPointer<CountingJob> slow(new CountingJob(4));
    QorTSharedPointer<CountingJob> asleep(new CountingJob(1));
    asleep->sleeping = 1;
    worker->addJob(quick);
    worker->addJob(slow);
    worker->addJob(asleep);
    // Quick was added before slow and needs one step to slow's four, so it has finished by the
    // time slow has.
    ASSERT_TRUE(eventually([&] { return slow->isFinished(); }));
    EXPECT_TRUE(quick->isFinished());
    EXPECT_EQ(quick->steps, 1) << "a job that finishes in its first step leaves in that pass";
    EXPECT_EQ(slow->steps, 4);
    EXPECT_EQ(asleep->steps, 0) << "a sleeping job is passed over";
    // Polled, because a job can report that it is finished before the worker has taken it off its
    // list.
    EXPECT_TRUE(eventually([&] { return worker->jobCount() == 1; }));

    // Clearing the flag is enough, with no further call to wake the worker: the sleeping job still
    // counts as a job.
    asleep->sleeping = 0;
    ASSERT_TRUE(eventually([&] { return asleep->isFinished(); }));
    EXPECT_TRUE(eventually([&] { return worker->jobCount() == 0 && !worker->isAwake(); }))
        << "after the last job the event is reset and the thread sleeps again";

    worker->stopAndJoin();
    EXPECT_FALSE(worker->isRunning());
    EXPECT_EQ(worker->sharedCount(), 1);
}

TEST(QorTaskThread, StopFinishesThePassInProgressAndLeaves) {
    QorTSharedPointer<QorTaskThread> worker(new QorTaskThread());
    worker->start();
    os::ManualResetEvent gate;
    QorTSharedPointer<CountingJob> endless(new CountingJob(1000000));
    endless->gate = &gate;
    worker->addJob(endless);
    // The stop must arrive while the first step is blocked. Once set, the gate stays open, so
    // stopping after that could let more passes through.
    ASSERT_TRUE(endless->entered.wait(10000));
    worker->requestStop();
    gate.set();
    worker->join();
    EXPECT_FALSE(worker->isRunning());
    EXPECT_EQ(endless->steps, 1) << "the pass in progress ended, and no pass followed the stop";
    // The unfinished job stays on the list; stopping does not remove it.
    EXPECT_EQ(worker->jobCount(), 1u);
}

TEST(QorTaskThread, StopWakesASleepingThread) {
    QorTSharedPointer<QorTaskThread> worker(new QorTaskThread());
    worker->start();
    // With no job to wake it, the join returns only if the stop itself gets the thread off its
    // event.
    worker->stopAndJoin();
    EXPECT_FALSE(worker->isRunning());
}

TEST(QorTaskThread, JobSubtreeIsWalkedAndFinishedChildrenLeave) {
    QorTSharedPointer<CountingJob> job(new CountingJob(3));
    auto* child = new CountingJob(1);
    QorTWeakPointer<QorTaskNodeAtomic> childWatch(child);
    job->addChild(child);
    // Called directly on the test's thread, without a worker. The first call steps the job to 1 of
    // 3 and finishes the child, so from here the child may be checked only through the weak
    // pointer; the third call finishes the job.
    EXPECT_FALSE(QorTaskThread::runJob(job.get()));
    EXPECT_FALSE(childWatch) << "the finished child left the job and died";
    EXPECT_EQ(job->childCount, 0u);
    EXPECT_FALSE(QorTaskThread::runJob(job.get()));
    EXPECT_TRUE(QorTaskThread::runJob(job.get()));
    EXPECT_TRUE(job->isFinished());
}

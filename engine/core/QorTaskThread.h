#pragma once
// A worker thread that runs jobs. A job is a QorTaskNodeAtomic subclass whose step does one slice
// of work on the task thread and returns true when the job is done; a job may hang child nodes
// under itself, stepped after it in pre-order like the main task tree. Each pass of the thread
// steps every queued job once, yields after each, and drops the jobs that finished; with no jobs
// left the thread sleeps on its wake event until addJob.
//
//   class ReadJob : public QorTaskNodeAtomic {
//   public:
//       bool step() override { ...one chunk...; return allRead; }  // runs on the task thread
//       std::vector<uint8_t> bytes;                              // read by the owner once finished
//   };
//
//   QorTSharedPointer<QorTaskThread> worker(new QorTaskThread());
//   worker->start();
//   QorTSharedPointer<ReadJob> job(new ReadJob());
//   worker->addJob(job);              // main thread; never waits for a job to run
//   ...once per frame: if (job->isFinished()) use(job->bytes);
//   ...teardown: worker->stopAndJoin(); // one more pass over the jobs, then the thread ends
//
// isFinished is an acquire read of the byte the pass sets after the job's last step, so what the
// step wrote is visible to the main thread once it reads true. Lock order: the job lock is taken
// before the shared-reference lock, never inside it.
#include "engine/core/QorTaskNodeAtomic.h"
#include "engine/core/QorThread.h"
#include "platform/os/ManualResetEvent.h"
#include "platform/os/RecursiveLock.h"

#include <cstddef>
#include <list>

class QorTaskThread : public QorThread {
public:
    using SPtr = QorTSharedPointer<QorTaskThread>;

    QorTaskThread();
    ~QorTaskThread() override;

    // Queues the job at the end and wakes the thread.
    void addJob(const QorTSharedPointer<QorTaskNodeAtomic>& job);
    std::size_t jobCount() const;
    // Whether the thread has work or a stop to look at; it sleeps while this is false.
    bool isAwake() const { return wakeEvent.isSet(); }

    // One walk of the job's own subtree; returns whether the job itself has finished.
    static bool runJob(QorTaskNodeAtomic* job);

protected:
    void wake() override { wakeEvent.set(); }

private:
    static bool jobPass(void* taskThread);

    std::list<QorTSharedPointer<QorTaskNodeAtomic>> jobs;
    mutable os::RecursiveLock jobLock;
    os::ManualResetEvent wakeEvent;
};

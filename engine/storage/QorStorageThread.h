#pragma once
// The worker threads of the storage engine: each runs its queued jobs one after another, in the
// order they were queued. A job's step runs the whole job and reports whether it has finished; a
// job that has not is queued again behind the others.
#include "engine/core/QorSharedPointer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class QorStorageJob : public QorTSharedInstanceAtomic<QorStorageJob> {
public:
    using SPtr = QorTSharedPointer<QorStorageJob>;
    ~QorStorageJob() override = default;
    // Runs on the job's thread; true when the job has finished.
    virtual bool step() = 0;
};

class QorStorageThread {
public:
    QorStorageThread();
    // Runs every job still queued, then ends the thread and waits for it.
    ~QorStorageThread();
    QorStorageThread(const QorStorageThread&) = delete;
    QorStorageThread& operator=(const QorStorageThread&) = delete;

    // Appends a job and wakes the thread; never waits for a job to run.
    void addJob(QorStorageJob::SPtr job);
    // Asks the thread to end once its queue is empty and waits for it. Jobs added afterwards are
    // run on the calling thread, so that no chain of jobs is ever left waiting.
    void stop();

private:
    void run();

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<QorStorageJob::SPtr> jobs_;
    bool stopRequested_ = false;
    bool stopped_ = false;
    std::thread thread_;
};

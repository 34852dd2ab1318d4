#include "engine/core/QorTaskThread.h"

#include "platform/os/Thread.h"

#include <mutex>

QorTaskThread::QorTaskThread() : QorThread(&QorTaskThread::jobPass, this, nullptr, 7) { wakeEvent.reset(); }

QorTaskThread::~QorTaskThread() {
    wakeEvent.set();
    // No thread runs passes any more (a running one holds its object), so the job lock is not
    // taken: the release that destroys this object may hold the shared-reference lock, which is
    // never taken before the job lock.
    jobs.clear();
}

void QorTaskThread::addJob(const QorTSharedPointer<QorTaskNodeAtomic>& job) {
    std::lock_guard<os::RecursiveLock> guard(jobLock);
    jobs.push_back(job);
    wakeEvent.set();
}

std::size_t QorTaskThread::jobCount() const {
    std::lock_guard<os::RecursiveLock> guard(jobLock);
    return jobs.size();
}

bool QorTaskThread::runJob(QorTaskNodeAtomic* job) { return qorStepSubtree(job); }

bool QorTaskThread::jobPass(void* taskThread) {
    auto* self = static_cast<QorTaskThread*>(taskThread);
    QorTSharedPointer<QorThread> hold(self);
    self->wakeEvent.wait();
    if (!self->isRunning()) return true;
    std::list<QorTSharedPointer<QorTaskNodeAtomic>>::iterator entry;
    {
        std::lock_guard<os::RecursiveLock> guard(self->jobLock);
        entry = self->jobs.begin();
    }
    for (;;) {
        QorTSharedPointer<QorTaskNodeAtomic> job;
        {
            std::lock_guard<os::RecursiveLock> guard(self->jobLock);
            if (entry == self->jobs.end()) break;
            job = *entry;
        }
        if (!self->isRunning()) return true;
        // The job runs without the job lock, so addJob never waits for a job.
        const bool finished = runJob(job.get());
        {
            std::lock_guard<os::RecursiveLock> guard(self->jobLock);
            auto next = std::next(entry);
            if (finished) self->jobs.erase(entry);
            entry = next;
        }
        os::yieldThread();
        job.reset();
    }
    {
        // A job added meanwhile keeps the event set.
        std::lock_guard<os::RecursiveLock> guard(self->jobLock);
        if (self->jobs.empty()) self->wakeEvent.reset();
    }
    return false;
}

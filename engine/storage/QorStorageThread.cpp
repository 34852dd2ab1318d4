#include "engine/storage/QorStorageThread.h"

QorStorageThread::QorStorageThread() : thread_([this] { run(); }) {}

QorStorageThread::~QorStorageThread() { stop(); }

void QorStorageThread::addJob(QorStorageJob::SPtr job) {
    if (!job) return;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!stopped_) {
            jobs_.push_back(std::move(job));
            wake_.notify_one();
            return;
        }
    }
    // The thread is gone: the job still has to run, or the jobs waiting for it never end.
    while (!job->step()) std::this_thread::yield();
}

void QorStorageThread::stop() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopRequested_ = true;
        wake_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
}

void QorStorageThread::run() {
    for (;;) {
        QorStorageJob::SPtr job;
        {
            std::unique_lock<std::mutex> guard(lock_);
            wake_.wait(guard, [this] { return stopRequested_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                stopped_ = true;
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The step runs without the queue lock, so adding a job never waits for one to finish.
        bool finished = job->step();
        if (!finished) {
            std::lock_guard<std::mutex> guard(lock_);
            jobs_.push_back(std::move(job));
        }
        job.reset();
        std::this_thread::yield();
    }
}

#include "engine/storage/QorSStorageEng.h"

#include "engine/storage/QorChunkInflater.h"
#include "engine/storage/QorDataPaths.h"
#include "engine/storage/QorReadRange.h"
#include "engine/storage/QorStoredBlock.h"
#include "engine/storage/QorStreamCipher.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/ManualResetEvent.h"
#include "platform/os/Thread.h"

#include <cstring>
#include <optional>
#include <string>
#include <new>
#include <chrono>
#include <thread>

using QorReader = QorSStorageEng::QorReader;
using QorWriter = QorSStorageEng::QorWriter;

namespace {

// Every job of a read runs whole in one step on its task thread and then reports itself finished.
using QorStorageJob = QorTaskNodeAtomic;

// What the jobs of one run share. Each job holds the run and everything it touches, so a run that
// has finished early (a failure met downstream) can never pull the file or the buffer from under
// a job that is still working on it, and a restarted request never sees an old run's jobs.
struct QorReadRun : public QorTSharedInstanceAtomic<QorReadRun> {
    using SPtr = QorTSharedPointer<QorReadRun>;

    QorReader::SPtr reader;
    QorFile::SPtr file;
    QorSharedBuffer::SPtr raw; // the bytes as read, unscrambled in place
    uint32_t size = 0;
    std::atomic<bool> failed{false};
    std::atomic<bool> finished{false};
};

// A job that hands chunks on: downstream jobs watch its count and wait on its event.
class QorChunkStage : public QorStorageJob {
public:
    std::atomic<uint32_t> chunkCount{0};
    std::atomic<bool> ended{false};
    os::ManualResetEvent chunkEvent;

    void publishChunk() {
        chunkCount.fetch_add(1);
        chunkEvent.set();
    }
    void end() {
        ended.store(true);
        chunkEvent.set();
    }
    // Waits until more than seen chunks have arrived. False when the run failed meanwhile or the
    // stage ended without delivering more. The event is cleared before the count is tested
    // again, and the count only grows, so a wake-up is never lost.
    bool waitBeyond(uint32_t seen, const QorReadRun& run) {
        for (;;) {
            if (run.failed.load()) return false;
            if (chunkCount.load() > seen) return true;
            if (ended.load()) return chunkCount.load() > seen;
            chunkEvent.wait();
            chunkEvent.reset();
        }
    }
};

} // namespace

struct QorReader::QorImpl {
    class QorOpenTask;
    class QorReadTask;
    class QorDecryptTask;
    class QorInflateTask;

    QorTSharedPointer<QorOpenTask> openTask;
    os::ManualResetEvent completion;
    std::mutex finishLock;

    // Ends a run exactly once, by the last job of the chain or the job that met a failure.
    static void finish(QorReadRun& run, bool failed, QorSharedBuffer::SPtr result);
};

class QorReader::QorImpl::QorReadTask : public QorChunkStage {
public:
    explicit QorReadTask(QorReadRun::SPtr run) : run_(std::move(run)) {}
    os::ManualResetEvent openedEvent;
    uint32_t bytesRemaining = 0;
    uint32_t bytesRead = 0;

    bool step() override {
        openedEvent.wait();
        QorReadRun& run = *run_;
        if (run.failed.load()) {
            end();
            return true;
        }
        std::FILE* stream = run.file ? run.file->stream() : nullptr;
        bytesRemaining = run.size;
        do {
            uint32_t n = bytesRemaining < kStorageChunkSize ? bytesRemaining : kStorageChunkSize;
            // A short read means the file changed under us: its bytes would be garbage.
            if (!stream || (n > 0 && std::fread(run.raw->data + bytesRead, 1, n, stream) != n)) {
                QorImpl::finish(run, true, nullptr);
                break;
            }
            bytesRead += n;
            bytesRemaining -= n;
            run.reader->chunksRead_.fetch_add(1);
            publishChunk();
            if (run.failed.load()) break;
            if (bytesRemaining == 0) {
                if ((run.reader->flags() & (kReaderScrambled | kReaderCompressed)) == 0)
                    QorImpl::finish(run, false, run.raw);
                break;
            }
            os::yieldThread();
        } while (bytesRemaining > 0);
        end();
        run_.reset();
        return true;
    }

private:
    QorReadRun::SPtr run_;
};

class QorReader::QorImpl::QorDecryptTask : public QorChunkStage {
public:
    QorDecryptTask(QorReadRun::SPtr run, QorTSharedPointer<QorReadTask> readTask)
        : run_(std::move(run)), readTask_(std::move(readTask)) {}

    bool step() override {
        QorReadRun& run = *run_;
        StreamCipherState cipher;
        initStreamCipher(cipher, run.reader->key_, run.raw->data, run.size);
        bool done = false;
        while (!done) {
            if (!readTask_->waitBeyond(chunkCount.load(), run)) break;
            // One step per chunk read: both work in chunks of the same size.
            while (!done && chunkCount.load() < readTask_->chunkCount.load()) {
                done = decipherStep(cipher);
                publishChunk();
            }
            if (!done) os::yieldThread();
        }
        if (done && !(run.reader->flags() & kReaderCompressed)) QorImpl::finish(run, false, run.raw);
        end();
        run_.reset();
        readTask_.reset();
        return true;
    }

private:
    QorReadRun::SPtr run_;
    QorTSharedPointer<QorReadTask> readTask_;
};

class QorReader::QorImpl::QorInflateTask : public QorStorageJob {
public:
    QorInflateTask(QorReadRun::SPtr run, QorTSharedPointer<QorChunkStage> upstream)
        : run_(std::move(run)), upstream_(std::move(upstream)) {}

    bool step() override {
        QorReadRun& run = *run_;
        const uint32_t totalChunks = storageChunkCount(run.size);
        for (;;) {
            if (!upstream_->waitBeyond(chunksInflated, run)) {
                QorImpl::finish(run, true, nullptr);
                break;
            }
            chunksInflated = upstream_->chunkCount.load();
            uint32_t available = storageBytesAfterChunks(run.size, chunksInflated);
            QorChunkInflater::Status status = QorChunkInflater::Status::NeedMore;
            if (!started) {
                if (available < kStoredSizeFieldBytes) {
                    if (chunksInflated < totalChunks) continue;
                    status = QorChunkInflater::Status::Failed; // shorter than its size word
                } else {
                    started = 1;
                    status = inflater_.begin(run.raw->data, run.size, available);
                }
            } else {
                status = inflater_.feed(available);
            }
            if (status == QorChunkInflater::Status::NeedMore && chunksInflated >= totalChunks)
                status = QorChunkInflater::Status::Failed;
            if (status == QorChunkInflater::Status::Done) {
                QorImpl::finish(run, false, inflater_.output());
                break;
            }
            if (status == QorChunkInflater::Status::Failed) {
                QorImpl::finish(run, true, nullptr);
                break;
            }
            os::yieldThread();
        }
        run_.reset();
        upstream_.reset();
        return true;
    }

    uint32_t chunksInflated = 0;
    uint8_t started = 0;

private:
    QorReadRun::SPtr run_;
    QorTSharedPointer<QorChunkStage> upstream_;
    QorChunkInflater inflater_;
};

class QorReader::QorImpl::QorOpenTask : public QorStorageJob {
public:
    explicit QorOpenTask(QorReadRun::SPtr run) : run_(std::move(run)) {
        QorReader& reader = *run_->reader;
        readTask = new QorReadTask(run_);
        if (reader.flags_ & kReaderScrambled) decryptTask = new QorDecryptTask(run_, readTask);
        if (reader.flags_ & kReaderCompressed) {
            QorTSharedPointer<QorChunkStage> upstream;
            if (decryptTask) upstream = decryptTask;
            else upstream = readTask;
            inflateTask = new QorInflateTask(run_, upstream);
        }
    }

    bool step() override {
        QorReadRun& run = *run_;
        QorReader& reader = *run.reader;
        QorSStorageEng* engine = QorSStorageEng::instance();
        run.file = engine ? engine->openFile(reader.path_, reader.location_) : QorFile::SPtr();
        reader.file = run.file;
        if (run.file) run.file->seek(reader.offset_);
        if (!run.file || !run.file->isOpen()) return fail();

        getDataFileTime(reader.path_, reader.location_, reader.modificationTime);
        std::optional<uint32_t> size = clipReadRange(run.file->getSize64(), reader.offset_, reader.size_);
        if (!size) return fail(); // the offset lies beyond the end of the file
        try {
            run.raw = new QorSharedBuffer(*size);
        } catch (const std::bad_alloc&) {
            return fail();
        }
        run.size = *size;
        reader.buffer_ = run.raw;
        readTask->openedEvent.set();
        if (decryptTask) engine->unscrambleThread().addJob(decryptTask);
        if (inflateTask) engine->inflateThread().addJob(inflateTask);
        release();
        return true;
    }

    QorTSharedPointer<QorReadTask> readTask;
    QorTSharedPointer<QorDecryptTask> decryptTask;
    QorTSharedPointer<QorInflateTask> inflateTask;

private:
    bool fail() {
        QorTSharedPointer<QorReadTask> read = readTask;
        QorImpl::finish(*run_, true, nullptr);
        read->openedEvent.set();
        release();
        return true;
    }
    void release() {
        readTask.reset();
        decryptTask.reset();
        inflateTask.reset();
        run_.reset();
    }

    QorReadRun::SPtr run_;
};

void QorReader::QorImpl::finish(QorReadRun& run, bool failed, QorSharedBuffer::SPtr result) {
    if (run.finished.exchange(true)) return;
    if (failed) run.failed.store(true);
    QorReader& reader = *run.reader;
    QorImpl& impl = *reader.impl;
    {
        std::lock_guard<std::mutex> guard(impl.finishLock);
        reader.failed_ = failed ? 1 : 0;
        if (failed) reader.buffer_.reset();
        else reader.buffer_ = std::move(result);
        reader.file.reset();
        impl.openTask.reset();
    }
    // The run still holds the reader, so dropping the self reference never destroys it here.
    QorReader::SPtr self = std::move(reader.selfReference);
    impl.completion.set();
}

QorReader::QorReader(DataLocation location, std::string_view path, ReaderFlags flags, std::string_view key,
                     uint32_t offset, uint32_t size)
    : impl(std::make_unique<QorImpl>()), path_(path), location_(location), key_(key), flags_(flags), offset_(offset),
      size_(size) {}

QorReader::~QorReader() { impl->completion.set(); }

void QorReader::start() {
    failed_ = 0;
    chunksRead_.store(0);
    selfReference = this;
    impl->completion.reset();
    QorReadRun::SPtr run = new QorReadRun;
    run->reader = this;
    QorTSharedPointer<QorImpl::QorOpenTask> openTask = new QorImpl::QorOpenTask(run);
    impl->openTask = openTask;
    QorSStorageEng* engine = QorSStorageEng::instance();
    if (!engine) {
        // Nothing can run the request: it ends at once, failed.
        QorImpl::finish(*run, true, nullptr);
        return;
    }
    QorTSharedPointer<QorImpl::QorReadTask> readTask = openTask->readTask;
    engine->openThread().addJob(openTask);
    engine->openThread().addJob(readTask);
}

bool QorReader::isComplete() const { return impl->completion.wait(0); }

bool QorReader::waitComplete(uint32_t timeoutMs) const { return impl->completion.wait(timeoutMs); }

bool QorReader::isModified() const {
    int64_t time = 0;
    return getDataFileTime(path_, location_, time) && time != modificationTime;
}

void QorReader::restartIfDone() {
    if (isComplete()) start();
}

QorWriter::QorWriter(DataLocation location, std::string_view path, QorSharedBuffer::SPtr data)
    : path_(path), location_(location), data_(std::move(data)) {}

QorWriter::~QorWriter() = default;

void QorWriter::start() {
    error_.store(0);
    done_.store(0);
    selfReference = this;
    engine_ = QorSStorageEng::instance();
    if (engine_) engine_->writerStarted();
    thread = new QorThread(&QorWriter::writerStep, this, &QorWriter::writerEnd, 7);
    thread->start();
    if (!thread->isRunning() && !done()) {
        // No thread to write with: the request ends at once, failed.
        error_.store(1);
        writerEnd(this);
    }
}

bool QorWriter::writerStep(void* data) {
    QorWriter& writer = *static_cast<QorWriter*>(data);
    // The file is replaced whole or not at all: a crash or a failed write in the middle leaves
    // the previous contents in place, never a truncated file.
    std::optional<std::string> target = resolveDataPath(writer.path_, writer.location_);
    bool written = false;
    if (target) {
        const QorSharedBuffer* bytes = writer.data_.get();
        std::string_view view = bytes != nullptr && bytes->size != 0
                                    ? std::string_view(reinterpret_cast<const char*>(bytes->data), bytes->size)
                                    : std::string_view();
        written = os::writeFileAtomically(*target, view);
    }
    if (!written) writer.error_.store(1);
    return true;
}

void QorWriter::writerEnd(void* data) {
    QorWriter& writer = *static_cast<QorWriter*>(data);
    QorSStorageEng* engine = writer.engine_;
    {
        // This may destroy the writer: nothing of it is touched afterwards.
        QorWriter::SPtr self = std::move(writer.selfReference);
        writer.done_.store(1);
    }
    if (engine) engine->writerEnded();
}

QorSStorageEng::QorSStorageEng()
    : openThread_(new QorTaskThread()), unscrambleThread_(new QorTaskThread()), inflateThread_(new QorTaskThread()) {
    openThread_->start();
    unscrambleThread_->start();
    inflateThread_->start();
}

namespace {

// A stopped task thread drops the jobs it has not run, and a later job of a chain would then wait
// for ever for an earlier one: the queues are emptied first, in the order of the chain, so that
// every job a stage queues for the next one is there before that one is drained.
void drain(QorTaskThread& thread) {
    while (thread.jobCount() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

QorSStorageEng::~QorSStorageEng() {
    drain(*openThread_);
    drain(*unscrambleThread_);
    drain(*inflateThread_);
    for (QorTaskThread::SPtr* thread : {&openThread_, &unscrambleThread_, &inflateThread_}) {
        (*thread)->stopAndJoin();
        thread->reset();
    }
    {
        std::unique_lock<std::mutex> guard(writersLock_);
        writersEnded_.wait(guard, [this] { return runningWriters_ == 0; });
    }
    cachedFile_.reset();
}

void QorSStorageEng::read(QorTSharedPointer<QorReader>& out, DataLocation location, std::string_view path,
                          ReaderFlags flags, std::string_view key, uint32_t offset, uint32_t size) {
    out = new QorReader(location, path, flags, key, offset, size);
    out->start();
}

void QorSStorageEng::write(QorTSharedPointer<QorWriter>& out, DataLocation location, std::string_view path,
                           const void* data, uint32_t size) {
    QorSharedBuffer::SPtr copy = new QorSharedBuffer(size);
    if (size) std::memcpy(copy->data, data, size);
    out = new QorWriter(location, path, copy);
    out->start();
}

QorFile::SPtr QorSStorageEng::openFile(std::string_view path, DataLocation location) {
    std::lock_guard<std::mutex> guard(fileCacheLock_);
    if (!fileCacheOn_) return new QorFile(path, location, kDataFileModeRead);
    if (cachedFile_ && cachedLocation_ == location && cachedPath_ == path) return cachedFile_;
    cachedFile_ = new QorFile(path, location, kDataFileModeRead);
    cachedPath_ = std::string(path);
    cachedLocation_ = location;
    return cachedFile_;
}

void QorSStorageEng::setFileCache(bool on) {
    std::lock_guard<std::mutex> guard(fileCacheLock_);
    fileCacheOn_ = on ? 1 : 0;
    if (!on) {
        cachedFile_.reset();
        cachedPath_.clear();
    }
}

void QorSStorageEng::writerStarted() {
    std::lock_guard<std::mutex> guard(writersLock_);
    ++runningWriters_;
}

void QorSStorageEng::waitForWriters() {
    std::unique_lock<std::mutex> guard(writersLock_);
    writersEnded_.wait(guard, [this] { return runningWriters_ == 0; });
}

void QorSStorageEng::writerEnded() {
    std::lock_guard<std::mutex> guard(writersLock_);
    --runningWriters_;
    writersEnded_.notify_all();
}

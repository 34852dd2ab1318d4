#pragma once
// All file input and output off the main thread. A read request produces one shared buffer with a
// file's bytes, unscrambled and inflated as its flags ask, passed in chunks along three threads
// (open and read, unscramble, inflate) so that the stages overlap. A write request replaces a
// file atomically with a copy of a buffer, from a thread of its own. Callers never wait: they test completion once per frame.
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorSingleton.h"
#include "engine/core/QorTaskThread.h"
#include "engine/core/QorThread.h"
#include "engine/storage/QorFile.h"
#include "engine/storage/QorPathRules.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

// Bit 0: unscramble with the request's key; bit 1: inflate the stored form.
using ReaderFlags = uint32_t;
inline constexpr ReaderFlags kReaderScrambled = 1;
inline constexpr ReaderFlags kReaderCompressed = 2;

class QorSStorageEng : public QorTSingleton<QorSStorageEng> {
public:
    class QorReader;
    class QorWriter;

    // Starts the open, unscramble and inflate task threads.
    QorSStorageEng();
    // Lets every request already started run to its end, then stops and ends the threads.
    ~QorSStorageEng() override;

    // Creates a read request, stores it in out and starts it; returns at once. Size 0 reads up to
    // the end of the file.
    void read(QorTSharedPointer<QorReader>& out, DataLocation location, std::string_view path, ReaderFlags flags,
              std::string_view key, uint32_t offset = 0, uint32_t size = 0);
    // Copies size bytes of data, creates a write request, stores it in out and starts it.
    void write(QorTSharedPointer<QorWriter>& out, DataLocation location, std::string_view path, const void* data,
               uint32_t size);

    // A file opened for reading: the cached one while the file cache is on and names it.
    QorFile::SPtr openFile(std::string_view path, DataLocation location);
    // While on, the last file opened stays open for the next read of the same name.
    void setFileCache(bool on);

    // Blocks until every write started so far has ended (a test's frames wait for them, so that
    // frame numbers never depend on the machine).
    void waitForWriters();

    QorTaskThread& openThread() { return *openThread_; }
    QorTaskThread& unscrambleThread() { return *unscrambleThread_; }
    QorTaskThread& inflateThread() { return *inflateThread_; }

private:
    friend class QorWriter;
    void writerStarted();
    void writerEnded();

    QorTaskThread::SPtr openThread_;
    QorTaskThread::SPtr unscrambleThread_;
    QorTaskThread::SPtr inflateThread_;

    std::mutex fileCacheLock_;
    uint8_t fileCacheOn_ = 0;
    DataLocation cachedLocation_ = 0;
    std::string cachedPath_;
    QorFile::SPtr cachedFile_;

    std::mutex writersLock_;
    std::condition_variable writersEnded_;
    uint32_t runningWriters_ = 0;
};

class QorSStorageEng::QorReader : public QorTSharedInstanceAtomic<QorReader> {
public:
    using SPtr = QorTSharedPointer<QorReader>;
    struct QorImpl;

    QorReader(DataLocation location, std::string_view path, ReaderFlags flags, std::string_view key, uint32_t offset,
              uint32_t size);
    ~QorReader() override;
    QorReader(const QorReader&) = delete;
    QorReader& operator=(const QorReader&) = delete;

    // Runs the request (again); only while it is not running.
    void start();
    // Whether the run has ended; never waits.
    bool isComplete() const;
    // Waits up to timeoutMs for the run to end (tools and tests; the game only polls).
    bool waitComplete(uint32_t timeoutMs) const;

    // After completion: whether the file could not be opened, read, or decoded.
    bool failed() const { return failed_ != 0; }
    // After completion: the bytes, or null when failed.
    const QorSharedBuffer::SPtr& buffer() const { return buffer_; }
    // Drops the reader's reference to the buffer (after the caller took its own).
    void releaseBuffer() { buffer_.reset(); }

    // True when the file's modification time differs from the one recorded at open.
    bool isModified() const;
    // Reads the file anew into a new buffer when the last run has ended; otherwise nothing.
    void restartIfDone();

    // Chunks the last run has read so far (a run of n bytes reads max(1, n / 0x60000 rounded up)).
    uint32_t chunksRead() const { return chunksRead_.load(); }

    const std::string& path() const { return path_; }
    DataLocation location() const { return location_; }
    ReaderFlags flags() const { return flags_; }

private:
    friend struct QorImpl;

    std::unique_ptr<QorImpl> impl;
    SPtr selfReference;
    QorFile::SPtr file;
    int64_t modificationTime = 0;
    std::string path_;
    DataLocation location_;
    QorSharedBuffer::SPtr buffer_;
    std::string key_;
    ReaderFlags flags_;
    uint32_t offset_;
    uint32_t size_;
    uint8_t failed_ = 0;
    std::atomic<uint32_t> chunksRead_{0};
};

class QorSStorageEng::QorWriter : public QorTSharedInstanceAtomic<QorWriter> {
public:
    using SPtr = QorTSharedPointer<QorWriter>;

    QorWriter(DataLocation location, std::string_view path, QorSharedBuffer::SPtr data);
    ~QorWriter() override;
    QorWriter(const QorWriter&) = delete;
    QorWriter& operator=(const QorWriter&) = delete;

    // Starts the writer's thread.
    void start();
    // Set once the thread has ended; error then tells whether the bytes could not be written.
    bool done() const { return done_.load() != 0; }
    bool error() const { return error_.load() != 0; }

private:
    static bool writerStep(void* writer);
    static void writerEnd(void* writer);

    SPtr selfReference;
    QorThread::SPtr thread;
    QorSStorageEng* engine_ = nullptr;
    std::string path_;
    DataLocation location_;
    QorSharedBuffer::SPtr data_;
    std::atomic<uint8_t> error_{0};
    std::atomic<uint8_t> done_{0};
};

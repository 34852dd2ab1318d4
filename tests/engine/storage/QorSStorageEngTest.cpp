/*
 * Runs real files through the storage engine and checks what comes back, both for good input and
 * for input that must fail. A file is prepared as deflate first, scramble second, so a read has to
 * undo the steps in the opposite order, chunk by chunk. Requests return before their work is
 * finished, so a test waits for completion before it looks at the failure state, the buffer or the
 * chunk count. Where timing matters, a job that blocks the open thread keeps requests queued until
 * the test lets it go.
 */
#include "engine/storage/QorSStorageEng.h"

#include "engine/storage/QorReadRange.h"
#include "engine/storage/QorStreamCipher.h"
#include "StorageTestData.h"
#include "StorageTestFolder.h"
#include "ThreadHold.h"
#include "engine/core/QorTaskNodeAtomic.h"
#include "engine/core/QorTaskThread.h"
#include "platform/os/AtomicFile.h"
#include "tools/QordataPack.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// No request may keep the test waiting: a stuck pipeline fails here instead of hanging.
constexpr uint32_t kCompletionTimeoutMs = 20000;

// Gives each test its own data folder and engine. TearDown destroys the engine while the folder
// still exists, and a test may destroy the engine earlier itself, because resetting an empty
// unique_ptr does nothing.
class QorSStorageEngTest : public testing::Test {
protected:
    void SetUp() override { engine_ = std::make_unique<QorSStorageEng>(); }
    void TearDown() override { engine_.reset(); }

    // Queues a request and returns its handle without waiting, so the caller must call
    // waitComplete before judging the result. A size of 0 means up to the end of the file: offset
    // 16 in a file of 100 bytes gives 84 bytes.
    QorSStorageEng::QorReader::SPtr read(const char* name, DataLocation location, ReaderFlags flags,
                                         const char* key, uint32_t offset = 0, uint32_t size = 0) {
        QorSStorageEng::QorReader::SPtr reader;
        engine_->read(reader, location, name, flags, key, offset, size);
        return reader;
    }

    // Packs bytes as qordata does for a kind and stores them under a logical name.
    void writePacked(const char* name, DataLocation location, const std::vector<uint8_t>& bytes, const char* kind,
                     bool compress) {
        // The scrambling key comes from the kind's entry, so a later read must pass the key that
        // belongs to the same kind. The kind must be one that findDataKind knows, since its result
        // is dereferenced here.
        folder_.writeData(name, location, asText(*qordata::packData(bytes, *qordata::findDataKind(kind), compress)));
    }

    // A missing buffer and a buffer of size 0 both come back as an empty vector. A test that has
    // to tell a failed read from an empty file must look at buffer() itself.
    static std::vector<uint8_t> bytesOf(const QorSStorageEng::QorReader& reader) {
        const QorSharedBuffer::SPtr& buffer = reader.buffer();
        if (!buffer) return {};
        return std::vector<uint8_t>(buffer->data, buffer->data + buffer->size);
    }

    // Declared before the engine, so that it is destroyed after it: members go in reverse order,
    // and queued work may still need the files.
    StorageTestFolder folder_;
    std::unique_ptr<QorSStorageEng> engine_;
};

} // namespace

// Builds the stored form by hand instead of through writePacked, so that each mix of flags can be
// tried, including deflated data without scrambling.
TEST_F(QorSStorageEngTest, ReadsReturnTheBytesThatWerePacked) {
    struct Case { const char* kind; DataLocation location; ReaderFlags flags; };
    const Case cases[] = {
        {"ssbp", kDataLocationPlatformData, 0},
        {"stb", kDataLocationData, kReaderScrambled},
        {"osb", kDataLocationPlatformData, kReaderScrambled | kReaderCompressed},
        {"bfb", kDataLocationData, kReaderScrambled | kReaderCompressed},
        {"raw-deflated", kDataLocationData, kReaderCompressed},
    };
    // The sizes sit around the chunk border, where splitting goes wrong most easily: just below
    // it, exactly on it, one byte over it, and three whole chunks with a tail of 12345 bytes.
    const uint32_t sizes[] = {1, 100, kStorageChunkSize - 4, kStorageChunkSize, kStorageChunkSize + 1,
                              3 * kStorageChunkSize + 12345};
    for (const Case& c : cases) {
        for (uint32_t size : sizes) {
            const std::vector<uint8_t> plain = storageSampleBytes(size, size);
            // The name depends on the kind alone, so each size overwrites the file of the size
            // before it and every read must pick up the new contents.
            const std::string name = std::string("file.") + c.kind;
            const qordata::DataKind* kind = qordata::findDataKind(c.kind);
            std::vector<uint8_t> stored = plain;
            // Deflating has to come before scrambling. The reader unscrambles first and inflates
            // second, so swapping these two lines would hand the inflate step unusable bytes.
            if (c.flags & kReaderCompressed) stored = *qordata::deflateStored(plain);
            if (c.flags & kReaderScrambled) encipherBuffer(kind->key, stored.data(), stored.size());
            folder_.writeData(name, c.location, asText(stored));

            // A kind that is not in the table leaves a null pointer, so the key falls back to an
            // empty string. The scrambled cases above dereference the kind directly and therefore
            // need a known one.
            QorSStorageEng::QorReader::SPtr reader = read(name.c_str(), c.location, c.flags, kind ? kind->key : "");
            ASSERT_TRUE(reader->waitComplete(kCompletionTimeoutMs)) << name << " " << size;
            EXPECT_FALSE(reader->failed()) << name << " " << size;
            EXPECT_EQ(bytesOf(*reader), plain) << name << " " << size;
        }
    }
}

TEST_F(QorSStorageEngTest, ReadsTravelInChunksOf0x60000Bytes) {
    struct Case { uint32_t size; uint32_t chunks; };
    // The count is the size divided by the chunk size, rounded up, but at least 1. An empty file
    // still takes one read, and a file of exactly five chunks takes five, with no empty sixth read
    // to find the end.
    const Case cases[] = {{0, 1}, {1, 1}, {kStorageChunkSize, 1}, {kStorageChunkSize + 1, 2}, {5 * kStorageChunkSize, 5}};
    for (const Case& c : cases) {
        folder_.writeData("chunks.bin", kDataLocationData, asText(storageSampleBytes(c.size)));
        // The file was stored unscrambled, so this read turns it into other bytes. That does not
        // matter here, because the test looks at the chunk count and not at the contents.
        QorSStorageEng::QorReader::SPtr reader = read("chunks.bin", kDataLocationData, kReaderScrambled, "wim58137");
        ASSERT_TRUE(reader->waitComplete(kCompletionTimeoutMs));
        EXPECT_EQ(reader->chunksRead(), c.chunks) << c.size;
    }
}

TEST_F(QorSStorageEngTest, ScrambledReadWithoutInflateGivesTheStoredForm) {
    const std::vector<uint8_t> plain = storageSampleBytes(5000);
    writePacked("Map1.scb", kDataLocationPlatformData, plain, "scb", true);
    // The file is deflated as well as scrambled, but inflating is not asked for. The result must
    // stop at the deflated form, with its leading size word still in place.
    QorSStorageEng::QorReader::SPtr reader = read("Map1.scb", kDataLocationPlatformData, kReaderScrambled, "drumpa34685");
    ASSERT_TRUE(reader->waitComplete(kCompletionTimeoutMs));
    ASSERT_FALSE(reader->failed());
    EXPECT_EQ(bytesOf(*reader), *qordata::deflateStored(plain));
}

TEST_F(QorSStorageEngTest, EmptyFileReadsAsAnEmptyBuffer) {
    folder_.writeData("empty.bin", kDataLocationData, "");
    QorSStorageEng::QorReader::SPtr plainRead = read("empty.bin", kDataLocationData, 0, "");
    QorSStorageEng::QorReader::SPtr scrambled = read("empty.bin", kDataLocationData, kReaderScrambled, "wim58137");
    // An empty file is shorter than the size word of the stored form.
    QorSStorageEng::QorReader::SPtr compressed = read("empty.bin", kDataLocationData, 3, "hoy71463");
    // An empty file is a success with a real buffer of size 0, whereas a failed read has no buffer
    // at all. Callers can rely on that difference.
    for (auto* reader : {&plainRead, &scrambled}) {
        ASSERT_TRUE((*reader)->waitComplete(kCompletionTimeoutMs));
        EXPECT_FALSE((*reader)->failed());
        ASSERT_TRUE((*reader)->buffer());
        EXPECT_EQ((*reader)->buffer()->size, 0u);
    }
    ASSERT_TRUE(compressed->waitComplete(kCompletionTimeoutMs));
    EXPECT_TRUE(compressed->failed());
}

TEST_F(QorSStorageEngTest, OffsetAndSizeAreClippedToTheFile) {
    const std::vector<uint8_t> plain = storageSampleBytes(100);
    folder_.writeData("hundred.bin", kDataLocationData, asText(plain));
    struct Case { uint32_t offset, size; bool failed; size_t first, count; };
    // A range that runs past the end is shortened: offset 16 with size 200 yields 84 bytes. An
    // offset equal to the length gives an empty success, and one byte further fails. In the last
    // case offset plus size wraps around to 3 in 32 bits, so a range check based on that sum would
    // wrongly accept it.
    const Case cases[] = {{16, 0, false, 16, 84}, {16, 200, false, 16, 84}, {16, 10, false, 16, 10},
                          {100, 0, false, 100, 0}, {101, 0, true, 0, 0}, {0xffffffffu, 4, true, 0, 0}};
    for (const Case& c : cases) {
        QorSStorageEng::QorReader::SPtr reader = read("hundred.bin", kDataLocationData, 0, "", c.offset, c.size);
        ASSERT_TRUE(reader->waitComplete(kCompletionTimeoutMs));
        EXPECT_EQ(reader->failed(), c.failed) << c.offset << " " << c.size;
        if (c.failed) continue;
        EXPECT_EQ(bytesOf(*reader), std::vector<uint8_t>(plain.begin() + c.first, plain.begin() + c.first + c.count));
    }
}

TEST_F(QorSStorageEngTest, MissingFileCompletesFailed) {
    // The flags change how many steps follow the read. A file that cannot be opened has to end the
    // request in each of these setups, or waitComplete would run into its timeout.
    for (ReaderFlags flags : {0u, 1u, 3u}) {
        QorSStorageEng::QorReader::SPtr reader = read("missing.osb", kDataLocationPlatformData, flags, "kev47358");
        ASSERT_TRUE(reader->waitComplete(kCompletionTimeoutMs));
        EXPECT_TRUE(reader->failed());
        EXPECT_FALSE(reader->buffer());
        EXPECT_TRUE(reader->isComplete());
        // The request can go at once.
        reader.reset();
    }
    // Location 9 has no folder to resolve to. The request must still complete, as failed, so that
    // its caller is not left waiting.
    QorSStorageEng::QorReader::SPtr nowhere = read("x", 9, 0, "");
    ASSERT_TRUE(nowhere->waitComplete(kCompletionTimeoutMs));
    EXPECT_TRUE(nowhere->failed());
}

TEST_F(QorSStorageEngTest, CorruptOrTruncatedStreamsCompleteFailed) {
    const std::vector<uint8_t> plain = storageSampleBytes(3 * kStorageChunkSize + 999, 7);
    const std::vector<uint8_t> good = *qordata::deflateStored(plain);
    const char* key = "kev47358";
    // Takes the damaged bytes by value and scrambles the copy. As the damage is done before
    // scrambling, unscrambling gives back exactly these bytes and the fault is left for the
    // inflate step to find.
    auto scrambled = [&](std::vector<uint8_t> stored) {
        encipherBuffer(key, stored.data(), stored.size());
        return stored;
    };
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases;
    cases.emplace_back("truncated", std::vector<uint8_t>(good.begin(), good.end() - 100));
    cases.emplace_back("cut in the first chunk", std::vector<uint8_t>(good.begin(), good.begin() + 1000));
    // Two bytes are not enough for the four-byte size word, so the size itself cannot be read.
    cases.emplace_back("two bytes", std::vector<uint8_t>(good.begin(), good.begin() + 2));
    std::vector<uint8_t> corrupt = good;
    // The first chunk stays intact, so inflating starts well and fails later, with output already
    // produced. The deflated sample must be longer than kStorageChunkSize + 50 bytes, or this loop
    // would leave the vector.
    for (size_t i = kStorageChunkSize + 10; i < kStorageChunkSize + 50; ++i) corrupt[i] ^= 0xa5;
    cases.emplace_back("corrupt in the second chunk", corrupt);
    std::vector<uint8_t> larger = good;
    // Byte 0 is the low byte of the size word. With chunks of 0x60000 bytes the plain size is
    // 0x1203e7, so this byte goes from 0xe7 to 0xe8, and to 0xe6 in the next case, without a carry
    // into byte 1.
    larger[0] += 1;
    cases.emplace_back("size one too large", larger);
    std::vector<uint8_t> smaller = good;
    smaller[0] -= 1;
    cases.emplace_back("size one too small", smaller);
    std::vector<uint8_t> huge = good;
    // Claims a size of 4294967295 bytes. The request has to end as failed in the normal way,
    // whatever memory such a size would need.
    huge[0] = huge[1] = huge[2] = huge[3] = 0xff;
    cases.emplace_back("impossible size", huge);

    for (const auto& [what, stored] : cases) {
        folder_.writeData("bad.osb", kDataLocationPlatformData, asText(scrambled(stored)));
        QorSStorageEng::QorReader::SPtr reader = read("bad.osb", kDataLocationPlatformData, 3, key);
        ASSERT_TRUE(reader->waitComplete(kCompletionTimeoutMs)) << what;
        EXPECT_TRUE(reader->failed()) << what;
        // Part of the data may have been inflated before the fault was found, but a failed request
        // must not hand out a partial buffer.
        EXPECT_FALSE(reader->buffer()) << what;
    }
    // A wrong key makes the stored form garbage.
    folder_.writeData("bad.osb", kDataLocationPlatformData, asText(scrambled(good)));
    QorSStorageEng::QorReader::SPtr reader = read("bad.osb", kDataLocationPlatformData, 3, "drumpa34685");
    ASSERT_TRUE(reader->waitComplete(kCompletionTimeoutMs));
    EXPECT_TRUE(reader->failed());
}

TEST_F(QorSStorageEngTest, EarlyFailureLeavesTheRestOfTheChainSafe) {
    // Corrupt at the start of a long file: the inflate fails while the read and the unscramble
    // still work on later chunks. Restarting at once must not disturb them, nor they the new run.
    std::vector<uint8_t> stored = *qordata::deflateStored(storageSampleBytes(12 * kStorageChunkSize, 5));
    // Bytes 0 to 3 hold the size and stay correct, so the failure comes from the deflate data near
    // the start of the first chunk, with eleven more chunks of plain data behind it.
    for (size_t i = 8; i < 64; ++i) stored[i] ^= 0x3c;
    encipherBuffer("kev47358", stored.data(), stored.size());
    folder_.writeData("early.osb", kDataLocationPlatformData, asText(stored));
    QorSStorageEng::QorReader::SPtr reader = read("early.osb", kDataLocationPlatformData, 3, "kev47358");
    for (int run = 0; run < 3; ++run) {
        ASSERT_TRUE(reader->waitComplete(kCompletionTimeoutMs)) << run;
        EXPECT_TRUE(reader->failed()) << run;
        // Restarts without a pause after completion, which is when work from the old run may still
        // be going on. The third restart is checked after the loop, so four runs have to fail in
        // the same way.
        reader->restartIfDone();
    }
    ASSERT_TRUE(reader->waitComplete(kCompletionTimeoutMs));
    EXPECT_TRUE(reader->failed());
}

TEST_F(QorSStorageEngTest, ManyRequestsAtOnceAllComplete) {
    std::vector<std::vector<uint8_t>> plains;
    std::vector<QorSStorageEng::QorReader::SPtr> readers;
    for (uint32_t i = 0; i < 12; ++i) {
        // Plain sizes grow from 1000 to 1651000 bytes and each has its own seed, so data that
        // ended up in the wrong request would show in the comparison.
        plains.push_back(storageSampleBytes(1000 + i * 150000, i + 11));
        const std::string name = "many" + std::to_string(i) + ".osb";
        writePacked(name.c_str(), kDataLocationPlatformData, plains.back(), "osb", true);
        // Files 3, 7 and 11 are overwritten with text that cannot be inflated. Their neighbours
        // must still succeed. The plain bytes are stored for these too, which keeps both vectors
        // on the same index.
        if (i % 4 == 3) folder_.writeData(name, kDataLocationPlatformData, "garbage that is no stored form");
    }
    for (uint32_t i = 0; i < 12; ++i) {
        const std::string name = "many" + std::to_string(i) + ".osb";
        // All the requests are queued before the first wait, so that they overlap in the engine
        // instead of running one after another.
        readers.push_back(read(name.c_str(), kDataLocationPlatformData, 3, "kev47358"));
    }
    for (uint32_t i = 0; i < 12; ++i) {
        ASSERT_TRUE(readers[i]->waitComplete(kCompletionTimeoutMs)) << i;
        EXPECT_EQ(readers[i]->failed(), i % 4 == 3) << i;
        if (i % 4 != 3) {
            EXPECT_EQ(bytesOf(*readers[i]), plains[i]) << i;
        }
    }
}

TEST_F(QorSStorageEngTest, DroppedRequestsStillRunToTheirEnd) {
    writePacked("drop.osb", kDataLocationPlatformData, storageSampleBytes(2 * kStorageChunkSize), "osb", true);
    // Taken before the test creates any job. The count can return to this value at the end only if
    // the hold and the witness are let go as well, which is why both are reset before the
    // comparison.
    const int32_t jobsBefore = QorTaskNodeAtomic::liveCount();
    // Nothing holds the requests but their own queued work.
    std::vector<QorTWeakPointer<QorSStorageEng::QorReader>> dropped;
    // A job that keeps the open thread busy until its release is set. Requests added after it stay
    // queued behind it.
    QorTSharedPointer<ThreadHold> hold(new ThreadHold());
    engine_->openThread().addJob(hold);
    // The strong handle that read returns dies at the end of the statement and just a weak one is
    // kept, so from here on the test does not keep the request alive.
    for (int i = 0; i < 5; ++i) dropped.emplace_back(read("drop.osb", kDataLocationPlatformData, 3, "kev47358"));
    dropped.emplace_back(read("missing.osb", kDataLocationPlatformData, 3, "kev47358"));
    // Queued last and kept: it shows that the work ahead of it ran to its end.
    QorSStorageEng::QorReader::SPtr witness = read("drop.osb", kDataLocationPlatformData, 3, "kev47358");
    for (const auto& request : dropped) EXPECT_NE(request.get(), nullptr);
    // The hold goes only while the engine is being destroyed: the requests are all still queued
    // then. Destroying the engine lets them finish, and then they and every job they queued are
    // gone.
    std::thread letGo([&hold] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        hold->release.set();
    });
    // Blocks until the queued work is finished, so this thread could not release the hold
    // afterwards. Releasing it beforehand would let requests run before the destruction begins,
    // hence the second thread with its short delay.
    engine_.reset();
    // The thread uses hold by reference, so it must be joined before the pointer is reset.
    letGo.join();
    hold.reset();
    // No wait is needed: once the engine's destructor has returned, the request must already be
    // complete, and its buffer must outlive the engine.
    EXPECT_TRUE(witness->isComplete());
    EXPECT_FALSE(witness->failed());
    EXPECT_EQ(bytesOf(*witness), storageSampleBytes(2 * kStorageChunkSize));
    witness.reset();
    for (const auto& request : dropped) EXPECT_EQ(request.get(), nullptr);
    EXPECT_EQ(QorTaskNodeAtomic::liveCount(), jobsBefore);
}

TEST_F(QorSStorageEngTest, RestartReadsTheChangedFileAgain) {
    folder_.writeData("pkg.ssbp", kDataLocationPlatformData, "first");
    QorSStorageEng::QorReader::SPtr reader = read("pkg.ssbp", kDataLocationPlatformData, 0, "");
    ASSERT_TRUE(reader->waitComplete(kCompletionTimeoutMs));
    EXPECT_EQ(asText(bytesOf(*reader)), "first");
    EXPECT_FALSE(reader->isModified());

    folder_.writeData("pkg.ssbp", kDataLocationPlatformData, "second!");
    const std::string path = *resolveDataPath("pkg.ssbp", kDataLocationPlatformData);
    // Two writes in quick succession can get the same time stamp on a coarse file system. Moving
    // the time five seconds ahead makes the change certain to be seen.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    EXPECT_TRUE(reader->isModified());

    // Keeps the first buffer alive through the restart. If it were freed, the new buffer could
    // land at the same address and the comparison below would fail by chance.
    QorSharedBuffer::SPtr old = reader->buffer();
    reader->releaseBuffer();
    EXPECT_FALSE(reader->buffer());
    reader->restartIfDone();
    ASSERT_TRUE(reader->waitComplete(kCompletionTimeoutMs));
    EXPECT_FALSE(reader->failed());
    EXPECT_EQ(asText(bytesOf(*reader)), "second!");
    EXPECT_NE(reader->buffer(), old);
    // The second run must also take over the new file time, or the reader would go on reporting a
    // change it has already loaded.
    EXPECT_FALSE(reader->isModified());
}

TEST_F(QorSStorageEngTest, RestartWhileRunningDoesNothing) {
    folder_.writeData("small.bin", kDataLocationData, "small");
    // The open thread is held, so the request is certainly still running when it is restarted.
    QorTSharedPointer<ThreadHold> hold(new ThreadHold());
    engine_->openThread().addJob(hold);
    QorSStorageEng::QorReader::SPtr small = read("small.bin", kDataLocationData, 0, "");
    ASSERT_FALSE(small->isComplete());
    const std::size_t queued = engine_->openThread().jobCount();
    small->restartIfDone();
    // An unchanged count shows that the restart put no second job into the queue.
    EXPECT_EQ(engine_->openThread().jobCount(), queued);
    hold->release.set();
    ASSERT_TRUE(small->waitComplete(kCompletionTimeoutMs));
    EXPECT_FALSE(small->failed());
    EXPECT_EQ(asText(bytesOf(*small)), "small");
    EXPECT_EQ(small->chunksRead(), 1u);
}

TEST_F(QorSStorageEngTest, FileCacheKeepsTheLastFileOpen) {
    folder_.writeData("cached.bin", kDataLocationData, "0123456789");
    engine_->setFileCache(true);
    QorFile::SPtr first = engine_->openFile("cached.bin", kDataLocationData);
    EXPECT_EQ(engine_->openFile("cached.bin", kDataLocationData), first);
    // Both requests may use the one cached file at the same time, so neither can depend on a
    // position left by the other. Offset 2 with size 3 gives "234", and offset 5 with size 0 gives
    // the rest, "56789".
    QorSStorageEng::QorReader::SPtr a = read("cached.bin", kDataLocationData, 0, "", 2, 3);
    QorSStorageEng::QorReader::SPtr b = read("cached.bin", kDataLocationData, 0, "", 5, 0);
    ASSERT_TRUE(a->waitComplete(kCompletionTimeoutMs));
    ASSERT_TRUE(b->waitComplete(kCompletionTimeoutMs));
    EXPECT_EQ(asText(bytesOf(*a)), "234");
    EXPECT_EQ(asText(bytesOf(*b)), "56789");
    engine_->setFileCache(false);
    // The variable first still holds the old file, so its address cannot be reused and a different
    // pointer really means a newly opened file.
    EXPECT_NE(engine_->openFile("cached.bin", kDataLocationData), first);
}

namespace {

// Polls for up to 2000 times 10 ms, which is the same 20 seconds that the readers get. The state
// is read once more at the end, so a write that finishes during the last sleep still counts.
bool waitDone(const QorSStorageEng::QorWriter& writer) {
    for (int i = 0; i < 2000 && !writer.done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return writer.done();
}

} // namespace

TEST_F(QorSStorageEngTest, WritesACopyOfTheBytes) {
    std::vector<uint8_t> bytes = storageSampleBytes(kStorageChunkSize + 7);
    QorSStorageEng::QorWriter::SPtr writer;
    // The size is one chunk and 7 bytes, so the read further down has to join two chunks to get
    // the whole file back.
    engine_->write(writer, kDataLocationExecutable, "save.dat", bytes.data(), static_cast<uint32_t>(bytes.size()));
    const std::vector<uint8_t> expected = bytes;
    std::fill(bytes.begin(), bytes.end(), 0); // the writer has its own copy
    ASSERT_TRUE(waitDone(*writer));
    EXPECT_FALSE(writer->error());
    QorSStorageEng::QorReader::SPtr reader = read("save.dat", kDataLocationExecutable, 0, "");
    ASSERT_TRUE(reader->waitComplete(kCompletionTimeoutMs));
    EXPECT_EQ(bytesOf(*reader), expected);

    QorSStorageEng::QorWriter::SPtr empty;
    // A null pointer is allowed when the size is 0. The write must still create the file, with no
    // bytes in it.
    engine_->write(empty, kDataLocationExecutable, "empty.dat", nullptr, 0);
    ASSERT_TRUE(waitDone(*empty));
    EXPECT_FALSE(empty->error());
    EXPECT_EQ(std::filesystem::file_size(folder_.root() / "bin" / "empty.dat"), 0u);
}

TEST_F(QorSStorageEngTest, WriteIntoAMissingFolderEndsWithItsError) {
    const char bytes[] = "data";
    QorSStorageEng::QorWriter::SPtr writer;
    // The write does not create missing parent folders. It must finish with its error set, not
    // stay undone. The size of 4 leaves out the terminating zero of the array.
    engine_->write(writer, kDataLocationExecutable, "no/such/folder/save.dat", bytes, 4);
    ASSERT_TRUE(waitDone(*writer));
    EXPECT_TRUE(writer->error());
    QorSStorageEng::QorWriter::SPtr nowhere;
    engine_->write(nowhere, 9, "save.dat", bytes, 4);
    ASSERT_TRUE(waitDone(*nowhere));
    EXPECT_TRUE(nowhere->error());
}

TEST_F(QorSStorageEngTest, AWriteReplacesTheFileWholeThroughATemporary) {
    const std::filesystem::path target = folder_.root() / "bin" / "save.dat";
    folder_.writeData("save.dat", kDataLocationExecutable, "old bytes");
    std::vector<std::string> seen;
    os::setAtomicWriteHook([&seen, &target](const std::filesystem::path& path, os::AtomicWriteStage stage) {
        // What a reader would find at each stage: the old bytes up to the rename, then the new.
        seen.push_back(std::string(os::atomicWriteStageName(stage)) + "=" + os::readWholeFile(target).value_or("?") +
                       (std::filesystem::exists(path.string() + ".tmp") ? "+tmp" : ""));
    });
    const char bytes[] = "new";
    QorSStorageEng::QorWriter::SPtr writer;
    engine_->write(writer, kDataLocationExecutable, "save.dat", bytes, 3);
    ASSERT_TRUE(waitDone(*writer));
    // Removes the hook before the second write, so that this write does not call into it. The hook
    // refers to local variables and must not outlive them.
    os::setAtomicWriteHook(nullptr);
    EXPECT_FALSE(writer->error());
    // The order is what protects the old file. The new bytes are synced under the temporary name
    // before the rename, so the target goes from complete old contents to complete new contents in
    // one step. Syncing the folder afterwards makes the rename itself lasting.
    EXPECT_EQ(seen, (std::vector<std::string>{"created=old bytes+tmp", "written=old bytes+tmp", "synced=old bytes+tmp",
                                              "closed=old bytes+tmp", "renamed=new", "folder-synced=new"}));

    // A rename that fails (the target is a folder) removes the temporary and leaves the target.
    std::filesystem::create_directories(folder_.root() / "bin" / "taken" / "inside");
    QorSStorageEng::QorWriter::SPtr failing;
    engine_->write(failing, kDataLocationExecutable, "taken", bytes, 3);
    ASSERT_TRUE(waitDone(*failing));
    EXPECT_TRUE(failing->error());
    EXPECT_TRUE(std::filesystem::is_directory(folder_.root() / "bin" / "taken" / "inside"));
    // The temporary lies beside its target with ".tmp" added to the name, so one left behind would
    // stay in the data folder.
    EXPECT_FALSE(std::filesystem::exists(folder_.root() / "bin" / "taken.tmp"));
}

// Uses no fixture, so no engine is created here. It also relies on the fixture tests having
// destroyed theirs, because the reader is not told which engine to use.
TEST(QorSStorageEngWithout, RequestsFailWhenNoEngineRuns) {
    QorSStorageEng::QorReader::SPtr reader = new QorSStorageEng::QorReader(kDataLocationData, "x", 0, "", 0, 0);
    reader->start();
    // There is no thread that could finish the request later, so start() must complete it as
    // failed before it returns. That is why nothing waits here.
    EXPECT_TRUE(reader->isComplete());
    EXPECT_TRUE(reader->failed());
}

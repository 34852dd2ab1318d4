/*
 * Runs binary-file loaders against a temporary folder and checks when their resource turns ready,
 * what it holds and how it is shared through the pool. A loader made with true leaves its read to
 * the storage thread and finishes as the test steps the frame's task tree; one made with false
 * finishes inside its constructor. Each test therefore writes its file first, makes the loader,
 * and then steps frames where the load is a deferred one.
 */
#include "engine/storage/QorResUpdater.h"

#include "LoaderTestFrame.h"
#include "StorageTestFolder.h"
#include "ThreadHold.h"
#include "engine/storage/QorResBin.h"
#include "engine/storage/QorSResPool.h"
#include "engine/storage/QorSStorageEng.h"
#include "engine/core/QorTaskThread.h"
#include "platform/os/ManualResetEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

// A resource of a class that no loader here builds.
class QorResUpdaterTestOtherRes : public QorRes {
public:
    explicit QorResUpdaterTestOtherRes(const char* nameText) : QorRes(nameText) {}
};

// Members are built in the order written and destroyed in reverse, so the folder and the pool
// exist before the frame and outlast it.
class QorResUpdaterTest : public testing::Test {
protected:
    // A resource without a buffer and one with an empty buffer both give "", so a test for a
    // missing file has to look at data itself.
    static std::string bytesOf(const QorResBin& res) {
        if (!res.data) return "";
        return std::string(reinterpret_cast<const char*>(res.data->data), res.data->size);
    }

    StorageTestFolder folder;
    QorSResPool pool;
    LoaderTestFrame frame;
};

TEST_F(QorResUpdaterTest, LoadersOfOneFileNameShareOneReadAndPollOncePerFrame) {
    folder.writeData("Maps/raw.bin", QorResUpdaterLoadBin::kLocation, "raw bytes");
    QorResUpdaterLoadBin::SPtr first(new QorResUpdaterLoadBin("Maps/raw.bin", true));
    // Another folder, the same file name: the same resource, no second read.
    QorResUpdaterLoadBin::SPtr second(new QorResUpdaterLoadBin("Other/raw.bin", true));
    ASSERT_TRUE(first->request);
    // A null request shows that the second loader started no read. The pool name is the file name
    // without its folder, so "Maps/raw.bin" and "Other/raw.bin" both become "raw.bin".
    EXPECT_FALSE(second->request);
    EXPECT_EQ(second->resource.get(), first->resource.get());
    EXPECT_EQ(first->resource->ready, 0);
    EXPECT_STREQ(first->resource->getName(), "raw.bin");
    EXPECT_EQ(first->parentNode(), frame.root.get());

    EXPECT_GE(frame.framesUntilReady(*first->resource), 1);
    EXPECT_EQ(first->failed, 0);
    EXPECT_EQ(bytesOf(*first->resource), "raw bytes");
    // The loader has let go of its own reference to the bytes by now; the resource alone keeps
    // them for its users.
    EXPECT_FALSE(first->data);
    // Both loaders end and leave the tree once the resource is built.
    stepTaskTree(frame.root.get());
    EXPECT_TRUE(frame.root->childList().empty());
    EXPECT_TRUE(first->isFinished());
}

TEST_F(QorResUpdaterTest, AResourceOfAnotherClassUnderTheSameNameIsNeverShared) {
    folder.writeData("shared.bin", QorResUpdaterLoadBin::kLocation, "file bytes");
    QorRes::SPtr other(new QorResUpdaterTestOtherRes("shared.bin"));
    // The other resource must stay alive here, or the name would be free again and the loader
    // would have nothing to collide with.
    ASSERT_EQ(pool.find("shared.bin"), other.get());
    QorResUpdaterLoadBin::SPtr loader(new QorResUpdaterLoadBin("shared.bin", true));
    ASSERT_TRUE(loader->request) << "the loader reads the file into a resource of its own";
    EXPECT_NE(static_cast<QorRes*>(loader->resource.get()), other.get());
    // The newer resource takes over the name in the pool, while the older one lives on under its
    // own pointer.
    EXPECT_EQ(pool.find("shared.bin"), loader->resource.get());
    EXPECT_GE(frame.framesUntilReady(*loader->resource), 1);
    EXPECT_EQ(bytesOf(*loader->resource), "file bytes");
}

TEST_F(QorResUpdaterTest, FramesGoOnWhileTheReadIsHeldUpAndTheLoadEndsAfterIt) {
    folder.writeData("held.bin", QorResUpdaterLoadBin::kLocation, "late bytes");
    QorTSharedPointer<ThreadHold> hold(new ThreadHold());
    // The hold is queued before the loader asks for its read, so it occupies the storage thread
    // and the read cannot run until release is set.
    frame.storage->openThread().addJob(hold);
    QorResUpdaterLoadBin::SPtr loader(new QorResUpdaterLoadBin("held.bin", true));
    // Should a frame wait for the read, the hold is let go after a while, so that the test fails
    // instead of hanging.
    os::ManualResetEvent checked;
    std::atomic<bool> letGoByWatchdog{false};
    std::thread watchdog([&] {
        if (!checked.wait(5000)) {
            letGoByWatchdog = true;
            hold->release.set();
        }
    });
    for (int i = 0; i < 3; ++i) stepTaskTree(frame.root.get());
    // This is checked before the main thread signals the watchdog. Had one of the three steps
    // blocked on the read, the watchdog would have set the flag after 5000 ms.
    EXPECT_FALSE(letGoByWatchdog.load());
    EXPECT_EQ(loader->resource->ready, 0);
    EXPECT_EQ(loader->parentNode(), frame.root.get());
    checked.set();
    hold->release.set();
    watchdog.join();

    EXPECT_GE(frame.framesUntilReady(*loader->resource), 1);
    EXPECT_EQ(loader->failed, 0);
    EXPECT_EQ(bytesOf(*loader->resource), "late bytes");
}

TEST_F(QorResUpdaterTest, AMissingFileLeavesTheLoaderFailedAndTheResourceReadyAndEmpty) {
    QorResUpdaterLoadBin::SPtr loader(new QorResUpdaterLoadBin("nothing/here.bin", true));
    EXPECT_GE(frame.framesUntilReady(*loader->resource), 1);
    // Failure is told by failed and not by ready: a resource whose file is missing turns ready as
    // well, so code that waits for it does not wait for ever.
    EXPECT_EQ(loader->failed, 1);
    EXPECT_FALSE(loader->resource->data);
    EXPECT_TRUE(loader->isFinished());
}

TEST_F(QorResUpdaterTest, LoadersThatCompleteInTheirConstructorReturnWithTheResourceComplete) {
    folder.writeData("inline.bin", QorResUpdaterLoadBin::kLocation, "now");
    QorResUpdaterLoadBin::SPtr fromFile(new QorResUpdaterLoadBin("inline.bin", false));
    EXPECT_EQ(fromFile->resource->ready, 1);
    EXPECT_EQ(bytesOf(*fromFile->resource), "now");
    EXPECT_EQ(fromFile->parentNode(), nullptr);

    QorResUpdaterLoadBin::SPtr missing(new QorResUpdaterLoadBin("absent.bin", false));
    EXPECT_EQ(missing->resource->ready, 1);
    EXPECT_EQ(missing->failed, 1);

    QorSharedBuffer::SPtr bytes(new QorSharedBuffer(2));
    bytes->data[0] = 'o';
    bytes->data[1] = 'k';
    // With bytes in memory there is no file name, so the number becomes the key and its eight hex
    // digits the name: 0x1234abcd gives "1234abcd".
    QorResUpdaterLoadBin::SPtr inMemory(new QorResUpdaterLoadBin(0x1234abcdu, bytes));
    EXPECT_FALSE(inMemory->request);
    EXPECT_EQ(inMemory->resource->ready, 1);
    EXPECT_STREQ(inMemory->resource->getName(), "1234abcd");
    EXPECT_EQ(bytesOf(*inMemory->resource), "ok");
    EXPECT_FALSE(inMemory->data);
    EXPECT_EQ(pool.findResource(0x1234abcdu), inMemory->resource.get());
}

} // namespace

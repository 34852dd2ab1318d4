/*
 * Checks how resources enter, leave and are found in the pool, and how buffer references are
 * counted. A resource joins the current pool in its constructor and leaves it in its destructor,
 * so the tests steer the pool by making and dropping shared pointers. The pool keeps a set of
 * every live resource next to a map from name key to the newest resource of that name; the device
 * walks go over the set, lookups over the map.
 */
#include "engine/storage/QorSResPool.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorRes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Made while the test program starts, before any test: the first resource of the process.
QorRes::SPtr gFirstResource(new QorRes("first"));

// The pool is made anew for each test. Resources held by a test's local variables are gone before
// this destructor runs, so they still find their pool when they leave it.
struct PoolFixture : testing::Test {
    PoolFixture() : pool(new QorSResPool()) {}
    ~PoolFixture() override { delete pool; }
    QorSResPool* pool;
};

// Logs the device-object calls it receives.
class LoggingRes : public QorRes {
public:
    // The log is kept by reference and must outlive the resource; the tests declare it before
    // their resources for that reason.
    LoggingRes(const char* name, std::vector<std::string>& log) : QorRes(name), log_(log) {}
    void releaseDeviceObjects() override { log_.push_back(std::string("release ") + getName()); }
    void restoreDeviceObjects() override { log_.push_back(std::string("restore ") + getName()); }
    // Dropped from inside its own release, as a resource that lets a companion go would.
    QorRes::SPtr companion;

private:
    std::vector<std::string>& log_;
};

class DroppingRes : public LoggingRes {
public:
    using LoggingRes::LoggingRes;
    // Logs first and then drops the companion. When that was the last reference, the companion is
    // destroyed and leaves the pool while the pool is still walking its set.
    void releaseDeviceObjects() override {
        LoggingRes::releaseDeviceObjects();
        companion.reset();
    }
};

} // namespace

TEST(QorRes, SerialsCountFromOne) {
    EXPECT_EQ(gFirstResource->serial, 1u);
}

TEST_F(PoolFixture, NewerResourceOfTheSameNameTakesTheMapEntry) {
    QorRes::SPtr first(new QorRes("Shader.osb"));
    QorRes::SPtr second(new QorRes("Shader.osb"));
    EXPECT_EQ(first->nameKey, hashName("Shader.osb"));
    EXPECT_EQ(pool->find("Shader.osb"), second.get());
    // The older resource must not take the map entry with it, since that entry now belongs to the
    // newer one.
    first.reset();
    EXPECT_EQ(pool->find("Shader.osb"), second.get());
    second.reset();
    EXPECT_EQ(pool->findResource(hashName("Shader.osb")), nullptr);
    EXPECT_EQ(pool->resourceCount(), 0u);
}

TEST_F(PoolFixture, UnnamedResourcesAreInTheSetButNeverInTheMap) {
    QorRes::SPtr unnamed(new QorRes(""));
    QorRes::SPtr nullName(new QorRes(static_cast<const char*>(nullptr)));
    EXPECT_EQ(unnamed->nameKey, 0u);
    EXPECT_EQ(nullName->nameKey, 0u);
    EXPECT_EQ(pool->resourceCount(), 2u);
    // Key 0 stands for "no name", so looking it up finds nothing even while two resources carry
    // it.
    EXPECT_EQ(pool->findResource(0), nullptr);
    EXPECT_EQ(pool->find(""), nullptr);
}

TEST_F(PoolFixture, HashNamedResourceHasEightHexDigits) {
    QorRes::SPtr res(new QorRes(0x0000abcdu));
    // The name is padded with zeros to eight digits, 0xabcd giving "0000abcd", while the key stays
    // the number itself and is not the hash of that text.
    EXPECT_STREQ(res->getName(), "0000abcd");
    EXPECT_EQ(res->nameKey, 0x0000abcdu);
    EXPECT_EQ(pool->findResource(0x0000abcdu), res.get());
}

TEST_F(PoolFixture, RenameMovesTheMapEntry) {
    QorRes::SPtr res(new QorRes("old"));
    res->rename("ManualHash:0000002a");
    EXPECT_EQ(pool->find("old"), nullptr);
    EXPECT_EQ(pool->find("ManualHash:0000002a"), res.get());
    // Still one: renaming changes the map but neither adds a second member to the set nor drops
    // the first.
    EXPECT_EQ(pool->resourceCount(), 1u);
}

TEST_F(PoolFixture, SerialsRiseByOneAcrossThreads) {
    std::mutex lock;
    std::vector<uint32_t> serials;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                // Made before the lock is taken, so four threads really compete for the serial
                // counter and the pool. The lock protects nothing but the vector.
                QorRes::SPtr res(new QorRes(""));
                std::lock_guard<std::mutex> guard(lock);
                serials.push_back(res->serial);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::sort(serials.begin(), serials.end());
    // The 200 sorted serials must be consecutive: a lost update would show as two equal values, a
    // skipped number as a gap.
    for (std::size_t i = 1; i < serials.size(); ++i) EXPECT_EQ(serials[i], serials[i - 1] + 1);
    EXPECT_EQ(pool->resourceCount(), 0u);
}

TEST_F(PoolFixture, DeviceWalksReachEveryLiveResource) {
    std::vector<std::string> log;
    QorRes::SPtr named(new LoggingRes("named", log));
    QorRes::SPtr unnamed(new LoggingRes("", log));
    QorRes::SPtr shadowed(new LoggingRes("named", log));  // replaced in the map, still live
    pool->releaseDeviceObjects();
    EXPECT_EQ(log.size(), 3u);
    // Two lines for "named" show that the walk does not go through the map, which would reach just
    // the newer of the two.
    EXPECT_EQ(std::count(log.begin(), log.end(), "release named"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "release "), 1);
    log.clear();
    pool->restoreDeviceObjects();
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "restore named"), 2);
}

TEST_F(PoolFixture, ResourceMayLeaveThePoolDuringAWalk) {
    std::vector<std::string> log;
    // Several holders each drop a companion from inside the walk, whichever side of it in
    // address order the companion lies.
    std::vector<QorRes::SPtr> holders;
    for (int i = 0; i < 8; ++i) {
        auto* holder = new DroppingRes("holder", log);
        // The holder has the one reference to its companion, so dropping it inside the walk
        // destroys the companion on the spot.
        holder->companion = new LoggingRes("companion", log);
        holders.emplace_back(holder);
    }
    pool->releaseDeviceObjects();
    // Each holder is reached exactly once, so removals during the walk neither skip a member nor
    // repeat one.
    EXPECT_EQ(std::count(log.begin(), log.end(), "release holder"), 8);
    // A companion is reached only while it still lives: never after its holder dropped it.
    EXPECT_LE(std::count(log.begin(), log.end(), "release companion"), 8);
    // Sixteen resources entered the walk and the eight companions have left.
    EXPECT_EQ(pool->resourceCount(), 8u);
}

TEST(QorResPoolTeardown, ResourceOutlivingThePoolSkipsTheRemoval) {
    auto* pool = new QorSResPool();
    QorRes::SPtr res(new QorRes("late"));
    EXPECT_EQ(pool->find("late"), res.get());
    delete pool;
    // The cleared instance is how a resource that lives longer can tell that there is no pool left
    // to leave.
    EXPECT_EQ(QorSResPool::instance(), nullptr);
    res.reset();  // must not reach the destroyed pool
}

namespace {
class BufferRes : public QorRes {
public:
    BufferRes() : QorRes("buffer") {}
    void set(QorSharedBuffer* buffer) { setData(data, buffer); }
    QorSharedBuffer::SPtr data;
};
} // namespace

TEST(QorRes, SetDataReplacesTheBufferReference) {
    QorSharedBuffer::SPtr a(new QorSharedBuffer(4));
    QorSharedBuffer::SPtr b(new QorSharedBuffer(4));
    QorTSharedPointer<BufferRes> res(new BufferRes());
    res->set(a.get());
    // One count is the test's pointer, the other the resource's. Setting b must give the second
    // one back, so a falls to 1 while b rises to 2.
    EXPECT_EQ(a->sharedCount(), 2);
    res->set(b.get());
    EXPECT_EQ(a->sharedCount(), 1);
    EXPECT_EQ(b->sharedCount(), 2);
    EXPECT_EQ(res->data.get(), b.get());
}

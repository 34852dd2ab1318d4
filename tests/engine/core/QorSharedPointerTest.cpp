/*
 * Exercises strong and weak pointers, with plain and atomic counts, and the scoped lock. Small
 * probe objects expose what cannot be read once an object is gone: a death counter that belongs to
 * the test, and a static flag set from the destructor. The threaded test relies on the count
 * returning exactly to its starting value, and the lock test asks a second thread whether the lock
 * is free.
 */
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorSharedPointer.h"
#include "platform/os/RecursiveLock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Probe : QorObject {
    explicit Probe(int* deaths = nullptr) : deaths(deaths) {}
    ~Probe() override {
        // The weak pointer to the object itself must read null already at this point, or code run
        // during destruction could take a new reference to a dying object.
        selfWasNullInDestructor = self.get() == nullptr;
        if (deaths) ++*deaths;
    }
    int* deaths;
    QorTWeakPointer<Probe> self;
    // Static, because the test reads it after the probe has been destroyed.
    static inline bool selfWasNullInDestructor = false;
};

struct Holder : QorObject {
    QorTSharedPointer<Holder> next;
};

struct SharedThing : QorObjectAtomic {
    int value = 0;
};

} // namespace

TEST(QorSharedPointer, CountsAndSelfAssignment) {
    int deaths = 0;
    QorTSharedPointer<Probe> a(new Probe(&deaths));
    EXPECT_EQ(a->sharedCount(), 1);
    QorTSharedPointer<Probe> b = a;
    EXPECT_EQ(a->sharedCount(), 2);
    const QorTSharedPointer<Probe>& itself = a;
    a = itself;
    // Assigning the raw pointer it already holds must leave the count at 2, one for a and one for
    // b.
    a = a.get();
    EXPECT_EQ(a->sharedCount(), 2);
    b.reset();
    EXPECT_EQ(a->sharedCount(), 1);
    a = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(QorSharedPointer, WeakPointersReadNullBeforeTheDestructorRuns) {
    int deaths = 0;
    auto* raw = new Probe(&deaths);
    QorTSharedPointer<Probe> strong(raw);
    raw->self = raw;
    QorTWeakPointer<Probe> w1(strong), w2 = w1;
    EXPECT_EQ(w2.get(), raw);
    QorTSharedPointer<Probe> locked = w1.lock();
    // The two counts are strong and locked; raw->self, w1 and w2 add none.
    EXPECT_EQ(raw->sharedCount(), 2);
    locked.reset();
    Probe::selfWasNullInDestructor = false;
    strong.reset();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(Probe::selfWasNullInDestructor);
    EXPECT_EQ(w1.get(), nullptr);
    EXPECT_EQ(w2.get(), nullptr);
    EXPECT_FALSE(w1.isLinked());
    EXPECT_FALSE(w1.lock());

    // Re-aimed at a new target, it links into that ring.
    QorTSharedPointer<Probe> other(new Probe(&deaths));
    w1 = other;
    EXPECT_EQ(w1.get(), other.get());
    w1 = static_cast<Probe*>(nullptr);
    EXPECT_FALSE(w1.isLinked());
    QorTWeakPointer<Probe> empty;
    EXPECT_FALSE(empty.lock());

    // An object that dies without its count (one on the stack) leaves its weak pointers null too.
    QorTWeakPointer<Probe> outlives;
    {
        Probe onStack;
        outlives = &onStack;
        EXPECT_EQ(outlives.get(), &onStack);
    }
    EXPECT_EQ(outlives.get(), nullptr);
    EXPECT_FALSE(outlives.isLinked());
}

TEST(QorSharedPointer, MoveAssignmentFromInsideTheReleasedObject) {
    // a -> h1, h1.next -> h2: moving h1.next into a releases h1, which holds the source.
    QorTSharedPointer<Holder> a(new Holder());
    a->next = new Holder();
    Holder* second = a->next.get();
    // The source pointer is a member of the object being released, so it has to be emptied before
    // that release frees h1.
    a = std::move(a->next);
    EXPECT_EQ(a.get(), second);
    EXPECT_EQ(a->sharedCount(), 1);
}

TEST(QorSharedPointer, AtomicCountsSurviveManyThreads) {
    QorTSharedPointer<SharedThing> shared(new SharedThing());
    QorTWeakPointer<SharedThing> weak(shared);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            // Every round takes and drops two counts and links and unlinks a weak pointer, on 8
            // threads at once. One lost update would leave the final count at something other than
            // 1.
            for (int i = 0; i < 20000; ++i) {
                QorTSharedPointer<SharedThing> copy = shared;
                QorTSharedPointer<SharedThing> fromWeak = weak.lock();
                QorTWeakPointer<SharedThing> local(copy);
                copy = fromWeak;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(shared->sharedCount(), 1);
    shared.reset();
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(QorSharedPointer, ScopedLockSkipsNullAndUnlocksOnce) {
    QorScopedLock none(nullptr);
    none.unlock();

    os::RecursiveLock* lock = sharedReferenceLock();
    auto takenElsewhere = [lock] {
        bool taken = false;
        // The attempt needs a thread of its own: the lock is recursive, so this thread could enter
        // again even while holding it. The join makes the result ready to read.
        std::thread([&] {
            taken = lock->tryEnter();
            if (taken) lock->leave();
        }).join();
        return taken;
    };
    // This thread holds the lock once already; the scoped lock adds one hold and gives back only
    // its own, however often it is told to and when it goes.
    lock->enter();
    {
        // Holds go from 1 to 2 here, back to 1 at the first unlock, and stay at 1 through the
        // second unlock and the destructor.
        QorScopedLock held(lock);
        EXPECT_FALSE(takenElsewhere());
        held.unlock();
        held.unlock();
        EXPECT_FALSE(takenElsewhere());
    }
    EXPECT_FALSE(takenElsewhere());
    lock->leave();
    EXPECT_TRUE(takenElsewhere());
}

/*
 * Checks the event and the lock for what one thread sees and what a second thread sees.
 */
#include "platform/os/ManualResetEvent.h"
#include "platform/os/RecursiveLock.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ManualResetEvent, StaysSetUntilReset) {
    os::ManualResetEvent event;
    EXPECT_FALSE(event.wait(0));
    event.set();
    EXPECT_TRUE(event.wait(0));
    EXPECT_TRUE(event.wait());  // still set: a manual-reset event releases every waiter
    event.reset();
    EXPECT_FALSE(event.wait(0));
}

TEST(ManualResetEvent, WakesAWaiterOnAnotherThread) {
    os::ManualResetEvent event;
    // The test passes whichever thread runs first, since the event stays set if set() comes before
    // wait().
    std::thread setter([&] { event.set(); });
    EXPECT_TRUE(event.wait());
    setter.join();
}

TEST(RecursiveLock, TheHolderMayEnterAgain) {
    os::RecursiveLock lock;
    lock.enter();
    lock.enter();
    bool otherGotIt = true;
    // The attempt needs its own thread, because the holder itself would be let in. Two enters also
    // take two leaves before another thread succeeds.
    std::thread other([&] { otherGotIt = lock.tryEnter(); });
    other.join();
    EXPECT_FALSE(otherGotIt);
    lock.leave();
    lock.leave();
    std::thread again([&] { otherGotIt = lock.tryEnter(); if (otherGotIt) lock.leave(); });
    again.join();
    EXPECT_TRUE(otherGotIt);
}

// The owned event holder.
#include "engine/core/QorEvent.h"
#include "platform/os/ManualResetEvent.h"

#include <gtest/gtest.h>

#include <thread>

TEST(QorEvent, DestroySignalsAWaiterThatStillHoldsTheEvent) {
    auto holder = QorEvent::create();
    std::shared_ptr<os::ManualResetEvent> event = holder->event;
    os::ManualResetEvent waiting;
    bool released = false;
    std::thread waiter([event, &waiting, &released] {
        waiting.set();
        released = event->wait();
    });
    // This wait shows that the thread has started, not that it already blocks on the event, so
    // destroy may run before or during its wait.
    waiting.wait();
    QorEvent::destroy(holder);
    waiter.join();
    // The flag is a plain bool, so it may be read only after join.
    EXPECT_TRUE(released);
    EXPECT_EQ(holder, nullptr);
}

TEST(QorEvent, DestroyOfAnEmptyHolderOrAnEmptyEvent) {
    std::unique_ptr<QorEvent> none;
    QorEvent::destroy(none);
    // Here the holder exists but its event pointer is null; destroy must still reset the holder.
    auto empty = std::make_unique<QorEvent>(nullptr);
    QorEvent::destroy(empty);
    EXPECT_EQ(empty, nullptr);
}

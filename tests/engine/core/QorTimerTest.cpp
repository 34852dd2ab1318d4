// The frame timer on a virtual counter and a virtual millisecond clock.
#include "engine/core/QorTimer.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

namespace {

class VirtualCounter : public os::MonotonicClock {
public:
    int64_t frequency() const override { return ticksPerSecond; }
    int64_t count() const override { return now; }
    int64_t ticksPerSecond = 3000000;
    int64_t now = 123456789;
};

class VirtualMilliseconds : public os::MillisecondClock {
public:
    uint32_t milliseconds() const override { return now; }
    uint32_t now = 5000;
};

} // namespace

TEST(QorTimer, CounterModeReadsTicksOverFrequency) {
    VirtualCounter counter;
    VirtualMilliseconds ms;
    auto timer = QorTimer::create(&counter, ms);
    EXPECT_TRUE(timer->usesCounter());
    EXPECT_EQ(timer->elapsedSeconds(), 0.0f);
    counter.now += 4500000;
    ms.now += 9999;  // the millisecond clock is not read in counter mode
    EXPECT_FLOAT_EQ(timer->elapsedSeconds(), 1.5f);
    timer->restart();
    EXPECT_EQ(timer->elapsedSeconds(), 0.0f);
    timer->setElapsed(100.0f);
    EXPECT_GE(timer->elapsedSeconds(), 100.0f);
    counter.now += 300000;
    EXPECT_FLOAT_EQ(timer->elapsedSeconds(), 100.1f);
}

TEST(QorTimer, MillisecondModeWithoutACounter) {
    VirtualCounter noFrequency;
    noFrequency.ticksPerSecond = 0;
    for (const os::MonotonicClock* counter : {static_cast<const os::MonotonicClock*>(nullptr),
                                             static_cast<const os::MonotonicClock*>(&noFrequency)}) {
        VirtualMilliseconds ms;
        auto timer = QorTimer::create(counter, ms);
        EXPECT_FALSE(timer->usesCounter());
        ms.now += 250;
        EXPECT_FLOAT_EQ(timer->elapsedSeconds(), 0.25f);
        timer->restart();
        ms.now += 1000;
        EXPECT_FLOAT_EQ(timer->elapsedSeconds(), 1.0f);
    }
}

TEST(QorTimer, MillisecondSetElapsedBeforeTheClockOriginAndAcrossTheWrap) {
    struct Case {
        uint32_t now;
        float seconds;
        float expected;
    };
    // 5 s into the clock a start 100 s back lies before its origin; near 2^32 the clock wraps;
    // at 3 billion ms a float could not hold the millisecond.
    const Case cases[] = {{5000, 100.0f, 100.0f}, {0xffffff00u, 2.0f, 2.0f}, {3000000001u, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        VirtualMilliseconds ms;
        ms.now = c.now;
        auto timer = QorTimer::create(nullptr, ms);
        timer->setElapsed(c.seconds);
        EXPECT_FLOAT_EQ(timer->elapsedSeconds(), c.expected);
        ms.now += 0x200;  // on past the wrap for the second case
        EXPECT_FLOAT_EQ(timer->elapsedSeconds(), c.expected + 0.512f);
    }
}

TEST(QorTimer, DestroyFreesAndClearsTheHolder) {
    auto timer = QorTimer::create();
    EXPECT_TRUE(timer->usesCounter());
    EXPECT_GE(timer->elapsedSeconds(), 0.0f);
    QorTimer::destroy(timer);
    EXPECT_EQ(timer, nullptr);
    QorTimer::destroy(timer);
}

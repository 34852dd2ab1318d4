#pragma once
// A clock the sound fuzz targets move by hand, so that every run steps the music alike.
#include "platform/os/Clock.h"

#include <cstdint>

class FuzzClock : public os::MonotonicClock, public os::MillisecondClock {
public:
    int64_t frequency() const override { return 1000; }
    int64_t count() const override { return ticks; }
    uint32_t milliseconds() const override { return static_cast<uint32_t>(ticks); }
    int64_t ticks = 0;
};

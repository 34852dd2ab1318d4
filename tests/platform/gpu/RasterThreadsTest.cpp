#include <gtest/gtest.h>

#include "platform/gpu/RasterThreads.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/Surface.h"

#include <algorithm>
#include <memory>

using namespace gpu;

// One thread for each kPixelsPerRasterThread begun, never none, never more than the limit or the
// processors; the game's window scales get what the measurements behind the constants chose.
TEST(GpuRasterThreads, TheCountFollowsTheTargetsPixelsWithinTheProcessorsAndTheLimit) {
    constexpr uint64_t k = kPixelsPerRasterThread;
    struct Case {
        const char* what;
        uint64_t pixels;
        unsigned processors, threads;
    };
    const Case cases[] = {
        {"no target", 0, 15, 1},
        {"one pixel", 1, 15, 1},
        {"a thread's pixels", k, 15, 1},
        {"one pixel more", k + 1, 15, 2},
        {"three threads' pixels", 3 * k, 15, 3},
        {"far more than the limit", 1000 * k, 15, kMaxRasterThreads},
        {"more than two processors", 3 * k, 2, 2},
        {"one processor", 3 * k, 1, 1},
        {"no processor known", 3 * k, 0, 1},
        {"scale 3, 1278 by 720", 1278 * 720, 15, 2},
        {"scale 4, 1704 by 960", 1704 * 960, 15, 4},
        {"1920 by 1080", 1920 * 1080, 15, 4},
        {"scale 4 on two processors", 1704 * 960, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rasterThreadsFor(c.pixels, c.processors), c.threads);
    }
    EXPECT_GE(usableProcessors(), 1u);
}

// Left to choose, a device starts with no worker and grows with the largest colour target it is
// given, not with the machine; a count asked for stays whatever the targets.
TEST(GpuRasterThreads, ADeviceLeftToChooseFollowsItsLargestTarget) {
    const unsigned processors = usableProcessors();
    auto surface = [](uint64_t pixels) {
        return std::make_shared<Surface>(Format::A8R8G8B8, uint32_t(pixels / 64), 64u);
    };
    Renderer r(0);
    EXPECT_EQ(r.threadCount(), 1u);
    r.setTargets(surface(64 * 64), nullptr);
    EXPECT_EQ(r.threadCount(), 1u);
    const auto large = surface(3 * kPixelsPerRasterThread);
    r.setTargets(large, nullptr);
    const unsigned grown = std::min({3u, kMaxRasterThreads, processors});
    EXPECT_EQ(r.threadCount(), grown);
    r.setTargets(surface(64 * 64), nullptr);
    EXPECT_EQ(r.threadCount(), grown) << "a smaller target keeps the threads the frame needs";

    r.setThreadCount(2);
    r.setTargets(surface(8 * kPixelsPerRasterThread), nullptr);
    EXPECT_EQ(r.threadCount(), 2u);
    r.setThreadCount(0);
    EXPECT_EQ(r.threadCount(), std::min({8u, kMaxRasterThreads, processors}));
}

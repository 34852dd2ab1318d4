/*
 * Chooses a thread count from pixels and processors, and names threads.
 */
#include "platform/gpu/RasterThreads.h"

#include <algorithm>
#include <pthread.h>
#include <sched.h>
#include <thread>

namespace gpu {

unsigned rasterThreadsFor(uint64_t targetPixels, unsigned processors) {
    // Rounds up: 1278 by 720 is 920160 pixels and gives 2, 1704 by 960 gives 4.
    const uint64_t wanted = (targetPixels + kPixelsPerRasterThread - 1) / kPixelsPerRasterThread;
    // At least 1 even for zero processors, since clamp needs its lower bound not above its upper.
    const uint64_t most = std::max(1u, std::min(kMaxRasterThreads, processors));
    return unsigned(std::clamp<uint64_t>(wanted, 1, most));
}

unsigned usableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return unsigned(count);
    }
    // hardware_concurrency may return 0 when it cannot tell.
    return std::max(1u, std::thread::hardware_concurrency());
}

void nameRasterThread() { pthread_setname_np(pthread_self(), kRasterThreadName); }

} // namespace gpu

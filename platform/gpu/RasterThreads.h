#pragma once
// How many threads the software device draws with when it is left to choose: as many as its
// render targets' pixels need, not as many as the machine has. A frame that one thread draws in a
// few milliseconds gains little from more threads, and every thread costs its waking on every
// batch, so a small picture on a large machine would otherwise burn cores to show a still screen.
#include <cstdint>

namespace gpu {

// The pixels of a render target one raster thread is given. Measured on the running game's
// stage 1 at window scale 3 (1278 by 720) on the 15-core development machine: on one thread the
// bands (clears, layers, sprites) take about 3.4 ms a frame, some 3.7 ms a million target pixels,
// and the thread that submits the draws spends another 3.5 to 4.5 ms on the game's update, the
// draws' set-up and the present.
// At 2^19 pixels a thread each thread's bands take about 2 ms, and the submitting thread, which
// runs bands too, ends its frame in about 5.5 ms, a third of the 16.7 ms at sixty frames a second,
// which leaves room for a loaded machine's delays: its main thread took 0.29 to 0.34 of a core
// with two threads against 0.40 to 0.47 with one, and at scale 4 (1704 by 960) 0.29 to 0.32 with
// four against 0.41 with two and 0.52 to 0.55 with one. The whole program's processor use was the
// same from one thread to four within the noise (the drawing is the same work); fifteen cost 0.05
// to 0.1 of a core more, in waking.
constexpr uint64_t kPixelsPerRasterThread = uint64_t(1) << 19;

// The most threads chosen, whatever the targets: four take a 1920 by 1080 frame, and beyond
// them the submitting thread's own set-up bounds the frame (with fifteen its main thread still
// took 0.26 of a core at scale 3).
constexpr unsigned kMaxRasterThreads = 4;

// The threads for render targets of targetPixels on a machine where the program may run on
// `processors` processors: one for each kPixelsPerRasterThread begun, at least one, at most
// kMaxRasterThreads and at most the processors.
unsigned rasterThreadsFor(uint64_t targetPixels, unsigned processors);

// The processors this program may run on (its affinity, as `taskset` sets it), at least one.
unsigned usableProcessors();

// Gives the calling thread the name kRasterThreadName, which tools that list a program's threads
// show (top -H, ps -L, /proc/PID/task/TID/comm), so that the raster threads' share can be told
// from the rest.
constexpr const char* kRasterThreadName = "gpu raster";
void nameRasterThread();

} // namespace gpu

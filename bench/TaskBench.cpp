// Stepping a tree of 10,000 tasks with two C++20 coroutines each: one waits a frame at a time,
// the other calls a nested body every frame. Reports the time per resumed coroutine body and the
// general-heap allocations per frame (0 in the steady state: frames, records and stack entries
// come from the tasks' pools).
#include "engine/core/QorCoroutine.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> gHeapAllocations{0};
uint64_t gResumes = 0;

class QorCoArgscoNested : public QorTask::QorCoArgs {
public:
    explicit QorCoArgscoNested(int value) : value(value) {}
    int value;
};

class BenchTask : public QorTask {
public:
    bool main(QorContext& context, Stack& entry) override { return qorCoRun<&BenchTask::coMain>(this, context, entry); }

    QorCo coMain(QorCoArgs&) {
        for (;;) {
            ++gResumes;
            co_await qorWaitFrames(1);
        }
    }
    QorCo coCaller(QorCoArgs&) {
        for (;;) {
            ++gResumes;
            co_await qorCall<&BenchTask::coNested>(this, 1);
            ++gResumes;
            co_await qorNextFrame();
        }
    }
    QorCo coNested(QorCoArgscoNested& args) {
        ++gResumes;
        sum += args.value;
        co_return;
    }

    int sum = 0;
};

// The same two coroutines with the literal protocol, for comparison.
class LiteralBenchTask : public QorTask {
public:
    bool main(QorContext& context, Stack& entry) override {
        ++gResumes;
        if (entry.args->isEnd == 0) {
            context.waitFrames = 1;
            entry.resumePoint = 1;
        }
        return false;
    }
    bool coCaller(QorContext& context, Stack& entry) {
        ++gResumes;
        switch (entry.resumePoint) {
        case 0:
        case 2:
            entry.resumePoint = 1;
            context.pushStack(makeCoArgs<QorCoArgscoNested>(1), qorCoBody<&LiteralBenchTask::coNested>(), 0);
            return true;
        case 1:
            entry.resumePoint = 2;
            return false;
        default:
            return false;
        }
    }
    bool coNested(QorContext& context, Stack& entry) {
        if (entry.resumePoint == -1) return true;
        ++gResumes;
        sum += static_cast<QorCoArgscoNested&>(*entry.args).value;
        context.popStack();
        return true;
    }

    int sum = 0;
};

template <class Task>
void stepTenThousand(benchmark::State& state, void (*startCaller)(Task&)) {
    QorTSharedPointer<QorTask> root(new QorTask());
    for (int i = 0; i < 10000; ++i) {
        auto* task = new Task();
        root->addChild(task);
        startCaller(*task);
    }
    for (int frame = 0; frame < 4; ++frame) stepTaskTree(root.get());

    const uint64_t resumesBefore = gResumes;
    // Only the frames are counted, not the benchmark's own bookkeeping around the loop.
    uint64_t frameAllocations = 0;
    for (auto _ : state) {
        const uint64_t before = gHeapAllocations.load();
        stepTaskTree(root.get());
        frameAllocations += gHeapAllocations.load() - before;
    }
    const double frames = static_cast<double>(state.iterations());
    const double resumes = static_cast<double>(gResumes - resumesBefore);
    // Seconds per resumed body (printed with its SI prefix, n for nanoseconds).
    state.counters["time_per_resume"] = benchmark::Counter(resumes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["resumes_per_frame"] = resumes / frames;
    state.counters["heap_allocs_per_frame"] = static_cast<double>(frameAllocations) / frames;
}

void BM_StepTenThousandTasks(benchmark::State& state) {
    stepTenThousand<BenchTask>(state, [](BenchTask& task) { task.startCo<&BenchTask::coCaller>(&task, 1); });
}
BENCHMARK(BM_StepTenThousandTasks)->Unit(benchmark::kMicrosecond);

void BM_StepTenThousandLiteralTasks(benchmark::State& state) {
    stepTenThousand<LiteralBenchTask>(state, [](LiteralBenchTask& task) {
        task.startCoroutine(qorCoBody<&LiteralBenchTask::coCaller>(), 0, task.makeCoArgs<QorTask::QorCoArgs>(), 1, false);
    });
}
BENCHMARK(BM_StepTenThousandLiteralTasks)->Unit(benchmark::kMicrosecond);

} // namespace

// Counts every allocation of the general heap. GCC takes the replaced pair for a mismatch once it
// sees malloc inside operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t bytes) {
    ++gHeapAllocations;
    if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();

// Reading a large scrambled, compressed file through the storage engine against inflating the
// same stream with zlib alone on one thread. Reading, unscrambling and inflating overlap on the
// storage threads, so the engine should take hardly longer than the inflate on its own: the
// "ratio" counter (engine time / inflate time) should be close to 1.0.
#include "engine/core/QorPlatformGlobals.h"
#include "engine/storage/QorDataPaths.h"
#include "engine/storage/QorSStorageEng.h"
#include "engine/storage/QorStoredBlock.h"
#include "engine/storage/QorStreamCipher.h"
#include "tools/QordataPack.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t kPlainSize = 64u << 20;
constexpr const char* kName = "bench.osb";

// One data tree with the packed file, made once for every benchmark of the run.
struct BenchData {
    std::filesystem::path root;
    std::vector<uint8_t> stored; // the stored form, unscrambled, for the zlib-only run
    const char* key = nullptr;

    BenchData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qor-bench-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "DataHash");
        setPlatformGlobals();
        setupDataPaths((root / "game").string(), root.string());

        std::vector<uint8_t> plain(kPlainSize);
        uint32_t x = 2463534242u;
        for (size_t i = 0; i < plain.size(); ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            plain[i] = static_cast<uint8_t>((x & 0x700) ? (i >> 7) & 0x3f : x);
        }
        const qordata::DataKind& kind = *qordata::findDataKind("osb");
        key = kind.key;
        stored = *qordata::deflateStored(plain);
        std::vector<uint8_t> packed = stored;
        encipherBuffer(key, packed.data(), packed.size());
        std::ofstream out(*resolveDataPath(kName, kDataLocationPlatformData), std::ios::binary);
        out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    }
    ~BenchData() { std::filesystem::remove_all(root); }
};

BenchData& benchData() {
    static BenchData data;
    return data;
}

double engineReadSeconds(QorSStorageEng& engine) {
    auto begin = std::chrono::steady_clock::now();
    QorSStorageEng::QorReader::SPtr reader;
    engine.read(reader, kDataLocationPlatformData, kName, kReaderScrambled | kReaderCompressed, benchData().key);
    reader->waitComplete(0xffffffffu);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (reader->failed() || !reader->buffer() || reader->buffer()->size != kPlainSize) std::abort();
    return seconds;
}

// The one-thread baseline does what a load must do too: inflate into a new buffer of the stored
// size (its first touch of fresh memory costs as much as a good part of the inflate itself).
double zlibInflateSeconds() {
    const std::vector<uint8_t>& stored = benchData().stored;
    QorSharedBuffer::SPtr out;
    auto begin = std::chrono::steady_clock::now();
    bool ok = inflateStored(out, stored.data(), static_cast<uint32_t>(stored.size()));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (!ok) std::abort();
    benchmark::DoNotOptimize(out->data);
    return seconds;
}

// For reference: the inflate alone into memory already touched.
double zlibInflateWarmSeconds(std::vector<uint8_t>& out) {
    const std::vector<uint8_t>& stored = benchData().stored;
    auto begin = std::chrono::steady_clock::now();
    bool ok = inflateStoredInto(stored.data(), stored.size(), out.data(), out.size());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (!ok) std::abort();
    benchmark::DoNotOptimize(out.data());
    return seconds;
}

void BM_StorageEngineRead(benchmark::State& state) {
    benchData();
    QorSStorageEng engine;
    for (auto _ : state) state.SetIterationTime(engineReadSeconds(engine));
    state.SetBytesProcessed(int64_t(state.iterations()) * kPlainSize);
}
BENCHMARK(BM_StorageEngineRead)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ZlibInflateOneThread(benchmark::State& state) {
    benchData();
    for (auto _ : state) state.SetIterationTime(zlibInflateSeconds());
    state.SetBytesProcessed(int64_t(state.iterations()) * kPlainSize);
}
BENCHMARK(BM_ZlibInflateOneThread)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ZlibInflateIntoTouchedMemory(benchmark::State& state) {
    benchData();
    std::vector<uint8_t> out(kPlainSize);
    for (auto _ : state) state.SetIterationTime(zlibInflateWarmSeconds(out));
    state.SetBytesProcessed(int64_t(state.iterations()) * kPlainSize);
}
BENCHMARK(BM_ZlibInflateIntoTouchedMemory)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both in turn in every iteration, so that the ratio compares like with like.
void BM_StorageEngineOverInflateRatio(benchmark::State& state) {
    benchData();
    QorSStorageEng engine;
    double engineTotal = 0, zlibTotal = 0;
    for (auto _ : state) {
        double engineTime = engineReadSeconds(engine);
        double zlibTime = zlibInflateSeconds();
        engineTotal += engineTime;
        zlibTotal += zlibTime;
        state.SetIterationTime(engineTime + zlibTime);
    }
    state.counters["engine_ms"] = benchmark::Counter(1000 * engineTotal / state.iterations());
    state.counters["zlib_ms"] = benchmark::Counter(1000 * zlibTotal / state.iterations());
    state.counters["ratio"] = benchmark::Counter(engineTotal / zlibTotal);
}
BENCHMARK(BM_StorageEngineOverInflateRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();

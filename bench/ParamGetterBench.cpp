// The game-wide sheet getters that every moving object calls several times a frame: a fixed
// name (hashed once) against a per-map name (formatted and hashed on every call).
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/framework/sheets/cParamSheet.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GravityGetter(benchmark::State& state) {
    clearParamSheets();
    registerCommonParamSheets();
    uint32_t type = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(getGravityValue(type));
        type = (type + 1) % 6;
    }
}
BENCHMARK(BM_GravityGetter);

void BM_MapGetter(benchmark::State& state) {
    clearParamSheets();
    registerCommonParamSheets();
    uint32_t map = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(getSpikeFlags(map, map % 4));
        map = (map + 1) % 14;
    }
}
BENCHMARK(BM_MapGetter);

} // namespace

BENCHMARK_MAIN();

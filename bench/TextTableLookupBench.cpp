// Looking up texts as text sprites do, in a table the size of a large scene's: one hash of the
// key and a walk of the tree per look-up, the text copied only when found.
#include "game/app/cResStringTable.h"
#include "tools/QordataTtb.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace {

QorSharedBuffer::SPtr tableOf(int keys) {
    nlohmann::json texts = nlohmann::json::object();
    for (int i = 0; i < keys; ++i) {
        texts["TEXT_KEY_" + std::to_string(i)]["ja"] = "日本語のテキスト " + std::to_string(i);
        texts["TEXT_KEY_" + std::to_string(i)]["en"] = "An English text " + std::to_string(i);
    }
    std::string error;
    const std::vector<uint8_t> bytes = *qordata::buildTtbTable({{"texts", texts}}, error);
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(bytes.size())));
    std::memcpy(buffer->data, bytes.data(), bytes.size());
    return buffer;
}

void BM_TextTableLookup(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    cResStringTable table("Bench.ttb");
    table.setTable(tableOf(keys).get());
    std::vector<std::string> names;
    for (int i = 0; i < keys; i += 7) names.push_back("TEXT_KEY_" + std::to_string(i));
    names.push_back("NOT_IN_THE_TABLE");
    QorKEMString out;
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cResStringTable::lookup(out, &table, names[next].c_str(), next % 2));
        next = (next + 1) % names.size();
    }
}
BENCHMARK(BM_TextTableLookup)->Arg(64)->Arg(2048);

} // namespace

BENCHMARK_MAIN();

// One set layer under a camera sweeping back and forth over the same 100 placements, in a layer
// of 100 placements and in one of 10,000 (the other 9,900 lie far to both sides of the sweep).
// Reports the time of one frame of the scene: the layer's release, window and spawn passes and
// the placed objects' steps. The goal: the large layer's frame costs at most 1.2 times the small
// one's, because only the records in the camera's window are examined.
#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorSSetEng.h"
#include "engine/render/QorSetLayer.h"
#include "engine/storage/QorSResPool.h"
#include "tools/QordataStb.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstring>

namespace {

constexpr uint32_t kEnemy = 0x00010001u;
constexpr int kNear = 100;
constexpr float kNearSpacing = 100.0f;
constexpr float kSweepEnd = kNear * kNearSpacing;

QorWorkBase::SPtr makeWork(const QorVec3& position, uint32_t, uint8_t, int32_t, int32_t, int32_t, uint32_t) {
    QorWorkBase::SPtr work(new QorWorkBase());
    work->localMatrix = QorMatrix::translation(position);
    return work;
}

const ObjectTypeRecord kRows[] = {{kEnemy, 10, "", &makeWork, 64.0f}};

QorSharedBuffer::SPtr setFile(int placements) {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < kNear; ++i) objects.push_back({{"type", kEnemy}, {"x", i * kNearSpacing}, {"y", 0}});
    for (int i = 0; i < placements - kNear; ++i) {
        const float far = 20000.0f + static_cast<float>(i / 2) * 10.0f;
        objects.push_back({{"type", kEnemy}, {"x", i % 2 == 0 ? -far : kSweepEnd + far}, {"y", 0}});
    }
    nlohmann::json set = {{"layers", nlohmann::json::array({{{"name", "COMMON"}, {"objects", objects}}})}};
    std::string error;
    std::vector<uint8_t> bytes = qordata::buildStbBlock(set, error).value();
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(bytes.size())));
    std::memcpy(buffer->data, bytes.data(), bytes.size());
    return buffer;
}

void BM_SetLayerFrame(benchmark::State& state) {
    QorSResPool pool;
    QorSSetEng sets;
    sets.initTypeTable(kRows, std::size(kRows));
    QorSSceneContext contexts;
    QorSceneContext context;
    QorTask::SPtr sceneRoot(new QorTask());
    QorObjParams camera;
    contexts.current = &context;
    sets.setState = &context;
    context.setupLayers(sceneRoot.get(), nullptr, &camera, 426.0f, 240.0f);
    QorResUpdaterLoadSTB::SPtr loader(new QorResUpdaterLoadSTB(hashName("bench.stb"), setFile(static_cast<int>(state.range(0)))));
    context.setDataOwner = new QorResUpdaterLoadSTB::QorSetOwner(loader);
    contexts.createSetLayer(64.0f, 32.0f, "COMMON");

    float x = 0.0f;
    float step = 4.0f;
    for (auto _ : state) {
        camera.localMatrix = QorMatrix::translation(QorVec3(-x, 0.0f, 0.0f));
        stepTaskTree(sceneRoot.get());
        x += step;
        if (x >= kSweepEnd || x <= 0.0f) step = -step;
    }
    state.counters["placements"] = static_cast<double>(state.range(0));
    context.setLayers.clear();
    sceneRoot->removeAllChildren();
}

} // namespace

BENCHMARK(BM_SetLayerFrame)->Arg(100)->Arg(10000);
BENCHMARK_MAIN();

// A screenful of sprite sequences: 300 sequences of 10 nodes, each node with a cell track and two
// float tracks, stepped through the task tree and drawn into a command list that no back end
// executes. The goal is a tenth of a frame (1.67 ms) on one core.
#include "engine/core/QorHashName.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorTaskNode.h"
#include "engine/render/QorObjSeq.h"
#include "engine/render/QorResUpdaterLoadOSB.h"
#include "engine/render/QorSGraEngImpl.h"
#include "engine/render/QorSSceneGraphEng.h"
#include "engine/storage/QorSResPool.h"
#include "tools/QordataOsb.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Does no work in its own step; it is there as the common parent, so that one stepTaskTree call
// starts from a single node and reaches the sequences added under it.
class Root : public QorTaskNode {
public:
    bool step() override { return false; }
};

// Builds the sprite data as JSON for buildOsbBlock. node0 has no parent and the other nine nodes
// hang from it, so their placement depends on its tracks too.
json description() {
    json parts = json::array();
    for (int n = 0; n < 10; ++n) {
        json cellKeys = json::array(), xKeys = json::array(), spinKeys = json::array();
        // Nine keys four apart run from time 0 to 32, so the last key falls exactly on the label's
        // length.
        for (int k = 0; k <= 8; ++k) {
            // The modulo keeps the value within the four cells built below and offsets the nodes
            // from each other: node 3 at k = 2 gets cell 1.
            cellKeys.push_back({{"time", k * 4}, {"value", (k + n) % 4}});
            // Swings between n and n + 8, so the value differs at every key.
            xKeys.push_back({{"time", k * 4}, {"interp", 1}, {"value", (k % 2) * 8.0 + n}});
            spinKeys.push_back({{"time", k * 4}, {"interp", 2}, {"value", k * 0.3}, {"in", 0.05}, {"out", 0.05}});
        }
        parts.push_back({{"name", "node" + std::to_string(n)}, {"parent", n == 0 ? "" : "node0"},
                         {"tracks", json::array({{{"target", 0}, {"loop", 1}, {"keys", cellKeys}},
                                                 {{"target", 7}, {"loop", 1}, {"keys", xKeys}},
                                                 {{"target", 6}, {"loop", 1}, {"keys", spinKeys}}})}});
    }
    json cells = json::array();
    for (int c = 0; c < 4; ++c) cells.push_back({{"quad", {0, 0, 8 + c * 4, 8 + c * 4}}, {"uv", {0, 0, 1, 1}}});
    return {{"form", "long"},
            {"textures", json::array({{{"name", "diffuse"}, {"width", 2}, {"height", 2}, {"pixels", {1, 2, 3, 4}}}})},
            {"cells", cells},
            {"labels", json::array({{{"name", "run"}, {"length", 32}, {"parts", parts}}})}};
}

void BM_SequencesStepAndDraw(benchmark::State& state) {
    // The factory returns an empty pointer, which is what leaves the recorded commands without an
    // executor.
    QorSGraEng* engine = new QorSGraEng([](QorSGraEng::QorCmdHandOver*) { return std::unique_ptr<QorSGraEng::QorImpl>(); });
    QorSSceneGraphEng* scenes = new QorSSceneGraphEng();
    QorSResPool* pool = new QorSResPool();
    {
        engine->beginCommandList();
        scenes->setup();
        std::string error;
        std::vector<uint8_t> block = *qordata::buildOsbBlock(description(), "", error);
        QorSharedBuffer::SPtr bytes(new QorSharedBuffer(static_cast<uint32_t>(block.size())));
        std::memcpy(bytes->data, block.data(), block.size());
        QorResUpdaterLoadOSB::SPtr loader(new QorResUpdaterLoadOSB("bench.osb", bytes));

        QorSceneGraph graph;
        QorSceneGraph::QorPassContext pass;
        pass.passName = hashName("Diffuse");
        QorTaskNode::SPtr tasks(new Root());
        for (int i = 0; i < state.range(0); ++i) {
            QorObjSeq::SPtr seq(new QorObjSeq(nullptr, nullptr));
            seq->sceneGraph = &graph;
            // Lays the sequences out 20 to a row, 20 units apart: number 45 lands at (100, 40).
            seq->localMatrix.translate({static_cast<float>(i % 20) * 20.0f, static_cast<float>(i / 20) * 20.0f, 0.0f});
            // The name must match the one given to the loader above, as "run" below must match the
            // label in description().
            seq->bindResource(hashName("bench.osb"));
            seq->play(hashName("run"), nullptr, 1, 1.0f);
            // Staggers the starts over the label's 32 units, so the sequences do not all reach
            // their keys in the same frame: number 40 starts at 8.
            seq->player->seek(static_cast<float>(i % 32));
            tasks->addChild(seq.get());
        }
        for (auto _ : state) {
            // Each iteration counts as a new frame. The flag is up only while the tasks step and
            // is lowered before drawing.
            ++applicationFrameCounter;
            applicationUpdateRunning = 1;
            stepTaskTree(tasks.get());
            applicationUpdateRunning = 0;
            engine->beginCommandList();
            scenes->drawGraph(&graph, &pass);
        }
        // An item is one sequence stepped and drawn, so the reported rate is sequences per second.
        state.SetItemsProcessed(state.iterations() * state.range(0));
        engine->beginCommandList();
    }
    // The inner block has ended by now, so its sequences, graph and loader are released before the
    // pool, scenes and engine go, in reverse order of creation.
    delete pool;
    delete scenes;
    delete engine;
}
BENCHMARK(BM_SequencesStepAndDraw)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

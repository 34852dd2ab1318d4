// Recording cost of the sprite renderer: a layer of single-quad sprites transformed on the
// processor and gathered into batches of 1020 vertices, into a command list no back end executes.
#include "engine/core/QorHashName.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorSSceneGraphEng.h"
#include "engine/render/QorSGraEngImpl.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void BM_SpriteLayer(benchmark::State& state) {
    // Drawn as the program draws after its update: world values are cached for the frame.
    applicationUpdateRunning = 0;
    QorSGraEng* engine = new QorSGraEng([](QorSGraEng::QorCmdHandOver*) { return std::unique_ptr<QorSGraEng::QorImpl>(); });
    QorSSceneGraphEng* scenes = new QorSSceneGraphEng();
    {
        engine->beginCommandList();
        scenes->setup();
        QorSGraEng::QorResTexture::SPtr texture(new QorSGraEng::QorResTexture());
        texture->width = texture->height = 256;
        QorSGraEng::QorTextureSet::SPtr set(new QorSGraEng::QorTextureSet());
        set->setTexture(hashName("diffuse"), texture);
        QorSceneGraph graph;
        QorSceneGraph::QorPassContext pass;
        pass.passName = hashName("Diffuse");
        const QorSOSprite::QorAtlasPart part{0, 0, 16, 16};
        std::vector<QorSOSprite::SPtr> sprites;
        for (int64_t i = 0; i < state.range(0); ++i) {
            QorSOSprite::SPtr sprite(new QorSOSprite());
            QorSOSprite::QorQuad quad;
            quad.part = &part;
            quad.width = quad.height = 16.0f;
            sprite->setQuads(&quad, 1, set.get());
            sprite->localMatrix.translate({static_cast<float>(i % 400), static_cast<float>(i / 400), 0.0f});
            graph.moveToLayer(sprite.get(), 0);
            sprites.push_back(sprite);
        }
        for (auto _ : state) {
            ++applicationFrameCounter;
            engine->beginCommandList();
            scenes->drawGraph(&graph, &pass);
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
        engine->beginCommandList();
    }
    delete scenes;
    delete engine;
}
BENCHMARK(BM_SpriteLayer)->Arg(170)->Arg(2000);

} // namespace

BENCHMARK_MAIN();

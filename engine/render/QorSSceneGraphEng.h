#pragma once
// The scene-graph engine: turns scene graphs into graphics commands. It owns one renderer per
// scene-object kind, the default rendering pass "RenderingPassQorDefault" with its shader set
// "Default", the heap of the objects' shader constants and the timer that shaders read.
#include "engine/core/QorBlockHeap.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSingleton.h"
#include "engine/core/QorTimer.h"
#include "engine/render/QorResRenderingPass.h"
#include "engine/render/QorSceneGraph.h"

#include <cstdint>
#include <map>
#include <memory>

class QorSSceneGraphEng : public QorTSingleton<QorSSceneGraphEng> {
public:
    static constexpr int32_t kRendererCount = 16;
    static constexpr uint32_t kUniformBufferSize = 1u << 20;
    static constexpr uint32_t kMaxConstantFloats = 16;
    static constexpr const char* kDefaultPassName = "RenderingPassQorDefault";

    QorSSceneGraphEng();
    ~QorSSceneGraphEng() override;

    // Once, from the first frame: the renderers and the default pass.
    void setup();
    // A renderer for its kind; kinds outside 0..15 are not stored.
    void registerRenderer(QorSceneGraph::QorSORenderer* renderer);
    QorSceneGraph::QorSORenderer* getRenderer(int32_t kind) const;

    // The frame's drawing entry: the root's renderer draws it with no enclosing pass.
    void draw(QorSceneGraph::QorSO* root);
    // Every visible object of the graph, layer 0 first, through its kind's renderer.
    void drawGraph(QorSceneGraph* graph, QorSceneGraph::QorPassContext* pass);
    // Binds the pass's current shader pair and sends its constants and textures. textures stands
    // for the object's texture set (semantic hash to texture), or null.
    void bindShaders(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO* object,
                     const std::map<uint32_t, QorSGraEng::QorResTexture::SPtr>* textures);
    // Stores a constant of the object (count floats, 1 to 16); false when not stored.
    bool setObjectConstant(QorSceneGraph::QorSO& object, uint32_t nameHash, const float* values, uint32_t count);
    void releaseUniform(QorSceneGraph::QorUniformValue* value);

    float elapsedSeconds() const { return timer ? timer->elapsedSeconds() : 0.0f; }

    QorSceneGraph::QorSORenderer::SPtr renderers[kRendererCount];
    QorSceneGraph::QorResRenderingPass::SPtr defaultPass;
    QorSceneGraph::QorShaderSet::SPtr defaultShaderSet;
    QorSharedBuffer::SPtr uniformBuffer;
    QorBlockHeap uniformHeap;
    std::unique_ptr<QorTimer> timer;

    // Name hashes the engine compares shader names with.
    static uint32_t viewProjMatrixHash();
    static uint32_t invViewMatrixHash();
    static uint32_t viewSizeHash();
    static uint32_t timerHash();
    static uint32_t targetHash();
    static uint32_t diffuseHash();
};

// Kind 1: runs every pass of a pass list over its graph.
class QorSceneGraph::QorSORendererPassList : public QorSceneGraph::QorSORenderer {
public:
    QorSORendererPassList() : QorSORenderer(kKindPassList) {}
    void drawObject(QorPassContext* enclosing, QorSO& object) override;
};

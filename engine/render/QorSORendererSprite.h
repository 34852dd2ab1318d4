#pragma once
// The sprite renderer (kind 2): transforms each sprite's vertices on the processor and gathers
// consecutive sprites of equal state into one batch of at most 1020 vertices, drawn with one
// vertex-buffer write and one draw. Custom shaders of shader sets take the place of the built-in
// shader and split batches by their own state.
#include "engine/core/QorObjParams.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorResRenderingPass.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorSceneGraph.h"
#include "engine/render/QorVertexElement.h"

#include <cstdint>
#include <vector>

class QorSOSprite::QorSORendererSprite : public QorSceneGraph::QorSORenderer {
public:
    using SPtr = QorTSharedPointer<QorSORendererSprite>;
    // 340 triangles, 170 quads.
    static constexpr uint32_t kCapacity = 1020;

    // One batch vertex (84 bytes): position, uv, multiply colour, add colour, color2, color3.
    struct QorBatchVertex {
        float position[3];
        float uv[2];
        QorColor4 modColor;
        QorColor4 addColor;
        QorColor4 color2;
        QorColor4 color3;
    };
    static constexpr uint32_t kVertexSize = 84;

    // What a batch shares; a sprite joins the batch only when its own state equals this.
    struct QorBatchState {
        QorSGraEng::QorTextureSet::SPtr textureSet;
        uint32_t blendMode = 0;
        uint32_t alphaBlendMode = 0;
        uint32_t minFilter = 0;
        uint32_t magFilter = 0;
        uint32_t stencilFunc = kStencilAlways;
        uint32_t stencilRef = 0;
        uint32_t stencilMask = 255;
        uint32_t stencilFailOp = 0;
        uint32_t stencilDepthFailOp = 0;
        uint32_t stencilPassOp = 0;
        QorSGraEng::QorResSeparateShader::SPtr vertexShader;
        QorSGraEng::QorResSeparateShader::SPtr pixelShader;
        uint32_t shaderFlags = 0;
        // The sprite whose constant map the batch sends; null for none (a sprite with constants
        // is always a batch of its own).
        QorSceneGraph::QorSO::SPtr constants;
        float clipRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        uint8_t stencilEnable = 0;
        uint8_t resendViewProj = 1;
        uint8_t colorMask = 0;
    };

    // The element list of the batch vertices: "position", "uv", "modColor", "addColor",
    // "color2", "color3" (colour usage indices 0 to 3).
    static const std::vector<QorVertexElement>& vertexElements();

    // Records the creation of the vertex buffer and of the built-in shader.
    QorSORendererSprite();
    ~QorSORendererSprite() override;

    // Empties the batch, resets its state and switches face culling off.
    void beginObjects(QorSceneGraph::QorPassContext* pass) override;
    // The sprite's batch-list records, then the sprite itself.
    void drawObject(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO& object) override;
    // Flushes the batch.
    void endObjects(QorSceneGraph::QorPassContext* pass) override;

    // Draws the vertices gathered so far, when there are any.
    void flush(QorSceneGraph::QorPassContext* pass);

    uint32_t capacity = kCapacity;
    uint32_t count = 0;
    QorSGraEng::QorResVB::SPtr vertexBuffer;
    std::vector<QorBatchVertex> vertices;
    QorSGraEng::QorResShader::SPtr shader;
    QorBatchState batch;

private:
    // One section to draw with the values that stand for the sprite's own.
    struct QorDrawSource {
        const QorSharedBuffer* geometry;
        const uint8_t* section;
        QorSGraEng::QorTextureSet* textureSet;
        QorColor4 modColor;  // world colours
        QorColor4 addColor;
        uint32_t blendMode, alphaBlendMode;
        uint32_t stencilFunc, stencilRef, stencilMask, stencilFailOp, stencilDepthFailOp, stencilPassOp;
        uint8_t clearStencilFirst, stencilEnable, colorMask;
    };
    void drawSection(QorSceneGraph::QorPassContext& pass, QorSOSprite& sprite, const QorDrawSource& source);
    bool joins(const QorSceneGraph::QorPassContext& pass, const QorSOSprite& sprite, const QorDrawSource& source,
               uint32_t blend, uint32_t alphaBlend, uint32_t indexCount) const;
    void takeState(const QorSceneGraph::QorPassContext& pass, QorSOSprite& sprite, const QorDrawSource& source,
                   uint32_t blend, uint32_t alphaBlend);
    void append(QorSceneGraph::QorPassContext& pass, const QorBatchVertex& vertex);
    void drawFullScreen(QorSceneGraph::QorPassContext& pass, const QorSOSprite& sprite, const QorDrawSource& source);
};

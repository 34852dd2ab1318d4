/*
 * Records the graphics commands that draw map chips, one indexed draw per object. The constructor
 * records the built-in shader, beginObjects sets the culling for a run, and drawObject then
 * records shader state, clip rectangle, blending, a vertex upload and the draw, in that order. A
 * pass with a vertex shader takes the custom route, where matrix and colours travel as object
 * constants; otherwise they go out as separate commands for the built-in shader.
 */
#include "engine/render/QorSORendererMapChip.h"

#include "engine/render/QorBuiltinShader.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorResRenderingPass.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorSORendererMesh.h"
#include "engine/render/QorSSceneGraphEng.h"

#include <cmath>
#include <cstring>
#include <string>

using Flags = QorSceneGraph::PassSettings;

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. One vertex takes 12 bytes of position and 8 of uv, 20 in all.
const std::vector<QorVertexElement>& QorSOMapChip::QorSORendererMapChip::vertexElements() {
    static const std::vector<QorVertexElement> elements = {
        {QorVertexElement::kFloat3, QorVertexElement::kPosition, 0, "position"},
        {QorVertexElement::kFloat2, QorVertexElement::kTexCoord, 0, "uv"},
    };
    return elements;
}

QorSOMapChip::QorSORendererMapChip::QorSORendererMapChip()
    : QorSORenderer(QorSceneGraph::kKindMapChip), shader(new QorSGraEng::QorResShader()) {
    qorRecordBuiltinShader(*shader, gpu::shaders::kMapChipVertex, gpu::shaders::kMapChipPixel, vertexElements());
}

QorSOMapChip::QorSORendererMapChip::~QorSORendererMapChip() {
    // The reference is dropped inside the body, while the lock is held; the member's own
    // destructor runs after the guard is gone and then finds it empty.
    QorScopedLock guard(sharedReferenceLock());
    shader.reset();
}

void QorSOMapChip::QorSORendererMapChip::beginObjects(QorSceneGraph::QorPassContext* pass) {
    (void)pass;
    QorSGraEng::recordCmd<QorSGraEng::CmdSetFaceCullingMode>(0u);
}

void QorSOMapChip::QorSORendererMapChip::drawObject(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO& object) {
    auto* chip = dynamic_cast<QorSOMapChip*>(&object);
    if (chip == nullptr || pass == nullptr) return;
    QorMatrix world = chip->getWorldMatrix();
    // Elements 12 and 13 hold the x and y translation. Truncation goes towards zero, so 10.7
    // becomes 10 and -3.6 becomes -3; scale, rotation and depth stay as they are.
    if (chip->snapToPixels != 0) {
        float numbers[16];
        std::memcpy(numbers, world.m, sizeof numbers);
        numbers[12] = std::trunc(numbers[12]);
        numbers[13] = std::trunc(numbers[13]);
        world.setElements(numbers);
    }
    // Taken once, so that the bytes uploaded below and the size given with them belong to the same
    // buffer.
    QorSharedBuffer::SPtr snapshot = chip->vertexSnapshot();
    const QorColor4 mod = chip->getWorldModColor();
    const QorColor4 add = chip->getWorldAddColor();

    QorSSceneGraphEng* scenes = QorSSceneGraphEng::instance();
    QorSGraEng::QorTextureSet::SPtr set;
    {
        // The reference is copied under the lock and the local copy keeps the set alive for the
        // rest of the draw.
        QorScopedLock guard(sharedReferenceLock());
        set = chip->textureSet;
    }
    if (pass->vertexShader && scenes != nullptr) {
        using Mesh = QorSOMesh::QorSORendererMesh;
        const float modValues[4] = {mod.r, mod.g, mod.b, mod.a};
        const float addValues[4] = {add.r, add.g, add.b, add.a};
        // The constants are set before bindShaders, which receives the chip to take them from. The
        // names are those of the mesh renderer, so both kinds feed custom shaders alike.
        scenes->setObjectConstant(*chip, Mesh::modelMatrixHash(), &world.m[0][0], 16);
        scenes->setObjectConstant(*chip, Mesh::modColorHash(), modValues, 4);
        scenes->setObjectConstant(*chip, Mesh::addColorHash(), addValues, 4);
        scenes->bindShaders(pass, chip, set ? &set->textures : nullptr);
    } else {
        QorSGraEng::recordCmd<QorSGraEng::CmdSetCurrentShader>(shader->handle);
        QorSGraEng::recordCmd<QorSGraEng::CmdSetViewProjMat>(*shader, pass->view, pass->getViewProj());
        // Without a texture the draw goes ahead with whatever the stage holds.
        if (set) {
            if (QorSGraEng::QorResTexture::SPtr texture = set->diffuse())
                QorSGraEng::recordCmd<QorSGraEng::CmdSetCurrentTex>(texture->handle, 0u);
        }
        QorSGraEng::recordCmd<QorSGraEng::CmdSetSamplerState>(0u, QorGraCode::kMinFilter, chip->minFilter);
        QorSGraEng::recordCmd<QorSGraEng::CmdSetSamplerState>(0u, QorGraCode::kMagFilter, chip->magFilter);
        QorSGraEng::recordCmd<QorSGraEng::CmdSetSamplerState>(0u, QorGraCode::kAddressU, 1u);
        QorSGraEng::recordCmd<QorSGraEng::CmdSetSamplerState>(0u, QorGraCode::kAddressV, 1u);
        QorSGraEng::recordCmd<QorSGraEng::CmdSetModelMat>(*shader, world);
        QorSGraEng::recordCmd<QorSGraEng::CmdSetModColor>(mod.r, mod.g, mod.b, mod.a);
        QorSGraEng::recordCmd<QorSGraEng::CmdSetAddColor>(add.r, add.g, add.b, add.a);
    }

    uint32_t blend = chip->blendMode;
    uint32_t alphaBlend = chip->alphaBlendMode;
    // The two overrides are independent: a pass may force the colour blend and leave the chip its
    // own alpha blend.
    if ((pass->flags & Flags::kForceColorBlend) != 0) blend = pass->forceColorBlendMode;
    if ((pass->flags & Flags::kForceAlphaBlend) != 0) alphaBlend = pass->forceAlphaBlendMode;
    // A clip width of zero means the chip has no clip of its own, and the pass's scissor rectangle
    // applies.
    const float* clip = chip->clipRect[2] != 0.0f ? chip->clipRect : pass->scissorRect;
    QorSGraEng::recordCmd<QorSGraEng::CmdSetCissorRect>(clip[0], clip[1], clip[2], clip[3]);
    QorSGraEng::recordCmd<QorSGraEng::CmdSetBlendMode>(blend, alphaBlend);
    QorSGraEng::recordCmd<QorSGraEng::CmdSetCurrentVB>(chip->vertexBuffer->handle);
    // The write is recorded ahead of the draw, which must find this chip's current vertices in the
    // buffer.
    QorSGraEng::recordCmd<QorSGraEng::CmdWriteVB>(*chip->vertexBuffer,
                                                  QorSharedBufferRange(snapshot, 0, snapshot->size));
    QorSGraEng::recordCmd<QorSGraEng::CmdSetCurrentIB>(chip->indexBuffer->handle);
    QorSGraEng::recordCmd<QorSGraEng::CmdDrawIndexed>(QorGraCode::kTriangles, 0u, chip->indexCount);
}

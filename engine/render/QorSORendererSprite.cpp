/*
 * Gathers sprites into batches of world-space triangles and records one vertex write and one draw
 * for each batch. For each section of a sprite, drawSection compares the wanted state with the
 * batch; on a difference it flushes the old vertices, takes the new state and then appends. The
 * vertex array, its count and the batch state are shared by all these steps, so the state may
 * change only while the count is zero. A run has to be framed by beginObjects, which starts from a
 * clean batch, and endObjects, which sends the last one.
 */
#include "engine/render/QorSORendererSprite.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/render/QorBuiltinShader.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorSGraEngImpl.h"
#include "engine/render/QorSSceneGraphEng.h"

#include <cmath>
#include <cstring>
#include <string>

// The size is 21 floats: 3 of position, 2 of uv and 4 for each of four colours. A new member needs
// a matching change in kVertexSize and in vertexElements, since flush copies the array byte for
// byte.
static_assert(sizeof(QorSOSprite::QorSORendererSprite::QorBatchVertex) ==
                  QorSOSprite::QorSORendererSprite::kVertexSize,
              "batch vertices are uploaded as they lie in memory");

namespace {

using Pass = QorSceneGraph::QorPassContext;
using Flags = QorSceneGraph::PassSettings;

QorColor4 times(const QorColor4& a, const QorColor4& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
QorColor4 plus(const QorColor4& a, const QorColor4& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// A record's colours as the world colours they become when they stand in for the sprite's own:
// combined with the parent's world colours exactly as the sprite's own would be.
QorColor4 worldModColorFor(QorObjParams& params, const QorColor4& own) {
    // Without a parent, or with the inherit flag clear, the record's colour stands alone.
    // Otherwise an own red of 0.5 under a parent's 0.5 gives 0.25.
    if (params.parent == nullptr || (params.inheritFlags & QorObjParams::kInheritModColor) == 0) return own;
    return times(own, params.parent->getWorldModColor());
}
QorColor4 worldAddColorFor(QorObjParams& params, const QorColor4& own) {
    // Add colours are summed where multiply colours are multiplied: 0.2 under a parent's 0.1 gives
    // 0.3.
    if (params.parent == nullptr || (params.inheritFlags & QorObjParams::kInheritAddColor) == 0) return own;
    return plus(own, params.parent->getWorldAddColor());
}

// The size of the pass's target, or of the display without one.
void targetSize(const Pass& pass, float& width, float& height) {
    // Both stay zero when there is neither a target nor a back end, which drawFullScreen takes as
    // a sign to draw nothing.
    width = 0.0f;
    height = 0.0f;
    if (pass.renderTarget) {
        width = static_cast<float>(pass.renderTarget->width);
        height = static_cast<float>(pass.renderTarget->height);
    } else if (QorSGraEng* gra = QorSGraEng::instance(); gra != nullptr && gra->getBackEnd() != nullptr) {
        width = static_cast<float>(gra->getBackEnd()->getDisplayWidth());
        height = static_cast<float>(gra->getBackEnd()->getDisplayHeight());
    }
}

} // namespace

// The order and the float counts follow the members of QorBatchVertex; the two have to be changed
// together.
const std::vector<QorVertexElement>& QorSOSprite::QorSORendererSprite::vertexElements() {
    static const std::vector<QorVertexElement> elements = {
        {QorVertexElement::kFloat3, QorVertexElement::kPosition, 0, "position"},
        {QorVertexElement::kFloat2, QorVertexElement::kTexCoord, 0, "uv"},
        {QorVertexElement::kFloat4, QorVertexElement::kColor, 0, "modColor"},
        {QorVertexElement::kFloat4, QorVertexElement::kColor, 1, "addColor"},
        {QorVertexElement::kFloat4, QorVertexElement::kColor, 2, "color2"},
        {QorVertexElement::kFloat4, QorVertexElement::kColor, 3, "color3"},
    };
    return elements;
}

QorSOSprite::QorSORendererSprite::QorSORendererSprite()
    : QorSORenderer(QorSceneGraph::kKindSprite),
      vertexBuffer(new QorSGraEng::QorResVB()),
      vertices(kCapacity),
      shader(new QorSGraEng::QorResShader()) {
    // The buffer on the graphics side and the array on the processor side both hold kCapacity
    // vertices, so a full batch fits into either without growing.
    QorSGraEng::recordCmd<QorSGraEng::CmdCreateVB>(*vertexBuffer, 1u, vertexElements(), kCapacity,
                                                   QorGraCode::kKeepCopy);
    qorRecordBuiltinShader(*shader, gpu::shaders::kSpriteVertex, gpu::shaders::kSpritePixel, vertexElements());
}

QorSOSprite::QorSORendererSprite::~QorSORendererSprite() {
    // The batch state holds references to textures, shaders and a sprite. They are let go here,
    // together with the renderer's own resources, while the lock is held.
    QorScopedLock guard(sharedReferenceLock());
    batch = QorBatchState{};
    shader.reset();
    vertexBuffer.reset();
}

void QorSOSprite::QorSORendererSprite::beginObjects(Pass* pass) {
    (void)pass;
    count = 0;
    {
        QorScopedLock guard(sharedReferenceLock());
        // A fresh state also sets resendViewProj, so the first built-in batch of the run sends its
        // matrices again instead of relying on those of an earlier run.
        batch = QorBatchState{};
    }
    QorSGraEng::recordCmd<QorSGraEng::CmdSetFaceCullingMode>(0u);
}

void QorSOSprite::QorSORendererSprite::endObjects(Pass* pass) {
    // The flush comes first because it still reads the constants that the next line lets go.
    // Vertices of the last batch would otherwise never be drawn.
    flush(pass);
    batch.constants.reset();
}

void QorSOSprite::QorSORendererSprite::drawObject(Pass* pass, QorSceneGraph::QorSO& object) {
    auto* sprite = dynamic_cast<QorSOSprite*>(&object);
    if (pass == nullptr || sprite == nullptr) return;
    // The sprite's own strong references keep every record's blob and set alive while it draws.
    for (const QorBatchRecord& record : sprite->batchList) {
        // A record replaces section, textures, colours, blending, stencil and colour mask. World
        // matrix, filters, clip rectangle, color2 and color3 still come from the sprite, as
        // drawSection reads them there.
        QorDrawSource source{record.geometry.get(),
                             record.section,
                             record.textureSet.get(),
                             worldModColorFor(*sprite, record.modColor),
                             worldAddColorFor(*sprite, record.addColor),
                             record.blendMode,
                             record.alphaBlendMode,
                             record.stencilFunc,
                             record.stencilRef,
                             record.stencilMask,
                             record.stencilFailOp,
                             record.stencilDepthFailOp,
                             record.stencilPassOp,
                             record.clearStencilFirst,
                             record.stencilEnable,
                             record.colorMask};
        drawSection(*pass, *sprite, source);
    }
    // The sprite's own section comes after the records, so it is drawn over them. Its world
    // colours already include the parent's share.
    QorDrawSource own{sprite->geometry.get(),
                      sprite->section,
                      sprite->textureSet.get(),
                      sprite->getWorldModColor(),
                      sprite->getWorldAddColor(),
                      sprite->blendMode,
                      sprite->alphaBlendMode,
                      sprite->stencilFunc,
                      sprite->stencilRef,
                      sprite->stencilMask,
                      sprite->stencilFailOp,
                      sprite->stencilDepthFailOp,
                      sprite->stencilPassOp,
                      sprite->clearStencilFirst,
                      sprite->stencilEnable,
                      sprite->colorMask};
    drawSection(*pass, *sprite, own);
}

// Tells whether a section can go into the current batch without a flush. Colours are not compared,
// as they travel in the vertices. The blend modes passed in are those left after the pass's
// overrides. A sprite with uniforms and a full-screen pass never join, since each needs a draw of
// its own.
bool QorSOSprite::QorSORendererSprite::joins(const Pass& pass, const QorSOSprite& sprite, const QorDrawSource& s,
                                             uint32_t blend, uint32_t alphaBlend, uint32_t indexCount) const {
    const QorBatchState& b = batch;
    // The sum is made in 64 bits so that a huge index count can't wrap round. With 996 vertices
    // waiting, a section of 24 just fits at 1020; with 1000 waiting it starts a new batch.
    return b.textureSet.get() == s.textureSet && static_cast<uint64_t>(count) + indexCount <= capacity &&
           b.blendMode == blend && b.alphaBlendMode == alphaBlend && b.minFilter == sprite.minFilter &&
           b.magFilter == sprite.magFilter && b.stencilFunc == s.stencilFunc && b.stencilRef == s.stencilRef &&
           b.stencilMask == s.stencilMask && b.stencilFailOp == s.stencilFailOp &&
           b.stencilDepthFailOp == s.stencilDepthFailOp && b.stencilPassOp == s.stencilPassOp &&
           b.vertexShader == pass.vertexShader && b.pixelShader == pass.pixelShader &&
           b.shaderFlags == pass.shaderFlags &&
           b.clipRect[0] == sprite.clipRect[0] && b.clipRect[1] == sprite.clipRect[1] &&
           b.clipRect[2] == sprite.clipRect[2] && b.clipRect[3] == sprite.clipRect[3] &&
           b.stencilEnable == s.stencilEnable && b.colorMask == s.colorMask && sprite.uniforms.empty() &&
           (pass.shaderFlags & QorSceneGraph::QorShaderSet::kFullScreen) == 0;
}

// Makes the section's state the batch's own. The vertices gathered before must have been flushed,
// or they would be drawn with the new state. The flag resendViewProj is left alone, because it
// tells what was sent last and not what the section wants.
void QorSOSprite::QorSORendererSprite::takeState(const Pass& pass, QorSOSprite& sprite, const QorDrawSource& s,
                                                 uint32_t blend, uint32_t alphaBlend) {
    QorScopedLock guard(sharedReferenceLock());
    QorBatchState& b = batch;
    b.textureSet = s.textureSet;
    b.blendMode = blend;
    b.alphaBlendMode = alphaBlend;
    b.minFilter = sprite.minFilter;
    b.magFilter = sprite.magFilter;
    b.stencilFunc = s.stencilFunc;
    b.stencilRef = s.stencilRef;
    b.stencilMask = s.stencilMask;
    b.stencilFailOp = s.stencilFailOp;
    b.stencilDepthFailOp = s.stencilDepthFailOp;
    b.stencilPassOp = s.stencilPassOp;
    b.vertexShader = pass.vertexShader;
    b.pixelShader = pass.pixelShader;
    b.shaderFlags = pass.shaderFlags;
    // The sprite is kept only if it has constants to send; otherwise the batch holds no reference
    // to it.
    b.constants = sprite.uniforms.empty() ? nullptr : &sprite;
    std::memcpy(b.clipRect, sprite.clipRect, sizeof b.clipRect);
    b.stencilEnable = s.stencilEnable;
    b.colorMask = s.colorMask;
}

void QorSOSprite::QorSORendererSprite::append(Pass& pass, const QorBatchVertex& vertex) {
    vertices[count++] = vertex;
    // The state survives this flush, so a section larger than the batch goes on in the next piece
    // with the same settings. As 1020 is a multiple of 3, the cut falls between two triangles:
    // 1500 vertices are drawn as 1020 and 480.
    if (count >= capacity) flush(&pass);
}

void QorSOSprite::QorSORendererSprite::drawSection(Pass& pass, QorSOSprite& sprite, const QorDrawSource& s) {
    QorSectionView view;
    // A section that can't be read is left out entirely, including its stencil clear and its
    // change of state.
    if (!readSection(s.geometry, s.section, view)) return;
    // Only whole triangles are drawn: a stray index would shift every later triangle of the batch.
    view.indexCount -= view.indexCount % 3;

    if (s.clearStencilFirst != 0) {
        // Sprites gathered so far may depend on the stencil as it is now, so they have to be drawn
        // before the clear is recorded.
        flush(&pass);
        QorSGraEng::recordCmd<QorSGraEng::CmdClear>(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0u, QorGraCode::kClearStencil);
    }

    uint32_t blend = s.blendMode;
    uint32_t alphaBlend = s.alphaBlendMode;
    // The overrides are applied before the comparison, so sprites that differ only in a forced
    // mode still share a batch.
    if ((pass.flags & Flags::kForceColorBlend) != 0) blend = pass.forceColorBlendMode;
    if ((pass.flags & Flags::kForceAlphaBlend) != 0) alphaBlend = pass.forceAlphaBlendMode;

    // The order matters: flush draws the old vertices with the old state, and only then may
    // takeState replace it.
    if (!joins(pass, sprite, s, blend, alphaBlend, view.indexCount)) {
        flush(&pass);
        takeState(pass, sprite, s, blend, alphaBlend);
    }

    // A full-screen shader covers the pass's scissor rectangle, so the sprite's own vertices and
    // matrix are not used. The flush follows at once because no other sprite may join.
    if ((pass.shaderFlags & QorSceneGraph::QorShaderSet::kFullScreen) != 0) {
        drawFullScreen(pass, sprite, s);
        flush(&pass);
        return;
    }

    QorMatrix world = sprite.getWorldMatrix();
    // Only the x and y translation lose their fraction, before any vertex is transformed, so the
    // sprite moves as a whole and keeps its shape.
    if (sprite.snapToPixels != 0) {
        float numbers[16];
        std::memcpy(numbers, world.m, sizeof numbers);
        numbers[12] = std::trunc(numbers[12]);
        numbers[13] = std::trunc(numbers[13]);
        world.setElements(numbers);
    }
    const bool colored = view.format == kFormatColored;
    for (uint32_t i = 0; i < view.indexCount; ++i) {
        // Indices are stored as 16 bits, low byte first: the bytes 44 and 1 give 44 + 256 = 300.
        const uint32_t index = static_cast<uint32_t>(view.indices[2 * i]) | static_cast<uint32_t>(view.indices[2 * i + 1]) << 8;
        // The product is made in 64 bits. In each vertex, position starts at byte 0, uv at byte 12
        // and, in the coloured format only, a colour at byte 20.
        const uint8_t* v = view.vertices + static_cast<uint64_t>(index) * view.vertexSize;
        // Vertices are stored in world space already, which lets sprites with different matrices
        // share one draw.
        const QorVec3 p = world.transformCoord(QorVec3(qorLoadF32(v), qorLoadF32(v + 4), qorLoadF32(v + 8)));
        QorBatchVertex out;
        out.position[0] = p.x;
        out.position[1] = p.y;
        out.position[2] = p.z;
        out.uv[0] = qorLoadF32(v + 12);
        out.uv[1] = qorLoadF32(v + 16);
        out.modColor = colored ? times(QorColor4{qorLoadF32(v + 20), qorLoadF32(v + 24), qorLoadF32(v + 28), qorLoadF32(v + 32)},
                                       s.modColor)
                               : s.modColor;
        out.addColor = s.addColor;
        out.color2 = sprite.color2;
        out.color3 = sprite.color3;
        // Indices are resolved here, so a vertex used by two triangles is written twice: a quad of
        // 4 vertices and 6 indices adds 6 vertices.
        append(pass, out);
    }

    if (!sprite.uniforms.empty()) {
        // The constants apply to the whole draw, so the batch is sent before another sprite can
        // add vertices to it.
        flush(&pass);
        // The next sprite may join this state, and it has no constants of its own to send.
        batch.constants.reset();
    }
}

// Writes two triangles over the pass's scissor rectangle, directly in device coordinates. It
// relies on drawSection to flush before the call, so that the six vertices start at index 0, and
// to flush again after it.
void QorSOSprite::QorSORendererSprite::drawFullScreen(Pass& pass, const QorSOSprite& sprite, const QorDrawSource& s) {
    float width = 0.0f;
    float height = 0.0f;
    targetSize(pass, width, height);
    // Without a size there is no screen to cover.
    if (width <= 0.0f || height <= 0.0f) return;
    const float* r = pass.scissorRect;
    // Dividing by half the size turns lengths from the centre into device units. On a target 200
    // wide, a rectangle from -100 with width 200 gives x0 = -1 and x1 = 1.
    const float x0 = r[0] / (width / 2.0f);
    const float y0 = r[1] / (height / 2.0f);
    const float x1 = (r[0] + r[2]) / (width / 2.0f);
    const float y1 = (r[1] + r[3]) / (height / 2.0f);
    // The shift of half a texel applies to render targets only: 0.5 / 200 = 0.0025 for a width of
    // 200.
    const float halfTexelU = pass.renderTarget ? 0.5f / width : 0.0f;
    const float halfTexelV = pass.renderTarget ? 0.5f / height : 0.0f;
    const float corners[6][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x0, y0}, {x1, y1}, {x1, y0}};
    for (const auto& corner : corners) {
        QorBatchVertex out;
        out.position[0] = corner[0];
        out.position[1] = corner[1];
        out.position[2] = 0.0f;
        // Device x from -1 to 1 becomes u from 0 to 1. For v the direction turns round: y = 1
        // gives 0 and y = -1 gives 1, before the half-texel shift.
        out.uv[0] = (corner[0] + 1.0f) / 2.0f + halfTexelU;
        out.uv[1] = (1.0f - corner[1]) / 2.0f + halfTexelV;
        out.modColor = s.modColor;
        out.addColor = s.addColor;
        // Here color2 doesn't carry the sprite's value but marks the corner: -1 on the x0 or y0
        // side, 1 on the opposite side.
        out.color2 = {corner[0] == x0 ? -1.0f : 1.0f, corner[1] == y0 ? -1.0f : 1.0f, 0.0f, 0.0f};
        out.color3 = sprite.color3;
        vertices[count++] = out;
    }
}

// Records the gathered vertices as one draw with the batch's state. Every way out leaves the count
// at zero, so vertices that can't be drawn are dropped and don't slip into the next batch.
void QorSOSprite::QorSORendererSprite::flush(Pass* pass) {
    if (count == 0 || pass == nullptr) {
        count = 0;
        return;
    }
    QorSGraEng* gra = QorSGraEng::instance();
    if (gra == nullptr) {
        count = 0;
        return;
    }
    if (batch.vertexShader) {
        QorSSceneGraphEng* scenes = QorSSceneGraphEng::instance();
        if (scenes != nullptr) {
            // The pass names the shaders of the object being drawn, which may already be the next
            // batch's: the batch's own pair is bound.
            QorScopedLock guard(sharedReferenceLock());
            QorSGraEng::QorResSeparateShader::SPtr vertexShader = pass->vertexShader;
            QorSGraEng::QorResSeparateShader::SPtr pixelShader = pass->pixelShader;
            const uint32_t shaderFlags = pass->shaderFlags;
            pass->vertexShader = batch.vertexShader;
            pass->pixelShader = batch.pixelShader;
            pass->shaderFlags = batch.shaderFlags;
            scenes->bindShaders(pass, batch.constants.get(), batch.textureSet ? &batch.textureSet->textures : nullptr);
            // The pass gets its shaders back because takeState reads them right after this flush
            // to set up the next batch.
            pass->vertexShader = vertexShader;
            pass->pixelShader = pixelShader;
            pass->shaderFlags = shaderFlags;
        }
        // The matrices of the built-in shader are not taken for granted after a custom pair was
        // bound; the next built-in batch sends them again.
        batch.resendViewProj = 1;
    } else {
        // The built-in route draws nothing without a texture set. A custom pair has no such
        // condition and is bound with no textures instead.
        if (!batch.textureSet) {
            count = 0;
            return;
        }
        if ((batch.shaderFlags & QorSceneGraph::QorShaderSet::kFullScreen) != 0) {
            // Full-screen vertices are already in device coordinates.
            gra->record<QorSGraEng::CmdSetViewProjMat>(*shader, QorMatrix(), QorMatrix());
            // The identity matrices just sent would misplace ordinary sprites, so the next
            // built-in batch has to send the pass's own.
            batch.resendViewProj = 1;
        } else if (batch.resendViewProj != 0) {
            gra->record<QorSGraEng::CmdSetViewProjMat>(*shader, pass->view, pass->getViewProj());
            // Later built-in batches of the run skip the matrices until a custom or full-screen
            // batch comes between.
            batch.resendViewProj = 0;
        }
        gra->record<QorSGraEng::CmdSetCurrentShader>(shader->handle);
        if (const QorSGraEng::QorResTexture::SPtr texture = batch.textureSet->diffuse())
            gra->record<QorSGraEng::CmdSetCurrentTex>(texture->handle, 0u);
        gra->record<QorSGraEng::CmdSetSamplerState>(0u, QorGraCode::kMinFilter, batch.minFilter);
        gra->record<QorSGraEng::CmdSetSamplerState>(0u, QorGraCode::kMagFilter, batch.magFilter);
        gra->record<QorSGraEng::CmdSetSamplerState>(0u, QorGraCode::kAddressU, 1u);
        gra->record<QorSGraEng::CmdSetSamplerState>(0u, QorGraCode::kAddressV, 1u);
    }
    // A batch clip width of zero stands for no clip, and the pass's scissor rectangle takes its
    // place.
    const float* clip = batch.clipRect[2] != 0.0f ? batch.clipRect : pass->scissorRect;
    gra->record<QorSGraEng::CmdSetCissorRect>(clip[0], clip[1], clip[2], clip[3]);
    gra->record<QorSGraEng::CmdSetBlendMode>(batch.blendMode, batch.alphaBlendMode);
    // Bit 3 of the mask becomes the first argument and bit 0 the last: a mask of 14 gives 1, 1, 1,
    // 0.
    gra->record<QorSGraEng::CmdSetColorMask>(static_cast<uint8_t>((batch.colorMask >> 3) & 1),
                                             static_cast<uint8_t>((batch.colorMask >> 2) & 1),
                                             static_cast<uint8_t>((batch.colorMask >> 1) & 1),
                                             static_cast<uint8_t>(batch.colorMask & 1));
    gra->record<QorSGraEng::CmdSetRenderState>(QorGraCode::kStencilTest, batch.stencilEnable != 0 ? 1u : 0u);
    gra->record<QorSGraEng::CmdSetStencilFunc>(batch.stencilFunc, batch.stencilRef, batch.stencilMask);
    gra->record<QorSGraEng::CmdSetStencilOp>(batch.stencilFailOp, batch.stencilDepthFailOp, batch.stencilPassOp);
    gra->record<QorSGraEng::CmdSetCurrentVB>(vertexBuffer->handle);
    // The vertices are copied because the array is refilled by the next batch, while the recorded
    // write keeps its own buffer. Twelve vertices make 12 * 84 = 1008 bytes.
    QorSharedBuffer::SPtr data(new QorSharedBuffer(count * kVertexSize));
    std::memcpy(data->data, vertices.data(), count * kVertexSize);
    // All batches reuse the one vertex buffer, so each write has to stand directly before the draw
    // that reads it.
    gra->record<QorSGraEng::CmdWriteVB>(*vertexBuffer, QorSharedBufferRange(data, 0, data->size));
    // The draw is given triangles and not vertices: 12 vertices count as 4.
    gra->record<QorSGraEng::CmdDraw>(QorGraCode::kTriangles, 0u, count / 3);
    count = 0;
}

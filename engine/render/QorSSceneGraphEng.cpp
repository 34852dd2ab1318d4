/*
 * Draws scene graphs by recording graphics commands. draw passes the root to the renderer of its
 * kind; for a pass list that renderer begins each pass and calls drawGraph, which chooses a
 * renderer and shaders for every visible object and can reach nested pass lists the same way. The
 * chosen shaders travel in the pass context, where bindShaders finds them and supplies the
 * constants and textures their layouts ask for. setup fills the renderer table and the default
 * shader set, so it has to run before the first draw. Constants of single objects live in a heap
 * inside uniformBuffer, managed by setObjectConstant and releaseUniform.
 */
#include "engine/render/QorSSceneGraphEng.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorSGraEngImpl.h"
#include "engine/render/QorSORendererMapChip.h"
#include "engine/render/QorSORendererMesh.h"
#include "engine/render/QorSORendererSprite.h"
#include "engine/render/QorTextureSet.h"
#include "engine/storage/QorSResPool.h"

#include <cstring>

namespace {

// The bounds-checked view of a shader's uniform layout: its constant and sampler lists.
class LayoutView {
public:
    // A null blob gives size 0, so every word reads as 0 and both lists count as empty.
    explicit LayoutView(const QorSharedBuffer* blob) : data_(blob ? blob->data : nullptr), size_(blob ? blob->size : 0) {}
    // The 64-bit sum cannot wrap for offsets built from 32-bit words. In a blob of 36 bytes the
    // word at 32 is the last one that can be read.
    bool has(uint64_t offset, uint64_t length) const { return data_ != nullptr && offset + length <= size_; }
    uint32_t word(uint64_t offset) const { return has(offset, 4) ? qorLoadU32(data_ + offset) : 0; }
    uint32_t constantCount() const { return word(16); }
    uint32_t constantsOffset() const { return word(24); }
    uint32_t samplerCount() const { return word(28); }
    uint32_t samplersOffset() const { return word(32); }

private:
    const uint8_t* data_;
    uint64_t size_;
};

// out is a reference to an array, so sizeof gives the full 64 bytes; as a plain pointer parameter
// it would give the size of a pointer.
void matrixBytes(const QorMatrix& m, float (&out)[16]) { std::memcpy(out, m.m, sizeof out); }

} // namespace

uint32_t QorSSceneGraphEng::viewProjMatrixHash() {
    // Hashed on the first call and reused afterwards, which keeps the comparisons in bindShaders
    // cheap; the language makes this initialisation thread-safe.
    static const uint32_t h = hashName("VIEW_PROJ_MATRIX");
    return h;
}
uint32_t QorSSceneGraphEng::invViewMatrixHash() {
    static const uint32_t h = hashName("INV_VIEW_MATRIX");
    return h;
}
uint32_t QorSSceneGraphEng::viewSizeHash() {
    static const uint32_t h = hashName("VIEW_SIZE");
    return h;
}
uint32_t QorSSceneGraphEng::timerHash() {
    static const uint32_t h = hashName("TIMER");
    return h;
}
uint32_t QorSSceneGraphEng::targetHash() {
    static const uint32_t h = hashName("TARGET");
    return h;
}
uint32_t QorSSceneGraphEng::diffuseHash() {
    static const uint32_t h = hashName("diffuse");
    return h;
}

QorSSceneGraphEng::QorSSceneGraphEng()
    : uniformBuffer(new QorSharedBuffer(kUniformBufferSize)), timer(QorTimer::create()) {
    // The heap hands out addresses inside uniformBuffer, so no record may be touched once that
    // buffer is gone.
    uniformHeap.init(uniformBuffer->data, uniformBuffer->size);
}

QorSSceneGraphEng::~QorSSceneGraphEng() {
    timer.reset();
    defaultShaderSet.reset();
    defaultPass.reset();
    for (auto& renderer : renderers) renderer.reset();
    // Objects that outlive the engine keep their records' addresses only; the buffer goes last.
    uniformBuffer.reset();
}

void QorSSceneGraphEng::registerRenderer(QorSceneGraph::QorSORenderer* renderer) {
    // The kind is the slot in the table, which is why it must lie in range. A second renderer of
    // the same kind replaces the first.
    if (renderer == nullptr || renderer->kind < 0 || renderer->kind >= kRendererCount) return;
    renderers[renderer->kind] = renderer;
}

// Gives null both for a kind out of range and for one without a renderer, so callers must test the
// result.
QorSceneGraph::QorSORenderer* QorSSceneGraphEng::getRenderer(int32_t kind) const {
    if (kind < 0 || kind >= kRendererCount) return nullptr;
    return renderers[kind].get();
}

void QorSSceneGraphEng::setup() {
    registerRenderer(new QorSceneGraph::QorSORendererPassList());
    registerRenderer(new QorSOMesh::QorSORendererMesh());
    registerRenderer(new QorSOMapChip::QorSORendererMapChip());
    registerRenderer(new QorSOSprite::QorSORendererSprite());

    QorSceneGraph::QorResRenderingPass::SPtr pass(new QorSceneGraph::QorResRenderingPass(kDefaultPassName));
    QorSceneGraph::PassSettings diffuse;
    diffuse.passName = hashName("Diffuse");
    diffuse.flags = QorSceneGraph::PassSettings::kClearColor | QorSceneGraph::PassSettings::kClearDepth;
    pass->setPasses({diffuse});
    // Packs one shader set entry of 16 bytes: the pass name's hash in the first four, lowest byte
    // first, and zeros in the rest. A hash of 0x11223344 is stored as 44 33 22 11.
    uint8_t entry[16] = {};
    const uint32_t passName = diffuse.passName;
    for (int i = 0; i < 4; ++i) entry[i] = static_cast<uint8_t>(passName >> (8 * i));
    const uint32_t setName = hashName("Default");
    pass->addShaderSet(setName, entry, sizeof entry, sizeof entry, 1);
    defaultPass = pass;
    // Fallback for objects without a shader set of their own; while it is null, drawGraph skips
    // such objects.
    defaultShaderSet = pass->findShaderSet(setName);
}

void QorSSceneGraphEng::draw(QorSceneGraph::QorSO* root) {
    if (root == nullptr) return;
    QorSceneGraph::QorSORenderer* renderer = getRenderer(root->kind);
    // The root has no enclosing pass, so its renderer receives null and must cope with that, as
    // the pass list renderer does.
    if (renderer != nullptr) renderer->drawObject(nullptr, *root);
}

void QorSSceneGraphEng::drawGraph(QorSceneGraph* graph, QorSceneGraph::QorPassContext* pass) {
    if (graph == nullptr || pass == nullptr) return;
    // One past the last valid kind, so the first visible object of a registered kind always counts
    // as a change and gets its beginObjects call.
    int32_t current = kRendererCount;
    QorSceneGraph::QorSORenderer::SPtr renderer;
    for (int32_t layer = 0; layer < QorSceneGraph::kLayerCount; ++layer) {
        QorSceneGraph::QorSO* head = graph->head(layer);
        // Each layer is a ring closed by its head, which is not drawn itself; the walk follows
        // prev until it is back there.
        for (QorSceneGraph::QorSO* o = head->prev; o != head;) {
            // The reference keeps the object alive if drawing it removes it from the graph, since
            // its links are still read afterwards.
            QorSceneGraph::QorSO::SPtr object(o);
            // Tested before the kind, so a hidden object does not interrupt the run of the
            // renderer around it.
            if (object->isVisible() == 0) {
                o = object->prev;
                continue;
            }
            // Objects of one kind in succession form a run between beginObjects and endObjects.
            // Sprite, sprite, mesh, sprite makes three runs. The old renderer is ended before the
            // new one begins, and a run carries on across layers because current is not reset.
            if (object->kind != current) {
                if (renderer) renderer->endObjects(pass);
                current = object->kind;
                renderer = getRenderer(current);
                if (renderer) renderer->beginObjects(pass);
            }
            QorSceneGraph::QorShaderSet* set = object->shaderSet ? object->shaderSet.get() : defaultShaderSet.get();
            if (renderer && set != nullptr) {
                // The shader set decides in which passes an object appears: without an entry for
                // this pass's name it is not drawn here.
                auto entry = set->entries.find(pass->passName);
                if (entry != set->entries.end()) {
                    // Written into the shared pass context before drawObject, and overwritten for
                    // the next object that is drawn.
                    pass->vertexShader = entry->second.vertexShader;
                    pass->pixelShader = entry->second.pixelShader;
                    pass->shaderFlags = entry->second.shaderFlags;
                    renderer->drawObject(pass, *object);
                }
            }
            // A drawn object that left its ring no longer leads anywhere in this layer.
            o = object->isLinked() || object.get() == head ? object->prev : head;
        }
    }
    // Ends the last run, which no change of kind has closed.
    if (renderer) renderer->endObjects(pass);
}

void QorSSceneGraphEng::bindShaders(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO* object,
                                    const std::map<uint32_t, QorSGraEng::QorResTexture::SPtr>* textures) {
    if (pass == nullptr) return;
    const QorSGraEng::QorResSeparateShader::SPtr stages[2] = {pass->vertexShader, pass->pixelShader};
    for (uint32_t stage = 0; stage < 2; ++stage) {
        const QorSGraEng::QorResSeparateShader* shader = stages[stage].get();
        if (shader == nullptr) continue;
        // The shader is made current before its constants are recorded; a stage without a shader
        // is skipped entirely.
        QorSGraEng::recordCmd<QorSGraEng::CmdSetCurrentSeparateShader>(shader->handle);
        const LayoutView layout(shader->layout.get());
        const uint32_t constants = layout.constantCount();
        for (uint32_t i = 0; i < constants; ++i) {
            const uint64_t at = static_cast<uint64_t>(layout.constantsOffset()) + 24ull * i;
            // Entries are 24 bytes apart, so once one lies outside the layout all later ones do
            // too.
            if (!layout.has(at, 24)) break;
            const uint32_t name = layout.word(at);
            float data[16] = {};
            uint32_t bytes = 0;
            // Engine names are tested before the object's own constants, so an object cannot
            // override them by setting a constant of the same name.
            if (name == viewProjMatrixHash()) {
                // Full-screen shaders get a default-constructed matrix in place of the camera's.
                matrixBytes((pass->shaderFlags & QorSceneGraph::QorShaderSet::kFullScreen) != 0 ? QorMatrix()
                                                                                                 : pass->getViewProj(),
                            data);
                bytes = 64;
            } else if (name == invViewMatrixHash()) {
                matrixBytes(pass->view.inverse().value_or(QorMatrix()), data);
                bytes = 64;
            } else if (name == viewSizeHash()) {
                float w = 0.0f;
                float h = 0.0f;
                // Without a render target the size of the display is used, and 0 by 0 if there is
                // no back end to ask.
                if (pass->renderTarget) {
                    w = static_cast<float>(pass->renderTarget->width);
                    h = static_cast<float>(pass->renderTarget->height);
                } else if (QorSGraEng* gra = QorSGraEng::instance(); gra != nullptr && gra->getBackEnd() != nullptr) {
                    w = static_cast<float>(gra->getBackEnd()->getDisplayWidth());
                    h = static_cast<float>(gra->getBackEnd()->getDisplayHeight());
                }
                data[0] = w;
                data[1] = h;
                data[2] = pass->scissorRect[2];
                data[3] = pass->scissorRect[3];
                bytes = 16;
            } else if (name == timerHash()) {
                // Only the first component carries the time; the other three of the 16 bytes stay
                // zero.
                data[0] = elapsedSeconds();
                bytes = 16;
            } else if (object != nullptr) {
                auto found = object->uniforms.find(name);
                // A constant the object does not have is left out: no command is recorded for it.
                // The limit is the one setObjectConstant enforces.
                if (found == object->uniforms.end() || found->second->count > kMaxConstantFloats) continue;
                std::memcpy(data, found->second->values, found->second->count * sizeof(float));
                bytes = found->second->count * 4;
            } else {
                continue;
            }
            QorSGraEng::recordCmd<QorSGraEng::CmdSetUniformData>(stage, name, data, bytes, 0u);
        }
        const uint32_t samplers = layout.samplerCount();
        for (uint32_t i = 0; i < samplers; ++i) {
            const uint64_t at = static_cast<uint64_t>(layout.samplersOffset()) + 24ull * i;
            if (!layout.has(at, 24)) break;
            QorSGraEng::QorHandleTexture::SPtr texture;
            const uint32_t semantic = layout.word(at + 4);
            if (semantic == targetHash()) {
                QorSResPool* pool = QorSResPool::instance();
                // For this semantic the entry's first word names a render target in the resource
                // pool, and the textures map is not consulted. The cast gives null both for a
                // missing resource and for one of another type.
                auto* target = dynamic_cast<QorSGraEng::QorResRTarget*>(pool ? pool->findResource(layout.word(at)) : nullptr);
                if (target != nullptr) {
                    if (QorSGraEng::QorResTexture::SPtr shown = target->getTextureSet()->diffuse()) texture = shown->handle;
                }
            } else if (textures != nullptr) {
                auto found = textures->find(semantic);
                if (found != textures->end() && found->second) texture = found->second->handle;
            }
            // With no texture found, neither the texture nor the sampler states of this slot are
            // recorded.
            if (!texture) continue;
            QorSGraEng::recordCmd<QorSGraEng::CmdSetCurrentTex>(texture, i);
            // The four state values sit at bytes 8, 12, 16 and 20 and fill the rest of the 24-byte
            // entry.
            for (uint32_t state = 0; state < 4; ++state) {
                QorSGraEng::recordCmd<QorSGraEng::CmdSetSamplerState>(i, state, layout.word(at + 8 + 4 * state));
            }
        }
    }
}

bool QorSSceneGraphEng::setObjectConstant(QorSceneGraph::QorSO& object, uint32_t nameHash, const float* values,
                                          uint32_t count) {
    if (values == nullptr || count == 0 || count > kMaxConstantFloats) return false;
    auto found = object.uniforms.find(nameHash);
    // With an unchanged count the record is overwritten in place, so repeated updates take no heap
    // space.
    if (found != object.uniforms.end() && found->second->count == count) {
        std::memcpy(found->second->values, values, count * sizeof(float));
        return true;
    }
    // Two header words plus the floats, rounded up to a multiple of 8: three floats need 20 bytes
    // and take 24.
    const uint32_t bytes = static_cast<uint32_t>((2 * sizeof(uint32_t) + count * sizeof(float) + 7) & ~7u);
    auto* record = static_cast<QorSceneGraph::QorUniformValue*>(uniformHeap.allocate(bytes));
    // The new record is allocated before the old one is released, so when the heap is full the
    // object keeps its previous value.
    if (record == nullptr) return false;
    record->references = 1;
    record->count = count;
    std::memcpy(record->values, values, count * sizeof(float));
    if (found != object.uniforms.end()) {
        releaseUniform(found->second);
        found->second = record;
    } else {
        object.uniforms[nameHash] = record;
    }
    return true;
}

void QorSSceneGraphEng::releaseUniform(QorSceneGraph::QorUniformValue* value) {
    // Once the engine has dropped uniformBuffer the record's memory may be gone, so objects
    // released later must not touch it.
    if (value == nullptr || !uniformBuffer) return;
    // The record goes back to the heap only when its last holder lets go.
    if (--value->references == 0) uniformHeap.free(value);
}

void QorSceneGraph::QorSORendererPassList::drawObject(QorPassContext* enclosing, QorSO& object) {
    // Only a real pass list is drawn: an object merely marked with this kind has no passes.
    auto* asList = dynamic_cast<QorSOPassList*>(&object);
    QorSSceneGraphEng* engine = QorSSceneGraphEng::instance();
    if (asList == nullptr || !asList->graph || engine == nullptr) return;
    QorSOPassList& list = *asList;
    for (const QorPassContext::SPtr& pass : list.passList) {
        // A pass with this flag takes over the scissor rectangle of the pass its list is drawn in.
        // The copy is made anew on each draw and before begin; at the root there is nothing to
        // inherit and the pass keeps its own.
        if ((pass->flags & PassSettings::kInheritScissor) != 0 && enclosing != nullptr) {
            std::memcpy(pass->scissorRect, enclosing->scissorRect, sizeof pass->scissorRect);
        }
        pass->begin();
        pass->clear();
        // Objects of the list's graph may be pass lists too, so this call can come back here with
        // pass as the enclosing one.
        engine->drawGraph(list.graph.get(), pass.get());
        if ((pass->flags & PassSettings::kClearMask) != 0) QorSGraEng::recordCmd<QorSGraEng::CmdTransferBuffer>();
    }
    // The inner passes have each called begin, so the enclosing pass must begin again before its
    // remaining objects are drawn. It is not cleared a second time, which would wipe what it has
    // drawn so far.
    if (enclosing != nullptr) enclosing->begin();
}

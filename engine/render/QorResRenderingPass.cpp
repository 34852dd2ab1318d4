/*
 * Decodes stored pass records and shader-set tables into a rendering-pass resource, and turns that
 * resource into a pass list for one scene graph. Shaders have to be registered before the sets
 * that name them, because a set resolves its hashes once, while it is being built. Creating a pass
 * list copies each record into a live pass context, finds its target in the resource pool and may
 * add a sprite that shows the target in an enclosing graph. A pass context then records its state
 * and clears as graphics commands and works out its view-projection on demand.
 */
#include "engine/render/QorResRenderingPass.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorTextureSet.h"
#include "engine/storage/QorSResPool.h"

#include <cmath>
#include <cstring>

namespace {

// Goes through an integer word and memcpy because reading the float through a cast pointer would
// break the aliasing and alignment rules.
float readFloat(const uint8_t* p) {
    const uint32_t word = qorLoadU32(p);
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

// Stores the lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void writeWord(uint8_t* p, uint32_t w) {
    p[0] = static_cast<uint8_t>(w);
    p[1] = static_cast<uint8_t>(w >> 8);
    p[2] = static_cast<uint8_t>(w >> 16);
    p[3] = static_cast<uint8_t>(w >> 24);
}

void writeFloat(uint8_t* p, float f) {
    uint32_t word;
    std::memcpy(&word, &f, sizeof word);
    writeWord(p, word);
}

// Reads the fields of a record that lie wholly inside its first `length` bytes.
class FieldReader {
public:
    // Keeps only the pointer, so the bytes must outlive the reader.
    FieldReader(const uint8_t* bytes, uint32_t length) : bytes_(bytes), length_(length) {}
    void word(uint32_t offset, uint32_t& out) const {
        // A field that is cut leaves `out` untouched, which is how defaults survive: with length
        // 50, the word at 48 would need 52 bytes and is skipped.
        if (offset + 4 <= length_) out = qorLoadU32(bytes_ + offset);
    }
    void real(uint32_t offset, float& out) const {
        if (offset + 4 <= length_) out = readFloat(bytes_ + offset);
    }
    // Each element is checked by itself, so an array can be filled in part: with length 16, four
    // floats at offset 8 give two read values and two defaults.
    void reals(uint32_t offset, float* out, uint32_t n) const {
        for (uint32_t i = 0; i < n; ++i) real(offset + 4 * i, out[i]);
    }
    void byte(uint32_t offset, uint8_t& out) const {
        if (offset + 1 <= length_) out = bytes_[offset];
    }

private:
    const uint8_t* bytes_;
    uint32_t length_;
};

} // namespace

// The offsets here and in write() describe the same layout and must be changed together. Null
// bytes give a record of pure defaults.
QorSceneGraph::PassSettings QorSceneGraph::PassSettings::read(const uint8_t* bytes, uint32_t length) {
    PassSettings s;
    if (bytes == nullptr) return s;
    const FieldReader r(bytes, length < kStoredSize ? length : kStoredSize);
    r.word(0, s.passName);
    r.word(4, s.targetName);
    r.reals(8, s.clearColor, 4);
    r.real(24, s.clearDepth);
    // The stencil takes one byte; bytes 29 to 31 are padding, which puts the scissor rectangle at
    // 32.
    r.byte(28, s.clearStencil);
    r.reals(32, s.scissorRect, 4);
    r.word(48, s.flags);
    r.word(52, s.forceColorBlendMode);
    r.word(56, s.forceAlphaBlendMode);
    r.word(60, s.spriteBlendMode);
    r.reals(64, s.spriteScale, 3);
    r.reals(76, s.spriteRotate, 3);
    r.reals(88, s.spriteTranslate, 3);
    return s;
}

void QorSceneGraph::PassSettings::write(uint8_t (&out)[kStoredSize]) const {
    // No field covers the padding after the stencil, so without this the output would carry
    // whatever the caller's buffer held there.
    std::memset(out, 0, sizeof out);
    writeWord(out + 0, passName);
    writeWord(out + 4, targetName);
    for (int i = 0; i < 4; ++i) writeFloat(out + 8 + 4 * i, clearColor[i]);
    writeFloat(out + 24, clearDepth);
    out[28] = clearStencil;
    for (int i = 0; i < 4; ++i) writeFloat(out + 32 + 4 * i, scissorRect[i]);
    writeWord(out + 48, flags);
    writeWord(out + 52, forceColorBlendMode);
    writeWord(out + 56, forceAlphaBlendMode);
    writeWord(out + 60, spriteBlendMode);
    for (int i = 0; i < 3; ++i) writeFloat(out + 64 + 4 * i, spriteScale[i]);
    for (int i = 0; i < 3; ++i) writeFloat(out + 76 + 4 * i, spriteRotate[i]);
    for (int i = 0; i < 3; ++i) writeFloat(out + 88 + 4 * i, spriteTranslate[i]);
}

uint32_t parseBlendMode(const char* name) {
    // The position in this table is the returned number, so a new name can only go at the end
    // without renumbering the others.
    static const char* const kNames[] = {"Normal",   "Alpha",         "AlphaNoZWrite", "Add",
                                         "Sub",      "Modulate",      "ModulateAlpha", "Lighten",
                                         "Exclusion", "Invert",       "Keep"};
    if (name == nullptr) return 0;
    for (uint32_t i = 0; i < sizeof kNames / sizeof kNames[0]; ++i) {
        // The match is exact and case-sensitive: "Add" gives 3, while "add" falls through to 0 and
        // looks the same as "Normal".
        if (std::strcmp(name, kNames[i]) == 0) return i;
    }
    return 0;
}

// ---- pass context ----

QorSceneGraph::QorPassContext::~QorPassContext() = default;

// Returns a cached product. Whoever changes the view, the projection or the 0x100 flag must set
// projectionDirty, or the old matrix keeps coming back.
const QorMatrix& QorSceneGraph::QorPassContext::getViewProj() {
    if (projectionDirty != 0) {
        if ((flags & PassSettings::kViewTimesProjection) != 0) {
            viewProj = view.multiply(projection);
        } else {
            viewProj = projection;
        }
        projectionDirty = 0;
    }
    return viewProj;
}

void QorSceneGraph::QorPassContext::begin() const {
    QorSGraEng::recordCmd<QorSGraEng::CmdSetCurrentDisplay>(display);
    // Stays null for a pass without a target; the target command is recorded either way, so each
    // begin() states its target explicitly.
    QorSGraEng::QorHandleRTarget::SPtr target;
    if (renderTarget) target = renderTarget->handle;
    QorSGraEng::recordCmd<QorSGraEng::CmdSetCurrentRTarget>(target);
    QorSGraEng::recordCmd<QorSGraEng::CmdSetCissorRect>(scissorRect[0], scissorRect[1], scissorRect[2],
                                                         scissorRect[3]);
    QorSGraEng::recordCmd<QorSGraEng::CmdSetRenderState>(1u, static_cast<uint32_t>(depthTest));
}

void QorSceneGraph::QorPassContext::clear() const {
    // The other flag bits must not reach the clear command: flags 0x93 leave 0x3, colour and
    // depth.
    const uint32_t bits = flags & PassSettings::kClearMask;
    if (bits == 0) return;
    QorSGraEng::recordCmd<QorSGraEng::CmdClear>(clearColor[0], clearColor[1], clearColor[2], clearColor[3], clearDepth,
                                                static_cast<uint32_t>(clearStencil), bits);
}

QorMatrix QorSceneGraph::QorPassContext::perspectiveAt700(float width, float height) {
    constexpr float kDistance = 700.0f;
    constexpr float kNear = 100.0f;
    constexpr float kFar = 1900.0f;
    QorMatrix result;
    // Written as negated comparisons so that NaN is rejected along with zero and negative sizes;
    // the caller then gets a default-constructed matrix.
    if (!(width > 0.0f) || !(height > 0.0f)) return result;
    // Left-handed perspective with cot(fov / 2) = distance / (h / 2).
    const float yScale = kDistance / (height * 0.5f);
    // For a 1400 x 700 view yScale is 700 / 350 = 2 and xScale is 2 / 2 = 1, so a point 700 units
    // to the side at distance 700 lands exactly on the edge, and one unit there covers one pixel.
    const float xScale = yScale / (width / height);
    // Maps the near plane to depth 0 and the far plane to 1. The factor is 1900 / 1800, about
    // 1.056: at z = 100 the two depth terms cancel, and at z = 1900 their sum is 1900, which the
    // division by z turns into 1.
    const float depth = kFar / (kFar - kNear);
    const float numbers[16] = {xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, depth, 1, 0, 0, -kNear * depth, 0};
    result.setElements(numbers);
    result.preTranslate(QorVec3(0.0f, 0.0f, kDistance));
    result.translate(QorVec3(-0.5f / width, 0.5f / height, 0.0f));
    return result;
}

// ---- pass list ----

QorSceneGraph::QorSOPassList::QorSOPassList() : QorSO(kKindPassList) {}

// Releases the passes first, then the resource, then the graph. Left to the implicit member
// destruction, which runs against the order of declaration, the resource would go first.
QorSceneGraph::QorSOPassList::~QorSOPassList() {
    passMap.clear();
    passList.clear();
    renderingPass.reset();
    graph.reset();
}

void QorSceneGraph::QorSOPassList::setRenderingPass(QorResRenderingPass* resource) { renderingPass = resource; }

void QorSceneGraph::QorSOPassList::addPass(const QorPassContext::SPtr& pass) {
    // The name is read through the pointer below, so a null pass is dropped here.
    if (!pass) return;
    passList.push_back(pass);
    passMap[pass->passName] = pass;
}

// The pointer is borrowed: it is good only while the list, or another holder, keeps the pass.
QorSceneGraph::QorPassContext* QorSceneGraph::QorSOPassList::findPass(uint32_t passName) const {
    auto it = passMap.find(passName);
    return it != passMap.end() ? it->second.get() : nullptr;
}

// ---- resource ----

QorSceneGraph::QorResRenderingPass::QorResRenderingPass(const char* nameText) : QorRes(nameText != nullptr ? nameText : "") {}

QorSceneGraph::QorResRenderingPass::~QorResRenderingPass() {
    // The sets hold references to the shaders, so they go before the shader map.
    shaderSets.clear();
    passes.clear();
    shaders.clear();
}

// Replacing a shader does not reach the sets already built, whose entries keep their own reference
// to the old one.
void QorSceneGraph::QorResRenderingPass::setSeparateShader(uint32_t nameHash, QorSGraEng::QorResSeparateShader* shader) {
    shaders.erase(nameHash);
    shaders[nameHash] = shader;
}

void QorSceneGraph::QorResRenderingPass::setPasses(const uint8_t* bytes, uint32_t byteCount, uint32_t stride,
                                                   uint32_t count) {
    // All records exist with defaults before any is read, so stopping early below still leaves
    // `count` passes.
    passes.assign(count, PassSettings());
    const uint32_t length = stride < PassSettings::kStoredSize ? stride : PassSettings::kStoredSize;
    for (uint32_t i = 0; i < count && bytes != nullptr; ++i) {
        // Computed in 64 bits because index times stride can exceed 32 bits and would wrap past
        // the bounds check.
        const uint64_t offset = static_cast<uint64_t>(i) * stride;
        // Only the part that is read has to fit, not the whole stride: with stride 120 and 220
        // bytes, the second record covers 120 to 220 and is accepted. Later records start no
        // earlier, so the loop can end.
        if (offset + length > byteCount) break;
        passes[i] = PassSettings::read(bytes + offset, length);
    }
}

// Looks the shaders up now and keeps the pointers, so setSeparateShader must have run for each
// shader the entries name.
void QorSceneGraph::QorResRenderingPass::addShaderSet(uint32_t nameHash, const uint8_t* bytes, uint32_t byteCount,
                                                      uint32_t stride, uint32_t count) {
    shaderSets.erase(nameHash);
    QorShaderSet::SPtr set(new QorShaderSet());
    for (uint32_t i = 0; i < count && bytes != nullptr; ++i) {
        const uint64_t offset = static_cast<uint64_t>(i) * stride;
        // An entry is four words, 16 bytes. The entries read before the cut are kept.
        if (offset + 16 > byteCount) break;
        const uint8_t* p = bytes + offset;
        // A pass name that occurs twice lands on the same entry, and the later record overwrites
        // the earlier one.
        QorShaderSet::Entry& entry = set->entries[qorLoadU32(p)];
        auto vs = shaders.find(qorLoadU32(p + 4));
        auto ps = shaders.find(qorLoadU32(p + 8));
        entry.vertexShader = vs != shaders.end() ? vs->second : QorSGraEng::QorResSeparateShader::SPtr();
        entry.pixelShader = ps != shaders.end() ? ps->second : QorSGraEng::QorResSeparateShader::SPtr();
        entry.shaderFlags = qorLoadU32(p + 12);
    }
    // Stored even when nothing was read, so findShaderSet gives an empty set, not null, for a name
    // added with no entries.
    shaderSets[nameHash] = set;
}

QorSceneGraph::QorShaderSet* QorSceneGraph::QorResRenderingPass::findShaderSet(uint32_t nameHash) const {
    auto it = shaderSets.find(nameHash);
    return it != shaderSets.end() ? it->second.get() : nullptr;
}

QorSceneGraph::QorSOPassList::SPtr QorSceneGraph::QorResRenderingPass::createPassList(QorObjParams* parentParams,
                                                                                    QorSceneGraph* outerGraph,
                                                                                    QorSceneGraph* graph) {
    QorSOPassList::SPtr list(new QorSOPassList());
    list->graph = graph;
    if (outerGraph != nullptr) outerGraph->moveToLayer(list.get(), 0);
    list->setRenderingPass(this);
    QorSResPool* pool = QorSResPool::instance();
    for (const PassSettings& s : passes) {
        QorPassContext::SPtr pass(new QorPassContext());
        QorSGraEng::QorResRTarget* target = nullptr;
        // Name 0 means the pass has no target of its own; such a pass is kept, with a null
        // renderTarget.
        if (s.targetName != 0) {
            QorRes* found = pool != nullptr ? pool->findResource(s.targetName) : nullptr;
            // A resource of another type under that name casts to null, and the pass is left out
            // just like one whose target is missing.
            target = dynamic_cast<QorSGraEng::QorResRTarget*>(found);
            if (target == nullptr) continue;
        }
        pass->passName = s.passName;
        // The whole word is kept because clear() and getViewProj() test its bits later.
        pass->flags = s.flags;
        std::memcpy(pass->clearColor, s.clearColor, sizeof pass->clearColor);
        pass->clearDepth = s.clearDepth;
        pass->clearStencil = s.clearStencil;
        if ((s.flags & PassSettings::kScissorGiven) != 0) {
            std::memcpy(pass->scissorRect, s.scissorRect, sizeof pass->scissorRect);
        } else if (target != nullptr) {
            const float w = static_cast<float>(target->width);
            const float h = static_cast<float>(target->height);
            // Left, top, width and height with the origin in the centre of the target: 640 x 480
            // gives {-320, -240, 640, 480}. With neither a given rectangle nor a target, the
            // context's default rectangle stays.
            const float whole[4] = {-w / 2.0f, -h / 2.0f, w, h};
            std::memcpy(pass->scissorRect, whole, sizeof whole);
        }
        pass->renderTarget = target;
        pass->forceColorBlendMode = s.forceColorBlendMode;
        pass->forceAlphaBlendMode = s.forceAlphaBlendMode;
        // The list shares the pass object, so the sprite and projection set below still reach it.
        list->addPass(pass);
        if ((s.flags & PassSettings::kCompositionSprite) != 0 && target != nullptr && outerGraph != nullptr) {
            // Shows the target in the enclosing graph; it enters layer 0 after the list, so the
            // targets are drawn into before they are shown.
            QorSOSprite::SPtr sprite(new QorSOSprite());
            sprite->parent = parentParams;
            sprite->setTextureQuad(QorColor4{1.0f, 1.0f, 1.0f, 1.0f}, target->getTextureSet().get());
            sprite->blendMode = s.spriteBlendMode;
            // Each call works on the matrix the previous one left, so the order scale, rotate X,
            // Y, Z, translate is part of what the stored numbers mean.
            sprite->localMatrix.scale({s.spriteScale[0], s.spriteScale[1], s.spriteScale[2]});
            sprite->localMatrix.rotateX(s.spriteRotate[0]);
            sprite->localMatrix.rotateY(s.spriteRotate[1]);
            sprite->localMatrix.rotateZ(s.spriteRotate[2]);
            sprite->localMatrix.translate({s.spriteTranslate[0], s.spriteTranslate[1], s.spriteTranslate[2]});
            pass->passSprite = sprite;
            outerGraph->moveToLayer(sprite.get(), 0);
        }
        if (target != nullptr) {
            pass->projection = QorPassContext::perspectiveAt700(static_cast<float>(target->width),
                                                                static_cast<float>(target->height));
            // Makes the first getViewProj() compute the matrix. A pass without a target skips this
            // and keeps its default projection until someone sets another.
            pass->projectionDirty = 1;
        }
    }
    return list;
}
